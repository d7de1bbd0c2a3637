#pragma once
// What the store reads of the features whose modules are made after its
// own: the bonuses' spin counts, the special rooms' surprise quest and
// tournament, and the lobby's room entry. The store's module cannot be handed those modules, which read
// the store; it holds this set instead, and each later module binds its own
// slots to the owners it will make when that module is made. The store's
// module registers the set with the wiring report for as long as it lives,
// so a later module that forgets a slot is named by the build's wiring test.
#include <string>
#include <vector>

#include <memory>

#include "app/LateNeighbour.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/lobby/LateLobby.h"
#include "app/store/StoreNeighbours.h"

namespace lobby {
class EntryChain;
}

namespace bingo {

struct StoreLaterNeighbours {
    // Bound by the bonus module (app/bonus/BonusModule.cpp).
    LateNeighbour<StoreSpinCounts> spins;
    // Bound by the special rooms' module (app/specialrooms/SpecialRoomsModule.cpp).
    LateNeighbour<StoreSurpriseQuest> surprise;
    LateNeighbour<StoreTournamentRounds> tournament;
    // Bound by the lobby's module (app/lobby/LobbyModule.cpp): the room
    // entry, and the entry popups the offers let open the promotion again.
    LateNeighbour<lobby::RoomEntry> roomEntry;
    LateNeighbour<lobby::EntryChain> entryChain;
    // The lobby's module, handed to the store's when it is made: the top
    // bar's counters, the lobby's popups going on, the bar's settings box
    // and whether the lobby is on show.
    LateLobby lobby;
    // The main object's loading overlay, handed with the lobby: the main
    // object is made after the modules, and nothing shows while there is none.
    std::shared_ptr<LoadingOverlayNeighbour> overlay;

    // The slots no later module has bound, as "store later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool bound) {
            if (!bound) missing.push_back(std::string("store later neighbours: ") + name);
        };
        need("spins", spins.bound());
        need("surprise", surprise.bound());
        need("tournament", tournament.bound());
        need("roomEntry", roomEntry.bound());
        need("entryChain", entryChain.bound());
        lobby.addMissing("store later neighbours", missing);
        need("overlay", overlay != nullptr);
        return missing;
    }
};

} // namespace bingo
