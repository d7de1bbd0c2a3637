#pragma once
// The lobby as a feature made before it holds it: the lobby's module as its
// two late neighbours (LobbyUpdates, LobbyReads), each bound to the root's
// lobby slot and asked at each use. Before the lobby is made nothing is
// redrawn or gone on with, there is no catalogue and no bar, and the lobby
// is not on show.
#include <string>

#include "app/LateNeighbour.h"
#include "app/lobby/LobbyReads.h"
#include "app/lobby/LobbyUpdates.h"

namespace bingo {

struct LateLobby {
    LateNeighbour<LobbyUpdates> updates;
    LateNeighbour<LobbyReads> reads;

    void refreshTopBar(const std::string& kind) const {
        if (LobbyUpdates* lobby = updates.get()) lobby->refreshTopBar(kind, true);
    }
    void continueLobbyPopups() const {
        if (LobbyUpdates* lobby = updates.get()) lobby->continueLobbyPopups();
    }
    content::Rooms* catalogue() const {
        LobbyReads* lobby = reads.get();
        return lobby ? lobby->catalogue() : nullptr;
    }
    lobby::TopBar* topBar() const {
        LobbyReads* lobby = reads.get();
        return lobby ? lobby->topBar() : nullptr;
    }
    bool shown() const {
        LobbyReads* lobby = reads.get();
        return lobby && lobby->shown();
    }
};

} // namespace bingo
