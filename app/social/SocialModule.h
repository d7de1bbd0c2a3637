#pragma once
// The social side as the root owns it: the social features over the loaded
// record and the chat's smileys, bought through the economy.
#include <memory>

#include "app/social/EconomySmileySource.h"
#include "app/social/ShellSocial.h"

namespace bingo {

struct SocialModule {
    std::unique_ptr<ShellSocial> social;
    std::unique_ptr<EconomySmileySource> smileySource;
};

} // namespace bingo
