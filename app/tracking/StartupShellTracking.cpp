// The shell's side of the tracking facades: the local event log, the
// analytics session with its hooks into the login and the save, the load
// times of the session room, and the once-a-day user report.
#include <cmath>

#include "app/StartupShell.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

namespace {
constexpr std::uintmax_t kEventLogCap = 1024 * 1024;
} // namespace

void StartupShell::createTracking() {
    if (m_analytics) return;
    m_eventLog = std::make_unique<tracking::EventLog>(m_platform->dataFolder() / "tracking" / "events.jsonl", kEventLogCap);
    tracking::AnalyticsBuild build;
    build.mobile = Platform::isMobile();
    build.ios = Platform::isIOS();
    build.android = Platform::isAndroid();
    build.amazon = Platform::isAmazon();
    tracking::AnalyticsHooks h;
    h.log = m_eventLog.get();
    h.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    h.debugOut = [](const std::string& text) { rt::debugOut(text); };
    h.userId = [this] { return m_login ? m_login->userId() : std::string(); };
    h.lifetimeSpend = [this] {
        if (!m_save || !m_save->loadedData()) return 0.0;
        const nlohmann::json& v = m_save->getAttribute("lifetimeSpend", 0);
        return v.is_number() ? v.get<double>() : 0.0;
    };
    h.setLifetimeSpend = [this](double total) {
        if (!m_save || !m_save->loadedData()) return;
        m_save->getAttribute("lifetimeSpend", 0) = total;
    };
    h.pixel = [this](const std::string& type, double value) {
        if (Platform::isMobile() || !m_platform->page().available()) return;
        // The attribution vendor's host and app id are settings this build
        // does not carry: no pixel goes to the page without them.
        fw::Dev::log("tracking: no attribution vendor configured; the \"" + type + "\" pixel (" +
                     std::to_string(value) + ") is not sent");
    };
    m_analytics = std::make_unique<tracking::Analytics>(m_loop, build, std::move(h));
    m_analytics->init();
    m_analytics->startSession();
    m_analytics->startPageTick(build.mobile);
    tracking::SessionTrackHooks times;
    times.nowMs = [this] { return static_cast<double>(m_loop.nowMs()); };
    times.userId = [this] { return m_login ? m_login->userId() : std::string(); };
    times.trackMessage = [this](const std::string& code, const nlohmann::json& fields) {
        if (m_analytics) m_analytics->trackMessage(code, fields);
    };
    times.debugOut = [](const std::string& text) { rt::debugOut(text); };
    m_sessionTrack = std::make_unique<tracking::SessionTrack>(std::move(times));
}

void StartupShell::dailyUserReport() {
    if (!m_save || !m_save->loadedData()) return fw::Dev::log("tracking: the daily report waits for the player object");
    const double now = fw::TimeStamp::utcTime();
    const double day = std::floor(now / 86400.0) * 86400.0;
    if (!tracking::dailyReportDue(m_save->getAttribute("KontagentMb", nlohmann::json::object()), day)) return;
    m_save->save();
    // The user and device information go to the platform's entries, which
    // keep nothing; the log records that the report ran.
    track("daily_user_report", nlohmann::json::object());
}

} // namespace bingo
