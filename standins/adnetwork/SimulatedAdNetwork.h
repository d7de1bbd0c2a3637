#pragma once
// The operator's incentive-ad network behind the hosting page, on the
// program loop. The page's "initHalvex" hands it the publisher's placement
// (userId, placeguid, timeStamp, signature, rewardUrl); a placement whose
// signature is not the publisher's is turned down. Once an ad is loaded the
// network announces it ("showIAButton"); the page's "showDeal" plays it.
// An ad watched to its end sends the signed reward to the placement's
// rewardUrl (HMAC-SHA256 of the shared secret over placeguid "\n"
// rewardTime), and only when the publisher accepts it does the network call
// the page's "halvexReward" with {placeguid, rewardTime, rewardSignature,
// rewardUrl}. An ad closed early calls "adIncomplete" and sends nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/adnetwork/AdRewardEndpoint.h"
#include "standins/webpage/ScriptedPage.h"

namespace standin {

struct AdNetworkOptions {
    double adLengthMs = 30000;  // one ad plays this long
    double loadMs = 2000;       // loading an ad before it is announced
    bool announces = true;      // loaded ads are announced to the page
    std::function<std::int64_t()> nowMs;  // calendar clock; the loop's epoch clock when empty
};

class SimulatedAdNetwork {
public:
    // secret: shared with the publisher; an empty one accepts no placement.
    SimulatedAdNetwork(rt::Loop& loop, ScriptedPage& page, std::string secret, AdRewardEndpoint& endpoint,
                       AdNetworkOptions options = {});
    // The page's scripts of the network fail from then on.
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // Whether the player sits through the ads to their ends (default yes).
    void setWatchesToEnd(bool yes) { m_watchesToEnd = yes; }
    bool placed() const { return m_placement.has_value(); }
    bool playing() const { return m_playing; }
    // The publisher's answers to the rewards sent, in order.
    const std::vector<AdRewardReply>& replies() const { return m_replies; }

private:
    struct Placement {
        std::string userId, placeguid, rewardUrl;
    };
    nlohmann::json place(const nlohmann::json& args);
    nlohmann::json play();
    void finish();
    void loadNext();
    void callPage(const std::string& callback, const nlohmann::json& args = nlohmann::json::array());
    std::int64_t nowMs() const;

    rt::Loop& m_loop;
    ScriptedPage& m_page;
    std::string m_secret;
    AdRewardEndpoint& m_endpoint;
    AdNetworkOptions m_options;
    std::optional<Placement> m_placement;
    bool m_watchesToEnd = true;
    bool m_playing = false;
    std::vector<AdRewardReply> m_replies;
    rt::Lifetime m_life;
};

} // namespace standin
