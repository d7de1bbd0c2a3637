/*
 * Sends a room's messages through the client session and hands arriving ones to the registered
 * handlers. A room starts connected and leaves that state once, through disconnect() or dropped();
 * afterwards deliver() ignores what still arrives. Handlers whose owners are gone are pruned
 * before the rest are copied and called.
 */
#include "standins/gameservice/client/RemoteRoom.h"

#include <vector>

#include "standins/gameservice/client/WireFormat.h"

namespace gs {

// After disconnect() or dropped() the flag is already false, so no leave notice goes out from
// here.
RemoteRoom::~RemoteRoom() {
    if (m_connected && m_session->isOpen()) m_session->notify({{"op", "room.leave"}, {"connection", m_connection}});
    m_session->detachRoom(m_connection);
}

void RemoteRoom::send(const Message& message) {
    if (!connected()) return;
    m_session->notify({{"op", "room.send"},
                       {"connection", m_connection},
                       {"type", message.type()},
                       {"fields", fieldsToWire(message.fields())}});
}

HandlerId RemoteRoom::addMessageHandlerUnowned(const std::string& type, MessageHandler handler,
                                               std::weak_ptr<bool> owner) {
    HandlerId id = m_nextHandler++;
    m_messageHandlers[id] = {type, std::move(handler), std::move(owner)};
    return id;
}

void RemoteRoom::removeMessageHandler(HandlerId id) { m_messageHandlers.erase(id); }

HandlerId RemoteRoom::addDisconnectHandlerUnowned(std::function<void()> handler, std::weak_ptr<bool> owner) {
    // Shares its counter with the message handlers: if one of those took 1, this handler gets 2.
    HandlerId id = m_nextHandler++;
    m_disconnectHandlers[id] = {std::move(handler), std::move(owner)};
    return id;
}

void RemoteRoom::pruneHandlers() {
    std::erase_if(m_messageHandlers, [](const auto& entry) { return !rt::alive(entry.second.owner); });
    std::erase_if(m_disconnectHandlers, [](const auto& entry) { return !rt::alive(entry.second.owner); });
}

void RemoteRoom::removeDisconnectHandler(HandlerId id) { m_disconnectHandlers.erase(id); }

void RemoteRoom::disconnect() {
    if (!m_connected) return;
    // Cleared first, so a repeated call returns early and a later dropped() does not run the
    // disconnect handlers.
    m_connected = false;
    if (m_session->isOpen()) m_session->notify({{"op", "room.leave"}, {"connection", m_connection}});
    m_session->detachRoom(m_connection);
}

void RemoteRoom::deliver(const Message& message) {
    if (!m_connected) return;
    auto keep = shared_from_this(); // a handler may drop the last reference
    pruneHandlers();
    // Copies, because a handler may add or remove map entries while the others are still being
    // called. The map is ordered by id, so they run in order of registration.
    std::vector<MessageHandler> matching;
    for (auto& [id, entry] : m_messageHandlers)
        if (entry.type == message.type() || entry.type == "*") matching.push_back(entry.handler);
    for (auto& handler : matching) handler(message);
}

void RemoteRoom::dropped() {
    if (!m_connected) return;
    // Set before the handlers run, so they see connected() as false.
    m_connected = false;
    auto keep = shared_from_this();
    pruneHandlers();
    std::vector<std::function<void()>> handlers;
    for (auto& [id, entry] : m_disconnectHandlers) handlers.push_back(entry.handler);
    for (auto& h : handlers) h();
}

} // namespace gs
