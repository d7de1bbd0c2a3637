// The sets through which the economy, the store and the campaigns read the
// features whose modules are made after theirs: while a set lives, the wiring report names
// each slot no later module has bound, by its own name, and only that one;
// a slot bound to an owner not made yet counts as bound (the owner comes
// with the record); a set gone is no longer reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WiredNeighbours.h"
#include "app/campaigns/CampaignsLaterNeighbours.h"
#include "app/economy/EconomyLaterNeighbours.h"
#include "app/store/StoreLaterNeighbours.h"
#include "content/MusicManager.h"
#include "lobby/LobbyServices.h"
#include "runtime/core/Wiring.h"

namespace {

using namespace bingo;

bool laterSlotReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The later owners, not made yet: their slots exist, as the modules' do.
struct LaterOwners {
    std::unique_ptr<EconomySpins> spins;
    std::unique_ptr<EconomySessionJoins> joins;
    std::unique_ptr<StoreSpinCounts> storeSpins;
    std::unique_ptr<StoreSurpriseQuest> surprise;
    std::unique_ptr<StoreTournamentRounds> tournament;
    std::unique_ptr<lobby::RoomEntry> roomEntry;
    std::unique_ptr<content::MusicManager> music;
};

template <class Set>
struct LaterSlot {
    std::string name;
    std::function<void(Set&, const LaterOwners&)> bind;
};

template <class Set>
void eachLaterSlotLeftOutIsNamed(const std::vector<LaterSlot<Set>>& slots) {
    const LaterOwners owners;
    for (const auto& left : slots) {
        {
            WiredNeighbours<Set> set{Set{}};
            for (const auto& slot : slots) {
                if (slot.name != left.name) slot.bind(set, owners);
            }
            for (const auto& slot : slots)
                EXPECT_EQ(laterSlotReported(slot.name), slot.name == left.name) << "with " << left.name << " left out";
            left.bind(set, owners);
            EXPECT_FALSE(laterSlotReported(left.name)) << left.name << " is bound";
        }
        WiredNeighbours<Set> open{Set{}};
        EXPECT_TRUE(laterSlotReported(left.name));
    }
    for (const auto& slot : slots) EXPECT_FALSE(laterSlotReported(slot.name)) << slot.name << ": the sets are gone";
}

TEST(LaterNeighbours, TheEconomysSlotsLeftOutAreNamed) {
    eachLaterSlotLeftOutIsNamed<EconomyLaterNeighbours>({
        {"economy later neighbours: bonus",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) { s.bonus = LateNeighbour<EconomySpins>::of(o.spins); }},
        {"economy later neighbours: offers",
         [](EconomyLaterNeighbours& s, const LaterOwners& o) {
             s.offers = LateNeighbour<EconomySessionJoins>::of(o.joins);
         }},
    });
}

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
             s.tournament = LateNeighbour<StoreTournamentRounds>::of(o.tournament);
         }},
        {"store later neighbours: roomEntry",
         [](StoreLaterNeighbours& s, const LaterOwners& o) {
             s.roomEntry = LateNeighbour<lobby::RoomEntry>::of(o.roomEntry);
         }},
    });
}

TEST(LaterNeighbours, TheCampaignsSlotLeftOutIsNamed) {
    eachLaterSlotLeftOutIsNamed<CampaignsLaterNeighbours>({
        {"campaigns later neighbours: music",
         [](CampaignsLaterNeighbours& s, const LaterOwners& o) {
             s.music = LateNeighbour<content::MusicManager>::of(o.music);
         }},
    });
}

} // namespace
