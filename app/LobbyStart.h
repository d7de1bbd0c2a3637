#pragma once
// The lobby of the running game: the room catalogue the doors are drawn
// from, the one top bar and the saving indicator, installed as the screen
// manager's main menu (lobby::MainMenu). The lobby chain switches to it.
#include <functional>

#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "lobby/LobbyServices.h"
#include "runtime/core/Loop.h"

namespace bingo {

// Returns the installer: each call makes the lobby the manager's default main
// menu (the catalogue is read once). The play buttons go to `entry`, which
// must outlive the installer.
std::function<void()> lobbyInstaller(rt::Loop& loop, content::RoomDLC& doors, content::RoomRoles& roles,
                                     lobby::RoomEntry* entry);

} // namespace bingo
