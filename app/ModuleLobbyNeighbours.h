#pragma once
// What a feature's module made before the lobby's reads of the features made
// after it: the lobby, told of a counter changed and read for its screen
// (its catalogue, its top bar, whether it is on show, its way into a room;
// late, bound to the root's lobby slot: nothing to redraw, read or enter
// before the lobby's module, app/lobby/LateLobby.h), and the main object's
// loading overlay. Handed to the module when it is made; the module holds
// the set, with its check ("<Names::kNeighbours>: <name>"), for as long as it
// lives.
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingOverlayNeighbour.h"
#include "app/lobby/LateLobby.h"

namespace bingo {

template <class Names>
struct ModuleLobbyNeighbours {
    LateLobby lobby;
    std::shared_ptr<LoadingOverlayNeighbour> overlay;

    // The neighbours missing, as "<Names::kNeighbours>: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        lobby.addMissing(Names::kNeighbours, missing);
        if (!overlay) missing.push_back(std::string(Names::kNeighbours) + ": overlay");
        return missing;
    }
};

} // namespace bingo
