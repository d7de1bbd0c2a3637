/*
 * Serves files below a root folder to GET requests and hands the body of a POST to one configured
 * path to a handler, listening on the loopback address. A connection becomes an HttpExchange that
 * reads one request, writes one answer and closes. The server keeps weak pointers to its
 * exchanges, in order of arrival, to count them and to close unfinished ones when it is full; an
 * ending exchange tells the server, which then resumes accepting. State is shared without locks,
 * so the handlers must run one at a time.
 */
#include "standins/gameservice/service/ContentHttpServer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "runtime/core/DebugOut.h"
#include "runtime/store/ConfinedPath.h"

namespace gs {

namespace {
// Bounds the buffer the head is read into: a head that has not ended within it fails the read and
// is answered 400.
constexpr std::size_t kMaxRequestBytes = 8192;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr int kAcceptPauseMs = 100;
} // namespace

std::optional<std::string> requestedName(std::string_view head) {
    std::istringstream line(std::string(head.substr(0, head.find("\r\n"))));
    std::string method, target;
    line >> method >> target;
    // The leading slash checked here also keeps the length below from underflowing, as '?' can
    // then be at position 1 at the earliest. "/maps/a.xml?v=2" gives "maps/a.xml"; the query is
    // cut before decoding, so an escaped question mark stays in the name.
    if (method != "GET" || target.empty() || target[0] != '/') return std::nullopt;
    // Escapes are decoded once, as the file:// transport does.
    return rt::confined::percentDecoded(target.substr(1, target.find('?') - 1));
}

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The handler chooses its own status, so unlisted codes need a text too: 418 is sent as "Bad
// Request", 502 as "Internal Server Error".
const char* statusText(int code) {
    switch (code) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 503: return "Service Unavailable";
    default: return code < 500 ? "Bad Request" : "Internal Server Error";
    }
}

} // namespace

std::optional<PostHead> postRequest(std::string_view head) {
    const std::size_t headEnd = head.find("\r\n\r\n");
    // Cuts off the body, so that its text cannot be read as header fields, but keeps the line
    // break that ends the last field.
    if (headEnd != std::string_view::npos) head = head.substr(0, headEnd + 2);
    const std::size_t lineEnd = head.find("\r\n");
    std::istringstream line(std::string(head.substr(0, lineEnd)));
    std::string method, target;
    line >> method >> target;
    if (method != "POST" || target.empty() || target[0] != '/') return std::nullopt;
    std::optional<std::size_t> length;
    // Here at stands on the line break before the next field. The walk ends when no break is left
    // or when the break is the last thing in the head.
    for (std::size_t at = lineEnd; at != std::string_view::npos && at + 2 < head.size();) {
        const std::size_t start = at + 2;
        const std::size_t end = head.find("\r\n", start);
        const std::string_view field = head.substr(start, end == std::string_view::npos ? end : end - start);
        at = end;
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos || !equalsIgnoringCase(trimmed(field.substr(0, colon)), "Content-Length"))
            continue;
        const std::string_view digits = trimmed(field.substr(colon + 1));
        // One length, of at most 9 digits: a second or unreadable one makes
        // the body's end unknown.
        if (length || digits.empty() || digits.size() > 9) return std::nullopt;
        // Nine digits reach 999999999 at most, so the sum cannot overflow.
        std::size_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::size_t>(c - '0');
        }
        length = value;
    }
    // Without a declared length the end of the body is unknown, so such a POST is refused.
    if (!length) return std::nullopt;
    // The path loses its query but is not decoded, unlike a GET's name; it must match the
    // configured path as written.
    return PostHead{target.substr(0, target.find('?')), *length};
}

// One connection from its first byte to its close. The pending socket operations hold shared
// pointers to it and nothing else does for long, so it is destroyed once the last of them has
// completed.
class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(asio::ip::tcp::socket socket, asio::ip::address peer, ContentHttpServer& server)
        : m_socket(std::move(socket)), m_peer(peer), m_server(server), m_serverAlive(server.m_alive),
          m_timer(m_socket.get_executor()) {}
    ~HttpExchange() {
        // An exchange can outlive its server; the shared flag tells whether the reference may
        // still be used.
        if (*m_serverAlive) m_server.exchangeEnded();
    }

    const asio::ip::address& peer() const { return m_peer; }
    // True while the exchange may be closed to make room for a new connection; once answering
    // starts it is left to finish.
    bool readingRequest() const { return m_readingRequest && !m_closed; }
    bool closed() const { return m_closed; }

    void start() {
        // Needs a shared pointer to exist already, so this cannot be called from the constructor;
        // admit creates the exchange first and then starts it.
        auto self = shared_from_this();
        armTimer(m_server.m_limits.requestTimeoutMs); // for the whole request
        asio::async_read_until(m_socket, asio::dynamic_buffer(m_request, kMaxRequestBytes), "\r\n\r\n",
                               [self](const asio::error_code& error, std::size_t) {
                                   if (self->m_closed) return;
                                   if (error) return self->respond(400, "Bad Request", 0);
                                   self->serve();
                               });
    }

    // Ends the exchange at once; its pending steps end with errors.
    void close() {
        // Set first, because a completion already queued may still arrive with success; the
        // handlers check this flag before going on.
        m_closed = true;
        asio::error_code ignored;
        m_timer.cancel();
        m_socket.close(ignored);
    }

private:
    // Every step must progress in time: a client that stops reading or
    // writing loses its connection.
    void armTimer(int ms) {
        // Setting a new expiry cancels the wait before it, whose handler then ends on its error,
        // so one deadline runs at a time.
        m_timer.expires_after(std::chrono::milliseconds(ms));
        // A weak pointer, so that the timer does not keep a finished exchange and its socket alive
        // until the deadline.
        std::weak_ptr<HttpExchange> weak = shared_from_this();
        m_timer.async_wait([weak](const asio::error_code& error) {
            if (error) return;
            if (auto self = weak.lock()) self->close();
        });
    }

    void serve() {
        // Other methods also fall through to requestedName, which accepts GET alone, and so end in
        // a 400.
        if (m_request.starts_with("POST ")) return servePost();
        const std::optional<std::string> name = requestedName(m_request);
        m_request.clear();
        m_request.shrink_to_fit();
        m_readingRequest = false;
        if (!name) return respond(400, "Bad Request", 0);
        // The name is opened under the data folder's rule: no step of it is
        // followed through a symbolic link, so nothing outside the folder
        // is reached, not even by a link swapped in during the request.
        auto at = rt::confined::locate(m_server.m_root, *name, false);
        if (!at || at.value->folder.missing) return respond(404, "Not Found", 0);
        // O_NONBLOCK keeps the open from hanging on a named pipe, and O_NOFOLLOW makes it fail if
        // the last step is a symbolic link.
        m_file = rt::fileops::UniqueFd(
            ::openat(at.value->folder.fd.get(), at.value->leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat info {};
        // Checked on the open descriptor, not by name, so the answer concerns the very file that
        // will be read. Folders, pipes and files over the size limit are answered 404.
        if (!m_file.valid() || ::fstat(m_file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
            return respond(404, "Not Found", 0);
        // The size taken now is the promised Content-Length; a file that grows meanwhile is sent
        // only up to it.
        respond(200, "OK", static_cast<std::uintmax_t>(info.st_size));
    }

    // A POST to the handled path: its body (already partly read with the
    // head) is read to its declared length, then handed to the handler.
    void servePost() {
        const std::optional<PostHead> post = postRequest(m_request);
        if (!post || !m_server.m_postHandler || post->path != m_server.m_postPath)
            return respond(400, "Bad Request", 0);
        // Judged by the declared length, before more of the body is read.
        if (post->contentLength > kMaxPostBodyBytes) return respond(413, "Payload Too Large", 0);
        // Reading up to the blank line may have taken in part of the body as well; that part is
        // kept.
        std::string body = m_request.substr(m_request.find("\r\n\r\n") + 4);
        m_request.clear();
        m_request.shrink_to_fit();
        // Bytes past the declared length have no place here, as a connection carries one request.
        if (body.size() > post->contentLength) return respond(400, "Bad Request", 0);
        m_body = std::move(body);
        // With 100 bytes declared and 30 already read, 70 are left to wait for.
        const std::size_t left = post->contentLength - m_body.size();
        if (left == 0) return answerPost();
        // The request's time still runs: the body is part of it.
        auto self = shared_from_this();
        asio::async_read(m_socket, asio::dynamic_buffer(m_body, kMaxPostBodyBytes), asio::transfer_exactly(left),
                         [self](const asio::error_code& error, std::size_t) {
                             if (self->m_closed) return;
                             // A body that breaks off gets no answer and never reaches the
                             // handler.
                             if (error) return self->finish();
                             self->answerPost();
                         });
    }

    void answerPost() {
        m_readingRequest = false;
        // Called directly inside the completion handler, so other work on the same thread waits
        // until it returns.
        const HttpAnswer answer = m_server.m_postHandler(m_body);
        m_body.clear();
        m_file = rt::fileops::UniqueFd();
        // The whole answer fits in the first chunk; zero left makes write finish after it instead
        // of reading a file.
        m_left = 0;
        m_chunk = "HTTP/1.1 " + std::to_string(answer.status) + " " + statusText(answer.status) +
                  "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(answer.text.size()) +
                  "\r\nConnection: close\r\n\r\n" + answer.text;
        write();
    }

    void respond(int code, const char* text, std::uintmax_t bodyBytes) {
        m_readingRequest = false;
        // Refusals carry no body. For a 200 the first chunk holds just the headers and the file
        // follows chunk by chunk; an empty file ends after the headers.
        m_left = code == 200 ? bodyBytes : 0;
        if (code != 200) m_file = rt::fileops::UniqueFd();
        m_chunk = "HTTP/1.1 " + std::to_string(code) + " " + text + "\r\nContent-Length: " + std::to_string(m_left) +
                  "\r\nConnection: close\r\n\r\n";
        write();
    }

    void write() {
        // The time starts anew for each chunk, so a large file may take long in total as long as
        // the client keeps taking it.
        armTimer(m_server.m_limits.stepTimeoutMs);
        auto self = shared_from_this();
        // The buffer refers to m_chunk without copying it, so the chunk may be changed only after
        // this write has completed.
        asio::async_write(m_socket, asio::buffer(m_chunk), [self](const asio::error_code& error, std::size_t) {
            if (self->m_closed) return;
            if (error || self->m_left == 0 || !self->nextChunk()) return self->finish();
            self->write();
        });
    }

    bool nextChunk() {
        // With 150000 bytes left and chunks of 65536, the reads ask for 65536, 65536 and 18928. A
        // shorter read is fine: m_left falls by what was really read.
        m_chunk.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(m_left, m_server.m_limits.chunkBytes)));
        ssize_t got = ::read(m_file.get(), m_chunk.data(), m_chunk.size());
        if (got <= 0) return false; // the file shrank: the client sees a short body
        m_chunk.resize(static_cast<std::size_t>(got));
        m_left -= static_cast<std::uintmax_t>(got);
        return true;
    }

    void finish() {
        asio::error_code ignored;
        m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        close();
    }

    // Declared before m_timer, which is constructed from this socket's executor.
    asio::ip::tcp::socket m_socket;
    asio::ip::address m_peer;
    ContentHttpServer& m_server;
    std::shared_ptr<bool> m_serverAlive;
    asio::steady_timer m_timer;
    std::string m_request;
    std::string m_chunk;
    std::string m_body;
    rt::fileops::UniqueFd m_file;
    std::uintmax_t m_left = 0;
    bool m_readingRequest = true;
    bool m_closed = false;
};

ContentHttpServer::ContentHttpServer(asio::io_context& io, std::filesystem::path root, std::uint16_t port,
                                     HttpLimits limits)
    : m_root(std::move(root)), m_limits(limits), m_acceptor(io, {asio::ip::make_address("127.0.0.1"), port}),
      m_retry(io) {
    // Last, when the members the accept handler uses exist.
    acceptNext();
}

std::size_t ContentHttpServer::openExchanges() const {
    // Counted afresh, since the list may still hold ended exchanges until the next admit clears
    // them out.
    std::size_t open = 0;
    for (const auto& weak : m_exchanges)
        if (auto e = weak.lock(); e && !e->closed()) ++open;
    return open;
}

void ContentHttpServer::exchangeEnded() {
    // After the exchange is gone, not inside its destructor.
    asio::post(m_acceptor.get_executor(), [this, alive = m_alive] {
        // The flag is tested first: the posted call may run after the server is gone, when no
        // member may be touched.
        if (!*alive || !m_acceptor.is_open()) return;
        if (m_waiting) {
            // Taken out before admit runs, because admit may park the same socket in m_waiting
            // again; it then returns false and no further connection is accepted.
            asio::ip::tcp::socket socket = std::move(*m_waiting);
            m_waiting.reset();
            if (!admit(socket)) return;
        }
        // The flag prevents a second accept beside one already pending.
        if (!m_accepting && hasRoom()) acceptNext();
    });
}

// Room for one more: below the cap, or an exchange still reading its
// request that can give way.
bool ContentHttpServer::hasRoom() const {
    if (openExchanges() < m_limits.maxConnections) return true;
    for (const auto& weak : m_exchanges)
        if (auto e = weak.lock(); e && e->readingRequest()) return true;
    return false;
}

bool ContentHttpServer::closeOldestReading(const asio::ip::address* peer) {
    // New exchanges are appended, so the first match is the oldest. Without a peer, an exchange
    // from whichever address will do.
    for (const auto& weak : m_exchanges)
        if (auto e = weak.lock(); e && e->readingRequest() && (!peer || e->peer() == *peer)) {
            e->close();
            return true;
        }
    return false;
}

// One line a second at most: a client reconnecting as fast as it is
// refused must not fill the output.
void ContentHttpServer::logRefusal(const std::string& why) {
    const auto now = std::chrono::steady_clock::now();
    // Lines that come too soon are dropped, not kept for later.
    if (now - m_lastRefusalLog < std::chrono::seconds(1)) return;
    m_lastRefusalLog = now;
    rt::debugOut("content server: " + why);
}

// True means the socket is dealt with: admitted, refused or already gone. False means it is parked
// in m_waiting, and the caller must not accept another, as there is one place to wait.
bool ContentHttpServer::admit(asio::ip::tcp::socket& socket) {
    asio::error_code failed;
    const asio::ip::address peer = socket.remote_endpoint(failed).address();
    if (failed) return true; // gone already
    // Must come before the counting: the size is compared to the cap, and the peer count below
    // dereferences each pointer without a check.
    std::erase_if(m_exchanges, [](const std::weak_ptr<HttpExchange>& weak) {
        auto e = weak.lock();
        return !e || e->closed();
    });
    const bool full = m_exchanges.size() >= m_limits.maxConnections;
    // At least 1 and at most the overall cap: with a cap of 4, a setting of 0 becomes 1 and a
    // setting of 8 becomes 4.
    const std::size_t perAddress = std::max<std::size_t>(1, std::min(m_limits.maxPerAddress, m_limits.maxConnections));
    const auto fromPeer = static_cast<std::size_t>(std::count_if(
        m_exchanges.begin(), m_exchanges.end(), [&](const auto& weak) { return weak.lock()->peer() == peer; }));
    if (fromPeer >= perAddress || full) {
        // An address at its own limit displaces one of its own requests, not another address's;
        // otherwise the oldest unfinished one gives way. If none is still reading, a full server
        // lets the newcomer wait and one with room closes it.
        if (closeOldestReading(fromPeer >= perAddress ? &peer : nullptr)) {
            logRefusal("closing the oldest unfinished request for a new connection from " + peer.to_string());
        } else if (full) {
            m_waiting = std::move(socket); // until an exchange ends
            return false;
        } else {
            logRefusal("closing a connection from " + peer.to_string() + ": its " + std::to_string(fromPeer) +
                       " exchanges are the most one address may hold");
            asio::error_code ignored;
            socket.close(ignored);
            return true;
        }
    }
    asio::error_code ignored;
    // Lets the small header block go out at once instead of waiting to be joined with later data.
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    auto exchange = std::make_shared<HttpExchange>(std::move(socket), peer, *this);
    m_exchanges.push_back(exchange);
    // The list holds just a weak pointer, so it is the operations started here that keep the
    // exchange alive after this function returns.
    exchange->start();
    return true;
}

void ContentHttpServer::acceptNext() {
    m_accepting = true;
    m_acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Cleared before anything else, so that the paths below, or an ending exchange, can accept
        // again.
        m_accepting = false;
        if (!m_acceptor.is_open()) return;
        if (error) {
            // Out of descriptors (or another passing failure): wait a little
            // instead of failing the same accept again at once.
            m_retry.expires_after(std::chrono::milliseconds(kAcceptPauseMs));
            m_retry.async_wait([this](const asio::error_code& e) {
                // Everything is checked again after the pause, as an ending exchange may have
                // started an accept in the meantime.
                if (!e && !m_accepting && hasRoom() && m_acceptor.is_open()) acceptNext();
            });
            return;
        }
        // Without room no accept is pending, and further connections wait in the system's queue
        // until exchangeEnded starts one.
        if (admit(socket) && hasRoom()) acceptNext();
    });
}

} // namespace gs
