#pragma once
// A joined room over a client session.
#include <map>
#include <memory>

#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/GameClient.h"

namespace gs {

class RemoteRoom : public RoomConnection, public RoomEndpoint, public std::enable_shared_from_this<RemoteRoom> {
public:
    RemoteRoom(std::shared_ptr<ClientSession> session, std::int64_t connection)
        : m_session(std::move(session)), m_connection(connection) {}
    ~RemoteRoom() override;

    void send(const Message& message) override;
    HandlerId addMessageHandler(const std::string& type, std::function<void(const Message&)> handler) override;
    void removeMessageHandler(HandlerId id) override;
    HandlerId addDisconnectHandler(std::function<void()> handler) override;
    void removeDisconnectHandler(HandlerId id) override;
    bool connected() const override { return m_connected && m_session->isOpen(); }
    void disconnect() override;

    void deliver(const Message& message) override;
    void dropped() override;

private:
    std::shared_ptr<ClientSession> m_session;
    std::int64_t m_connection;
    bool m_connected = true;
    HandlerId m_nextHandler = 1;
    std::map<HandlerId, std::pair<std::string, std::function<void(const Message&)>>> m_messageHandlers;
    std::map<HandlerId, std::function<void()>> m_disconnectHandlers;
};

} // namespace gs
