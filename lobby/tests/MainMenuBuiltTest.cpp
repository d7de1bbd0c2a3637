// The built lobby's later steps on the virtual clock: the team board with its
// retries, the daily event and cross-promotion windows, the entry chain's
// wait for the cached friends and the first-time daily spinner.
#include <gtest/gtest.h>

#include <algorithm>

#include "LobbyWorld.h"
#include "runtime/core/DebugOut.h"
#include "framework/tests/FakeSave.h"
#include "service/Dispatcher.h"
#include "service/FriendLists.h"

namespace {

using lobbytest::LobbyWorld;

struct Board : lobby::LobbyTeamBoard {
    explicit Board(int& alive) : alive(alive) { ++alive; }
    ~Board() override { --alive; }
    int& alive;
};

struct BuiltWorld : LobbyWorld {
    void SetUp() override {
        LobbyWorld::SetUp();
        auto& n = setup.neighbours;
        n.queue = [this](std::function<void()> action, const std::string& id) {
            queued.emplace_back(id, std::move(action));
        };
        n.teamBoardDataReady = [this] { return ++asked >= readyOnCall && readyOnCall > 0; };
        n.makeTeamBoard = [this](rt::DisplayObjectContainer&) { ++boardsMade; return std::make_unique<Board>(boards); };
        n.serverTime = [this] { return now; };
        n.gameDataTime = [this](const std::string& element) -> std::optional<double> {
            const auto it = times.find(element);
            return it == times.end() ? std::nullopt : std::optional<double>(it->second);
        };
        n.showDailyEvent = [this] { ++dailyEvents; };
        n.showCometCrossPromo = [this] { ++cometPromos; };
        n.doAnimations = [this] { ++passes; };
        n.popupsShowed = [this] { return marked; };
        n.localFriends = [this] { return &friends; };
    }
    // Runs what the deferred queue holds, oldest first, as it would once loaded.
    std::vector<std::string> runQueue() {
        std::vector<std::string> ids;
        auto held = std::move(queued);
        queued.clear();
        for (auto& [id, action] : held) {
            ids.push_back(id);
            action();
        }
        return ids;
    }
    // A lobby built and shown as the current screen.
    std::shared_ptr<lobby::MainMenu> shown() {
        auto menu = open();
        loop.runUntil([&] { return manager->screen() == menu && lobby::MainMenu::hasBeenRendered(); }, 400);
        loop.advanceFrames(2);
        EXPECT_EQ(manager->screen(), menu);
        return menu;
    }
    void leave() {
        manager->switchScreen(fw::ScreenKind::of<fwtest::PlainScreen>("Plain"));
        loop.advanceMs(1000);
    }
    std::shared_ptr<lobby::MainMenu> withBoardCall() {
        auto menu = shown();
        EXPECT_EQ(runQueue(), std::vector<std::string>{"createTeamBoard"});
        return menu;
    }

    std::vector<std::pair<std::string, std::function<void()>>> queued;
    int readyOnCall = 1, asked = 0;  // the data is ready from that call on; 0: never
    bool marked = false;
    int boards = 0, boardsMade = 0, dailyEvents = 0, cometPromos = 0, passes = 0;
    double now = 1'800'000'000;
    std::map<std::string, double> times;
    svc::Dispatcher friends;
};

// The board waits 0.1 s at a time for the player object and the service's
// friends; on the 50th call it is made without them.
TEST_F(BuiltWorld, TheTeamBoardWaitsForItsDataAndIsMadeOnce) {
    struct Case {
        const char* name;
        int readyOnCall;  // 0: never
        int tries;
        double minSeconds;
    };
    for (const Case c : {Case{"ready at once", 1, 1, 0}, Case{"ready on the fourth call", 4, 4, 0.3},
                         Case{"never ready", 0, 50, 4.9}}) {
        SCOPED_TRACE(c.name);
        lobby::MainMenu::resetRun();
        readyOnCall = c.readyOnCall;
        asked = 0;
        boardsMade = 0;
        auto menu = shown();
        // The world art's own placeholder stands until the board is made.
        auto placeholder = menu->content()->getChildByName("leaderboardLoading");
        ASSERT_NE(placeholder, nullptr);
        ASSERT_NE(placeholder->parent(), nullptr);
        EXPECT_EQ(runQueue(), std::vector<std::string>{"createTeamBoard"});
        const double start = loop.nowMs();
        loop.runUntil([&] { return menu->teamBoard() != nullptr; }, 400);
        ASSERT_NE(menu->teamBoard(), nullptr);
        EXPECT_EQ(menu->teamBoardTries(), c.tries);
        EXPECT_GE((loop.nowMs() - start) / 1000.0, c.minSeconds);
        EXPECT_EQ(placeholder->parent(), nullptr);
        // The top bar's or the store's later call keeps the first board.
        auto* first = menu->teamBoard();
        menu->createTeamBoard();
        EXPECT_EQ(menu->teamBoard(), first);
        EXPECT_EQ(boardsMade, 1);
        loop.advanceMs(10000);
        EXPECT_EQ(menu->teamBoardTries(), c.tries + 1);
        // The board goes with its lobby.
        leave();
        EXPECT_EQ(boards, 0);
    }
}

// Without a team board owner the lobby logs once that it has no board yet,
// makes none, and the build completes.
TEST_F(BuiltWorld, WithoutATeamBoardOwnerNoBoardIsMade) {
    setup.neighbours.makeTeamBoard = {};
    std::vector<std::string> lines;
    const auto previous = rt::setDebugSink([&](std::string_view line) { lines.emplace_back(line); });
    auto menu = withBoardCall();
    rt::setDebugSink(previous);
    EXPECT_EQ(menu->teamBoard(), nullptr);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("the team board could not be made yet") != std::string::npos; }),
              1);
}

// The daily event shows when the service clock lies in the game data's
// window, both ends included, once per run.
TEST_F(BuiltWorld, TheDailyEventShowsInsideItsWindowOncePerRun) {
    struct Case {
        const char* name;
        std::optional<double> start, end;
        int shown;
    };
    const double t = now;
    for (const Case c : {Case{"inside", t - 10, t + 100, 1}, Case{"starts now", t, t + 100, 1},
                         Case{"ends now", t - 100, t, 1}, Case{"ended a second ago", t - 100, t - 1, 0},
                         Case{"not yet", t + 1, t + 100, 0}, Case{"no end date", t - 10, std::nullopt, 0}}) {
        SCOPED_TRACE(c.name);
        lobby::MainMenu::resetRun();
        dailyEvents = 0;
        times.clear();
        if (c.start) times["DailyEventStartDate"] = *c.start;
        if (c.end) times["DailyEventEndDate"] = *c.end;
        auto menu = withBoardCall();
        EXPECT_EQ(dailyEvents, c.shown);
        EXPECT_EQ(lobby::MainMenu::wasDailyEventShown(), c.shown == 1);
        menu->createTeamBoard();
        EXPECT_EQ(dailyEvents, c.shown);
        leave();
    }
}

// The cross-promotion is checked once, 5 s after the board call; it shows in
// its window unless the player has used it or it was shown in this run.
TEST_F(BuiltWorld, TheCrossPromotionWaitsFiveSecondsAndShowsOnce) {
    fwtest::FakeSave save;
    times["crossPromoStartDate"] = now - 100;
    times["crossPromoEndDate"] = now + 100000;
    auto menu = withBoardCall();
    loop.advanceMs(4900);
    EXPECT_EQ(cometPromos, 0);
    loop.advanceMs(200);
    EXPECT_EQ(cometPromos, 1);
    EXPECT_TRUE(lobby::MainMenu::wasCrossPromoShown());
    menu->createTeamBoard();
    loop.advanceMs(6000);
    EXPECT_EQ(cometPromos, 1);

    // A new run: a player who used it sees it no more.
    lobby::MainMenu::resetRun();
    save.setAttribute("cometPromoViewed", 1);
    menu->createTeamBoard();
    loop.advanceMs(6000);
    EXPECT_EQ(cometPromos, 1);
    save.setAttribute("cometPromoViewed", 0);
    // Two calls within the wait check once.
    menu->createTeamBoard();
    loop.advanceMs(3000);
    menu->createTeamBoard();
    loop.advanceMs(6000);
    EXPECT_EQ(cometPromos, 2);
}

TEST_F(BuiltWorld, LeavingTheLobbyDropsItsPendingChecks) {
    times["crossPromoStartDate"] = now - 100;
    times["crossPromoEndDate"] = now + 100000;
    readyOnCall = 0;
    withBoardCall();
    loop.advanceMs(300);
    leave();
    loop.advanceMs(10000);
    EXPECT_EQ(boardsMade, 0);
    EXPECT_EQ(cometPromos, 0);
}

// Stage 5 runs a pass unless the lobby is marked; the first announcement of
// the cached friends runs one more under the same rule, later ones none.
TEST_F(BuiltWorld, TheCachedFriendsStartOnePassAfterStageFive) {
    struct Case {
        const char* name;
        bool marked;
        int afterBuild, afterFriends;
    };
    for (const Case c : {Case{"not marked", false, 1, 2}, Case{"marked", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        lobby::MainMenu::resetRun();
        passes = 0;
        marked = c.marked;
        auto menu = open();
        friends.dispatch(svc::LOCAL_FRIENDS_LOADED);  // before stage 5: not heard
        EXPECT_EQ(passes, 0);
        loop.advanceFrames(8);
        EXPECT_EQ(passes, c.afterBuild);
        friends.dispatch(svc::LOCAL_FRIENDS_LOADED);
        friends.dispatch(svc::LOCAL_FRIENDS_LOADED);
        EXPECT_EQ(passes, c.afterFriends);
        leave();
    }
}

// The first-time daily spinner is queued once per run, for a player whose
// save has loaded, past the basic tutorial, with the first-time flag set.
TEST_F(BuiltWorld, TheFirstTimeDailySpinnerIsQueuedOncePerRun) {
    struct Case {
        const char* name;
        bool loaded, flag, tutorialDone, tutorialShowing;
        int opened;
    };
    for (const Case c : {Case{"all set", true, true, true, false, 1}, Case{"save not loaded", false, true, true, false, 0},
                         Case{"flag not set", true, false, true, false, 0},
                         Case{"tutorial not done", true, true, false, false, 0},
                         Case{"tutorial showing", true, true, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        lobby::MainMenu::resetRun();
        std::vector<bool> opened;
        auto& n = setup.neighbours;
        n.loadSaveGameCompleted = [&] { return c.loaded; };
        n.firstTimeSpin = [&] { return c.flag; };
        n.basicTutorialDone = [&] { return c.tutorialDone; };
        n.tutorialShowing = [&] { return c.tutorialShowing; };
        n.openDailySpinner = [&](bool ready) { opened.push_back(ready); };
        shown();
        lobby::MainMenu::showDailySpinFirstTime();  // the end of the lobby load asks too
        auto ids = runQueue();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), std::string("dailySpinFirstTime")), c.opened);
        EXPECT_EQ(opened, std::vector<bool>(static_cast<std::size_t>(c.opened), true));
        leave();
        lobby::MainMenu::setSetup({});
    }
}

TEST(RecentSpender, PurchaseTimesWithinTheLookBack) {
    const double now = 1'800'000'000;
    const nlohmann::json recent = {{"buys", {now - 86400 * 40, now - 86400 * 2}}};
    const nlohmann::json old = {{"buys", {now - 86400 * 40}}};
    struct Case {
        const char* name;
        bool on;
        double days;
        nlohmann::json vips;
        bool spender;
    };
    for (const Case& c : {Case{"switch off", false, 7, recent, false}, Case{"two days ago, seven back", true, 7, recent, true},
                          Case{"forty days ago, seven back", true, 7, old, false},
                          Case{"no days: ten years back", true, 0, old, true},
                          Case{"no purchases", true, 7, nlohmann::json::object(), false},
                          Case{"not a record", true, 7, nlohmann::json("x"), false},
                          Case{"a time that is not a number", true, 7, {{"buys", {"soon"}}}, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lobby::isRecentSpender(c.on, c.days, c.vips, now), c.spender);
    }
}

} // namespace
