/*
 * Declares the room operations of a connected client, sent as requests over the session it shares
 * with the client's other parts. Results come back through done or failed, not as return values.
 */
#pragma once
// Multiplayer rooms over a client session.
#include <memory>

#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/GameClient.h"

namespace gs {

class RemoteMultiplayer : public Multiplayer {
public:
    explicit RemoteMultiplayer(std::shared_ptr<ClientSession> session) : m_session(std::move(session)) {}

protected:

    void createRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible, TextMap roomData,
                    std::function<void(std::string roomId)> done, ErrorCallback failed) override;
    void joinRoomUnowned(const std::string& roomId, TextMap joinData, std::function<void(RoomPtr)> done,
                  ErrorCallback failed) override;
    void createJoinRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible, TextMap roomData,
                        TextMap joinData, std::function<void(RoomPtr)> done, ErrorCallback failed) override;
    void listRoomsUnowned(const std::string& roomType, TextMap searchCriteria, int resultLimit, int resultOffset,
                   std::function<void(std::vector<RoomInfo>)> done, ErrorCallback failed) override;

private:
    // Common path of joinRoomUnowned and createJoinRoomUnowned; the reply must carry the
    // connection number that the room is attached under.
    void requestRoom(nlohmann::json req, std::function<void(RoomPtr)> done, ErrorCallback failed);
    // Shared, so the session stays alive while this object does.
    std::shared_ptr<ClientSession> m_session;
};

} // namespace gs
