/*
 * Drives RoomEntry through room requests with its steps replaced by recording fakes, then checks
 * the log they leave, the stage reached and the loading overlay. EntryWorld fills the steps and
 * entry() hands them to the RoomEntry on first use, so a test replaces a step before that call,
 * while plain fields such as saveLoaded may change later because the fakes read them when called.
 * The batch and the join answer only through timers on the loop, so the milliseconds a test
 * advances decide which stage its checks see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/room/RoomEntry.h"
#include "runtime/core/Loop.h"

namespace {

using bingo::RoomEntry;

// The entry's neighbours as a log: the batch and the join answer after a
// delay on the virtual clock, or never, or with an error.
struct EntryWorld {
    // The fakes capture this, so an EntryWorld must stay where it was built; a copy or a move
    // would leave them writing to the old object.
    EntryWorld() {
        s.mobile = true;
        s.saveLoaded = [this] { return saveLoaded; };
        s.basicTutorialDone = [this] { return tutorialDone; };
        s.segregate = [](int id) { return id == 7 ? 1007 : id; };
        s.closeAfterLoadQueue = note("closeQueue");
        // at() throws on a missing key, so an event tracked without item_id or level_cd fails the
        // test instead of logging a blank.
        s.track = [this](const std::string& e, const std::map<std::string, std::string>& f) {
            log.push_back(e + ":" + f.at("item_id"));
            levels.push_back(f.at("level_cd"));
        };
        s.contentPlacement = note("placement");
        s.playerLevel = [] { return 12; };
        s.showLoading = [this](const std::string&) { log.push_back("show"), overlay = true; };
        s.setMsgLoading = [this](const std::string& m) { messages.push_back(m); };
        s.hideLoading = [this] { log.push_back("hide"), overlay = false; };
        s.startBasicTutorial = note("tutorial");
        s.hideTopBar = note("hideTopBar");
        s.loadBatch = [this](int room, std::function<void()> done, std::function<void(double)> progress) {
            log.push_back("batch:" + std::to_string(room));
            if (batchMs < 0) return;
            // Progress comes once, halfway through the batch. The odd fraction tells cutting from
            // rounding: 0.456 must show as 45%, where rounding would give 46%.
            loop.setTimeout(batchMs / 2, [progress] { progress(0.456); });
            loop.setTimeout(batchMs, done);
        };
        s.registerSounds = [this] { log.push_back("sounds"); return soundsOk; };
        s.connect = [this](int room, std::function<void()> joined, std::function<void(const std::string&)> failed) {
            log.push_back("join:" + std::to_string(room));
            // A refusal takes precedence over joinMs and comes 50 ms after the request.
            if (joinFails) loop.setTimeout(50, [failed] { failed("no such room"); });
            else if (joinMs >= 0) loop.setTimeout(joinMs, joined);
        };
        s.leaveRoom = note("leave");
        s.createGameWorld = note("world");
        s.roomTutorials = note("tutorials");
        s.petsReady = [this] { return petsReady; };
        s.applyBackground = note("background");
        s.disposeBackground = note("disposeBackground");
        s.newPatternCheck = note("patterns");
        s.switchToMainMenu = note("mainMenu");
        s.log = [this](const std::string& line) { lines.push_back(line); };
    }
    // Only the pointer is kept until the step runs, so pass a string literal or other text that
    // outlives the world.
    std::function<void()> note(const char* what) {
        return [this, what] { log.push_back(what); };
    }
    RoomEntry& entry() {
        if (!e) e = std::make_unique<RoomEntry>(loop, s);
        return *e;
    }
    // Compares whole entries, so "batch:3" does not match "batch:32".
    bool has(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }

    rt::Loop loop{true};
    bingo::RoomEntrySteps s;
    // Declared after the loop and the steps, so it is destroyed before both.
    std::unique_ptr<RoomEntry> e;
    std::vector<std::string> log, messages, levels, lines;
    bool saveLoaded = true, tutorialDone = true, soundsOk = true, joinFails = false, overlay = false, petsReady = true;
    // Milliseconds from the request to its answer; a negative value means no answer. With the
    // defaults the batch ends at 200 and the join, asked for then, arrives at 300.
    double batchMs = 200, joinMs = 100;
};

// The checks fall at 150, 250 and 400 ms: after the progress report at 100, between the batch's
// end at 200 and the join at 300, and after the join.
TEST(RoomEntry, TheFiveStagesRunInOrderAndTheCallbackSeesTheWorldBeforeThePatternCheck) {
    EntryWorld w;
    w.entry().playRoom(0, [&w] { w.log.push_back("callback"); });
    EXPECT_EQ(w.entry().loadRoomId(), 1) << "room 0 is room 1";
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::Loading);
    w.entry().playRoom(5);
    EXPECT_EQ(w.entry().loadRoomId(), 1) << "a second request while one is under way does nothing";
    w.loop.advanceMs(150);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::Loading);
    ASSERT_FALSE(w.messages.empty());
    EXPECT_EQ(w.messages.back(), "Loading 45%");
    w.loop.advanceMs(100);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::Joining);
    w.loop.advanceMs(150);
    const std::vector<std::string> expected{"closeQueue", "APP_ITEMLOAD_START:1", "placement", "show",
                                            "hideTopBar", "batch:1", "APP_ITEMLOAD_END:1", "sounds", "join:1",
                                            "world", "tutorials", "background", "hideTopBar", "callback", "patterns", "hide"};
    EXPECT_EQ(w.log, expected);
    EXPECT_EQ(w.levels, (std::vector<std::string>{"12", "12"})) << "both load events carry the player's level";
    EXPECT_EQ(w.messages.back(), "Entering Room");
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::InRoom);
    EXPECT_FALSE(w.entry().loadingGame());
}

TEST(RoomEntry, ThePuppiesRoomWaitsForItsPetCacheInHalfSecondStepsBeforeTheSounds) {
    EntryWorld w;
    w.petsReady = false;
    w.entry().playRoom(32);
    // The batch ends at 200 ms and the pet check repeats at 700, 1200 and 1700, which makes four
    // passes; the extra 10 ms keep the check clear of the last timer.
    w.loop.advanceMs(200 + 3 * 500 + 10);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "APP_ITEMLOAD_END:32"), 4) << "tracked on every pass";
    EXPECT_EQ(std::count(w.messages.begin(), w.messages.end(), "Connecting Room"), 4);
    EXPECT_FALSE(w.has("sounds"));
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::Loading);
    w.petsReady = true;
    // The next pass, at 2200 ms, finds the pets ready and goes on to the sounds, and the join
    // arrives at 2300, inside this step.
    w.loop.advanceMs(500 + 100 + 10);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "sounds"), 1);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::InRoom);
}

TEST(RoomEntry, BeforeTheSaveHasLoadedTheWaitRepeatsEveryThreeSecondsWithoutLimit) {
    EntryWorld w;
    w.saveLoaded = false;
    w.entry().playRoom(7);
    w.loop.advanceMs(200000);
    // One show at once and one for each full wait: 200000 / 3000 is 66 in whole numbers, so 67 in
    // all.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "show"), 1 + 200000 / 3000);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::WaitingForPlayer) << "the time-out counts from the batch on";
    w.saveLoaded = true;
    w.loop.advanceMs(3000);
    EXPECT_TRUE(w.has("batch:1007")) << "a player past the newbie rooms enters the pro room";
}

TEST(RoomEntry, WithoutTheBasicTutorialOnlyTheTutorialRoomIsEntered) {
    EntryWorld w;
    w.tutorialDone = false;
    w.saveLoaded = false;
    w.entry().playRoom(3);
    w.saveLoaded = true;
    w.loop.advanceMs(3000);
    EXPECT_TRUE(w.has("tutorial"));
    EXPECT_FALSE(w.has("batch:3"));
    EXPECT_FALSE(w.entry().loadingGame());
    EXPECT_FALSE(w.overlay);
    // With the save unloaded again, an ordinary room would wait 3000 ms. The tutorial room is
    // entered within 1000, so it waits neither for the save nor for the tutorial flag.
    w.saveLoaded = false;
    w.entry().playRoom(RoomEntry::kTutorialRoom);
    w.loop.advanceMs(1000);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::InRoom);
}

// The rows below fill this by position, so the order of the fields matters, above all for the two
// neighbouring bools.
struct FailureCase {
    const char* name;
    bool soundsFail;
    bool joinFails;
    double batchMs; // < 0: never completes
    bool joined;    // the join was asked for
};

class EntryFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EntryFailures, PutThePlayerBackInTheLobbyWithNoOverlayAndAFreshEntryWorks) {
    const auto& c = GetParam();
    EntryWorld w;
    w.soundsOk = !c.soundsFail;
    w.joinFails = c.joinFails;
    w.batchMs = c.batchMs;
    bool called = false;
    w.entry().playRoom(4, [&] { called = true; });
    // Runs past the time-out because a batch that never completes is ended by nothing else; the
    // other two cases have failed long before.
    w.loop.advanceMs(w.s.timeoutMs + 1000);
    EXPECT_TRUE(w.has("mainMenu"));
    EXPECT_TRUE(w.has("disposeBackground"));
    EXPECT_FALSE(w.has("world"));
    EXPECT_EQ(w.has("join:4"), c.joined);
    EXPECT_FALSE(called);
    EXPECT_FALSE(w.overlay);
    EXPECT_FALSE(w.entry().loadingGame());
    // The same RoomEntry is used again, so state left by the failure would show here. The batch
    // and the join take 200 ms together, well within the 500.
    w.soundsOk = true;
    w.joinFails = false;
    w.batchMs = 100;
    w.entry().playRoom(4);
    w.loop.advanceMs(500);
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::InRoom);
}

// The last argument turns each row's name into part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RoomEntry, EntryFailures,
                         ::testing::Values(FailureCase{"joinRefused", false, true, 200, true},
                                           FailureCase{"soundsFail", true, false, 200, false},
                                           FailureCase{"batchNeverDone", false, false, -1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RoomEntry, AnswersForAnAbandonedEntryAreIgnoredAndAJoinThatArrivesLateIsLeft) {
    EntryWorld w;
    w.entry().playRoom(2);
    w.loop.advanceMs(100);
    w.entry().abandon();
    EXPECT_TRUE(w.has("mainMenu"));
    // The batch's timer still fires at 200 ms, after the abandon at 100; its answer has to be
    // dropped by the entry, since the loop does not cancel it here.
    w.loop.advanceMs(500);
    EXPECT_FALSE(w.has("join:2")) << "the batch of the abandoned entry joins nothing";

    // Cleared so that the checks below see the second entry alone.
    w.log.clear();
    w.joinMs = 1000;
    w.entry().playRoom(2);
    w.loop.advanceMs(300);
    ASSERT_TRUE(w.has("join:2"));
    w.entry().abandon();
    // The join was asked for 200 ms into this entry and arrives at 1200, after the abandon at 300.
    // The connection then exists, so it must be left rather than ignored.
    w.loop.advanceMs(1000);
    EXPECT_TRUE(w.has("leave"));
    EXPECT_FALSE(w.has("world"));
    EXPECT_EQ(w.entry().stage(), RoomEntry::Stage::Idle);
}

TEST(RoomEntry, TheConnectLineNamesTheLiveRoomAndTheEnteredOneAndEveryRequestClearsTheMysteryState) {
    EntryWorld w;
    w.s.liveRoomId = [] { return 41; };
    w.s.mysteryRoom = [](int id) { return id == 330; };
    w.entry().playRoom(330);
    EXPECT_TRUE(w.entry().isMysteryRoom());
    w.entry().playRoom(330); // ignored, but the mystery state goes first
    EXPECT_FALSE(w.entry().isMysteryRoom());
    w.loop.advanceMs(500);
    ASSERT_EQ(w.entry().stage(), RoomEntry::Stage::InRoom);
    EXPECT_NE(std::find(w.lines.begin(), w.lines.end(), "ON ROOM CONNECT: 41,330"), w.lines.end());

    // left() ends the stay in the room, so the next request is taken up and sets the mystery state
    // anew.
    w.entry().left();
    w.entry().playRoom(330);
    EXPECT_TRUE(w.entry().isMysteryRoom());
    w.entry().abandon();
    w.entry().playRoom(5);
    EXPECT_FALSE(w.entry().isMysteryRoom()) << "a plain room after a mystery one";
}

} // namespace
