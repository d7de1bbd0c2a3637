#pragma once
// What the economy reads of the features made after it. The economy's
// module is made before the bonuses' and the store's, which read the
// economy; so it cannot be handed them. It holds this set instead, and each
// later module binds its own slot to the owner it will make when that module
// is made, so the set is whole once the root has made every module. The
// economy's module registers the set with the wiring report for as long as
// it lives: a later module that forgets its slot is named by the build's
// wiring test.
#include <string>
#include <vector>

#include <memory>

#include "app/LateNeighbour.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/economy/EconomyNeighbours.h"
#include "app/lobby/LateLobby.h"

namespace lobby {
class EntryChain;
}

namespace bingo {

class LobbyChain;

// A feature that refuses the room's card purchases for a round of one room
// (ShellSurprise: the surprise room once the day's quests are used up).
class EconomyCardRefusal {
public:
    virtual ~EconomyCardRefusal() = default;
    virtual bool refusesCards(int roomId) const = 0;
};

struct EconomyLaterNeighbours {
    // Bound by the bonus module (app/bonus/BonusModule.cpp).
    LateNeighbour<EconomySpins> bonus;
    // Bound by the store module (app/store/StoreModule.cpp).
    LateNeighbour<EconomySessionJoins> offers;
    // Bound by the lobby module (app/lobby/LobbyModule.cpp): the entry
    // popups that show the refund notice.
    LateNeighbour<lobby::EntryChain> entryChain;
    // Bound by the special rooms' module (app/specialrooms/SpecialRoomsModule.cpp).
    LateNeighbour<EconomyCardRefusal> cards;
    // The lobby's module, handed to the economy's when it is made: the top
    // bar's counters, and the catalogue the session room applies its rooms to.
    LateLobby lobby;
    // The main object's loading overlay, handed with the lobby: the main
    // object is made after the modules, and nothing shows while there is none.
    std::shared_ptr<LoadingOverlayNeighbour> overlay;
    // Bound by the lobby module: the chain whose promotions the session room's
    // connection lets start.
    LateNeighbour<LobbyChain> lobbyChain;

    // The slots no later module has bound, as "economy later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!bonus.bound()) missing.emplace_back("economy later neighbours: bonus");
        if (!offers.bound()) missing.emplace_back("economy later neighbours: offers");
        if (!entryChain.bound()) missing.emplace_back("economy later neighbours: entryChain");
        if (!cards.bound()) missing.emplace_back("economy later neighbours: cards");
        lobby.addMissing("economy later neighbours", missing);
        if (!overlay) missing.emplace_back("economy later neighbours: overlay");
        if (!lobbyChain.bound()) missing.emplace_back("economy later neighbours: lobbyChain");
        return missing;
    }
};

} // namespace bingo
