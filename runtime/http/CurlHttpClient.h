#pragma once
// HTTP on libcurl's multi interface, driven without threads: each frame the
// loop's input phase lets curl move every transfer on without blocking and
// delivers the finished ones. Only http, https and file URLs are taken;
// redirects are followed (at most 5) to http and https only. At most
// kMostConnectionsPerHost connections go to one host at once; further
// transfers wait their turn. The client must not outlive its loop.
#include <map>
#include <memory>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/http/HttpClient.h"

namespace rt {

class CurlHttpClient final : public HttpClient {
public:
    static constexpr long kMostConnectionsPerHost = 8;

    explicit CurlHttpClient(Loop& loop);
    // Running transfers are dropped without completing.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId request(HttpRequest request, HttpCallback done) override;
    bool cancel(HttpRequestId id) override;

    // Transfers started and not yet completed or cancelled.
    std::size_t activeCount() const { return m_transfers.size(); }

private:
    struct Transfer;
    void poll();
    void finish(HttpRequestId id, int curlCode);

    Loop& m_loop;
    void* m_multi = nullptr; // CURLM*
    HandlerId m_handler = 0;
    HttpRequestId m_nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> m_transfers;
    Lifetime m_lifetime;
};

} // namespace rt
