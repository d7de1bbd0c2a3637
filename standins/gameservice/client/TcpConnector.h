#pragma once
// The client handle's way to the standalone service on loopback TCP. The
// network is polled at the start of every frame of the program loop, so
// replies arrive on the loop like those of the embedded service. Only
// loopback hosts are connected to; any other fails the connection.
#include <memory>
#include <string>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/RemoteClient.h"

namespace gs {

class TcpIo;

class TcpConnector : public RemoteConnector {
public:
    TcpConnector(std::string host, std::uint16_t port, rt::Loop& loop);
    ~TcpConnector() override;
    // Waits up to ms for network activity and runs what arrived; for programs
    // and tests that have nothing else to do between frames.
    void waitForNetwork(double ms);

private:
    std::shared_ptr<TcpIo> m_io;
};

} // namespace gs
