#pragma once
// What the features made before the lobby read of its screen: the run's
// room catalogue and top bar, whether the lobby is on show, and the way into
// a room its buttons take. They are made before the lobby's module, so they
// hold it as a late neighbour (LateNeighbour<LobbyScreen>::of(the root's
// lobby slot)) and ask it at each use; before the lobby there is no
// catalogue, no bar and no lobby on show, and no room is entered.
namespace content {
class Rooms;
}
namespace lobby {
class TopBar;
}

namespace bingo {

class LobbyScreen {
public:
    virtual ~LobbyScreen() = default;
    // The run's room catalogue; null until the lobby is first installed.
    virtual content::Rooms* catalogue() const = 0;
    // The run's top bar; null until the lobby first shows it.
    virtual lobby::TopBar* topBar() const = 0;
    // The lobby switch has happened and the loading screen is gone.
    virtual bool inLobby() const = 0;
    // A room locked for the player's level is refused with a notice that
    // says why (false).
    virtual bool enterRoom(int roomId) = 0;
};

} // namespace bingo
