// What the features made before the lobby read of it (app/lobby/LobbyReads.h):
// the catalogue and the top bar of its install, and whether it is on show.
#include "app/lobby/LobbyModule.h"

namespace bingo {

content::Rooms* LobbyModule::catalogue() { return lobby.rooms ? lobby.rooms() : nullptr; }

lobby::TopBar* LobbyModule::topBar() { return lobby.topBar ? lobby.topBar() : nullptr; }

bool LobbyModule::shown() { return inLobby(); }

} // namespace bingo
