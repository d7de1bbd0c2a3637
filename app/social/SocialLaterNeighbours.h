#pragma once
// What the social features read of the features made after them. The
// social module is made before the bonuses, which read the social
// features; so it cannot be handed them. It holds this set instead, and the
// bonus module binds its slot to the owner it will make when it is made, so
// the set is whole once the root has made every module. The social module
// registers the set with the wiring report for as long as it lives: a later
// module that forgets its slot is named by the build's wiring test.
#include <string>
#include <vector>

#include <memory>

#include "app/LateNeighbour.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/lobby/LateLobby.h"

namespace bonus {
struct WeeklyServices;
}

namespace bingo {

// The bonuses (ShellBonus): the weekly team-bingo bar's services (the
// week's store and the rewards the service pays for it), which the bar on
// each lobby's team board is made over.
class SocialWeekly {
public:
    virtual ~SocialWeekly() = default;
    virtual bonus::WeeklyServices weeklyServices() = 0;
};

struct SocialLaterNeighbours {
    // Bound by the bonus module (app/bonus/BonusModule.cpp).
    LateNeighbour<SocialWeekly> weekly;
    // The lobby's module, handed to the social one when it is made: the top
    // bar's counters and settings box, and the catalogue's room names.
    LateLobby lobby;
    // The main object's loading overlay, handed with the lobby: the main
    // object is made after the modules, and nothing shows while there is none.
    std::shared_ptr<LoadingOverlayNeighbour> overlay;

    // The slots no later module has bound, as "social later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!weekly.bound()) missing.emplace_back("social later neighbours: weekly");
        lobby.addMissing("social later neighbours", missing);
        if (!overlay) missing.emplace_back("social later neighbours: overlay");
        return missing;
    }
};

} // namespace bingo
