#pragma once
// What the campaigns read of the lobby, whose module is made after theirs
// (the lobby opens the campaigns' screens): the lobby's music, which an
// operator interstitial switches with the player's music. The lobby's module
// binds the slot when it is made; the campaigns' module registers the set
// with the wiring report for as long as it lives, so a lobby module that
// forgets it is named by the build's wiring test.
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace content {
class MusicManager;
}

namespace bingo {

struct CampaignsLaterNeighbours {
    // Bound by the lobby's module (app/lobby/LobbyModule.cpp).
    LateNeighbour<content::MusicManager> music;

    // The slots no later module has bound, as "campaigns later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!music.bound()) missing.emplace_back("campaigns later neighbours: music");
        return missing;
    }
};

} // namespace bingo
