#pragma once
// What the features made before the lobby read of it: its room catalogue,
// its top bar and whether it is on show. They are made before the lobby's
// module, so they hold it as a late neighbour
// (LateNeighbour<LobbyReads>::of(the root's lobby slot)) and ask it at each
// use; while the lobby is not made there is no catalogue and no bar, and the
// lobby is not on show.
namespace content {
class Rooms;
}
namespace lobby {
class TopBar;
}

namespace bingo {

class LobbyReads {
public:
    virtual ~LobbyReads() = default;
    // The run's room catalogue; null until the lobby is first installed.
    virtual content::Rooms* catalogue() = 0;
    // The run's top bar; null until the lobby first shows it.
    virtual lobby::TopBar* topBar() = 0;
    // The lobby switch has happened and the loading screen is gone.
    virtual bool shown() = 0;
};

} // namespace bingo
