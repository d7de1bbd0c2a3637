#pragma once
// The room side as the root owns it: the downloads and caches of room
// content (made before the login, whose switches it reads only when used)
// and the room link between the lobby and the live room.
#include <memory>

#include "app/room/RoomContent.h"
#include "app/room/RoomLink.h"

namespace bingo {

struct RoomModule {
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        roomLink.reset();
        roomContent.reset();
    }

    std::unique_ptr<RoomContent> roomContent;
    std::unique_ptr<RoomLink> roomLink;
};

} // namespace bingo
