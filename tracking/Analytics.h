#pragma once
// The two tracking facades every subsystem reports through. Message codes
// of the first ("evt", "mtu", "ins", "pst", "apa", "pgr") and event ids of
// the second ("GAME_TUTORIALSTEP", "ROUND_START", ...) are both written to
// the local event log; the second also to the debug output. Nothing is
// sent to an analytics service, no analytics key is in the client and the
// player's e-mail is neither logged nor hashed.
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "tracking/EventLog.h"

namespace tracking {

struct AnalyticsBuild {
    bool mobile = false, ios = false, android = false, amazon = false;
};

// The analytics app id of the build: "1420" iOS, "1458" Amazon, "1426"
// another device, "2102" the web.
std::string analyticsAppId(const AnalyticsBuild& build);
// The purchase record's store code: "FB" on the web; on devices "IT", then
// "GO" for Android and "AM" for Amazon, a later match winning.
std::string storeCode(const AnalyticsBuild& build);
// True for the first facade's message codes.
bool isMessageCode(const std::string& event);

// The attribution pixel's address, protocol-relative, for an event type
// ("app_install", "return_dao", "tutorial", "purchase"); "" for another
// type. No e-mail digest is carried.
std::string pixelAddress(const std::string& type, const std::string& host, const std::string& vendorAppId,
                         const std::string& userId, double value = 0);

struct AnalyticsHooks {
    EventLog* log = nullptr;
    std::function<double()> nowMs;                     // since the client started
    std::function<void(const std::string&)> debugOut;  // the debug output
    std::function<std::string()> userId;
    // The player object's "lifetimeSpend" (none: not kept).
    std::function<double()> lifetimeSpend;
    std::function<void(double)> setLifetimeSpend;
    // The attribution pixel handed to the page (web builds); none elsewhere.
    std::function<void(const std::string& type, double value)> pixel;
};

class Analytics {
public:
    static constexpr double kPageTickMs = 180000;

    Analytics(rt::Loop& loop, AnalyticsBuild build, AnalyticsHooks hooks);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void init() { m_initialised = true; }
    bool initialised() const { return m_initialised; }
    void startSession();
    void endSession();
    bool sessionStarted() const { return m_session; }
    std::string appId() const { return analyticsAppId(m_build); }

    // Either facade by the name's kind.
    void track(const std::string& event, const nlohmann::json& fields);
    // The second facade: the debug output and the log, initialised or not.
    void trackEvent(const std::string& id, const nlohmann::json& values = nlohmann::json::object());
    // The first facade: the log only.
    void trackMessage(const std::string& code, const nlohmann::json& fields);
    // A purchase: nothing before init; then the record is logged, the
    // "purchase" pixel goes out and the lifetime spend grows by the price.
    void trackTransaction(const std::string& productId, double price, const std::string& orderId,
                          const std::string& source = "unknown");
    // Once per run, with a user id, once initialised and in a session.
    bool trackSocialEvent();

    // The first facade's page tick: from the first call on, every 180 s.
    void startPageTick(bool mobile, std::function<void()> platformPageRequest = {});
    // No more page ticks (a later start begins a new one).
    void stopPageTick();

    std::string uniqueTrackingTag();
    std::string shortUniqueTrackingTag();

private:
    void logLine(const std::string& event, const nlohmann::json& fields);

    rt::Loop& m_loop;
    AnalyticsBuild m_build;
    AnalyticsHooks m_hooks;
    bool m_initialised = false;
    bool m_session = false;
    bool m_socialDone = false;
    rt::TimerId m_tick = 0;
    std::mt19937_64 m_random;
    rt::Lifetime m_life;
};

// The daily user report: true (and "todayTime" of the "KontagentMb" record
// set to the day) when the stored day is not `dayStart`.
bool dailyReportDue(nlohmann::json& record, double dayStart);

} // namespace tracking
