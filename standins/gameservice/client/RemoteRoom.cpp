#include "standins/gameservice/client/RemoteRoom.h"

#include <vector>

#include "standins/gameservice/client/WireFormat.h"

namespace gs {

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

HandlerId RemoteRoom::addMessageHandler(const std::string& type, std::function<void(const Message&)> handler) {
    HandlerId id = m_nextHandler++;
    m_messageHandlers[id] = {type, std::move(handler)};
    return id;
}

void RemoteRoom::removeMessageHandler(HandlerId id) { m_messageHandlers.erase(id); }

HandlerId RemoteRoom::addDisconnectHandler(std::function<void()> handler) {
    HandlerId id = m_nextHandler++;
    m_disconnectHandlers[id] = std::move(handler);
    return id;
}

void RemoteRoom::removeDisconnectHandler(HandlerId id) { m_disconnectHandlers.erase(id); }

void RemoteRoom::disconnect() {
    if (!m_connected) return;
    m_connected = false;
    if (m_session->isOpen()) m_session->notify({{"op", "room.leave"}, {"connection", m_connection}});
    m_session->detachRoom(m_connection);
}

void RemoteRoom::deliver(const Message& message) {
    if (!m_connected) return;
    auto keep = shared_from_this(); // a handler may drop the last reference
    std::vector<std::function<void(const Message&)>> matching;
    for (auto& [id, entry] : m_messageHandlers)
        if (entry.first == message.type() || entry.first == "*") matching.push_back(entry.second);
    for (auto& handler : matching) handler(message);
}

void RemoteRoom::dropped() {
    if (!m_connected) return;
    m_connected = false;
    auto keep = shared_from_this();
    std::vector<std::function<void()>> handlers;
    for (auto& [id, h] : m_disconnectHandlers) handlers.push_back(h);
    for (auto& h : handlers) h();
}

} // namespace gs
