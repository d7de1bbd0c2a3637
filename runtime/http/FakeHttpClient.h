#pragma once
// An HTTP client for tests: replies are scripted per URL and come back on
// the loop's clock. Each URL keeps a queue of replies; a request takes the
// front one, and the last one stays to answer every later request. A URL
// is looked up as given, then without its query ("?..."). A request for a
// URL with no script fails with an error naming the URL.
//
// Time-outs follow the request: a reply whose delay is longer than the
// request's timeoutMs, and a stall, end in a timed-out response at
// timeoutMs; with timeoutMs 0 a stall never answers.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/http/HttpClient.h"

namespace rt {

struct FakeHttpReply {
    int status = 200;
    HttpHeaders headers;
    Bytes body;
    std::string error; // a transport failure when not empty (status is then ignored)
    bool stall = false;
    double delayMs = 0;
};

class FakeHttpClient final : public HttpClient {
public:
    explicit FakeHttpClient(Loop& loop);
    ~FakeHttpClient() override;

    void script(const std::string& url, FakeHttpReply reply);
    void respond(const std::string& url, int status, std::string_view body, double delayMs = 0);
    void fail(const std::string& url, std::string error, double delayMs = 0);
    void stall(const std::string& url);

    HttpRequestId request(HttpRequest request, HttpCallback done) override;
    bool cancel(HttpRequestId id) override;

    // Every request made, in order (cancelled ones included).
    const std::vector<HttpRequest>& requests() const { return m_requests; }
    std::size_t requestCount(const std::string& url) const;
    // Requests made and not yet answered or cancelled.
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    std::optional<FakeHttpReply> replyFor(const std::string& url);
    void deliver(HttpRequestId id, HttpResponse response);

    Loop& m_loop;
    std::map<std::string, std::deque<FakeHttpReply>> m_scripts;
    std::vector<HttpRequest> m_requests;
    struct Pending {
        HttpCallback done;
        TimerId timer = 0;
    };
    std::map<HttpRequestId, Pending> m_pending;
    HttpRequestId m_nextId = 1;
    Lifetime m_lifetime;
};

} // namespace rt
