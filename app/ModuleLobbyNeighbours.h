#pragma once
// What a feature's module made before the lobby's reads of the features made
// after it: the lobby, told of a counter changed and read for its screen
// (its catalogue, its top bar, whether it is on show, its way into a room;
// both late, bound to the root's lobby slot: null before the lobby's module,
// and nothing to redraw, read or enter), and the main object's loading
// overlay. Handed to the module when it is made; the module holds the set,
// with its check ("<Names::kNeighbours>: <name>"), for as long as it lives.
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/lobby/LobbyScreen.h"
#include "app/lobby/LobbyUpdates.h"

namespace bingo {

template <class Names>
struct ModuleLobbyNeighbours {
    LateNeighbour<LobbyUpdates> lobbyUpdates;
    LateNeighbour<LobbyScreen> lobbyScreen;
    std::shared_ptr<LoadingOverlayNeighbour> overlay;

    // The neighbours missing, as "<Names::kNeighbours>: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string(Names::kNeighbours) + ": " + name);
        };
        need("lobbyUpdates", lobbyUpdates.bound());
        need("lobbyScreen", lobbyScreen.bound());
        need("overlay", overlay != nullptr);
        return missing;
    }
};

} // namespace bingo
