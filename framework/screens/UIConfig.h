#pragma once
// The more-games address opened by the screens' more-games button: empty
// until start-up sets it from the settings.
#include <string>

namespace fw {

struct UIConfig {
    static inline std::string moreGamesUrl;
};

} // namespace fw
