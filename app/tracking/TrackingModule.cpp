// The tracking module: the local event log, the analytics session with its
// hooks into the player's record, the load times of the session room, and
// the run's list of what it tracked.
#include "app/tracking/TrackingModule.h"

#include <cmath>

#include "app/platform/PlatformModule.h"
#include "app/startup/PlayerRecord.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"

namespace bingo {

namespace {
constexpr std::uintmax_t kEventLogCap = 1024 * 1024;
} // namespace

TrackingModule::TrackingModule(rt::Loop& loop, const PlatformModule& platform, PlayerRecord& player)
    : m_loop(loop), m_platform(platform), m_player(player) {}

void TrackingModule::create() {
    if (analytics) return;
    eventLog = std::make_unique<tracking::EventLog>(m_platform.platform->dataFolder() / "tracking" / "events.jsonl", kEventLogCap);
    tracking::AnalyticsBuild build;
    build.mobile = Platform::isMobile();
    build.ios = Platform::isIOS();
    build.android = Platform::isAndroid();
    build.amazon = Platform::isAmazon();
    tracking::AnalyticsHooks h;
    h.log = eventLog.get();
    h.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    h.debugOut = [](const std::string& text) { rt::debugOut(text); };
    h.userId = [this] { return m_player.userId(); };
    h.lifetimeSpend = [this] {
        const nlohmann::json* v = m_player.attribute("lifetimeSpend", 0);
        return v && v->is_number() ? v->get<double>() : 0.0;
    };
    h.setLifetimeSpend = [this](double total) {
        if (nlohmann::json* v = m_player.attribute("lifetimeSpend", 0)) *v = total;
    };
    h.pixel = [this](const std::string& type, double value) {
        if (Platform::isMobile() || !m_platform.platform->page().available()) return;
        // The attribution vendor's host and app id are settings this build
        // does not carry: no pixel goes to the page without them.
        fw::Dev::log("tracking: no attribution vendor configured; the \"" + type + "\" pixel (" +
                     std::to_string(value) + ") is not sent");
    };
    analytics = std::make_unique<tracking::Analytics>(m_loop, build, std::move(h));
    analytics->init();
    analytics->startSession();
    analytics->startPageTick(build.mobile);
    tracking::SessionTrackHooks times;
    times.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    times.userId = [this] { return m_player.userId(); };
    times.trackMessage = [this](const std::string& code, const nlohmann::json& fields) {
        if (analytics) analytics->trackMessage(code, fields);
    };
    times.debugOut = [](const std::string& text) { rt::debugOut(text); };
    sessionTrack = std::make_unique<tracking::SessionTrack>(std::move(times));
}

void TrackingModule::track(const std::string& event, const nlohmann::json& fields) {
    tracked.push_back(event);
    trackedValues.push_back(fields);
    fw::Dev::log("track " + event + " " + fields.dump());
    if (analytics) analytics->track(event, fields);
    // The steps of the session room and of the friends' reading are timed.
    if (event == "SessionTrack" && sessionTrack && fields.is_object() && fields.contains("step") &&
        fields["step"].is_string())
        sessionTrack->onSessionStep(fields["step"].get<std::string>());
}

void TrackingModule::dailyUserReport() {
    nlohmann::json* record = m_player.attribute("KontagentMb", nlohmann::json::object());
    if (!record) return fw::Dev::log("tracking: the daily report waits for the player object");
    const double now = fw::TimeStamp::utcTime();
    const double day = std::floor(now / 86400.0) * 86400.0;
    if (!tracking::dailyReportDue(*record, day)) return;
    m_player.saveRecord();
    // The user and device information go to the platform's entries, which
    // keep nothing; the log records that the report ran.
    track("daily_user_report", nlohmann::json::object());
}

void TrackingModule::trackPage(const std::string& page) {
    track("page_displayed", {{"s", m_player.userId()}, {"page", page}});
}

nlohmann::json TrackingModule::trackedFields(const std::string& event) const {
    for (std::size_t i = tracked.size(); i-- > 0;)
        if (tracked[i] == event) return trackedValues[i];
    return nullptr;
}

} // namespace bingo
