// A device guest's switch to the social player's call on the room: whether
// a round is on screen.
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/startup/GuestSwitchNeighbours.h"

namespace bingo {

namespace {

class GuestSwitchRoomOf final : public GuestSwitchRoom {
public:
    explicit GuestSwitchRoomOf(RoomModule& room) : m_room(room) {}
    bool inRoom() override { return m_room.roomLink && m_room.roomLink->world() != nullptr; }

private:
    RoomModule& m_room;
};

} // namespace

std::shared_ptr<GuestSwitchRoom> guestSwitchRoom(RoomModule& room) { return std::make_shared<GuestSwitchRoomOf>(room); }

} // namespace bingo
