#pragma once
// Serves the game's data folder over loopback HTTP (GET), so that the
// standalone service's content addresses are real URLs, and hands the form
// body of a POST to a path given a handler (the ad network's rewards) to it. A request's path is
// percent-decoded and read under the runtime's confinement rule
// (rt::confined), like content read through the file:// transport.
//
// Its limits: at most `maxConnections` exchanges at once, and
// `maxPerAddress` from one client address. A request (its head, and a
// posted body) must arrive whole within `requestTimeoutMs` of the accept;
// after it every write must progress within `stepTimeoutMs`, and a file is
// sent in chunks, so one exchange holds at most its request (8 KiB, a posted
// body at most 4 KiB) and one chunk. Slow senders cannot keep a good client
// out: when a new connection finds its cap full, the oldest exchange still
// reading its request under that cap is closed to make room. When every
// exchange is past its request, new connections wait (in the listen queue);
// when only the address is full, the new connection is closed. When the
// process runs out of descriptors, accepting pauses instead of spinning.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <asio.hpp>

namespace gs {

class HttpExchange;

// The data-folder name a request's head asks for ("GET /<name>[?query] ..."),
// percent-decoded once; nothing for any other request.
std::optional<std::string> requestedName(std::string_view head);

// A POST's head: its path (no query) and its declared body length.
struct PostHead {
    std::string path;
    std::size_t contentLength = 0;
};
// The largest body a POST may carry.
constexpr std::size_t kMaxPostBodyBytes = 4096;
// A head "POST /<path>[?query] ..." with one sound Content-Length; nothing
// for any other request (a missing or malformed length included).
std::optional<PostHead> postRequest(std::string_view head);

// A handler's answer: an HTTP status and a short text sent as the body.
struct HttpAnswer {
    int status = 200;
    std::string text;
};
using PostHandler = std::function<HttpAnswer(const std::string& body)>;

struct HttpLimits {
    std::size_t maxConnections = 64;
    int stepTimeoutMs = 10000;
    std::size_t chunkBytes = 64 * 1024;
    int requestTimeoutMs = 2000;
    std::size_t maxPerAddress = 32; // at most maxConnections
};

class ContentHttpServer {
public:
    ContentHttpServer(asio::io_context& io, std::filesystem::path root, std::uint16_t port, HttpLimits limits = {});
    // Exchanges still queued on the context may end after the server.
    ~ContentHttpServer() { *m_alive = false; }
    ContentHttpServer(const ContentHttpServer&) = delete;
    ContentHttpServer& operator=(const ContentHttpServer&) = delete;
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
    // Exchanges not closed yet.
    std::size_t openExchanges() const;
    // POSTs to `path` go to `handler`; a POST elsewhere is refused.
    void handlePost(std::string path, PostHandler handler) {
        m_postPath = std::move(path);
        m_postHandler = std::move(handler);
    }

private:
    friend class HttpExchange;
    void acceptNext();
    void exchangeEnded();
    bool hasRoom() const;
    // Closes the oldest exchange still reading its request (from `peer`
    // only, when given); false when there is none.
    bool closeOldestReading(const asio::ip::address* peer);
    // Starts an exchange on the socket, or closes it; false when it must
    // wait for an exchange to end (it is kept until then).
    bool admit(asio::ip::tcp::socket& socket);
    void logRefusal(const std::string& why);
    std::filesystem::path m_root;
    HttpLimits m_limits;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    std::string m_postPath;
    PostHandler m_postHandler;
    std::vector<std::weak_ptr<HttpExchange>> m_exchanges; // in the order accepted
    std::optional<asio::ip::tcp::socket> m_waiting;
    bool m_accepting = false;
    std::chrono::steady_clock::time_point m_lastRefusalLog{};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace gs
