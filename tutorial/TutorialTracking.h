#pragma once
// The tutorial's tracking vocabulary: the custom events in the two forms of
// the builds (phones raise the platform event with "subtype1"/"subtype2",
// the web raises message "evt" with "s", "st1", "st2" and "n"), and the
// second facade's step, skip and A/B events.
#include <string>

#include <nlohmann/json.hpp>

namespace tutorial {

struct TrackedEvent {
    std::string event;
    nlohmann::json fields;
};

// "tutorial_start", "step_done", "tutorial_skip" or "tutorial_finish", with
// subtype 1 "tutorial" and the given subtype 2 (none when empty).
TrackedEvent tutorialEvent(bool mobile, const std::string& userId, const std::string& name, const std::string& sub2 = "");
TrackedEvent stepEvent(int step);  // "GAME_TUTORIALSTEP"
TrackedEvent skipEvent(int step);  // "GAME_TUTORIALSKIP"
TrackedEvent abTestEvent(int group);

} // namespace tutorial
