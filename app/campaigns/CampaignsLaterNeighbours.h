#pragma once
// What the campaigns read of the features whose modules are made after
// theirs: the lobby's music, which an operator interstitial switches with the
// player's music, and the lobby's entry popups, which a sale campaign runs;
// the store's offers, whose starter pack and sale pack the campaign glue
// asks for; the buttons that offer the page's rewarded ad (the lobby's top
// bar, a room's purchase panel), told when the page announces or withdraws
// one. The later modules bind their slots when they are made; the campaigns' module registers the set
// with the wiring report for as long as it lives, so a lobby module that
// forgets it is named by the build's wiring test.
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace content {
class MusicManager;
}
namespace lobby {
class EntryChain;
}

namespace bingo {

class ShellOffers;

// The buttons that offer the page's rewarded ad.
class CampaignsAdButtons {
public:
    virtual ~CampaignsAdButtons() = default;
    virtual void adAvailabilityChanged() = 0;
};

struct CampaignsLaterNeighbours {
    // Bound by the lobby's module (app/lobby/LobbyModule.cpp).
    LateNeighbour<content::MusicManager> music;
    LateNeighbour<lobby::EntryChain> entryChain;
    LateNeighbour<CampaignsAdButtons> adButtons;
    // Bound by the store's module (app/store/StoreModule.cpp).
    LateNeighbour<ShellOffers> offers;

    // The slots no later module has bound, as "campaigns later neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!music.bound()) missing.emplace_back("campaigns later neighbours: music");
        if (!entryChain.bound()) missing.emplace_back("campaigns later neighbours: entryChain");
        if (!adButtons.bound()) missing.emplace_back("campaigns later neighbours: adButtons");
        if (!offers.bound()) missing.emplace_back("campaigns later neighbours: offers");
        return missing;
    }
};

} // namespace bingo
