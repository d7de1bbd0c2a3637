/*
 * Joins the simulated ad network to the service that takes its reward notices: the network posts a
 * form to its endpoint, and the embedded endpoint hands it to the service in process and returns
 * the service's status and text as the reply.
 */
#include "app/campaigns/IncentiveAdPeer.h"

#include <cstdlib>

#include "app/platform/StandInKeys.h"
#include "standins/gameservice/service/Service.h"

namespace bingo {

std::string urlPath(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    return url.substr(start, url.find_first_of("?#", start) - start);
}

std::string standInAdNetworkKey(const std::filesystem::path& dataHome) {
    const char* key = std::getenv("BINGO_AD_NETWORK_KEY");
    return standInSharedKey(dataHome / "adnetwork" / "reward.key", key ? key : "");
}

standin::AdRewardReply EmbeddedAdRewardEndpoint::post(const std::string& url, const std::string& formBody) {
    if (urlPath(url) != "/incentivAd") return {404, "no such endpoint"};
    const gs::IncentiveAdNotice notice = m_service.incentiveAdReward(formBody);
    return {notice.status, notice.text};
}

IncentiveAdPeer::IncentiveAdPeer(rt::Loop& loop, standin::ScriptedPage& page, gs::Service& service,
                                 const std::string& key, bool announces)
    : IncentiveAdPeer(loop, page, std::make_unique<EmbeddedAdRewardEndpoint>(service), key, announces) {}

// The network keeps using *m_endpoint, so m_endpoint must stay declared before m_network: built
// first, destroyed last.
IncentiveAdPeer::IncentiveAdPeer(rt::Loop& loop, standin::ScriptedPage& page,
                                 std::unique_ptr<standin::AdRewardEndpoint> endpoint, const std::string& key,
                                 bool announces)
    : m_endpoint(std::move(endpoint)), m_network(loop, page, key, *m_endpoint, {.announces = announces}) {}

} // namespace bingo
