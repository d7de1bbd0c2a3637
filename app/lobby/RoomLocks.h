#pragma once
// Whether a room can be entered: one rule for every button that asks (a
// door, the team board's and the room's slot machine, the console's room
// list goes round it on purpose). The lobby owns it, as it owns the
// catalogue the rooms' levels come from; the room link and the lobby's own
// doors are handed it as a neighbour.
#include <cstdint>

namespace bingo {

class RoomLocks {
public:
    virtual ~RoomLocks() = default;
    // False, after telling the player, when the room is locked for their
    // level (the door's own rule); rooms the catalogue lacks, and every room
    // before the catalogue is read, are the entry's to refuse.
    virtual bool roomOpenToPlayer(std::int32_t roomId) = 0;
};

} // namespace bingo
