/*
 * Carries frames over TCP with asio, driven entirely from the program loop. One TcpIo per
 * connector owns the io_context and polls it in the loop's Input phase; completion handlers run
 * only inside poll() or wait(). Each connection is a TcpTransport, which connects, then keeps one
 * read pending and writes queued frames one after another. Failures end in fail(), which closes
 * the socket and reports the reason. The session holds a TcpTransportHandle, whose destruction
 * shuts the connection.
 */
#include "standins/gameservice/client/TcpConnector.h"

#include <chrono>
#include <array>
#include <deque>

#include <asio.hpp>

#include "runtime/core/Loopback.h"
#include "standins/gameservice/client/FrameCodec.h"

namespace gs {

using nlohmann::json;

class TcpIo {
public:
    explicit TcpIo(rt::Loop& loop) : m_loop(loop) {
        m_phase = loop.addPhaseHandler(rt::Phase::Input, [this] { poll(); });
    }
    ~TcpIo() { m_loop.removePhaseHandler(m_phase); }
    void poll() {
        // An io_context that has run out of work counts as stopped, and poll() would then return
        // without running anything until restart() is called.
        m_io.restart();
        m_io.poll();
    }
    // Blocks for at most ms until one handler has run, then runs whatever else is ready without
    // waiting. The time is turned into microseconds to keep fractions: 2.5 ms becomes 2500.
    void wait(double ms) {
        m_io.restart();
        m_io.run_one_for(std::chrono::microseconds(static_cast<long long>(ms * 1000)));
        m_io.poll();
    }
    asio::io_context& io() { return m_io; }

private:
    // Used again in the destructor, so the loop must outlive this object, which lives on while a
    // transport still shares it.
    rt::Loop& m_loop;
    asio::io_context m_io;
    rt::HandlerId m_phase = 0;
};

namespace {

class TcpTransport : public std::enable_shared_from_this<TcpTransport> {
public:
    TcpTransport(std::shared_ptr<TcpIo> io, std::string host, std::uint16_t port, std::string local,
                 std::string refusal, TcpConnector::FrameObserver observer)
        : m_io(std::move(io)), m_socket(m_io->io()), m_host(std::move(host)), m_port(port), m_local(std::move(local)),
          m_refusal(std::move(refusal)), m_observer(std::move(observer)) {}

    // Stores both handlers before anything can fail, since fail() reports through m_onClosed.
    // Problems found here go through failLater() instead of a direct call.
    void begin(Transport::FrameHandler onFrame, Transport::ClosedHandler onClosed) {
        m_onFrame = std::move(onFrame);
        m_onClosed = std::move(onClosed);
        if (!m_refusal.empty()) {
            failLater(m_refusal);
            return;
        }
        asio::error_code ec;
        auto address = asio::ip::make_address(bare(m_host), ec);
        if (ec) {
            failLater("bad service address " + m_host);
            return;
        }
        if (!m_local.empty()) {
            const auto local = asio::ip::make_address(bare(m_local), ec);
            if (ec) return failLater("bad local address " + m_local);
            // A socket must be open before it can be bound, and its family follows the service
            // address. Without a local address this is skipped and async_connect() opens the
            // socket itself.
            m_socket.open(address.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6(), ec);
            // Port 0 lets the system pick a free port on that address.
            if (!ec) m_socket.bind({local, 0}, ec);
            if (ec) return failLater("cannot leave from " + m_local + ": " + ec.message());
        }
        std::weak_ptr<TcpTransport> weak = shared_from_this();
        m_socket.async_connect({address, m_port}, [weak](const asio::error_code& error) {
            auto self = weak.lock();
            if (!self || self->m_closed) return;
            if (error) return self->fail("cannot connect: " + error.message());
            // Requests are small frames (a daub, a buy) the player waits on:
            // send each at once rather than gathering them.
            asio::error_code ignored;
            self->m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            // From here queue() may start writes itself; the writeMore() below sends what was
            // queued while connecting.
            self->m_open = true;
            self->readMore();
            self->writeMore();
        });
    }

    // Posts the failure so that the closed handler runs from a later poll and not inside start(),
    // as Transport promises.
    void failLater(std::string reason) {
        std::weak_ptr<TcpTransport> weak = shared_from_this();
        asio::post(m_io->io(), [weak, reason] {
            if (auto self = weak.lock()) self->fail(reason);
        });
    }

    void queue(json frame) {
        if (m_closed) return;
        m_out.push_back(encodeFrame(frame));
        // A size of 1 means nothing else is being written. With one frame in flight, two more make
        // the size 2 and 3 and start nothing; the completion in writeMore() picks them up in turn.
        if (m_open && m_out.size() == 1) writeMore();
    }

    // Closes silently; only fail() tells the closed handler. The flag makes completions that still
    // arrive return at once.
    void shut() {
        m_closed = true;
        asio::error_code ignored;
        m_socket.close(ignored);
    }

private:
    // make_address() takes plain numeric addresses, so "localhost" is replaced and brackets are
    // stripped: "[::1]" becomes "::1".
    static std::string bare(std::string host) {
        if (host == "localhost") return "127.0.0.1";
        if (host.size() >= 2 && host.front() == '[') return host.substr(1, host.size() - 2);
        return host;
    }

    void fail(const std::string& reason) {
        if (m_closed) return;
        // Shutting first sets m_closed, so the handler is told at most once, even if it closes the
        // transport again or another operation fails too.
        shut();
        if (m_onClosed) m_onClosed(reason);
    }

    void readMore() {
        std::weak_ptr<TcpTransport> weak = shared_from_this();
        m_socket.async_read_some(asio::buffer(m_readBuffer), [weak](const asio::error_code& error, std::size_t n) {
            auto self = weak.lock();
            if (!self || self->m_closed) return;
            if (error) return self->fail(error == asio::error::eof ? "closed by the service" : error.message());
            self->m_decoder.feed(self->m_readBuffer.data(), n);
            // One read may complete several frames or none; the decoder is a member, so it carries
            // over between reads. The closed flag is tested for each frame because handling the
            // previous one may have closed the transport.
            while (auto frame = self->m_decoder.next()) {
                if (self->m_closed) return;
                if (self->m_observer) self->m_observer(*frame);
                self->m_onFrame(std::move(*frame));
            }
            // Looked at after the loop, so frames decoded ahead of the error have been handled by
            // then.
            if (!self->m_decoder.error().empty()) return self->fail(self->m_decoder.error());
            if (!self->m_closed) self->readMore();
        });
    }

    void writeMore() {
        if (m_out.empty() || m_closed) return;
        std::weak_ptr<TcpTransport> weak = shared_from_this();
        // The buffer points into the front element, which must stay in place until the write
        // completes. Appending to a deque does not move its elements, and the frame is popped only
        // in the completion.
        asio::async_write(m_socket, asio::buffer(m_out.front()), [weak](const asio::error_code& error, std::size_t) {
            auto self = weak.lock();
            if (!self || self->m_closed) return;
            if (error) return self->fail(error.message());
            self->m_out.pop_front();
            self->writeMore();
        });
    }

    // Declared before the socket, so it is destroyed after it: the socket needs its io_context to
    // the end.
    std::shared_ptr<TcpIo> m_io;
    asio::ip::tcp::socket m_socket;
    std::string m_host;
    std::uint16_t m_port;
    std::string m_local; // empty: the system's choice
    std::string m_refusal;
    TcpConnector::FrameObserver m_observer;
    bool m_open = false;
    bool m_closed = false;
    Transport::FrameHandler m_onFrame;
    Transport::ClosedHandler m_onClosed;
    FrameDecoder m_decoder;
    std::array<std::uint8_t, 16384> m_readBuffer{};
    std::deque<std::vector<std::uint8_t>> m_out;
};

// The session owns its transport by unique_ptr; asio handlers hold the
// shared state weakly so a closed transport's late completions do nothing.
class TcpTransportHandle : public Transport {
public:
    TcpTransportHandle(std::shared_ptr<TcpIo> io, std::string host, std::uint16_t port, std::string local,
                       std::string refusal, TcpConnector::FrameObserver observer)
        : m_impl(std::make_shared<TcpTransport>(std::move(io), std::move(host), port, std::move(local),
                                                std::move(refusal), std::move(observer))) {}
    ~TcpTransportHandle() override { m_impl->shut(); }
    void start(FrameHandler onFrame, ClosedHandler onClosed) override {
        m_impl->begin(std::move(onFrame), std::move(onClosed));
    }
    void send(json frame) override { m_impl->queue(std::move(frame)); }
    void close() override { m_impl->shut(); }

private:
    std::shared_ptr<TcpTransport> m_impl;
};

} // namespace

// The factory reads the local address and observer when it is called, so changes affect later
// connections only. It also uses m_io, which is set after the base class is constructed, so it
// must not be called before then. A refused host still yields a transport, which reports the
// refusal through its closed handler.
TcpConnector::TcpConnector(std::string host, std::uint16_t port, rt::Loop& loop)
    : RemoteConnector(
          [this, host, port]() -> std::unique_ptr<Transport> {
              // The channel has no TLS and the guest secret travels on it, so
              // only a service on this machine is reached (secure requests or not).
              std::string refusal = rt::isLoopbackHost(host)
                                        ? ""
                                        : "the game service must be on a loopback address (127.0.0.1, ::1 or "
                                          "localhost), not " + host;
              if (refusal.empty() && !m_localAddress.empty() && !rt::isLoopbackHost(m_localAddress))
                  refusal = "a connection to the game service leaves from a loopback address, not " + m_localAddress;
              return std::make_unique<TcpTransportHandle>(m_io, host, port, m_localAddress, refusal,
                                                          m_frameObserver);
          },
          loop),
      m_io(std::make_shared<TcpIo>(loop)) {}

TcpConnector::~TcpConnector() = default;

void TcpConnector::waitForNetwork(double ms) { m_io->wait(ms); }

} // namespace gs
