// The teardown's first phase, from the app's own wiring: a run brought to
// the lobby and into a room, then released, holds no other feature's
// neighbour in any module owner, the room link no longer reaches the disco
// room nor counts into the summary's achievements, a purchase asked of the
// economy reaches no store, the economy's tickets no longer read the
// collections, and the owners then go cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/profile/ShellCollections.h"
#include "app/room/RoomLink.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/store/ShellOffers.h"
#include "economy/Tickets.h"
#include "economy/collections/Achievements.h"
#include "rooms/disco/DiscoRoom.h"
#include "round/controls/AchievementCounters.h"
#include "runtime/core/Wiring.h"

namespace {

using namespace bingo;

// One released owner: its set as the wiring report reads it, and an empty set's.
struct ReleasedOwner {
    const char* name;
    std::function<std::vector<std::string>(StartupShell&)> slots;
    std::vector<std::string> none;
    // The prefix of its set's lines in the wiring report.
    std::string prefix;
};

const std::vector<ReleasedOwner>& owners() {
    static const std::vector<ReleasedOwner> table = {
        {"store", [](StartupShell& s) { return s.store()->neighbours().missingSlots(); },
         StoreNeighbours{}.missingSlots(), "store neighbours:"},
        {"profile", [](StartupShell& s) { return s.profile()->neighbours().missingSlots(); },
         ProfileNeighbours{}.missingSlots(), "profile neighbours:"},
        {"summary", [](StartupShell& s) { return s.summary()->neighbours().missingSlots(); },
         SummaryNeighbours{}.missingSlots(), "summary neighbours:"},
        {"bonus", [](StartupShell& s) { return s.bonus()->neighbours().missingSlots(); },
         BonusNeighbours{}.missingSlots(), "bonus neighbours:"},
        {"mega card", [](StartupShell& s) { return s.megaCardRoom()->neighbours().missingSlots(); },
         MegaCardNeighbours{}.missingSlots(), "mega card neighbours:"},
        {"disco", [](StartupShell& s) { return s.disco()->neighbours().missingSlots(); },
         DiscoNeighbours{}.missingSlots(), "disco neighbours:"},
        {"surprise quest", [](StartupShell& s) { return s.surprise()->neighbours().missingSlots(); },
         SurpriseNeighbours{}.missingSlots(), "surprise neighbours:"},
        {"offers", [](StartupShell& s) { return s.offers()->neighbours().missingSlots(); },
         OffersNeighbours{}.missingSlots(), "offers neighbours:"},
        // The economy and the campaigns keep what outlives them (the loop,
        // the login...) and let go of every feature and the root.
        {"economy", [](StartupShell& s) { return s.economy()->neighbours().missingSlots(); },
         {"economy neighbours: room", "economy neighbours: sessionScreens", "economy neighbours: bonus",
          "economy neighbours: offers", "economy neighbours: root"},
         "economy neighbours:"},
        {"campaigns", [](StartupShell& s) { return s.campaigns()->neighbours().missingSlots(); },
         {"campaign neighbours: economy", "campaign neighbours: offers", "campaign neighbours: tutorial",
          "campaign neighbours: root"},
         "campaign neighbours:"},
        {"tournament", [](StartupShell& s) { return s.tournament()->neighbours().missingSlots(); },
         TournamentNeighbours{}.missingSlots(), "tournament neighbours:"},
        {"social", [](StartupShell& s) { return s.social()->neighbours().missingSlots(); },
         SocialNeighbours{}.missingSlots(), "social neighbours:"},
        {"daily gifts", [](StartupShell& s) { return s.dailyGifts()->neighbours().missingSlots(); },
         DailyGiftNeighbours{}.missingSlots(), "daily gift neighbours:"},
        {"mystery", [](StartupShell& s) { return s.mystery()->neighbours().missingSlots(); },
         MysteryNeighbours{}.missingSlots(), "mystery neighbours:"},
        // Released by the summary that made them.
        {"collections", [](StartupShell& s) { return s.summary()->collections().neighbours().missingSlots(); },
         CollectionNeighbours{}.missingSlots(), "collection neighbours:"},
        // The preloader keeps the loop, the login, the content and the
        // stores, which outlive it, and lets go of the campaigns and the root.
        {"preloader", [](StartupShell& s) { return s.preloader().neighbours().missingSlots(); },
         {"preloader neighbours: campaigns", "preloader neighbours: root"},
         "preloader neighbours:"},
    };
    return table;
}

TEST(ModuleReleaseFlow, ReleasedOwnersHoldNoNeighbourAndHearNoEconomy) {
    apptest::StartupWorld w("module-release");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == RoomEntry::Stage::InRoom; }, 4000));

    StartupShell& shell = *w.shell;
    for (const ReleasedOwner& owner : owners()) EXPECT_NE(owner.slots(shell), owner.none) << owner.name;
    // Today a disco day: the room link asks the disco room.
    shell.disco()->room().setShowToday(true);
    ASSERT_TRUE(link->specialRooms().isDiscoDay());
    auto& smilies = shell.economy()->smilies();
    ASSERT_NE(smilies.purchases(), nullptr);
    ASSERT_TRUE(smilies.getItem("smiley_heart").premium);
    // The room link counts the cards shown into the summary's achievements.
    eco::Achievements& achievements = shell.summary()->achievements();
    const std::string played = round::AchievementCounters::name("playCards", 1);
    const std::int64_t before = achievements.value(played);
    link->achievementCounters().cardsShown(1, 4, false);
    ASSERT_EQ(achievements.value(played), before + 4);
    // The economy's tickets read the collections' progress, room by room.
    eco::Tickets& tickets = shell.economy()->ticketCounter();
    tickets.getGlimmoTickets();
    ASSERT_GT(tickets.collectionsCount(), 0);

    shell.releaseModules();

    for (const ReleasedOwner& owner : owners()) {
        EXPECT_EQ(owner.slots(shell), owner.none) << owner.name << " still holds a neighbour";
        // A released set is no wiring fault.
        for (const std::string& line : rt::Wiring::emptySlots())
            EXPECT_NE(line.rfind(owner.prefix, 0), 0u) << line;
    }
    EXPECT_FALSE(link->specialRooms().isDiscoDay()) << "the room link still reaches the disco room";
    EXPECT_EQ(smilies.purchases(), nullptr);
    // A premium smiley is bought through the store only: none is reached.
    EXPECT_FALSE(smilies.buy("smiley_heart"));
    EXPECT_EQ(smilies.count("smiley_heart"), 0);
    // The room link's counters reach no released summary.
    link->achievementCounters().cardsShown(1, 4, false);
    EXPECT_EQ(achievements.value(played), before + 4) << "the room link still counts into the summary";
    tickets.getGlimmoTickets();
    EXPECT_EQ(tickets.collectionsCount(), 0) << "the economy's tickets still read the collections";

    // The second phase: every owner destroyed after the release, a second
    // release by the destructor finding none.
    w.shell.reset();
}

} // namespace
