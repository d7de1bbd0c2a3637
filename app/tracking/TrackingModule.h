#pragma once
// Tracking as the root owns it: the local event log, the analytics facade,
// the session room's and the friends' load times, and what the run tracked
// (the tests read it).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tracking/Analytics.h"
#include "tracking/EventLog.h"
#include "tracking/SessionTrack.h"

namespace bingo {

struct TrackingModule {
    std::unique_ptr<tracking::EventLog> eventLog;
    std::unique_ptr<tracking::Analytics> analytics;
    std::unique_ptr<tracking::SessionTrack> sessionTrack;
    // Each tracked event and its values, in the order tracked.
    std::vector<std::string> tracked;
    std::vector<nlohmann::json> trackedFields;
};

} // namespace bingo
