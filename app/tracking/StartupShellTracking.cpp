// The shell's side of the tracking facades: the local event log, the
// analytics session with its hooks into the login and the save, the load
// times of the session room, and the once-a-day user report.
#include <cmath>
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "runtime/core/Loop.h"

#include "app/StartupShell.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

namespace {
constexpr std::uintmax_t kEventLogCap = 1024 * 1024;
} // namespace

void StartupShell::createTracking() {
    if (m_trackingModule->analytics) return;
    m_trackingModule->eventLog = std::make_unique<tracking::EventLog>(m_platformModule->platform->dataFolder() / "tracking" / "events.jsonl", kEventLogCap);
    tracking::AnalyticsBuild build;
    build.mobile = Platform::isMobile();
    build.ios = Platform::isIOS();
    build.android = Platform::isAndroid();
    build.amazon = Platform::isAmazon();
    tracking::AnalyticsHooks h;
    h.log = m_trackingModule->eventLog.get();
    h.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    h.debugOut = [](const std::string& text) { rt::debugOut(text); };
    h.userId = [this] { return m_startupModule->login ? m_startupModule->login->userId() : std::string(); };
    h.lifetimeSpend = [this] {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return 0.0;
        const nlohmann::json& v = m_startupModule->save->getAttribute("lifetimeSpend", 0);
        return v.is_number() ? v.get<double>() : 0.0;
    };
    h.setLifetimeSpend = [this](double total) {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return;
        m_startupModule->save->getAttribute("lifetimeSpend", 0) = total;
    };
    h.pixel = [this](const std::string& type, double value) {
        if (Platform::isMobile() || !m_platformModule->platform->page().available()) return;
        // The attribution vendor's host and app id are settings this build
        // does not carry: no pixel goes to the page without them.
        fw::Dev::log("tracking: no attribution vendor configured; the \"" + type + "\" pixel (" +
                     std::to_string(value) + ") is not sent");
    };
    m_trackingModule->analytics = std::make_unique<tracking::Analytics>(m_loop, build, std::move(h));
    m_trackingModule->analytics->init();
    m_trackingModule->analytics->startSession();
    m_trackingModule->analytics->startPageTick(build.mobile);
    tracking::SessionTrackHooks times;
    times.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    times.userId = [this] { return m_startupModule->login ? m_startupModule->login->userId() : std::string(); };
    times.trackMessage = [this](const std::string& code, const nlohmann::json& fields) {
        if (m_trackingModule->analytics) m_trackingModule->analytics->trackMessage(code, fields);
    };
    times.debugOut = [](const std::string& text) { rt::debugOut(text); };
    m_trackingModule->sessionTrack = std::make_unique<tracking::SessionTrack>(std::move(times));
}

void StartupShell::dailyUserReport() {
    if (!m_startupModule->save || !m_startupModule->save->loadedData()) return fw::Dev::log("tracking: the daily report waits for the player object");
    const double now = fw::TimeStamp::utcTime();
    const double day = std::floor(now / 86400.0) * 86400.0;
    if (!tracking::dailyReportDue(m_startupModule->save->getAttribute("KontagentMb", nlohmann::json::object()), day)) return;
    m_startupModule->save->save();
    // The user and device information go to the platform's entries, which
    // keep nothing; the log records that the report ran.
    track("daily_user_report", nlohmann::json::object());
}

} // namespace bingo
