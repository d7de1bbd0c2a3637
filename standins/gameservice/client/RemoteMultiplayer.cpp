/*
 * Turns room calls into requests with an op name and reads the replies back into ids, rooms or
 * listings. Joining and create-and-join differ only in their request, so both go through
 * requestRoom, which builds the room and registers it with the session. Requests carry failed
 * twice, once for a reply that cannot be read and once for a request that fails.
 */
#include "standins/gameservice/client/RemoteMultiplayer.h"

#include "standins/gameservice/client/RemoteRoom.h"
#include "standins/gameservice/client/ReplyReading.h"

namespace gs {

using nlohmann::json;

void RemoteMultiplayer::createRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible,
                                   TextMap roomData, std::function<void(std::string)> done, ErrorCallback failed) {
    m_session->request(
        {{"op", "room.create"}, {"roomId", roomId}, {"roomType", roomType}, {"visible", visible}, {"roomData", roomData}},
        reading([done](const json& reply) {
            // Taken from the reply, not from the roomId that was sent, so the caller gets the id
            // the service answered with.
            std::string id = textMember(reply, "roomId");
            if (done) done(std::move(id));
        }, failed),
        failed);
}

void RemoteMultiplayer::requestRoom(json req, std::function<void(RoomPtr)> done, ErrorCallback failed) {
    // The callback waits inside the session, so a strong pointer here would let the pending
    // request keep its own session alive.
    std::weak_ptr<ClientSession> weak = m_session;
    m_session->request(
        std::move(req),
        reading([weak, done](const json& reply) {
            auto session = weak.lock();
            // With the session gone there is nothing to attach a room to, and neither done nor
            // failed is called.
            if (!session) return;
            auto room = std::make_shared<RemoteRoom>(session, intMember(reply, "connection"));
            // Attached under its connection number before done runs, so the session already knows
            // the room when the caller first uses it.
            session->attachRoom(intMember(reply, "connection"), room);
            if (done) done(room);
        }, failed),
        failed);
}

void RemoteMultiplayer::joinRoomUnowned(const std::string& roomId, TextMap joinData, std::function<void(RoomPtr)> done,
                                 ErrorCallback failed) {
    requestRoom({{"op", "room.join"}, {"roomId", roomId}, {"joinData", joinData}}, std::move(done), std::move(failed));
}

void RemoteMultiplayer::createJoinRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible,
                                       TextMap roomData, TextMap joinData, std::function<void(RoomPtr)> done,
                                       ErrorCallback failed) {
    requestRoom({{"op", "room.createJoin"},
                 {"roomId", roomId},
                 {"roomType", roomType},
                 {"visible", visible},
                 {"roomData", roomData},
                 {"joinData", joinData}},
                std::move(done), std::move(failed));
}

void RemoteMultiplayer::listRoomsUnowned(const std::string& roomType, TextMap searchCriteria, int resultLimit,
                                  int resultOffset, std::function<void(std::vector<RoomInfo>)> done,
                                  ErrorCallback failed) {
    m_session->request(
        {{"op", "room.list"},
         {"roomType", roomType},
         {"search", searchCriteria},
         {"limit", resultLimit},
         {"offset", resultOffset}},
        reading([done](const json& reply) {
            std::vector<RoomInfo> rooms;
            const json& list = member(reply, "rooms");
            // The throw goes to the reading wrapper and done is not called. An empty list passes
            // and gives done an empty vector.
            if (!list.is_array()) throw WireError("'rooms' is not a list");
            for (const json& j : list)
                rooms.push_back({textMember(j, "id"), textMember(j, "roomType"),
                                 static_cast<int>(intMember(j, "onlineUsers")), textMapMember(j, "roomData")});
            if (done) done(std::move(rooms));
        }, failed),
        failed);
}

} // namespace gs
