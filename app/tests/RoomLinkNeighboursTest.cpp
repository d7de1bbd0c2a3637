// The room link's neighbours: each left out is listed by name while its
// hooks live, and the hooks reach each feature in the order the room needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/WiredNeighbours.h"
#include "app/lobby/RoomLocks.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomLinkNeighbours.h"
#include "app/room/RoomLinkModuleSide.h"
#include "content/Rooms.h"
#include "round/engine/Room.h"
#include "round/engine/RoomHost.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::RoomLinkNeighbours;

// Every neighbour over one object, writing what it was asked in one record.
class RoomLinkFakes final : public bingo::RoomLinkStartup,
                           public bingo::RoomLinkTutorial,
                           public bingo::RoomLinkContent,
                           public bingo::RoomLinkStore,
                           public bingo::RoomLinkBonus,
                           public bingo::RoomLinkSurprise,
                           public bingo::RoomLinkEconomy,
                           public bingo::RoomLinkCampaigns,
                           public bingo::RoomLinkMusic,
                           public bingo::RoomLinkModuleSide,
                           public bingo::RoomLocks {
public:
    // Answers here are fixed, except those that read storeOpen, sessionOpen or lockedRoom below.
    // Only the methods that call note leave a trace, so a silent one can be called without
    // changing the record a test compares.
    const content::RoomRoles* roles() override { return nullptr; }
    bool roomDownloaded(int) override { return false; }
    bool saveLoaded() override { return true; }
    void closeLoadQueue() override { note("queue closed"); }
    void openLoadQueue() override { note("queue open"); }
    bool appActive() override { return true; }
    bool basicTutorialDone() override { return true; }
    std::string resolveAsset(const std::string& path) override { return "cache/" + path; }
    // The third argument, the popup's close callback, is ignored. The line is noted before the
    // answer, so a closed store still leaves "no money cards" in the record. When "closed" follows
    // it, the hook ran the callback, not this fake.
    bool noMoney(bool, const std::string& what, std::function<void()>) override {
        note("no money " + what);
        return storeOpen;
    }
    void openPowerUps() override {}
    void openCoins() override {}
    void openTickets() override {}
    // A closed store answers false before noting anything and runs neither callback, so a failure
    // seen by the test comes from the hook's handling of that false. An open store notes the item
    // and then runs bought before returning, which fixes the order "bought pack", "bought ran".
    bool buyCoinItem(const std::string& item, std::function<void()> bought, std::function<void()>) override {
        if (!storeOpen) return false;
        note("bought " + item);
        bought();
        return true;
    }
    std::vector<std::string> packPowerUps() override { return {}; }
    bool roundPlayed() override { return storeOpen; }
    void openSlotMachine() override { note("slots"); }
    bool slotsOffered() override { return true; }
    bool adAvailable() override { return false; }
    // This and countCardsShown write different lines, so the record shows whether one cardsShown
    // hook reached both, and in which order.
    void cardsShown() override { note("cards shown"); }
    void countCardsShown() override { note("quest counted"); }
    int playerLevel() override { return 7; }
    // With no session it returns false without calling joined. It has no way to give a reason, so
    // the text of a failure must come from the hook.
    bool restartSession(std::function<void()> joined) override {
        if (!sessionOpen) return false;
        joined();
        return true;
    }
    bool outOfTicketsLimited(int) override { return false; }
    void showOutOfTicketsOffer() override {}
    void roundOverInterstitial() override {}
    void playRoomMusic(int) override {}
    void setMusicEnabled(bool) override {}
    // Among the music calls only this one is noted. That is why the test's two roomTrack calls,
    // one with true and one with false, leave a single line between them.
    void pauseRoomTrack() override { note("track paused"); }
    void showLoading(const std::string&) override {}
    void setMsgLoading(const std::string&) override {}
    void hideLoading() override {}
    std::shared_ptr<rt::Sprite> worldLayer() override { return nullptr; }
    void openHelp() override {}
    void openPuppiesHelp() override {}
    void showIncentiveAd() override {}
    void track(const std::string&, const std::map<std::string, std::string>&) override {}
    void switchToMainMenu() override { note("lobby"); }
    void switchToInGame() override {}
    void leaveToLobby() override {}
    void hideTopBar() override {}
    // Exactly one room id is refused at a time. With the starting value 0, every other id is open,
    // until a test puts a real room's id in lockedRoom.
    bool roomOpenToPlayer(int roomId) override { return roomId != lockedRoom; }

    void note(std::string line) { record.push_back(std::move(line)); }
    // Read at each call by noMoney, buyCoinItem and roundPlayed, so a test can close the store
    // after the hooks were built and the same hooks meet the new answer.
    bool storeOpen = true;
    bool sessionOpen = true;
    int lockedRoom = 0;
    // Lines stay in call order and pile up until a test clears them. The tests compare the whole
    // vector, so a new note in any method above changes the expected lists.
    std::vector<std::string> record;
};

// A feature's part of a new room's special hooks: it writes its name in the
// record when it wires one, and sets the hook it owns.
class SpecialPartFake final : public bingo::RoomLinkSpecialRoom {
public:
    SpecialPartFake(std::string name, std::shared_ptr<RoomLinkFakes> all) : m_name(std::move(name)), m_all(std::move(all)) {}
    // The world function is only tested for being set, never called, so a caller may pass one that
    // returns null. A missing function would drop the " with its world" ending from the line.
    void wire(bingo::round::SpecialRoomHooks& special, bingo::round::Room&,
              std::function<bingo::round::BingoWorld*()> world) override {
        m_all->note("wired " + m_name + (world ? " with its world" : ""));
        // Only the part named "wins" fills a hook, so wonBingo stays empty when that part is left
        // out. The lambda holds its own shared pointer to the record's owner and does not use this
        // object, so it stays valid after the part is gone.
        if (m_name == "wins") special.wonBingo = [all = m_all](int roomId) { all->note("won " + std::to_string(roomId)); };
    }

private:
    std::string m_name;
    std::shared_ptr<RoomLinkFakes> m_all;
};

// The first eleven slots share one object, so calls through different interfaces land in one
// ordered record. Each slot has its own shared pointer, so resetting one leaves the others filled.
// A slot added to the set has to be filled here too, or the checks that a full set misses nothing
// fail.
RoomLinkNeighbours everyRoomLinkNeighbour(const std::shared_ptr<RoomLinkFakes>& all) {
    RoomLinkNeighbours n;
    n.startup = all;
    n.tutorial = all;
    n.content = all;
    n.store = all;
    n.bonus = all;
    n.surprise = all;
    n.economy = all;
    n.campaigns = all;
    n.music = all;
    n.root = all;
    n.locks = all;
    // The seven special parts are separate objects, told apart only by the name given here. That
    // name appears in the expected record, and "wins" also selects the hook that gets set.
    n.roomTutorials = std::make_shared<SpecialPartFake>("roomTutorials", all);
    n.patterns = std::make_shared<SpecialPartFake>("patterns", all);
    n.wins = std::make_shared<SpecialPartFake>("wins", all);
    n.tournament = std::make_shared<SpecialPartFake>("tournament", all);
    n.panda = std::make_shared<SpecialPartFake>("panda", all);
    n.disco = std::make_shared<SpecialPartFake>("disco", all);
    n.pets = std::make_shared<SpecialPartFake>("pets", all);
    return n;
}

// Asks the wiring's own list instead of a neighbour set or a hooks object, so the answer depends
// on what is reported at the moment of the call. The full text must match, prefix included.
bool roomLinkReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

// The name serves twice: as the end of the reported slot text and as the test's name suffix, so it
// must be unique and hold only letters, digits or underscores. The plain function pointer accepts
// lambdas without captures only.
struct RoomLinkMissingCase {
    const char* name;
    void (*leaveOut)(RoomLinkNeighbours&);
};

class RoomLinkMissingNeighbours : public ::testing::TestWithParam<RoomLinkMissingCase> {};

TEST_P(RoomLinkMissingNeighbours, AreListedByNameWhileTheHooksLive) {
    const RoomLinkMissingCase& c = GetParam();
    RoomLinkNeighbours n = everyRoomLinkNeighbour(std::make_shared<RoomLinkFakes>());
    // The full set is checked first, so the entry found after leaveOut can only come from the slot
    // it emptied.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    // For the case "startup" this gives "room link neighbours: startup". The comparison is with a
    // one-entry list, so a second missing slot would fail it as well.
    const std::string slot = std::string("room link neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // Held only for its lifetime. The set n outlives this block with its slot still empty, so
        // the report's disappearance afterwards is tied to the hooks being destroyed, not to the
        // slot being filled.
        const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(n);
        EXPECT_TRUE(roomLinkReported(slot)) << c.name;
    }
    EXPECT_FALSE(roomLinkReported(slot)) << c.name << ": the hooks are gone";
}

INSTANTIATE_TEST_SUITE_P(
    RoomLinkNeighbours, RoomLinkMissingNeighbours,
    ::testing::Values(RoomLinkMissingCase{"startup", [](RoomLinkNeighbours& n) { n.startup.reset(); }},
                      RoomLinkMissingCase{"tutorial", [](RoomLinkNeighbours& n) { n.tutorial.reset(); }},
                      RoomLinkMissingCase{"content", [](RoomLinkNeighbours& n) { n.content.reset(); }},
                      RoomLinkMissingCase{"store", [](RoomLinkNeighbours& n) { n.store.reset(); }},
                      RoomLinkMissingCase{"bonus", [](RoomLinkNeighbours& n) { n.bonus.reset(); }},
                      RoomLinkMissingCase{"surprise", [](RoomLinkNeighbours& n) { n.surprise.reset(); }},
                      RoomLinkMissingCase{"economy", [](RoomLinkNeighbours& n) { n.economy.reset(); }},
                      RoomLinkMissingCase{"campaigns", [](RoomLinkNeighbours& n) { n.campaigns.reset(); }},
                      RoomLinkMissingCase{"music", [](RoomLinkNeighbours& n) { n.music.reset(); }},
                      RoomLinkMissingCase{"root", [](RoomLinkNeighbours& n) { n.root.reset(); }},
                      RoomLinkMissingCase{"locks", [](RoomLinkNeighbours& n) { n.locks.reset(); }},
                      RoomLinkMissingCase{"roomTutorials", [](RoomLinkNeighbours& n) { n.roomTutorials.reset(); }},
                      RoomLinkMissingCase{"patterns", [](RoomLinkNeighbours& n) { n.patterns.reset(); }},
                      RoomLinkMissingCase{"wins", [](RoomLinkNeighbours& n) { n.wins.reset(); }},
                      RoomLinkMissingCase{"tournament", [](RoomLinkNeighbours& n) { n.tournament.reset(); }},
                      RoomLinkMissingCase{"panda", [](RoomLinkNeighbours& n) { n.panda.reset(); }},
                      RoomLinkMissingCase{"disco", [](RoomLinkNeighbours& n) { n.disco.reset(); }},
                      RoomLinkMissingCase{"pets", [](RoomLinkNeighbours& n) { n.pets.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The pages a room opens over the link's side, the lobby's help and the
// campaigns' rewarded ad: each left out is named while the side holds them.
TEST(RoomLinkNeighbours, APageLeftOutIsListedByNameWhileTheSideLives) {
    // One object stands in for both pages, so the order of the two pointers in the full set below
    // does not matter.
    class Pages final : public bingo::RoomLinkHelp, public bingo::RoomLinkAd {
    public:
        void openHelp() override {}
        void openPuppiesHelp() override {}
        void showIncentiveAd() override {}
    };
    const auto pages = std::make_shared<Pages>();
    struct PageCase {
        const char* slot;
        void (*leaveOut)(bingo::RoomLinkPages&);
    };
    for (const PageCase& c : {PageCase{"room link pages: help", [](bingo::RoomLinkPages& p) { p.help.reset(); }},
                              PageCase{"room link pages: ad", [](bingo::RoomLinkPages& p) { p.ad.reset(); }}}) {
        // Built anew for each case, so the page reset in the first case is present again in the
        // second.
        bingo::RoomLinkPages full{pages, pages};
        EXPECT_TRUE(full.missingSlots().empty());
        c.leaveOut(full);
        {
            // Made after the page is left out, and destroyed at the end of the block while the
            // incomplete set lives on. The report must therefore follow this holder.
            const bingo::WiredNeighbours<bingo::RoomLinkPages> held{full};
            EXPECT_EQ(held.missingSlots(), std::vector<std::string>{c.slot});
            EXPECT_TRUE(roomLinkReported(c.slot)) << c.slot;
        }
        EXPECT_FALSE(roomLinkReported(c.slot)) << c.slot << ": the side is gone";
    }
}

// Every hook the room link checks is filled from a full set, so the link's
// own report lists nothing.
TEST(RoomLinkNeighbours, AFullSetLeavesNoHookOfTheLinkEmpty) {
    const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(everyRoomLinkNeighbour(std::make_shared<RoomLinkFakes>()));
    // The round's summary, items and counters are set on the link once the
    // record's owners exist, not by its neighbours.
    const std::vector<std::string> laterOnes{"room link: openSummary", "room link: collectibleWon",
                                             "room link: itemPicturePath"};
    // The comparison is exact, order included. A new hook that the neighbours do not fill, or one
    // of these three being filled by them, fails here.
    EXPECT_EQ(hooks.missingSlots(), laterOnes);
}

// Back to the lobby reopens the deferred queue first; a locked slot machine
// room does not open; a store or a session that is not there yet still ends
// the room's wait (the popup's close, the failed purchase, the failed restart).
TEST(RoomLinkNeighbours, TheRoomsWaysOutEndEvenWhenTheirOwnerIsNotMadeYet) {
    auto all = std::make_shared<RoomLinkFakes>();
    // The neighbour set is a temporary, while the test keeps its own pointer to the fakes to
    // change their flags between calls on the same hooks.
    const bingo::RoomLinkHooks hooks = bingo::roomLinkHooksOf(everyRoomLinkNeighbour(all));
    hooks.switchToMainMenu();
    hooks.openSlotMachine();
    // The first call met an open room and noted "slots". The second must add nothing, which is why
    // the expected record has that word once.
    all->lockedRoom = content::Rooms::kSlotMachineRoom;
    hooks.openSlotMachine();
    hooks.cardsShown();
    hooks.roomTrack(true);
    hooks.roomTrack(false);
    hooks.buyCoinItem("pack", [&] { all->note("bought ran"); }, [&] { all->note("failed ran"); });
    all->storeOpen = false;
    all->sessionOpen = false;
    hooks.noMoney(true, "cards", [&] { all->note("closed"); });
    hooks.buyCoinItem("pack", [&] { all->note("bought ran"); }, [&] { all->note("failed ran"); });
    hooks.restartSession([&] { all->note("joined"); }, [&](const std::string& why) { all->note("failed: " + why); });
    // One comparison at the end covers all the calls above, so it also catches extra lines and
    // wrong order between hooks. The last four entries belong to the closed store and session.
    EXPECT_EQ(all->record, (std::vector<std::string>{"queue open", "lobby", "slots", "cards shown", "quest counted", "track paused",
                                                     "bought pack", "bought ran", "no money cards", "closed",
                                                     "failed ran", "failed: no session to restart"}));
    EXPECT_EQ(hooks.playerLevel(), 7);
    EXPECT_EQ(hooks.resolveAsset("a.png"), "cache/a.png");
}

// A new room's special hooks are wired by each feature's part, in the order
// the room's hooks were always filled in (the room tutorials' flags first,
// the pets' room last), each handed the room's world; a part left out leaves
// the others wiring theirs.
TEST(RoomLinkNeighbours, EachFeatureWiresItsPartOfANewRoomsSpecialHooksInOrder) {
    auto all = std::make_shared<RoomLinkFakes>();
    RoomLinkNeighbours n = everyRoomLinkNeighbour(all);
    rt::Loop loop(true);
    // The room is built from the loop and the host, so it is declared after them and destroyed
    // before them.
    bingo::round::RoomHost host;
    bingo::round::Room room(loop, host);
    // The function is set although the pointer it returns is null, which is enough because the
    // fake parts never call it.
    const auto world = [] { return static_cast<bingo::round::BingoWorld*>(nullptr); };
    {
        bingo::round::SpecialRoomHooks special;
        // The hooks object is a temporary and is gone by the next statement, so the call to
        // wonBingo below also shows that the wired hook works without it.
        bingo::roomLinkHooksOf(n).specialRooms(special, room, world);
        // A fatal check, because calling an empty std::function throws.
        ASSERT_TRUE(special.wonBingo);
        special.wonBingo(12);
    }
    EXPECT_EQ(all->record,
              (std::vector<std::string>{"wired roomTutorials with its world", "wired patterns with its world",
                                        "wired wins with its world", "wired tournament with its world",
                                        "wired panda with its world", "wired disco with its world",
                                        "wired pets with its world", "won 12"}));
    // The same fakes serve the second half, so the eight lines of the first must go before the
    // record is compared again.
    all->record.clear();
    // One part that sets a hook and one that only notes its name are removed. Seven parts less two
    // leaves five lines, in their former order.
    n.wins.reset();
    n.panda.reset();
    // A fresh set of special hooks, so an empty wonBingo cannot be confused with the one wired
    // earlier.
    bingo::round::SpecialRoomHooks special;
    bingo::roomLinkHooksOf(n).specialRooms(special, room, world);
    EXPECT_FALSE(special.wonBingo);
    EXPECT_EQ(all->record,
              (std::vector<std::string>{"wired roomTutorials with its world", "wired patterns with its world",
                                        "wired tournament with its world", "wired disco with its world",
                                        "wired pets with its world"}));
}

} // namespace
