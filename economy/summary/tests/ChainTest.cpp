// The chain of reward popups after the summary's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "SummaryFixture.h"
#include "runtime/store/LocalStores.h"
#include "service/TransWatch.h"

namespace eco::summary {
namespace {

using testing::SummaryFixture;
using States = std::vector<std::string>;

// The registry writes into a folder of its own per test.
struct Registry {
    // Members initialise in declaration order, so the folder exists before the stores open inside
    // it. TransWatch is then handed raw pointers to the stores and the save, which ties it to this
    // object until the destructor resets it.
    Registry() : folder("summary_chain"), stores(folder.path) {
        svc::TransWatchContext c;
        c.stores = &stores;
        c.userId = "mbchain";
        c.save = &save;
        // Status and clock are constants, so a logged entry does not depend on when the test runs.
        c.playerStatus = [] { return std::string("0T 0C 0X"); };
        c.now = [] { return std::string("2026-12-31 10:00:00"); };
        svc::TransWatch::init(std::move(c));
    }
    // A destructor body runs before the members are destroyed, so TransWatch is reset while the
    // stores and the save it points to still exist. The tests declare the registry first for the
    // same reason: locals die in reverse order, so the fixture and the summary are gone before
    // this reset.
    ~Registry() { svc::TransWatch::reset(); }
    // Collects the ids of the entries in state "error". For a popup that failed to open, the id
    // holds the whole message, which is the text ChainFailures compares. An entry without a state
    // falls back to the default and is left out.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : svc::TransWatch::localList())
            if (e.value("state", "") == "error") out.push_back(e.value("id", ""));
        return out;
    }
    testing::FreshFolder folder; // removed after the stores close
    rt::LocalStores stores;
    testing::KeptSave save;
};

// The path of a round that triggers nothing optional. A state is listed because it was entered,
// even if it had nothing to show. clueFound and rewards2 are missing because they are entered on a
// condition; the cases that meet it insert them through with().
const States kPlain = {"init",     "rewards",    "profile",   "puppies", "panda",    "glimmo",    "gift", "achievement",
                       "levelup", "megacard", "tournament", "crmpopups", "finished"};

// setUp changes the fixture and the round after classicRound() has filled it and before the
// summary is built, since building already credits the round. visited and shown are separate
// because a state can be entered without opening a popup.
struct ChainCase {
    const char* name;
    std::function<void(SummaryFixture&, SummaryRound&)> setUp;
    States visited;
    States shown;
};

class ChainStates : public ::testing::TestWithParam<ChainCase> {};

// No loop is advanced here, so the whole chain has to run inside press(): each popup that opens
// reports its end at once, and "finished" is already in the visited list when the call returns.
TEST_P(ChainStates, EachStateActsOnlyWhenTheRoundGivesItSomething) {
    const ChainCase& c = GetParam();
    Registry registry;
    SummaryFixture f;
    SummaryRound r = SummaryFixture::classicRound();
    c.setUp(f, r);
    auto summary = f.build(r);
    ASSERT_FALSE(summary->failed());
    summary->press(GameResume::Button::Continue);
    // Fatal on purpose, because the next lines dereference the chain.
    ASSERT_TRUE(summary->chain());
    EXPECT_EQ(summary->chain()->visited(), c.visited);
    EXPECT_EQ(f.popups.shown, c.shown);
    // Removing the summary and resetting the world belong to the end of the chain, so both counts
    // are one whichever popups the case opened.
    EXPECT_EQ(f.removed, 1);
    EXPECT_EQ(f.worldResets, 1);
    EXPECT_TRUE(registry.errors().empty());
}

// Returns a copy of the list with one state inserted behind the first match. If the name in after
// is absent, the list comes back unchanged, and the mismatch then shows up in the comparison of
// the visited states.
States with(States base, const std::string& after, const std::string& added) {
    for (auto it = base.begin(); it != base.end(); ++it)
        if (*it == after) {
            // Inserting can reallocate the vector and invalidate the iterator, so the loop has to
            // stop right here.
            base.insert(it + 1, added);
            break;
        }
    return base;
}
// Removes every entry equal to the name; a name that is not in the list changes nothing.
States without(States base, const std::string& gone) {
    std::erase(base, gone);
    return base;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ChainStates,
    ::testing::Values(
        ChainCase{"NothingEarnedRunsToTheEndInThePress", [](SummaryFixture&, SummaryRound&) {}, kPlain, {}},
        ChainCase{"EarningsFlyOver", [](SummaryFixture&, SummaryRound& r) { r.money = 10; }, kPlain, {"rewards"}},
        ChainCase{"TheTutorialRoomHasNoFlyOver",
                  [](SummaryFixture& f, SummaryRound& r) {
                      r.roomType = "tutorial";
                      r.money = 10;
                      // Starting at 90 XP keeps the tutorial top-up and the level-up out of this
                      // case: CreditingTest tops up a player from 0 to 90 but adds nothing extra
                      // to one already there.
                      f.xp->setXPDirect(90);
                  },
                  kPlain, {}},
        ChainCase{"APatternWonOpensTheProfile",
                  [](SummaryFixture& f, SummaryRound& r) {
                      r.roomType = "pattern";
                      r.patternWon = true;
                      // The collected item does not bring up the achievement popup in this room:
                      // the profile is the one popup expected.
                      f.collections.items = {"item1"};
                  },
                  kPlain, {"profile"}},
        ChainCase{"APetFamilyPassesOverPandaAndCollections",
                  [](SummaryFixture& f, SummaryRound& r) {
                      r.roomType = "puppies";
                      f.collections.pets = "3";
                      // The collection is completed as well, so the missing glimmo popup comes
                      // from the pet family having been shown and not from a lack of something to
                      // show.
                      f.collections.completed = true;
                  },
                  without(without(kPlain, "panda"), "glimmo"), {"puppies"}},
        ChainCase{"APandaSubCollection",
                  [](SummaryFixture& f, SummaryRound& r) {
                      r.roomType = "pandaJam";
                      f.collections.panda = 2;
                  },
                  kPlain, {"panda"}},
        ChainCase{"ACompletedCollection", [](SummaryFixture& f, SummaryRound&) { f.collections.completed = true; },
                  kPlain, {"glimmo"}},
        ChainCase{"GiftBoxes", [](SummaryFixture&, SummaryRound& r) { r.gifts = 2; }, kPlain, {"gift"}},
        ChainCase{"ItemsInTheMysteryRoomShowTheClues",
                  [](SummaryFixture& f, SummaryRound&) {
                      f.collections.items = {"item1"};
                      // Both conditions are needed: the item opens the achievement popup, and the
                      // mystery room adds clueFound behind it. The next case keeps the room and
                      // drops the item, and neither popup appears.
                      f.services.exits.mysteryRoom = [] { return true; };
                  },
                  with(kPlain, "achievement", "clueFound"), {"achievement", "clueFound"}},
        ChainCase{"NoItemsPassOverTheCluesEvenInTheMysteryRoom",
                  [](SummaryFixture& f, SummaryRound&) { f.services.exits.mysteryRoom = [] { return true; }; }, kPlain,
                  {}},
        ChainCase{"ALevelUpWithItsReward",
                  [](SummaryFixture& f, SummaryRound& r) {
                      // 80 XP plus the round's 30 makes 110, which passes the 90 where level two
                      // begins. The 30 XP also count as earnings, so the fly-over is shown
                      // although no coins were won.
                      f.xp->setXPDirect(80);
                      r.xp = 30;
                  },
                  with(kPlain, "levelup", "rewards2"), {"rewards", "levelup"}},
        ChainCase{"ALevelUpWithoutARewardShowsNoPopup",
                  [](SummaryFixture& f, SummaryRound& r) {
                      f.xp->setXPDirect(80);
                      r.xp = 30;
                      // The same level change as in the case before, but this answer suppresses
                      // both the levelup popup and the rewards2 state behind it.
                      f.services.exits.levelReward = [](int) { return std::string(); };
                  },
                  kPlain, {"rewards"}},
        ChainCase{"ACompleteMegaCard",
                  [](SummaryFixture& f, SummaryRound&) { f.services.exits.megaCardComplete = [] { return true; }; },
                  kPlain, {"megacard"}}),
    [](const auto& p) { return std::string(p.param.name); });

// failing is both the popup that refuses to open and the state expected in the visited list,
// routine is the method named in the logged message, and next is the state that must directly
// follow the failed one.
struct FailureCase {
    const char* failing;
    const char* routine;
    const char* next;
};

class ChainFailures : public ::testing::TestWithParam<FailureCase> {};

// One round gives nearly every popup a reason to open, so the same set-up serves each parameter
// and just the refused popup differs.
TEST_P(ChainFailures, APopupThatCannotOpenIsLoggedAndTheChainMovesOn) {
    const FailureCase& c = GetParam();
    Registry registry;
    SummaryFixture f;
    f.popups.failing = c.failing;
    SummaryRound r = SummaryFixture::classicRound();
    r.money = 10;
    r.gifts = 1;
    // The pet popup needs its own room type. An opened pet family skips panda and glimmo, as
    // ChainStates shows, but after a failed one the chain goes on to panda, so the skip depends on
    // the popup having opened.
    r.roomType = std::string(c.failing) == "puppies" ? "puppies" : "classic";
    f.collections.pets = "1";
    f.collections.completed = true;
    f.collections.items = {"item1"};
    // 80 XP here and 30 from the round reach level two, which gives the levelup case something to
    // open.
    f.xp->setXPDirect(80);
    r.xp = 30;
    auto summary = f.build(r);
    summary->press(GameResume::Button::Continue);
    const States& v = summary->chain()->visited();
    auto at = std::find(v.begin(), v.end(), c.failing);
    // Both assertions guard the dereference below: the failing state must be in the list and must
    // not be its last entry.
    ASSERT_NE(at, v.end());
    ASSERT_NE(at + 1, v.end());
    EXPECT_EQ(*(at + 1), c.next) << "after a failed " << c.failing;
    EXPECT_EQ(v.back(), "finished");
    const auto errors = registry.errors();
    // Exactly one entry shows that the failure was logged once and that the popups opened
    // afterwards added no errors of their own.
    ASSERT_EQ(errors.size(), 1u);
    // A reverse search limited to position 0 is a prefix test, so the details behind the first
    // line of the message may vary.
    EXPECT_EQ(errors[0].rfind(std::string("Error at GameResume.") + c.routine + "().\n", 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Popups, ChainFailures,
                         ::testing::Values(FailureCase{"rewards", "stateRewards", "profile"},
                                           FailureCase{"puppies", "statePuppies", "panda"},
                                           FailureCase{"glimmo", "stateGlimmo", "gift"},
                                           FailureCase{"gift", "stateGift", "achievement"},
                                           FailureCase{"achievement", "stateAchievement", "clueFound"},
                                           FailureCase{"levelup", "stateLevelUp", "rewards2"}),
                         [](const auto& p) { return std::string(p.param.failing); });

// Covers a popup that stays open: the chain must stop in that state, ignore the buttons meanwhile,
// and resume from the close callback.
TEST(ChainFlow, TheChainWaitsForAnOpenPopupAndStartsOnlyOnce) {
    Registry registry;
    SummaryFixture f;
    // The popup list keeps the gift boxes' close callback in held instead of calling it, which
    // leaves the chain waiting in "gift".
    f.popups.hold = "gift";
    SummaryRound r = SummaryFixture::classicRound();
    r.gifts = 3;
    auto summary = f.build(r);
    summary->press(GameResume::Button::Continue);
    EXPECT_EQ(summary->chain()->state(), "gift");
    EXPECT_EQ(summary->chain()->outcome().gifts, 0) << "the chain cleared them after handing them on";
    // A second button press while the chain waits must do nothing: the buttons stay disabled and
    // the summary is not removed.
    summary->press(GameResume::Button::BackToLobby);
    EXPECT_FALSE(summary->buttonsEnabled());
    EXPECT_EQ(f.removed, 0);
    // Taking a copy lets the test call the very same callback twice, whatever the first call does
    // to held.
    auto closed = f.popups.held;
    closed();
    closed();
    EXPECT_TRUE(summary->chain()->finished());
    EXPECT_EQ(std::count(summary->chain()->visited().begin(), summary->chain()->visited().end(), "achievement"), 1)
        << "a second close does not enter a state twice";
    EXPECT_EQ(f.removed, 1);
}

// The second press comes after the chain has finished, so counts of one prove that neither the
// exit, the level-up hook nor the continue callback can be triggered again.
TEST(ChainFlow, BackToLobbyLeavesTheRoomAndTheLevelUpHookRunsOnce) {
    Registry registry;
    SummaryFixture f;
    int left = 0, hooks = 0, continued = 0;
    f.services.exits.leaveRoom = [&] { ++left; };
    // Together with the 30 XP below this produces a level-up, without which the hook would have no
    // occasion to run.
    f.xp->setXPDirect(80);
    SummaryRound r = SummaryFixture::classicRound();
    r.xp = 30;
    auto summary = f.build(r);
    summary->closeLevelUpCallBack = [&] { ++hooks; };
    summary->continueCallback = [&] { ++continued; };
    summary->press(GameResume::Button::BackToLobby);
    summary->press(GameResume::Button::Continue);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(f.popups.flyOvers.size(), 1u) << "rewards2 does not act once the hook ran";
}

// The counterpart of the test above: here the levelup popup fails, so the hook does not get its
// turn and rewards2 has to fly the amounts itself.
TEST(ChainFlow, AFailedLevelUpInTheNewTutorialFliesTheRewardsAgain) {
    Registry registry;
    SummaryFixture f;
    f.popups.failing = "levelup";
    f.services.tutorial.newTutorial = true;
    SummaryRound r = SummaryFixture::classicRound();
    r.roomType = "tutorial";
    r.money = 20;
    auto summary = f.build(r);
    summary->closeLevelUpCallBack = [] {};
    summary->press(GameResume::Button::Continue);
    // A tutorial room makes no fly-over in the rewards state, so the single one recorded here
    // comes from rewards2.
    ASSERT_EQ(f.popups.flyOvers.size(), 1u);
    // Fails just when both leading amounts are zero, which would mean that the earnings had been
    // cleared before rewards2 could use them.
    EXPECT_FALSE(f.popups.flyOvers[0][0] == 0 && f.popups.flyOvers[0][1] == 0) << "rewards2 carries the amounts";
}

TEST(ChainFlow, TheTournamentsLastRoundGoesToItsScreen) {
    // Round 3 still has rounds to follow and leads to the next in-game screen, while round 5 is
    // the last and leads to the tournament screen. Exactly one of the two exits is taken each
    // time.
    for (int current : {3, 5}) {
        Registry registry;
        SummaryFixture f;
        f.tournament.current = current;
        int screen = 0, inGame = 0;
        f.services.exits.tournamentScreen = [&] { ++screen; };
        f.services.exits.newInGameScreen = [&] { ++inGame; };
        SummaryRound r = SummaryFixture::classicRound();
        r.roomType = "tournament";
        auto summary = f.build(r);
        summary->press(GameResume::Button::Continue);
        EXPECT_EQ(screen, current == 5 ? 1 : 0);
        EXPECT_EQ(inGame, current == 5 ? 0 : 1);
        EXPECT_TRUE(summary->chain()->finished());
    }
}

TEST(ChainFlow, TheShareFollowsThePositionAndASpecialTutorialOpensItsRoom) {
    Registry registry;
    SummaryFixture f;
    f.services.socialConnected = true;
    f.services.tutorial.patternTutorial = true;
    std::vector<std::string> shares;
    std::vector<int> rooms;
    // The exclamation mark records that the share box was ticked, so one string checks the kind
    // and the tick together.
    f.services.exits.share = [&](const std::string& kind, bool ticked) { shares.push_back(kind + (ticked ? "!" : "")); };
    f.services.exits.playRealRoom = [&](int id) { rooms.push_back(id); };
    SummaryRound r = SummaryFixture::classicRound();
    r.myPos = {1};
    auto summary = f.build(r);
    summary->press(GameResume::Button::Continue);
    EXPECT_EQ(shares, std::vector<std::string>{"firstPlace!"});
    // The pattern tutorial sends the player on to a real room, and the id must arrive once.
    EXPECT_EQ(rooms, std::vector<int>{13});

    SummaryFixture g;
    g.services.socialConnected = true;
    g.services.exits.share = [&](const std::string& kind, bool) { shares.push_back(kind); };
    SummaryRound lost = SummaryFixture::classicRound();
    // No position is set here, so the share falls back to the coins kind. The Close button must
    // reach the share step just as Continue does.
    lost.isWinner = true;
    auto second = g.build(lost);
    second->press(GameResume::Button::Close);
    EXPECT_EQ(shares.back(), "coins");
}

TEST(ChainFlow, AReducedWaitRoomIsJoinedAgainAfterALongRoundAndTheSummaryHides) {
    // The limit of 4 set below is exclusive: 5 balls called rejoin the room and 4 do not. Without
    // the reduced wait even 40 balls cause no rejoin.
    const struct {
        bool reduce;
        int balls;
        int rejoins;
    } cases[] = {{true, 5, 1}, {true, 4, 0}, {false, 40, 0}};
    for (const auto& c : cases) {
        Registry registry;
        SummaryFixture f;
        int rejoins = 0, hidden = 0;
        f.services.exits.rejoinRoom = [&] { ++rejoins; };
        f.services.exits.hideSummary = [&] { ++hidden; };
        SummaryRound r = SummaryFixture::classicRound();
        r.roomReduce = c.reduce;
        r.ballsCalled = c.balls;
        r.chancesToEnterInGame = 4;
        // The summary is a temporary that lives until the end of this statement, long enough
        // because the chain finishes inside the press.
        f.build(r)->press(GameResume::Button::Continue);
        EXPECT_EQ(rejoins, c.rejoins) << c.reduce << " " << c.balls;
        EXPECT_EQ(hidden, 1);
    }
}

TEST(ChainFlow, PetFamiliesShownAreCountedFromTheStoredList) {
    // The popup is due while the comma-separated list holds more families than were shown: "3,7"
    // with 1 shown gives 2 > 1, with 2 shown nothing is left. An empty list counts as zero
    // families, not one.
    const struct {
        const char* list;
        int shown;
        bool show;
    } cases[] = {{"", 0, false}, {"3", 0, true}, {"3", 1, false}, {"3,7", 1, true}, {"3,7", 2, false}};
    for (const auto& c : cases) EXPECT_EQ(GameResume::shouldShowPKCompleted(c.list, c.shown), c.show) << c.list << c.shown;
}

TEST(ChainFlow, PopupsThatEndAtOnceMayRemoveTheSummaryInTheirCall) {
    // The popup list owns the summary: the chain's end destroys it, here
    // inside the fly-over's and the gift boxes' own calls.
    for (const char* last : {"rewards", "gift"}) {
        Registry registry;
        SummaryFixture f;
        std::unique_ptr<GameResume> summary;
        // Destroys the summary while its own press() and the popup's open call are still on the
        // stack. Code that runs after a popup has been opened must therefore not touch the
        // summary's or the chain's members without knowing they still exist.
        f.services.exits.removeSummary = [&] { summary.reset(); };
        SummaryRound r = SummaryFixture::classicRound();
        r.money = 40;
        // Without gifts the fly-over is the last popup to open, with 2 gifts the gift boxes are,
        // so the destruction is reached from inside each of the two calls.
        r.gifts = std::string(last) == "gift" ? 2 : 0;
        summary = f.build(r);
        summary->press(GameResume::Button::Continue);
        EXPECT_EQ(summary, nullptr) << last;
        EXPECT_EQ(f.popups.shown.back(), last);
    }
}

TEST(ChainFlow, TheLevelUpAndShareEventsCarryTheirFields) {
    Registry registry;
    SummaryFixture f;
    f.services.socialConnected = true;
    f.services.exits.share = [](const std::string&, bool) {};
    f.xp->setXPDirect(80);
    // These 1000 coins plus the 300 won give the 1300 expected in the event, so the report has to
    // see the balance after the round was credited.
    f.coins->incrementCoins(1000);
    SummaryRound r = SummaryFixture::classicRound();
    r.roomInstanceTrack = "inst7";
    r.roundId = "r42";
    // Differs from roundId so that a report carrying the previous round's id would be noticed.
    r.prevRoundId = "r41";
    r.myPos = {1};
    r.xp = 30;
    r.money = 300;
    auto summary = f.build(r);
    summary->press(GameResume::Button::Continue);
    const std::map<std::string, std::string> levelUp = {
        {"room_id", "1"},           {"room_inst_id", "inst7"},          {"round_id", "r42"},
        {"level_cd", "2"},          {"regular_curr_balance", "1300"},   {"premiun_curr_balance", "0"},
        {"pw_balance", "0"}};
    // Comparing whole maps also catches an additional field, not just a wrong or absent one.
    EXPECT_EQ(f.fields["LEVEL_UP"], levelUp);
    EXPECT_EQ(f.fields["SOCIAL_SHARE"].at("share_type_cd"), "BINGO");
}

// A tracking facade that fails on "LEVEL_UP" does not cost the player the popup.
TEST(ChainFlow, AFailedLevelUpReportStillShowsTheLevelUp) {
    Registry registry;
    SummaryFixture f;
    f.xp->setXPDirect(80);
    // The original function is copied first. A replacement that called f.services.track itself
    // would call itself without end.
    auto track = f.services.track;
    f.services.track = [track](const std::string& e, const std::map<std::string, std::string>& fields) {
        // Other events still pass through, so the failure is limited to the one report made next
        // to the levelup popup.
        if (e == "LEVEL_UP") throw std::runtime_error("the facade is down");
        track(e, fields);
    };
    SummaryRound r = SummaryFixture::classicRound();
    r.myPos = {1};
    r.xp = 30;
    auto summary = f.build(r);
    summary->press(GameResume::Button::Continue);
    EXPECT_NE(std::find(f.popups.shown.begin(), f.popups.shown.end(), "levelup"), f.popups.shown.end());
}

TEST(ChainFlow, ARequestedSwipeTutorialIsOfferedAtTheNextEndOnce) {
    Registry registry;
    int offers = 0;
    // The request is static state that outlives each summary. The first chain end has to consume
    // it, otherwise the second round would offer the tutorial again and later tests would inherit
    // the request.
    GameResume::setEnableSwipeTutorial(true);
    for (int round = 0; round < 2; ++round) {
        SummaryFixture f;
        f.services.exits.offerSwipeTutorial = [&] { ++offers; };
        f.build(SummaryFixture::classicRound())->press(GameResume::Button::Continue);
    }
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(GameResume::swipeTutorialRequested());
}

} // namespace
} // namespace eco::summary

namespace eco::summary {
namespace {

// The social network as a log of what the summary asked of it.
struct RecordingSocial : SummarySocial {
    bool due = true, isConnected = true;
    // Three situations must stay distinct: no value means the permissions are unknown, an empty
    // list means none is granted, and a filled list names those granted.
    std::optional<std::vector<std::string>> granted = std::vector<std::string>{"email"};
    int queries = 0;
    std::vector<std::string> calls;
    bool shouldAskForPerms() override {
        ++queries;
        return due;
    }
    bool connected() const override { return isConnected; }
    std::optional<std::vector<std::string>> currentPermissions() override { return granted; }
    void askedForPerms() override { calls.push_back("asked"); }
    void requestPublishPermission(const std::string& p) override { calls.push_back("request " + p); }
    void requestShared(std::int64_t t, const std::string& kind) override {
        calls.push_back("post " + kind + " " + std::to_string(t));
    }
    void saveCurrentShare(std::int64_t t, const std::string& kind) override {
        calls.push_back("saved " + kind + " " + std::to_string(t));
    }
};

// Each refusing row breaks one condition and leaves the others met, so a condition dropped from
// the check makes exactly its own row fail.
TEST(ChainStart, ThePublishPermissionIsAskedOnlyWhenDueConnectedOutOfTutorialAndMissing) {
    using Calls = std::vector<std::string>;
    // The asking is recorded before the request goes out, and the comparison holds the chain to
    // this order.
    const Calls asks{"asked", "request publish_actions"};
    const struct {
        const char* name;
        bool due, connected, tutorial;
        std::optional<std::vector<std::string>> granted;
        Calls calls;
    } cases[] = {
        {"due and missing", true, true, false, std::vector<std::string>{"email"}, asks},
        {"none granted yet", true, true, false, std::vector<std::string>{}, asks},
        {"not due", false, true, false, std::vector<std::string>{}, {}},
        {"not connected", true, false, false, std::vector<std::string>{}, {}},
        {"tutorial showing", true, true, true, std::vector<std::string>{}, {}},
        {"permissions unknown", true, true, false, std::nullopt, {}},
        {"already granted", true, true, false, std::vector<std::string>{"email", "publish_actions"}, {}},
    };
    for (const auto& c : cases) {
        Registry registry;
        SummaryFixture f;
        RecordingSocial social;
        social.due = c.due;
        social.isConnected = c.connected;
        social.granted = c.granted;
        // The services keep a plain pointer, so social must outlive the summary; it is declared
        // earlier and therefore destroyed later.
        f.services.social = &social;
        f.services.tutorial.showing = c.tutorial;
        auto summary = f.build(SummaryFixture::classicRound());
        summary->press(GameResume::Button::Continue);
        // Holds for the refusing rows too, so the query cannot be skipped because another
        // condition has already failed.
        EXPECT_EQ(social.queries, 1) << c.name << ": the query is made once per press";
        EXPECT_EQ(social.calls, c.calls) << c.name;
    }
}

// Posting depends on the tick, saving does not: an unticked share is still saved, and without a
// connection neither happens.
TEST(ChainStart, TheShareStepPostsWhenTickedAndAlwaysRecordsTheShare) {
    const struct {
        bool connected, ticked;
        std::vector<std::string> calls;
    } cases[] = {
        {true, true, {"post coins 1767225600", "saved coins 1767225600"}},
        {true, false, {"saved coins 1767225600"}},
        {false, true, {}},
    };
    for (const auto& c : cases) {
        Registry registry;
        SummaryFixture f;
        RecordingSocial social;
        // Keeps the permission request out of the call log, which then holds the share step alone.
        social.due = false;
        f.services.social = &social;
        // This flag decides the share step. The social object's own connection stays true in every
        // row, so the third row shows that the flag is enough to stop it.
        f.services.socialConnected = c.connected;
        f.services.mobile = true;
        // A fixed clock makes the time in the expected calls exact, and the post and the saved
        // record must carry the same one.
        f.services.nowSeconds = [] { return std::int64_t{1767225600}; };
        std::vector<std::string> shares;
        f.services.exits.share = [&](const std::string& kind, bool ticked) { shares.push_back(kind + (ticked ? "!" : "")); };
        SummaryRound r = SummaryFixture::classicRound();
        r.myPos = {1};
        auto summary = f.build(r);
        // Has to come before the press, because the share step runs inside it.
        if (!c.ticked) summary->untickShare();
        summary->press(GameResume::Button::Continue);
        EXPECT_EQ(social.calls, c.calls) << c.connected << c.ticked;
        // The share exit is called when connected even with the box unticked; the tick travels as
        // its argument.
        EXPECT_EQ(shares.size(), c.connected ? 1u : 0u);
    }
}

TEST(ChainStart, PhonesShowTheLobbyButtonAgainOnceTheChainHasBegun) {
    for (const bool mobile : {true, false}) {
        Registry registry;
        SummaryFixture f;
        f.services.mobile = mobile;
        f.services.web = !mobile;
        std::vector<std::string> order;
        f.services.exits.showLobbyButton = [&] { order.push_back("lobby button"); };
        // Logs instead of destroying, so the summary stays in the local pointer and the order of
        // the two exits can be read afterwards.
        f.services.exits.removeSummary = [&] { order.push_back("summary removed"); };
        auto summary = f.build(SummaryFixture::classicRound());
        summary->press(GameResume::Button::Continue);
        // The chain ends within the press, so on phones the lobby button has to come after the
        // removal as the last entry. On the web it must not be called at all.
        if (mobile) EXPECT_EQ(order.back(), "lobby button") << "after the chain's first run";
        else EXPECT_EQ(std::count(order.begin(), order.end(), "lobby button"), 0);
    }
}

} // namespace
} // namespace eco::summary
