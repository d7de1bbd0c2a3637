#pragma once
// The lobby of the running game: the chain after the save (one frame per
// step), the room catalogue the doors are drawn from, the one top bar, and
// the switch to the lobby screen (lobby::MainMenu).
#include <functional>

#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "runtime/core/Loop.h"

namespace bingo {

// Installs the lobby as the manager's default main menu and returns the
// chain that ends in the switch to it.
std::function<void()> lobbyChain(rt::Loop& loop, content::RoomDLC& doors, content::RoomRoles& roles);

} // namespace bingo
