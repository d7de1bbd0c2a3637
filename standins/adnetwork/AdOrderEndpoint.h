#pragma once
// The ads vendor's order service on 127.0.0.1 (an ephemeral port), on its
// own thread like the remote service it stands for. It answers
//   GET /v5/publisher/sdkorder/?token=<sdk token>
// with {"response": {"sdk_order": [...]}}, the order the publisher set for
// its SDKs; a request without a token, another path or another method
// answers 404, as the vendor does.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "standins/http/LoopbackHttpServer.h"

namespace standin {

class AdOrderEndpoint {
public:
    static constexpr const char* ORDER_PATH = "/v5/publisher/sdkorder/";

    explicit AdOrderEndpoint(std::vector<std::string> order);
    ~AdOrderEndpoint();
    AdOrderEndpoint(const AdOrderEndpoint&) = delete;
    AdOrderEndpoint& operator=(const AdOrderEndpoint&) = delete;

    // Starts listening; the port, or 0 when it could not bind.
    std::uint16_t start() { return m_http.start(); }
    void stop() { m_http.stop(); }
    std::string baseUrl() const { return m_http.baseUrl(); }

    // One request, parsed (for the socket side and for tests).
    HttpReply answer(const std::string& method, const std::string& target) const;
    // The order lists served so far.
    int served() const { return m_served.load(); }

private:
    const std::vector<std::string> m_order;
    mutable std::atomic<int> m_served{0};
    LoopbackHttpServer m_http; // last: it stops before the order goes
};

} // namespace standin
