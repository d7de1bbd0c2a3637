#pragma once
// The operator's incentive-ad network beside the game's service:
// the simulated network answers the hosting page's "initHalvex" and
// "showDeal", and sends the reward of an ad watched to its end to the
// service's "/incentivAd" endpoint: the embedded one's in process, as the
// store's and the payment page's notices are; a standalone one's over its
// HTTP port. The network and the service share a key
// (BINGO_AD_NETWORK_KEY, or a random one kept in the data home's
// "adnetwork/reward.key").
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/Loop.h"
#include "standins/adnetwork/AdRewardEndpoint.h"
#include "standins/adnetwork/SimulatedAdNetwork.h"

namespace gs {
class Service;
}
namespace standin {
class ScriptedPage;
}

namespace bingo {

// The key the ad network signs its rewards with; see above.
std::string standInAdNetworkKey(const std::filesystem::path& dataHome);

// The path of an address ("scheme://host/path?query" -> "/path").
std::string urlPath(const std::string& url);

// The embedded service's reward endpoint: a post whose address has the path
// "/incentivAd" is the service's; any other address answers 404.
class EmbeddedAdRewardEndpoint : public standin::AdRewardEndpoint {
public:
    explicit EmbeddedAdRewardEndpoint(gs::Service& service) : m_service(service) {}
    standin::AdRewardReply post(const std::string& url, const std::string& formBody) override;

private:
    gs::Service& m_service;
};

class IncentiveAdPeer {
public:
    // announces: whether the network has ads to offer (the program's runs do).
    IncentiveAdPeer(rt::Loop& loop, standin::ScriptedPage& page, gs::Service& service, const std::string& key,
                    bool announces);
    // The network posting its rewards to another endpoint (the standalone
    // service's HTTP port).
    IncentiveAdPeer(rt::Loop& loop, standin::ScriptedPage& page, std::unique_ptr<standin::AdRewardEndpoint> endpoint,
                    const std::string& key, bool announces);
    standin::SimulatedAdNetwork& network() { return m_network; }

private:
    std::unique_ptr<standin::AdRewardEndpoint> m_endpoint;
    standin::SimulatedAdNetwork m_network;
};

} // namespace bingo
