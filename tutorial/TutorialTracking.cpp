/*
 * Builds tracked events as plain values for the caller to send. The mobile form uses the given
 * name as the event and ignores the user id; the web form is "evt" for each name and carries both
 * as fields.
 */
#include "tutorial/TutorialTracking.h"

namespace tutorial {

TrackedEvent tutorialEvent(bool mobile, const std::string& userId, const std::string& name, const std::string& sub2) {
    nlohmann::json f = nlohmann::json::object();
    if (mobile) {
        f["subtype1"] = "tutorial";
        if (!sub2.empty()) f["subtype2"] = sub2;
        return {name, f};
    }
    f["s"] = userId;
    f["st1"] = "tutorial";
    // An empty subtype leaves the key out altogether.
    if (!sub2.empty()) f["st2"] = sub2;
    f["n"] = name;
    return {"evt", f};
}

// Values are text, as every facade field is.
TrackedEvent stepEvent(int step) { return {"GAME_TUTORIALSTEP", {{"step_num", std::to_string(step)}}}; }
TrackedEvent skipEvent(int step) { return {"GAME_TUTORIALSKIP", {{"step_num", std::to_string(step)}}}; }
TrackedEvent abTestEvent(int group) { return {"ABTEST_GROUP", {{"group_id", std::to_string(group)}, {"test_id", "tutorial"}}}; }

} // namespace tutorial
