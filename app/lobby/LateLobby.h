#pragma once
// The lobby as a feature made before it holds it: the lobby's module as its
// two late neighbours (LobbyUpdates, LobbyScreen), each bound to the root's
// lobby slot and asked at each use. Before the lobby is made nothing is
// redrawn or gone on with, there is no catalogue and no bar, and the lobby
// is not on show.
#include <string>

#include "app/LateNeighbour.h"
#include "app/lobby/LobbyScreen.h"
#include "app/lobby/LobbyUpdates.h"

namespace bingo {

struct LateLobby {
    LateNeighbour<LobbyUpdates> updates;
    LateNeighbour<LobbyScreen> screen;

    void refreshTopBar(const std::string& kind) const {
        if (LobbyUpdates* lobby = updates.get()) lobby->refreshTopBar(kind, true);
    }
    void continueLobbyPopups() const {
        if (LobbyUpdates* lobby = updates.get()) lobby->continueLobbyPopups();
    }
    content::Rooms* catalogue() const {
        LobbyScreen* lobby = screen.get();
        return lobby ? lobby->catalogue() : nullptr;
    }
    lobby::TopBar* topBar() const {
        LobbyScreen* lobby = screen.get();
        return lobby ? lobby->topBar() : nullptr;
    }
    bool shown() const {
        LobbyScreen* lobby = screen.get();
        return lobby && lobby->inLobby();
    }
};

} // namespace bingo
