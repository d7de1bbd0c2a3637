/*
 * Plays the ad network's side of the page: place() checks and stores a signed placement,
 * loadNext() announces an ad after the load time, play() starts one and finish() settles it. The
 * steps are chained by loop timers, and m_placement and m_playing decide which of them may go
 * ahead. A finished ad leads back to loadNext(), so one placement serves ad after ad until another
 * replaces it.
 */
#include "standins/adnetwork/SimulatedAdNetwork.h"

#include <cctype>

#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/Crypto.h"
#include "runtime/data/PercentEncoding.h"

namespace standin {

namespace {

// A form value: unreserved characters as they are, every other byte escaped.
std::string formEscaped(const std::string& text) { return rt::percentEncoded(text); }

// A member that is absent or not a string reads as empty, so a numeric placeguid is refused just
// like a missing one.
std::string field(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(rt::Loop& loop, ScriptedPage& page, std::string secret,
                                       AdRewardEndpoint& endpoint, AdNetworkOptions options)
    : m_loop(loop), m_page(page), m_secret(std::move(secret)), m_endpoint(endpoint), m_options(std::move(options)) {
    m_page.answerWith("initHalvex", [this](const nlohmann::json& args) { return place(args); });
    m_page.answerWith("showDeal", [this](const nlohmann::json&) { return play(); });
}

// The page is only borrowed and its two answers capture this, so they are replaced before the
// object goes.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    m_page.failOn("initHalvex", "the ad network has gone");
    m_page.failOn("showDeal", "the ad network has gone");
}

std::int64_t SimulatedAdNetwork::nowMs() const { return m_options.nowMs ? m_options.nowMs() : rt::EpochClock::nowMs(); }

void SimulatedAdNetwork::callPage(const std::string& callback, const nlohmann::json& args) {
    if (m_page.hasCallback(callback)) m_page.invokeCallback(callback, args);
}

// The publisher's placement; its signature must be the publisher's, so a
// page cannot make up a placement of its own.
nlohmann::json SimulatedAdNetwork::place(const nlohmann::json& args) {
    // The page passes its arguments as an array; any other shape becomes an empty object, whose
    // empty fields fail the checks below.
    const nlohmann::json object = args.is_array() && !args.empty() && args[0].is_object() ? args[0] : nlohmann::json::object();
    Placement p{field(object, "userId"), field(object, "placeguid"), field(object, "rewardUrl")};
    const std::string timeStamp = field(object, "timeStamp");
    const std::string signature = field(object, "signature");
    // The signed text is userId, placeguid and timeStamp joined in that order with nothing between
    // them; the publisher must build it the same way.
    const bool signedByPublisher =
        !m_secret.empty() && !p.placeguid.empty() && !p.rewardUrl.empty() &&
        rt::equalConstantTime(signature, rt::hmacSha256Hex(m_secret, p.userId + p.placeguid + timeStamp));
    if (!signedByPublisher) {
        rt::debugOut("ad network: a placement that is not signed by the publisher is turned down");
        return nlohmann::json{{"status", "refused"}};
    }
    // Reached only by an accepted placement, so a refused one leaves an earlier placement in
    // force.
    m_placement = std::move(p);
    loadNext();
    return nlohmann::json{{"status", "placed"}};
}

void SimulatedAdNetwork::loadNext() {
    if (!m_options.announces) return;
    m_loop.setTimeout(m_options.loadMs, m_life.guard([this] {
        // Checked when the timer fires, not when it is set: an ad started during the load
        // suppresses this announcement, and finish() schedules the next.
        if (m_placement && !m_playing) callPage("showIAButton");
    }));
}

nlohmann::json SimulatedAdNetwork::play() {
    // One ad at a time: a second call while one plays neither restarts nor extends it. The page
    // gets null either way.
    if (!m_placement || m_playing) {
        rt::debugOut(m_playing ? "ad network: an ad is playing already" : "ad network: no placement to play an ad for");
        return nlohmann::json();
    }
    m_playing = true;
    m_loop.setTimeout(m_options.adLengthMs, m_life.guard([this] { finish(); }));
    return nlohmann::json();
}

void SimulatedAdNetwork::finish() {
    // Cleared before the page is called, so that a callback may start the next ad at once.
    m_playing = false;
    if (!m_watchesToEnd) {
        callPage("adIncomplete");
        loadNext();
        return;
    }
    // A copy, because the calls below leave this class and a new placement could replace
    // m_placement before p is last used.
    const Placement p = *m_placement;
    // Whole seconds, rounded down: 1800000000999 ms gives "1800000000". The same text is signed,
    // posted and handed to the page, so the three agree.
    const std::string rewardTime = std::to_string(nowMs() / 1000);
    const std::string rewardSignature = rt::hmacSha256Hex(m_secret, p.placeguid + "\n" + rewardTime);
    const std::string body = "placeguid=" + formEscaped(p.placeguid) + "&rewardTime=" + rewardTime +
                             "&rewardSignature=" + rewardSignature;
    const AdRewardReply reply = m_endpoint.post(p.rewardUrl, body);
    // Kept whatever the status, so refusals show up in replies() too.
    m_replies.push_back(reply);
    if (reply.status == 200) {
        callPage("halvexReward", nlohmann::json::array({nlohmann::json{{"placeguid", p.placeguid},
                                                                         {"rewardTime", rewardTime},
                                                                         {"rewardSignature", rewardSignature},
                                                                         {"rewardUrl", p.rewardUrl}}}));
    } else {
        rt::debugOut("ad network: the publisher refused the reward (" + std::to_string(reply.status) + " " +
                     reply.text + ")");
    }
    loadNext();
}

} // namespace standin
