#pragma once
// The operator's incentive-ad network beside the game's embedded service:
// the simulated network answers the hosting page's "initHalvex" and
// "showDeal", and sends the reward of an ad watched to its end to the
// service's "/incentivAd" endpoint, reached in process as the store's and
// the payment page's notices are. The network and the service share a key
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
    standin::SimulatedAdNetwork& network() { return m_network; }

private:
    EmbeddedAdRewardEndpoint m_endpoint;
    standin::SimulatedAdNetwork m_network;
};

} // namespace bingo
