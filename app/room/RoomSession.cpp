// The session room's calls on the room: whether a round is on screen, its
// bought cards given back, and out of it, if any, the room's own way back to
// the lobby.
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/startup/SessionScreens.h"

namespace bingo {

namespace {

class SessionRoomOf final : public SessionRoom {
public:
    explicit SessionRoomOf(RoomModule& room) : m_room(room) {}
    bool roundOnScreen() override { return m_room.roomLink && m_room.roomLink->world(); }
    void refundRoundCards() override { m_room.exits.refundRoundCards(); }
    void leaveRoundForLobby() override {
        if (m_room.roomLink && m_room.roomLink->world()) m_room.exits.leaveToLobby();
    }

private:
    RoomModule& m_room;
};

} // namespace

std::shared_ptr<SessionRoom> sessionRoom(RoomModule& room) { return std::make_shared<SessionRoomOf>(room); }

} // namespace bingo
