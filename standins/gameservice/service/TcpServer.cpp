#include "standins/gameservice/service/TcpServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/client/FrameCodec.h"

namespace gs {

namespace {

constexpr int kFramesPerTurn = 16;
constexpr int kAcceptPauseMs = 100;
constexpr std::size_t kKeptWriteBytes = 64 * 1024;

// A stamped frame is encoded with this in its "sentAtUs" (a uint64 always
// takes MessagePack's 0xcf and eight bytes), and the eight bytes are written
// over with the clock when the write holding the frame begins: the stamp
// then includes the wait for the end of the turn and for the write before.
constexpr std::uint64_t kStampPlaceholder = ~std::uint64_t{0};
constexpr std::array<std::uint8_t, 10> kStampKey = {0xa8, 's', 'e', 'n', 't', 'A', 't', 'U', 's', 0xcf};

std::uint64_t monotonicMicroseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

} // namespace

// Lives while the server holds it in its open set (and while a pending
// socket operation still refers to it); the timers only refer to it.
class TcpServer::Connection : public std::enable_shared_from_this<TcpServer::Connection> {
public:
    Connection(TcpServer& server, asio::ip::tcp::socket socket, asio::ip::address peer)
        : m_server(server), m_service(server.m_service), m_socket(std::move(socket)), m_peer(peer),
          m_decoder(m_service.settings().maxFrameBytes) {}

    const asio::ip::address& peer() const { return m_peer; }

    void start() {
        std::weak_ptr<Connection> weak = shared_from_this();
        m_channel = m_service.openChannel({.send =
                                               [weak](nlohmann::json frame) {
                                                   if (auto self = weak.lock()) self->queue(frame);
                                               },
                                           .close =
                                               [weak] {
                                                   if (auto self = weak.lock()) self->closeAfterWrites();
                                               }});
        armFrameTimer();
        readMore();
    }

    void queue(const nlohmann::json& frame) {
        if (m_closed || m_overflowed) return;
        const std::vector<std::uint8_t> bytes = m_service.settings().stampSendTimes ? stampedFrame(frame)
                                                                                     : encodeFrame(frame);
        m_queued.insert(m_queued.end(), bytes.begin(), bytes.end());
        m_outBytes += bytes.size();
        if (m_outBytes > m_service.settings().maxQueuedReplyBytes) {
            // Closed once the current request or room delivery is over: the
            // channel may be in the middle of one now.
            m_overflowed = true;
            rt::debugOut("game service: closing a connection: its client does not read its replies");
            asio::post(m_socket.get_executor(), [self = shared_from_this()] { self->shut(); });
            return;
        }
        flushAfterThisTurn();
    }

    void closeAfterWrites() {
        m_closing = true;
        if (m_queued.empty() && !m_writing) shut();
    }

    void shut() {
        if (m_closed) return;
        m_closed = true;
        auto keep = shared_from_this(); // the server lets go of it below
        asio::error_code ignored;
        m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
        cancelFrameTimer();
        if (m_resumeTimer) m_service.loop().cancelTimer(m_resumeTimer);
        m_resumeTimer = 0;
        if (m_channel) m_channel->closedByClient();
        m_server.ended(*this);
    }

private:
    // Admission must come within the frame time of the accept; after it, a
    // frame begun must be complete within the frame time of its first byte
    // (or of the frame before it). An admitted connection between frames may
    // stay quiet: a player waits in a room without sending anything.
    void frameTimeRule(bool frameCompleted) {
        if (m_channel->userId().empty()) return; // the admission deadline stands
        if (m_decoder.pendingBytes() == 0) cancelFrameTimer();
        else if (frameCompleted || !m_frameTimer) armFrameTimer();
    }

    void armFrameTimer() {
        cancelFrameTimer();
        std::weak_ptr<Connection> weak = shared_from_this();
        const double ms = m_service.settings().frameTimeoutMs;
        m_frameTimer = m_service.loop().setTimeout(ms, [weak, ms] {
            auto self = weak.lock();
            if (!self || self->m_closed) return;
            self->m_frameTimer = 0;
            rt::debugOut("game service: closing a connection: no complete frame within " +
                         std::to_string(static_cast<long long>(ms)) + " ms");
            self->shut();
        });
    }

    void cancelFrameTimer() {
        if (m_frameTimer) m_service.loop().cancelTimer(m_frameTimer);
        m_frameTimer = 0;
    }

    void readMore() {
        auto self = shared_from_this();
        m_socket.async_read_some(asio::buffer(m_buffer), [self](const asio::error_code& error, std::size_t n) {
            if (self->m_closed) return;
            if (error) return self->shut();
            self->m_decoder.feed(self->m_buffer.data(), n);
            self->handleFrames();
        });
    }

    // Carries out the decoded frames within the sender's request budget and
    // a few at a time, so other connections get their turn between them; a
    // frame beyond the budget waits (and reading with it) until it may run.
    // Meanwhile no read is pending: the server's open set keeps the
    // connection.
    void handleFrames() {
        for (int handled = 0;; ++handled) {
            if (!m_held) m_held = m_decoder.next();
            if (!m_held) break;
            if (handled == kFramesPerTurn) return resumeAfter(0);
            const double now = m_service.loop().nowMs();
            const std::string& user = m_channel->userId();
            RequestBudget& budget = m_service.requestBudget();
            if (double wait = user.empty() ? budget.take(m_bucket, now) : budget.take(user, now); wait > 0)
                return resumeAfter(wait);
            nlohmann::json frame = std::move(*m_held);
            m_held.reset();
            m_completed = true;
            m_channel->handle(frame);
            if (m_closed) return;
        }
        if (!m_decoder.error().empty()) {
            m_channel->logError("MalformedFrame", m_decoder.error());
            rt::debugOut("game service: closing a connection: " + m_decoder.error());
            return shut();
        }
        frameTimeRule(m_completed);
        m_completed = false;
        readMore();
    }

    void resumeAfter(double ms) {
        // The wait is the service's: the frame time does not run meanwhile.
        cancelFrameTimer();
        std::weak_ptr<Connection> weak = shared_from_this();
        if (ms <= 0) {
            asio::post(m_socket.get_executor(), [weak] {
                if (auto self = weak.lock(); self && !self->m_closed) self->handleFrames();
            });
            return;
        }
        m_resumeTimer = m_service.loop().setTimeout(ms, [weak] {
            auto self = weak.lock();
            if (!self || self->m_closed) return;
            self->m_resumeTimer = 0;
            self->handleFrames();
        });
    }

    // The frames queued in one turn (the replies to a run of requests, a
    // room's delivery to its members, a pass of timers) go out in one write
    // once the turn is over, and those queued while a write is under way go
    // out together after it: one system call for many small frames.
    void flushAfterThisTurn() {
        if (m_flushPosted || m_writing) return;
        m_flushPosted = true;
        std::weak_ptr<Connection> weak = shared_from_this();
        asio::post(m_socket.get_executor(), [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->m_flushPosted = false;
            self->writeMore();
        });
    }

    // The frame with a "sentAtUs" to fill in at its write; notes where.
    std::vector<std::uint8_t> stampedFrame(const nlohmann::json& frame) {
        if (!frame.is_object()) return encodeFrame(frame);
        nlohmann::json stamped = frame;
        stamped["sentAtUs"] = kStampPlaceholder;
        std::vector<std::uint8_t> bytes = encodeFrame(stamped);
        const auto key = std::search(bytes.begin(), bytes.end(), kStampKey.begin(), kStampKey.end());
        if (key != bytes.end())
            m_stamps.push_back(m_queued.size() + static_cast<std::size_t>(key - bytes.begin()) + kStampKey.size());
        return bytes;
    }

    void writeMore() {
        if (m_queued.empty() || m_closed) return;
        m_inFlight.swap(m_queued);
        if (!m_stamps.empty()) {
            const std::uint64_t now = monotonicMicroseconds();
            for (const std::size_t at : m_stamps)
                for (std::size_t i = 0; i < 8; ++i)
                    m_inFlight[at + i] = static_cast<std::uint8_t>(now >> (56 - 8 * i));
            m_stamps.clear();
        }
        m_writing = true;
        auto self = shared_from_this();
        asio::async_write(m_socket, asio::buffer(m_inFlight), [self](const asio::error_code& error, std::size_t) {
            if (self->m_closed) return;
            if (error) return self->shut();
            self->m_writing = false;
            self->m_outBytes -= self->m_inFlight.size();
            self->m_inFlight.clear();
            // A rare large burst does not keep its memory for the
            // connection's life.
            if (self->m_inFlight.capacity() > kKeptWriteBytes) std::vector<std::uint8_t>().swap(self->m_inFlight);
            if (self->m_queued.empty()) {
                if (self->m_closing) self->shut();
                return;
            }
            self->writeMore();
        });
    }

    TcpServer& m_server;
    Service& m_service;
    asio::ip::tcp::socket m_socket;
    asio::ip::address m_peer;
    std::shared_ptr<ServiceChannel> m_channel;
    FrameDecoder m_decoder;
    std::array<std::uint8_t, 16384> m_buffer{};
    std::vector<std::uint8_t> m_queued;   // whole frames not yet written
    std::vector<std::uint8_t> m_inFlight; // the bytes of the write under way
    std::vector<std::size_t> m_stamps;    // where the queued frames' send times go
    bool m_writing = false;
    bool m_flushPosted = false;
    std::size_t m_outBytes = 0; // queued and in flight
    bool m_overflowed = false;
    rt::TimerId m_frameTimer = 0;
    rt::TimerId m_resumeTimer = 0; // a frame waits on the budget
    bool m_closing = false;
    bool m_closed = false;
    std::optional<nlohmann::json> m_held; // decoded, waiting for its turn
    RequestBudget::Bucket m_bucket;       // before admission
    bool m_completed = false;
};

ConnectionCaps connectionCaps(const ServiceSettings& settings, std::uint64_t descriptorLimit) {
    // Without room for the reserve, half the descriptors still go to others.
    const std::uint64_t reserve = settings.reservedDescriptors;
    const std::uint64_t room = descriptorLimit > 2 * reserve ? descriptorLimit - reserve : descriptorLimit / 2;
    ConnectionCaps caps;
    caps.total = static_cast<std::size_t>(std::max<std::uint64_t>(1, std::min<std::uint64_t>(settings.maxConnections, room)));
    caps.perAddress = std::max<std::size_t>(1, std::min(settings.maxConnectionsPerAddress, caps.total / 2));
    return caps;
}

namespace {

std::uint64_t descriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return limit.rlim_cur;
}

} // namespace

TcpServer::TcpServer(Service& service, asio::io_context& io, std::uint16_t port)
    : m_service(service), m_acceptor(io, {asio::ip::make_address("127.0.0.1"), port}), m_retry(io),
      m_caps(connectionCaps(service.settings(), descriptorLimit())) {
    acceptNext();
}

TcpServer::~TcpServer() {
    // Closing a connection takes it out of the set: close from a copy.
    auto open = m_open;
    for (auto& [raw, connection] : open) connection->shut();
}

void TcpServer::ended(Connection& connection) {
    if (m_open.erase(&connection) == 0) return;
    auto from = m_perAddress.find(connection.peer());
    if (from != m_perAddress.end() && --from->second == 0) m_perAddress.erase(from);
}

std::string TcpServer::refusal(const asio::ip::address& peer) const {
    if (m_open.size() >= m_caps.total)
        return std::to_string(m_caps.total) + " connections are open, the most the service holds";
    auto from = m_perAddress.find(peer);
    if (from != m_perAddress.end() && from->second >= m_caps.perAddress)
        return std::to_string(from->second) + " connections are open from " + peer.to_string() +
               ", the most one address may hold";
    return {};
}

// One line a second at most: a client that reconnects as fast as it is
// refused must not fill the output.
void TcpServer::logRefusal(const std::string& why) {
    ++m_refusedUnlogged;
    const double now = m_service.loop().nowMs();
    if (now - m_lastRefusalLogMs < 1000) return;
    std::string line = "game service: refusing a connection: " + why;
    if (m_refusedUnlogged > 1) line += " (" + std::to_string(m_refusedUnlogged) + " refused since the last line)";
    rt::debugOut(line);
    m_lastRefusalLogMs = now;
    m_refusedUnlogged = 0;
}

void TcpServer::acceptNext() {
    m_acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (!m_acceptor.is_open()) return;
        if (!error) {
            asio::error_code failed;
            const asio::ip::tcp::endpoint peer = socket.remote_endpoint(failed);
            if (failed) return acceptNext(); // gone already
            if (std::string why = refusal(peer.address()); !why.empty()) {
                logRefusal(why);
                asio::error_code ignored;
                socket.close(ignored);
                return acceptNext();
            }
            // Replies are small frames the client waits on: send each at once.
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            auto connection = std::make_shared<Connection>(*this, std::move(socket), peer.address());
            m_open.emplace(connection.get(), connection);
            ++m_perAddress[peer.address()];
            connection->start();
            return acceptNext();
        }
        // Out of descriptors, most likely: the same accept would fail again at once.
        m_retry.expires_after(std::chrono::milliseconds(kAcceptPauseMs));
        m_retry.async_wait([this](const asio::error_code& e) {
            if (!e && m_acceptor.is_open()) acceptNext();
        });
    });
}

} // namespace gs
