#pragma once
// The message of the blackout rooms before a round: the clip "blackOutMsg"
// of "ingameUI", with its own text, added to its container when made. The
// play world shows the container only while the round has not begun.
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

class BlackOutMsg {
public:
    static constexpr const char* CLIP = "blackOutMsg";

    // Without the clip (logged) the container stays empty.
    BlackOutMsg(rt::DisplayObjectContainer& container, bool mobile = false, std::string library = "ingameUI");
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }

private:
    std::shared_ptr<rt::MovieClip> m_content;
};

} // namespace bingo::round
