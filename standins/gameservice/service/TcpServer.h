#pragma once
// Serves the service on a loopback TCP port: one channel per connection,
// length-prefixed MessagePack frames. A malformed or oversized frame closes
// only its own connection, and is written to the error log; so does a frame
// that does not come in time (see ServiceSettings). Timers run on the
// service's loop. Each sender's requests are paced by the service's request
// budget, which delays them and never closes the connection; when the
// process runs out of descriptors, accepting pauses. The server owns its
// open connections and closes those still open when it goes; a connection
// past its caps (connectionCaps) is closed as it comes, with a logged line.
// The frames for one client in one turn leave in one write; a write the
// socket takes only part of goes on when it is writable again, so a slow
// reader loses nothing. With stampSendTimes each frame carries the time its
// write began.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <asio.hpp>

#include "standins/gameservice/service/Service.h"

namespace gs {

// The connections a server holds open at once: in all, and from one
// address, under the settings and a process descriptor limit.
struct ConnectionCaps {
    std::size_t total = 0;
    std::size_t perAddress = 0;
};
ConnectionCaps connectionCaps(const ServiceSettings& settings, std::uint64_t descriptorLimit);

class TcpServer {
public:
    // Port 0 picks a free port.
    TcpServer(Service& service, asio::io_context& io, std::uint16_t port);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
    std::size_t openConnections() const { return m_open.size(); }
    const ConnectionCaps& caps() const { return m_caps; }

private:
    class Connection;
    void acceptNext();
    void ended(Connection& connection);
    // Why a connection from `peer` is refused now; empty when it is not.
    std::string refusal(const asio::ip::address& peer) const;
    void logRefusal(const std::string& why);
    Service& m_service;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    ConnectionCaps m_caps;
    std::unordered_map<Connection*, std::shared_ptr<Connection>> m_open;
    std::map<asio::ip::address, std::size_t> m_perAddress;
    double m_lastRefusalLogMs = -1e18;
    std::size_t m_refusedUnlogged = 0;
};

} // namespace gs
