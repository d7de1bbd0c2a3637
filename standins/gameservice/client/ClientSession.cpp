/*
 * Matches replies to requests by number and routes room pushes to attached endpoints, over one
 * transport. request() files its callbacks in m_pending, and the frame whose "re" carries that
 * number takes them out again. m_open turns false once, through close() or onClosed, and never
 * goes back.
 */
#include "standins/gameservice/client/ClientSession.h"

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {

using nlohmann::json;

ClientSession::ClientSession(std::unique_ptr<Transport> transport, rt::Loop& loop)
    : m_transport(std::move(transport)), m_loop(loop) {}

ClientSession::~ClientSession() {
    if (m_transport) m_transport->close();
}

void ClientSession::start() {
    // The handlers hold a weak reference because the session owns the transport, and a strong one
    // could keep both alive. A shared_ptr must already own the session here, so the constructor
    // cannot call start().
    std::weak_ptr<ClientSession> weak = shared_from_this();
    m_transport->start(
        [weak](json frame) {
            if (auto self = weak.lock()) self->onFrame(frame);
        },
        [weak](const std::string& reason) {
            if (auto self = weak.lock()) self->onClosed(reason);
        });
}

void ClientSession::postError(ErrorCallback failed, Error error) {
    if (!failed) return;
    m_loop.post([failed = std::move(failed), error = std::move(error)] { failed(error); });
}

void ClientSession::request(json req, Reply done, ErrorCallback failed) {
    if (!m_open) {
        postError(std::move(failed), {ErrorCode::NotConnected, "The connection to the game service is closed"});
        return;
    }
    std::int64_t id = m_nextId++;
    req["id"] = id;
    // Filed before the send, so even a reply arriving during send() finds its entry. The first
    // request gets id 1 and waits for "re": 1.
    m_pending[id] = Pending{std::move(done), std::move(failed)};
    m_transport->send(std::move(req));
}

void ClientSession::notify(json msg) {
    if (m_open) m_transport->send(std::move(msg));
}

void ClientSession::close() {
    if (!m_open) return;
    // Cleared first, so a close report from the transport makes onClosed return at once. Waiting
    // requests then get neither reply nor error.
    m_open = false;
    m_transport->close();
    m_pending.clear();
    m_rooms.clear();
}

void ClientSession::attachRoom(std::int64_t connection, std::weak_ptr<RoomEndpoint> room) {
    m_rooms[connection] = std::move(room);
}

void ClientSession::detachRoom(std::int64_t connection) { m_rooms.erase(connection); }

void ClientSession::onFrame(const json& frame) {
    try {
        if (frame.contains("re")) {
            auto it = m_pending.find(intMember(frame, "re"));
            if (it == m_pending.end()) return;
            // Taken out before the callback runs, as that may call request() or close() and change
            // m_pending. A second reply with the same number finds nothing.
            Pending pending = std::move(it->second);
            m_pending.erase(it);
            if (frame.contains("error")) {
                const json& e = frame.at("error");
                Error error{errorCodeFromName(textMember(e, "code")), textMember(e, "message")};
                if (pending.failed) pending.failed(error);
            } else if (pending.done) {
                pending.done(frame);
            }
            return;
        }
        const std::string push = textMember(frame, "push");
        auto it = m_rooms.find(intMember(frame, "connection"));
        if (it == m_rooms.end()) return;
        auto room = it->second.lock();
        if (!room) return;
        if (push == "room.message") {
            room->deliver(Message(textMember(frame, "type"), fieldsFromWire(member(frame, "fields"))));
        } else if (push == "room.closed") {
            m_rooms.erase(it);
            room->dropped();
        }
    } catch (const WireError& e) {
        rt::debugOut(std::string("game service: skipped a malformed frame: ") + e.what());
    }
}

void ClientSession::onClosed(const std::string& reason) {
    if (!m_open) return;
    m_open = false;
    rt::debugOut("game service: connection closed: " + reason);
    // Callbacks may re-enter the session, so the loops walk local maps. With m_open already false,
    // a retry from failed goes to postError.
    auto pending = std::move(m_pending);
    auto rooms = std::move(m_rooms);
    m_pending.clear();
    m_rooms.clear();
    for (auto& [id, p] : pending)
        if (p.failed) p.failed({ErrorCode::NotConnected, "The connection to the game service was lost: " + reason});
    for (auto& [id, weak] : rooms)
        if (auto room = weak.lock()) room->dropped();
}

} // namespace gs
