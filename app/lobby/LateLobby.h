#pragma once
// The lobby as a feature made before it holds it: the lobby's module as its
// two late neighbours (LobbyUpdates, LobbyScreen), each bound to the root's
// lobby slot and asked at each use. Before the lobby is made nothing is
// redrawn or gone on with, there is no catalogue and no bar, the lobby is
// not on show and no room is entered. Every module made before the lobby's
// holds it so, alone or in its neighbour set, as a field named `lobby`, and
// its set's check names a part left unbound the same way:
// "<holder>: lobby" (the updates) and "<holder>: lobbyScreen" (the screen).
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"
#include "app/lobby/LobbyScreen.h"
#include "app/lobby/LobbyUpdates.h"

namespace bingo {

struct LateLobby {
    LateNeighbour<LobbyUpdates> updates;
    LateNeighbour<LobbyScreen> screen;

    // Both parts over one slot of an owner that is both (the root's lobby slot).
    template <class Lobby>
    static LateLobby of(const std::unique_ptr<Lobby>& slot) {
        return {LateNeighbour<LobbyUpdates>::of(slot), LateNeighbour<LobbyScreen>::of(slot)};
    }

    // The parts left unbound, as "<holder>: lobby" and "<holder>: lobbyScreen".
    void addMissing(const std::string& holder, std::vector<std::string>& missing) const {
        if (!updates.bound()) missing.push_back(holder + ": lobby");
        if (!screen.bound()) missing.push_back(holder + ": lobbyScreen");
    }

    void refreshTopBar(const std::string& kind) const {
        if (LobbyUpdates* lobby = updates.get()) lobby->refreshTopBar(kind, true);
    }
    // The counter redrawn without the room's profile box.
    void refreshBarCounter(const std::string& kind) const {
        if (LobbyUpdates* lobby = updates.get()) lobby->refreshTopBar(kind, false);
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
    // Through the lobby's locks (false: refused with its notice, or no lobby yet).
    bool enterRoom(int roomId) const {
        LobbyScreen* lobby = screen.get();
        return lobby && lobby->enterRoom(roomId);
    }
};

} // namespace bingo
