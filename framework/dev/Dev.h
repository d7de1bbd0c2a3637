#pragma once
// The one developer trace call. Every build writes "[DEV-TRACE] " lines to
// the debug output. A developer build that is not a QA build also shows the
// lines in the on-screen log panel and keeps the last 512 in the player
// save ("devlog"), so a developer's recent log travels with the save.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dev/DevLogPanel.h"

namespace fw {

class Dev {
public:
    static constexpr std::size_t kMaxStoredLines = 512;
    static constexpr std::size_t kMaxPanelChars = 2048;

    static void log(std::string_view message);
    template <class T>
    static void log(const T& message) {
        std::ostringstream text;
        text << message;
        log(std::string_view(text.str()));
    }

    // Where the log panel lives: returns the panel on the main game object's
    // stage, or null while the main game object is absent or off the stage.
    using PanelSource = std::function<DevLogPanel*()>;
    static void setPanelSource(PanelSource source);

    // Messages of an active build not yet written to the panel and the save.
    static const std::vector<std::string>& pending();
    // Forgets pending messages and the panel source (a new run).
    static void reset();
};

} // namespace fw
