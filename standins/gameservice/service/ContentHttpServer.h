#pragma once
// Serves the game's data folder over loopback HTTP (GET), so that the
// standalone service's content addresses are real URLs, and hands the form
// body of a POST to a path given a handler (the ad network's rewards) to it. A request's path is
// percent-decoded and read under the runtime's confinement rule
// (rt::confined), like content read through the file:// transport.
//
// Its limits: at most `maxConnections` exchanges at once (further
// connections wait in the listen queue), every read or write of one must
// progress within `stepTimeoutMs`, and a file is sent in chunks, so one
// exchange holds at most its request (8 KiB, a posted body at most 4 KiB)
// and one chunk. When the process
// runs out of descriptors, accepting pauses instead of spinning.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <asio.hpp>

namespace gs {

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
};

class ContentHttpServer {
public:
    ContentHttpServer(asio::io_context& io, std::filesystem::path root, std::uint16_t port, HttpLimits limits = {});
    // Exchanges still queued on the context may end after the server.
    ~ContentHttpServer() { *m_alive = false; }
    ContentHttpServer(const ContentHttpServer&) = delete;
    ContentHttpServer& operator=(const ContentHttpServer&) = delete;
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
    std::size_t openExchanges() const { return m_open; }
    // POSTs to `path` go to `handler`; a POST elsewhere is refused.
    void handlePost(std::string path, PostHandler handler) {
        m_postPath = std::move(path);
        m_postHandler = std::move(handler);
    }

private:
    friend class HttpExchange;
    void acceptNext();
    void exchangeEnded();
    std::filesystem::path m_root;
    HttpLimits m_limits;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    std::string m_postPath;
    PostHandler m_postHandler;
    std::size_t m_open = 0;
    bool m_accepting = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace gs
