/*
 * Declares a room with two sides: the program sends messages and registers handlers, while
 * deliver() and dropped() bring in what happens on the connection. Those two call
 * shared_from_this(), so a room must be owned by a shared_ptr before either is called.
 */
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
    void removeMessageHandler(HandlerId id) override;
    void removeDisconnectHandler(HandlerId id) override;
    // Both must hold: the session can close before this room has been told through dropped().
    bool connected() const override { return m_connected && m_session->isOpen(); }
    void disconnect() override;

    void deliver(const Message& message) override;
    void dropped() override;

protected:
    HandlerId addMessageHandlerUnowned(const std::string& type, MessageHandler handler,
                                       std::weak_ptr<bool> owner) override;
    HandlerId addDisconnectHandlerUnowned(std::function<void()> handler, std::weak_ptr<bool> owner) override;

private:
    struct MessageEntry {
        // The message type to match exactly, or "*" to receive messages of any type.
        std::string type;
        MessageHandler handler;
        std::weak_ptr<bool> owner;
    };
    struct DisconnectEntry {
        std::function<void()> handler;
        std::weak_ptr<bool> owner;
    };
    // Drops the handlers whose owners are gone.
    void pruneHandlers();

    std::shared_ptr<ClientSession> m_session;
    std::int64_t m_connection;
    // True from construction; once cleared it is not set again, so joining again takes a new room.
    bool m_connected = true;
    HandlerId m_nextHandler = 1;
    std::map<HandlerId, MessageEntry> m_messageHandlers;
    std::map<HandlerId, DisconnectEntry> m_disconnectHandlers;
};

} // namespace gs
