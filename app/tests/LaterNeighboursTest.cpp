// The sets through which the economy, the store, the campaigns, the social
// features and the bonuses read the features whose modules are made after theirs
// (the economy, the store and the social features also the main object's overlay),
// and the room link's round end the summary's and the profile's, made after
// the link: while a set lives, the wiring report names each slot no later
// module has bound, by its own name, and only that one; a slot bound to an
// owner not made yet counts as bound (the owner comes with the record); a
// set gone is no longer reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingOverlayNeighbour.h"
#include "app/WiredNeighbours.h"
#include "app/bonus/BonusLaterNeighbours.h"
#include "app/campaigns/CampaignsLaterNeighbours.h"
#include "app/economy/EconomyLaterNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/social/SocialLaterNeighbours.h"
#include "app/profile/ShellProfile.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/store/ShellOffers.h"
#include "app/store/StoreLaterNeighbours.h"
#include "app/summary/ShellSummary.h"
#include "app/summary/SummaryRoundEnd.h"
#include "content/MusicManager.h"
#include "lobby/EntryChain.h"
#include "lobby/LobbyServices.h"
#include "runtime/core/Wiring.h"
#include "tutorial/BasicTutorial.h"

namespace {

using namespace bingo;

// Asks for the report anew on each call, as it changes with every bind and with every set made or
// destroyed. The whole name must match, prefix included.
bool laterSlotReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The later owners, not made yet: their slots exist, as the modules' do.
struct LaterOwners {
    // Every pointer here stays null through the tests: a slot is bound to the pointer that will
    // hold the owner, not to an owner. Destroying the struct still needs each pointed-to type to
    // be complete, so the owners' headers are included although none is constructed.
    std::unique_ptr<EconomySpins> spins;
    std::unique_ptr<EconomySessionJoins> joins;
    std::unique_ptr<StoreSpinCounts> storeSpins;
    std::unique_ptr<StoreSurpriseQuest> surprise;
    std::unique_ptr<StoreTournamentRounds> tournament;
    std::unique_ptr<lobby::RoomEntry> roomEntry;
    std::unique_ptr<content::MusicManager> music;
    std::unique_ptr<lobby::EntryChain> entryChain;
    std::unique_ptr<EconomyCardRefusal> cards;
    std::unique_ptr<ShellOffers> offers;
    std::unique_ptr<ShellSummary> summary;
    std::unique_ptr<ShellProfile> profile;
    std::unique_ptr<tutorial::BasicTutorial> basicTutorial;
    // Not the same owner as `surprise` above: the store's slot binds that one, the round end's
    // slot binds this one.
    std::unique_ptr<ShellSurprise> surpriseQuest;
    std::unique_ptr<SocialWeekly> weekly;
    std::unique_ptr<CampaignsAdButtons> adButtons;
    std::unique_ptr<LobbyUpdates> lobby;
    std::unique_ptr<LobbyScreen> lobbyScreen;
    std::unique_ptr<LobbyChain> lobbyChain;
};

// Pairs a slot's name, exactly as the wiring report spells it, with the function that binds that
// slot and no other. If the two did not belong together, the pass leaving this slot out would
// fail.
template <class Set>
struct LaterSlot {
    std::string name;
    std::function<void(Set&, const LaterOwners&)> bind;
};

// Makes one pass per slot: binds all the others, checks that the report names just the one left
// out, binds it too and checks that it is gone from the report. Only the listed names are looked
// up, so a slot added to a set is checked only once its entry is in that set's list.
template <class Set>
void eachLaterSlotLeftOutIsNamed(const std::vector<LaterSlot<Set>>& slots) {
    // Declared before the sets, so it is destroyed after them and the pointers their slots refer
    // to outlive every set.
    const LaterOwners owners;
    for (const auto& left : slots) {
        {
            // The wrapper is handed to the bind functions as a Set&, so they write into the
            // reported set itself and not into a copy.
            WiredNeighbours<Set> set{Set{}};
            for (const auto& slot : slots) {
                if (slot.name != left.name) slot.bind(set, owners);
            }
            // Checks both directions at once: the slot left out must be reported, and each bound
            // slot must not be, though its owner is still null.
            for (const auto& slot : slots)
                EXPECT_EQ(laterSlotReported(slot.name), slot.name == left.name) << "with " << left.name << " left out";
            // Binding after the report has already named the slot shows that the report follows
            // the present state and keeps no earlier finding.
            left.bind(set, owners);
            EXPECT_FALSE(laterSlotReported(left.name)) << left.name << " is bound";
        }
        // A fresh set with nothing bound brings the name back, so a binding belongs to one set and
        // not to the name. This set must end with the pass: if it lived on, its empty slots would
        // still be reported and the next pass would find bound slots named.
        WiredNeighbours<Set> open{Set{}};
        EXPECT_TRUE(laterSlotReported(left.name));
    }
    // The last set made had every slot empty, so names missing here show that destroying a set
    // takes its slots out of the report, bound or not.
    for (const auto& slot : slots) EXPECT_FALSE(laterSlotReported(slot.name)) << slot.name << ": the sets are gone";
}

// The overlay's slot is the one bound without an owner from the struct: it takes what
// mainLoadingOverlay() returns.
TEST(LaterNeighbours, TheEconomysSlotsLeftOutAreNamed) {
    eachLaterSlotLeftOutIsNamed<EconomyLaterNeighbours>({
        {"economy later neighbours: bonus",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) { s.bonus = LateNeighbour<EconomySpins>::of(o.spins); }},
        {"economy later neighbours: offers",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             // The slot called offers is bound through EconomySessionJoins here, while the
             // campaigns' slot of the same name takes ShellOffers itself.
             s.offers = LateNeighbour<EconomySessionJoins>::of(o.joins);
         }},
        {"economy later neighbours: entryChain",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             s.entryChain = LateNeighbour<lobby::EntryChain>::of(o.entryChain);
         }},
        {"economy later neighbours: cards",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) { s.cards = LateNeighbour<EconomyCardRefusal>::of(o.cards); }},
        {"economy later neighbours: lobby",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             // The lobby member holds two slots, updates and screen, which the report names
             // separately as "lobby" and "lobbyScreen". Binding one must leave the other reported,
             // so each has its own entry.
             s.lobby.updates = LateNeighbour<LobbyUpdates>::of(o.lobby);
         }},
        {"economy later neighbours: lobbyScreen",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.screen = LateNeighbour<LobbyScreen>::of(o.lobbyScreen);
         }},
        {"economy later neighbours: lobbyChain",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             s.lobbyChain = LateNeighbour<LobbyChain>::of(o.lobbyChain);
         }},
        {"economy later neighbours: overlay",
         [](EconomyLaterNeighbours& s, const LaterOwners&) { s.overlay = mainLoadingOverlay(); }},
    });
}

// Several slots share their last word with the economy's, such as lobby and entryChain; the set's
// prefix keeps the names apart in the one report.
TEST(LaterNeighbours, TheStoresSlotsLeftOutAreNamed) {
    eachLaterSlotLeftOutIsNamed<StoreLaterNeighbours>({
        {"store later neighbours: spins",
         [](StoreLaterNeighbours& s, const LaterOwners& o) { s.spins = LateNeighbour<StoreSpinCounts>::of(o.storeSpins); }},
        {"store later neighbours: surprise",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.surprise = LateNeighbour<StoreSurpriseQuest>::of(o.surprise);
         }},
        {"store later neighbours: tournament",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             // Like the spins and surprise slots, this one is typed by a store-specific interface,
             // so its pointer in the struct is separate from those the other sets use.
             s.tournament = LateNeighbour<StoreTournamentRounds>::of(o.tournament);
         }},
        {"store later neighbours: roomEntry",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.roomEntry = LateNeighbour<lobby::RoomEntry>::of(o.roomEntry);
         }},
        {"store later neighbours: entryChain",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.entryChain = LateNeighbour<lobby::EntryChain>::of(o.entryChain);
         }},
        {"store later neighbours: lobby",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.updates = LateNeighbour<LobbyUpdates>::of(o.lobby);
         }},
        {"store later neighbours: lobbyScreen",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.screen = LateNeighbour<LobbyScreen>::of(o.lobbyScreen);
         }},
        {"store later neighbours: overlay",
         [](StoreLaterNeighbours& s, const LaterOwners&) { s.overlay = mainLoadingOverlay(); }},
    });
}

// None of these four slots belongs to the lobby or the overlay, so each entry binds one plain
// member of the set.
TEST(LaterNeighbours, TheCampaignsSlotLeftOutIsNamed) {
    eachLaterSlotLeftOutIsNamed<CampaignsLaterNeighbours>({
        {"campaigns later neighbours: music",
         [](CampaignsLaterNeighbours& s, const LaterOwners& o) {
             s.music = LateNeighbour<content::MusicManager>::of(o.music);
         }},
        {"campaigns later neighbours: entryChain",
         [](CampaignsLaterNeighbours& s, const LaterOwners& o) {
             s.entryChain = LateNeighbour<lobby::EntryChain>::of(o.entryChain);
         }},
        {"campaigns later neighbours: offers",
         [](CampaignsLaterNeighbours& s, const LaterOwners& o) { s.offers = LateNeighbour<ShellOffers>::of(o.offers); }},
        {"campaigns later neighbours: adButtons",
         [](CampaignsLaterNeighbours& s, const LaterOwners& o) {
             s.adButtons = LateNeighbour<CampaignsAdButtons>::of(o.adButtons);
         }},
    });
}

// Weekly is the only slot here with an owner type of its own; the lobby pair and the overlay are
// bound just as in the economy's and the store's sets.
TEST(LaterNeighbours, TheSocialSlotLeftOutIsNamed) {
    eachLaterSlotLeftOutIsNamed<SocialLaterNeighbours>({
        {"social later neighbours: weekly",
         [](SocialLaterNeighbours& s, const LaterOwners& o) { s.weekly = LateNeighbour<SocialWeekly>::of(o.weekly); }},
        {"social later neighbours: lobby",
         [](SocialLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.updates = LateNeighbour<LobbyUpdates>::of(o.lobby);
         }},
        {"social later neighbours: lobbyScreen",
         [](SocialLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.screen = LateNeighbour<LobbyScreen>::of(o.lobbyScreen);
         }},
        {"social later neighbours: overlay",
         [](SocialLaterNeighbours& s, const LaterOwners&) { s.overlay = mainLoadingOverlay(); }},
    });
}

// The smallest list, easy to trace: with "lobby" left out, only the screen is bound and only
// "lobby" is reported; then updates is bound and the name goes. The second pass swaps the two.
// Both slots sit in the same member, so this also shows that half a binding does not count for the
// whole.
TEST(LaterNeighbours, TheBonusesSlotsLeftOutAreNamed) {
    eachLaterSlotLeftOutIsNamed<BonusLaterNeighbours>({
        {"bonus later neighbours: lobby",
         [](BonusLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.updates = LateNeighbour<LobbyUpdates>::of(o.lobby);
         }},
        {"bonus later neighbours: lobbyScreen",
         [](BonusLaterNeighbours& s, const LaterOwners& o) {
             s.lobby.screen = LateNeighbour<LobbyScreen>::of(o.lobbyScreen);
         }},
    });
}

TEST(LaterNeighbours, TheRoundEndsSlotsLeftOutAreNamed) {
    using Set = SummaryRoundEndNeighbours;
    // Summary, profile and surprise are bound to the shell's own classes rather than to narrow
    // interfaces, and the tutorial to BasicTutorial. They too are only null pointers here, so no
    // summary or profile has to be built for the check.
    eachLaterSlotLeftOutIsNamed<Set>({
        {"summary round end neighbours: summary",
         [](Set& s, const LaterOwners& o) { s.summary = LateNeighbour<ShellSummary>::of(o.summary); }},
        {"summary round end neighbours: profile",
         [](Set& s, const LaterOwners& o) { s.profile = LateNeighbour<ShellProfile>::of(o.profile); }},
        {"summary round end neighbours: tutorial",
         [](Set& s, const LaterOwners& o) {
             s.tutorial = LateNeighbour<tutorial::BasicTutorial>::of(o.basicTutorial);
         }},
        {"summary round end neighbours: surprise",
         [](Set& s, const LaterOwners& o) { s.surprise = LateNeighbour<ShellSurprise>::of(o.surpriseQuest); }},
    });
}

} // namespace
