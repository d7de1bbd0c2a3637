#pragma once
// What the bonuses and the daily gifts read of the lobby, whose module is
// made after the bonus module: its top bar's counters and the lobby chain's
// next step (LobbyUpdates), its catalogue and whether it is on show
// (LobbyScreen). The bonus module is handed both, bound to the root's lobby
// slot, when it is made, and registers the set with the wiring report for
// as long as it lives: a slot left unbound is named by the build's wiring test.
#include <string>
#include <vector>

#include "app/lobby/LateLobby.h"

namespace bingo {

struct BonusLaterNeighbours {
    LateLobby lobby;

    // The slots left unbound, as "bonus later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        lobby.addMissing("bonus later neighbours", missing);
        return missing;
    }
};

} // namespace bingo
