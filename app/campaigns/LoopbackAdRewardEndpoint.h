#pragma once
// The standalone service's reward endpoint, reached over its HTTP port on
// this machine: a reward whose address has the path "/incentivAd" is posted
// to 127.0.0.1:<port>/incentivAd whatever host the address names (the page
// does not choose where the network's posts go); any other path answers
// 404. The post blocks the loop for one loopback exchange, bounded by a
// time-out; a failed exchange answers 502.
#include <cstdint>
#include <string>

#include "standins/adnetwork/AdRewardEndpoint.h"

namespace bingo {

// Whether a service host is this machine (the network's posts go only there).
inline bool isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

class LoopbackAdRewardEndpoint : public standin::AdRewardEndpoint {
public:
    explicit LoopbackAdRewardEndpoint(std::uint16_t httpPort, int timeoutMs = 5000)
        : m_port(httpPort), m_timeoutMs(timeoutMs) {}
    standin::AdRewardReply post(const std::string& url, const std::string& formBody) override;

private:
    std::uint16_t m_port;
    int m_timeoutMs;
};

} // namespace bingo
