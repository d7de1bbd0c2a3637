#pragma once
// Asynchronous HTTP: a request goes out and its one completion comes back
// later on the program loop, never from inside request(). A cancelled
// request never completes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/data/Bytes.h"

namespace rt {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url; // http://, https:// or file://
    HttpHeaders headers;
    Bytes body; // sent with POST
    // Whole-transfer time limit; 0 waits for ever.
    double timeoutMs = 30000;

    static HttpRequest get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    static HttpRequest post(std::string url, Bytes body, std::string contentType = "application/octet-stream") {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers.emplace_back("Content-Type", std::move(contentType));
        return r;
    }
};

struct HttpResponse {
    // The HTTP status; 200 for a file:// URL that was read; 0 when no
    // answer came (transport error, time-out).
    int status = 0;
    HttpHeaders headers; // as received, names as sent by the server
    Bytes body;
    // Empty when an answer came (whatever its status); otherwise the
    // transport's message ("Couldn't connect to server", ...).
    std::string error;
    bool timedOut = false;

    // An answer with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string text() const { return toText(body); }
    // The first header of that name, compared without regard to case.
    std::string header(std::string_view name) const;
};

// Whether a request to the URL may carry a secret (a bearer token, a
// password): https, or plain http to a loopback host. Anything else is read
// by whoever is on the way.
bool carriesSecretsSafely(std::string_view url);

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a request; its id is never 0.
    virtual HttpRequestId request(HttpRequest request, HttpCallback done) = 0;
    // Drops a request that has not completed; false when it is not running.
    virtual bool cancel(HttpRequestId id) = 0;
};

} // namespace rt
