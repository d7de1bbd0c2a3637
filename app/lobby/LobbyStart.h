#pragma once
// The lobby of the running game: the room catalogue the doors are drawn
// from, the one top bar and the saving indicator, installed as the screen
// manager's main menu (lobby::MainMenu). The lobby chain switches to it.
#include <functional>

#include "app/lobby/LobbyFeatureNeighbours.h"
#include "content/RoomDLC.h"
#include "content/Rooms.h"
#include "content/RoomRoles.h"
#include "lobby/LobbyServices.h"
#include "lobby/TopBar.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadTransport.h"

namespace bingo {

struct LobbyInstall {
    // Each call makes the lobby the manager's default main menu (the
    // catalogue is read once).
    std::function<void()> install;
    // The run's top bar; null until the lobby first shows it.
    std::function<lobby::TopBar*()> topBar;
    // The run's room catalogue; null until the first install. The session
    // room applies the service's list of enabled rooms to it.
    std::function<content::Rooms*()> rooms;
};

// The play buttons go to `entry`, which must outlive the installer; pictures
// the lobby loads itself come through `pictures` (the content store's), which
// must outlive it too. The lobby keeps its neighbours for as long as it lives.
LobbyInstall lobbyInstaller(rt::Loop& loop, content::RoomDLC& doors, content::RoomRoles& roles, lobby::RoomEntry* entry,
                            LobbyFeatureNeighbours neighbours, rt::LoadTransport* pictures = nullptr);

} // namespace bingo
