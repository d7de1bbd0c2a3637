// Tearing the game down wherever a player leaves it: every module first lets
// go of its neighbours and listeners, then each is destroyed, and nothing the
// run left behind (a timer, a notice, a deferred step, the lobby's set-up)
// runs against it afterwards. After each teardown the loop runs on for long
// enough for every timer of the run to come due (the sanitizer build finds
// a callback that reaches a destroyed owner), and a new run in the same
// process comes up to its lobby from nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using apptest::StartupWorld;

struct TeardownCase {
    const char* where;
    // Brings the run to where the player leaves it.
    void (*reach)(StartupWorld& w);
};

// Into the lobby's centre room, cards bought, until the round has started.
void roundRunning(StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, apptest::kRoundFrames * 120));
}

// A round played to its summary, and back to the lobby, which makes its
// team board once on show.
void backFromARound(StartupWorld& w) {
    ASSERT_NO_FATAL_FAILURE(apptest::startAndPlayToSummary(w));
    ASSERT_NO_FATAL_FAILURE(apptest::summaryToLobby(w));
}

// The lobby with the coin shop and the power-up shop open over it.
void storeOpen(StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_NE(w.shell->store()->openCoinShop(), nullptr);
    ASSERT_NE(w.shell->store()->openPowerUpShop(), nullptr);
    w.runUntil([] { return false; }, 30);
}

class GameTeardownFlow : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(GameTeardownFlow, LeavesNothingThatRunsAfterItAndTheNextRunStartsFromNothing) {
    const TeardownCase& c = GetParam();
    StartupWorld w(std::string("teardown-") + c.where);
    ASSERT_NO_FATAL_FAILURE(c.reach(w));
    w.endRepaintCheck();
    w.shell.reset();
    EXPECT_FALSE(lobby::MainMenu::setup().neighbours.makeTeamBoard) << "the lobby's set-up went with its run";
    // Every timer the run set comes due (the analytics' page tick, the
    // longest, is three minutes).
    w.loop.advanceMs(200000);
    EXPECT_TRUE(std::isinf(w.loop.nextTimerDueMs())) << "a timer of the run is still set";
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << "the next run reaches its lobby";
}

INSTANTIATE_TEST_SUITE_P(Places, GameTeardownFlow,
                         ::testing::Values(TeardownCase{"roundRunning", roundRunning},
                                           TeardownCase{"backFromARound", backFromARound},
                                           TeardownCase{"storeOpen", storeOpen}),
                         [](const auto& param) { return std::string(param.param.where); });

} // namespace
