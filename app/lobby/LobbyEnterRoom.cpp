// Every button that enters a room comes to the lobby's module: a room locked
// for the player's level is refused with a notice that says why (the rooms'
// locks, app/lobby/RoomLocks.h); the developer console's way in goes round
// them. A room's play screen, once built, tells the player's friends.
#include "app/lobby/LobbyModule.h"

#include "app/room/RoomModule.h"
#include "app/social/ShellSocial.h"
#include "app/social/SocialModule.h"

namespace bingo {

void LobbyModule::createRoomEntry() {
    lobbyEntry = std::make_unique<LobbyRoomEntry>([this](std::int32_t roomId) { enterRoom(roomId); });
}

bool LobbyModule::enterRoom(int roomId) {
    if (!locks->roomOpenToPlayer(roomId)) return false;
    enterRoomAtAnyLevel(roomId);
    return true;
}

void LobbyModule::enterRoomAtAnyLevel(int roomId) {
    // Where the room has a story, its friends hear of the play.
    if (m_room.roomLink) m_room.roomLink->enterRoom(roomId, [this, roomId] {
        if (m_social.social) m_social.social->gameAction().playRoom(roomId);
    });
}

} // namespace bingo
