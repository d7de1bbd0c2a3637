#pragma once
// The client handle's way to the standalone service on loopback TCP. The
// network is polled at the start of every frame of the program loop, so
// replies arrive on the loop like those of the embedded service. Only
// loopback hosts are connected to; any other fails the connection.
// Connections leave from the system's choice of local address unless one
// is given (a load of clients spread over 127.0.0.x, each address under
// the service's cap for one address).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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
    // The loopback address the connections made from now on are bound to
    // before connecting; empty for the system's choice. Another address
    // fails the connection, as a host off this machine does.
    void setLocalAddress(std::string address) { m_localAddress = std::move(address); }
    // Sees each frame of the connections made from now on as it arrives,
    // just before it is handled; empty for none. A load client reads the
    // service's send times there (ServiceSettings::stampSendTimes).
    using FrameObserver = std::function<void(const nlohmann::json& frame)>;
    void setFrameObserver(FrameObserver observer) { m_frameObserver = std::move(observer); }

private:
    std::shared_ptr<TcpIo> m_io;
    std::string m_localAddress;
    FrameObserver m_frameObserver;
};

} // namespace gs
