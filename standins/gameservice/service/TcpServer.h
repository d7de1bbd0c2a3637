#pragma once
// Serves the service on a loopback TCP port: one channel per connection,
// length-prefixed MessagePack frames. A malformed or oversized frame closes
// only its own connection, and is written to the error log; so does a frame
// that does not come in time (see ServiceSettings). Timers run on the
// service's loop. Each sender's requests are paced by the service's request
// budget, which delays them and never closes the connection; when the
// process runs out of descriptors, accepting pauses. The server owns its
// open connections and closes those still open when it goes.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <asio.hpp>

#include "standins/gameservice/service/Service.h"

namespace gs {

class TcpServer {
public:
    // Port 0 picks a free port.
    TcpServer(Service& service, asio::io_context& io, std::uint16_t port);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;
    std::uint16_t port() const { return m_acceptor.local_endpoint().port(); }
    std::size_t openConnections() const { return m_open.size(); }

private:
    class Connection;
    void acceptNext();
    void ended(Connection& connection);
    Service& m_service;
    asio::ip::tcp::acceptor m_acceptor;
    asio::steady_timer m_retry;
    std::unordered_map<Connection*, std::shared_ptr<Connection>> m_open;
};

} // namespace gs
