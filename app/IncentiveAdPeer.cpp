/*
 * Joins the simulated ad network to the embedded service within one process. The network is built
 * on an endpoint that looks only at the path of the posted address, passes the form body to the
 * service and returns the service's status and text.
 */
#include "app/IncentiveAdPeer.h"

#include <cstdlib>

#include "app/StandInKeys.h"
#include "standins/gameservice/service/Service.h"

namespace bingo {

namespace {

// The path of an address ("scheme://host/path?query" -> "/path").
std::string pathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    return url.substr(start, url.find_first_of("?#", start) - start);
}

} // namespace

std::string standInAdNetworkKey(const std::filesystem::path& dataHome) {
    const char* key = std::getenv("BINGO_AD_NETWORK_KEY");
    return standInSharedKey(dataHome / "adnetwork" / "reward.key", key ? key : "");
}

standin::AdRewardReply EmbeddedAdRewardEndpoint::post(const std::string& url, const std::string& formBody) {
    if (pathOf(url) != "/incentivAd") return {404, "no such endpoint"};
    const gs::IncentiveAdNotice notice = m_service.incentiveAdReward(formBody);
    return {notice.status, notice.text};
}

// m_endpoint is declared before m_network, so it is built first and destroyed last.
IncentiveAdPeer::IncentiveAdPeer(rt::Loop& loop, standin::ScriptedPage& page, gs::Service& service,
                                 const std::string& key, bool announces)
    : m_endpoint(service), m_network(loop, page, key, m_endpoint, {.announces = announces}) {}

} // namespace bingo
