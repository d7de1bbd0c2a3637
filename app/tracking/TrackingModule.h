#pragma once
// Tracking as a feature of the game: the local event log, the analytics
// facade and the session room's and the friends' load times, made by the
// module over the machine's data folder and page and the player's record,
// which it is handed when made; and what the run tracked (the tests read it).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tracking/Analytics.h"
#include "tracking/EventLog.h"
#include "tracking/SessionTrack.h"

namespace rt {
class Loop;
}

namespace bingo {

class PlatformModule;
class PlayerRecord;

class TrackingModule {
public:
    // The platform is read when the facades are made (after it); the
    // player's record at each use.
    TrackingModule(rt::Loop& loop, const PlatformModule& platform, PlayerRecord& player);
    TrackingModule(const TrackingModule&) = delete;
    TrackingModule& operator=(const TrackingModule&) = delete;

    // The event log, the analytics session with its page tick, and the load
    // times; once.
    void create();
    // One event: kept in the run's list, logged, handed to the analytics,
    // and, for a session room's step, timed.
    void track(const std::string& event, const nlohmann::json& fields);
    // The once-a-day user report, once the player's record has loaded; the
    // record keeps the day it last ran.
    void dailyUserReport();
    // A page shown to the player ("page_displayed" with the player's id).
    void trackPage(const std::string& page);
    // The values of the last event tracked under this name (null when none).
    nlohmann::json trackedFields(const std::string& event) const;
    // The teardown's first phase: the analytics' page tick, which reads the
    // player's record, stops.
    void release() {
        if (analytics) analytics->stopPageTick();
    }
    // The teardown's second phase, once every module has let go: the facades
    // are destroyed, newest first (what was tracked stays). The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        sessionTrack.reset();
        analytics.reset();
        eventLog.reset();
    }

    std::unique_ptr<tracking::EventLog> eventLog;
    std::unique_ptr<tracking::Analytics> analytics;
    std::unique_ptr<tracking::SessionTrack> sessionTrack;
    // Each tracked event and its values, in the order tracked.
    std::vector<std::string> tracked;
    std::vector<nlohmann::json> trackedValues;

private:
    rt::Loop& m_loop;
    const PlatformModule& m_platform;
    PlayerRecord& m_player;
};

} // namespace bingo
