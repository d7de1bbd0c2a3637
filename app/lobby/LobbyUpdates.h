#pragma once
// What the features made before the lobby tell it: a counter of the top bar
// changed, or a popup of theirs closed while the lobby was on show. They are
// made before the lobby's module, so they hold it as a late neighbour
// (LateNeighbour<LobbyUpdates>::of(the root's lobby slot)) and ask it at each
// use; while the lobby is not made yet there is no bar to redraw and no popup
// queue to go on with, and nothing is lost.
#include <string>

namespace bingo {

class LobbyUpdates {
public:
    virtual ~LobbyUpdates() = default;
    // The top bar's counter of a kind ("Money", "Tickets", "XP", ...) redrawn,
    // and the room's profile box with it unless roomBox is false.
    virtual void refreshTopBar(const std::string& kind, bool roomBox) = 0;
    // A lobby popup closed: the lobby on show goes on with its entry popups.
    virtual void continueLobbyPopups() = 0;
};

} // namespace bingo
