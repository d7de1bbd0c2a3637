/*
 * Turns game events into lines of the local event log, with side channels to the debug output, the
 * pixel hook and the lifetime spend. Callers go through track, which picks a path by the event's
 * name, or call a specific method; all of these end in logLine. Plain events and messages are
 * logged at any time, transactions need init first, and the social profile needs both init and a
 * started session. The hooks are optional, and an empty one skips its step.
 */
#include "tracking/Analytics.h"

#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include "tracking/TrackingTags.h"
#include "runtime/data/PercentEncoding.h"

namespace tracking {

// The first match wins, so a build flagged both android and amazon gets "1458", and without mobile
// the other flags are not looked at.
std::string analyticsAppId(const AnalyticsBuild& b) {
    if (!b.mobile) return "2102";
    if (b.ios) return "1420";
    if (b.amazon) return "1458";
    return "1426";
}

// Here the last match wins: android with amazon gives "AM", and a mobile build with no platform
// flag keeps "IT".
std::string storeCode(const AnalyticsBuild& b) {
    if (!b.mobile) return "FB";
    std::string code = "IT";
    if (b.ios) code = "IT";
    if (b.android) code = "GO";
    if (b.amazon) code = "AM";
    return code;
}

bool isMessageCode(const std::string& event) {
    static const std::set<std::string> codes{"evt", "mtu", "ins", "pst", "apa", "pgr"};
    return codes.count(event) > 0;
}

namespace {
// The stream's default of 6 significant digits would turn 12345.678 into 12345.7; with 15 it stays
// whole, and 4.99 still prints as 4.99.
std::string plainNumber(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

std::string urlPart(const std::string& s) { return rt::percentEncoded(s); }
} // namespace

// The event type is mapped to a type and name pair: "return_dao" becomes type=visit&name=dau. The
// value is added for a purchase only, so 4.99 ends the address with &value=4.99, and other types
// ignore it.
std::string pixelAddress(const std::string& type, const std::string& host, const std::string& vendorAppId,
                         const std::string& userId, double value) {
    std::string t, name;
    if (type == "app_install") t = "install", name = "main";
    else if (type == "return_dao") t = "visit", name = "dau";
    else if (type == "tutorial") t = "user", name = "tutorial";
    else if (type == "purchase") t = "purchase", name = "main";
    else return "";
    std::string a = "//" + host + "/event.php?app_id=" + urlPart(vendorAppId) + "&type=" + t + "&name=" + name +
                    "&user_id=" + urlPart(userId);
    if (type == "purchase") a += "&value=" + plainNumber(value);
    return a;
}

Analytics::Analytics(rt::Loop& loop, AnalyticsBuild build, AnalyticsHooks hooks)
    : m_loop(loop), m_build(build), m_hooks(std::move(hooks)), m_random(std::random_device{}()) {}

Analytics::~Analytics() {
    if (m_tick) m_loop.cancelTimer(m_tick);
}

// A call before init has no effect and is not remembered, so the session must be started again
// after init.
void Analytics::startSession() {
    if (m_initialised && !m_session) m_session = true;
}

void Analytics::endSession() {
    if (m_initialised && m_session) m_session = false;
}

// Without a clock hook the line is stamped 0. The log is a borrowed pointer and must outlive this
// object.
void Analytics::logLine(const std::string& event, const nlohmann::json& fields) {
    if (m_hooks.log) m_hooks.log->write(m_hooks.nowMs ? m_hooks.nowMs() : 0, event, fields);
}

void Analytics::track(const std::string& event, const nlohmann::json& fields) {
    if (isMessageCode(event)) trackMessage(event, fields);
    else trackEvent(event, fields);
}

// Strings are written bare and other values as JSON text, so {"step": 5} gives the line "step,5".
// Values that are not an object skip the listing but are still logged.
void Analytics::trackEvent(const std::string& id, const nlohmann::json& values) {
    if (m_hooks.debugOut) {
        std::string text = "TRACK EVENT: " + id + "\nDATA:\n\n";
        if (values.is_object())
            for (auto it = values.begin(); it != values.end(); ++it)
                text += it.key() + "," + (it->is_string() ? it->get<std::string>() : it->dump()) + "\n";
        m_hooks.debugOut(text);
    }
    logLine(id, values);
}

void Analytics::trackMessage(const std::string& code, const nlohmann::json& fields) { logLine(code, fields); }

// The lifetime spend is read, raised and written back, so it needs both hooks: 10 with a price of
// 4.99 is stored as 14.99. An empty source is logged as "unknown".
void Analytics::trackTransaction(const std::string& productId, double price, const std::string& orderId,
                                 const std::string& source) {
    if (!m_initialised) return;
    logLine("transaction", {{"product_id", productId},
                            {"price", price},
                            {"store_transaction_id", orderId},
                            {"src_loc", source.empty() ? "unknown" : source},
                            {"market_id", storeCode(m_build)}});
    if (m_hooks.pixel) m_hooks.pixel("purchase", price);
    if (m_hooks.lifetimeSpend && m_hooks.setLifetimeSpend)
        m_hooks.setLifetimeSpend(m_hooks.lifetimeSpend() + price);
}

// A refused call leaves the once-only mark unset, so it can be tried again when the user id or
// session arrives. Ending the session does not clear the mark.
bool Analytics::trackSocialEvent() {
    const std::string user = m_hooks.userId ? m_hooks.userId() : "";
    if (user.empty() || !m_initialised || !m_session || m_socialDone) return false;
    m_socialDone = true;
    // The profile record names the player by id only: no name, birth date or e-mail.
    logLine("social_profile", {{"network_id", "FB"}, {"facebook_id", user}});
    return true;
}

// Zero stands for no timer; without the reset startPageTick would take the cancelled one for
// running and return early.
void Analytics::stopPageTick() {
    if (m_tick) m_loop.cancelTimer(m_tick);
    m_tick = 0;
}

// While a tick runs, a second call is ignored along with its arguments. A mobile tick only calls
// the request and logs nothing; otherwise the user id is read anew at each tick, so a late login
// shows up.
void Analytics::startPageTick(bool mobile, std::function<void()> platformPageRequest) {
    if (m_tick) return;
    m_tick = m_loop.setInterval(kPageTickMs, m_life.guard([this, mobile, request = std::move(platformPageRequest)] {
        if (mobile) {
            if (request) request();
            return;
        }
        trackMessage("pgr", {{"s", m_hooks.userId ? m_hooks.userId() : ""}});
    }));
}

// The namespace must be spelled out, because the member of the same name hides the free function.
std::string Analytics::uniqueTrackingTag() { return tracking::uniqueTrackingTag(m_random); }
std::string Analytics::shortUniqueTrackingTag() { return tracking::shortUniqueTrackingTag(m_random); }

// A missing or non-numeric day counts as due, and so does any different day, even an earlier one.
// The record is updated at once, so a second call with the same day returns false.
bool dailyReportDue(nlohmann::json& record, double dayStart) {
    if (!record.is_object()) record = nlohmann::json::object();
    const auto it = record.find("todayTime");
    if (it != record.end() && it->is_number() && it->get<double>() == dayStart) return false;
    record["todayTime"] = dayStart;
    return true;
}

} // namespace tracking
