// A new player's first free daily spin, as the player meets it: once the
// basic tutorial is over (taken to its end or skipped) the lobby opens the
// daily spinner ready, its SPIN! shown and enabled, and the flag is used up.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailySpinner.h"
#include "lobby/AutoModeScreen.h"
#include "runtime/testdriver/TestDriver.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace {

constexpr int kFps = 24;

// The spinner opened ready, its spin control shown on the stage and
// taking clicks.
::testing::AssertionResult readyToSpin(rt::TestDriver& driver) {
    auto spinner = apptest::popupOf<bonus::DailySpinner>();
    if (!spinner) return ::testing::AssertionFailure() << "no daily spinner open";
    if (!spinner->ready()) return ::testing::AssertionFailure() << "the spinner waits for its countdown";
    auto spin = driver.find("spinBtn");
    if (!spin || !spin->visible() || !spin->stage()) return ::testing::AssertionFailure() << "no SPIN! on show";
    return ::testing::AssertionSuccess();
}

TEST(FirstDailySpinFlow, AfterASkippedTutorialTheLobbyOpensTheSpinnerReady) {
    apptest::StartupWorld w("first-spin-skip");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    EXPECT_EQ(apptest::popupOf<bonus::DailySpinner>(), nullptr) << "not before the tutorial";
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();

    ASSERT_TRUE(w.runUntil([&] { return bool(readyToSpin(driver)); }, 10 * kFps)) << readyToSpin(driver);
    EXPECT_FALSE(w.shell->bonus()->daily().firstTimeSpin()) << "used up on opening";
    ASSERT_TRUE(driver.click("spinBtn")) << driver.lastError();
    EXPECT_TRUE(apptest::popupOf<bonus::DailySpinner>()->spinning());
}

// The lobby's entry popups wait for the spinner: while it is open no other
// popup shows beside it, and the auto-mode explanation comes once it closes.
TEST(FirstDailySpinFlow, TheEntryPopupsWaitWhileTheSpinnerIsOpen) {
    apptest::StartupWorld w("first-spin-alone");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return bool(readyToSpin(driver)); }, 10 * kFps)) << readyToSpin(driver);
    for (int frame = 0; frame < 10 * kFps; ++frame) {
        w.runUntil([] { return false; }, 1);
        const std::vector<std::string> shown = apptest::popupsOnShow();
        std::string names;
        for (const auto& n : shown) names += n + " ";
        ASSERT_EQ(shown.size(), 1u) << "frame " << frame << ": " << names;
    }
    ASSERT_TRUE(driver.click("spinBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("continueBtn") && driver.click("continueBtn"); }, 20 * kFps))
        << driver.lastError();
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::AutoModeScreen>() != nullptr; }, 20 * kFps))
        << "the explanation comes after the spinner";
    EXPECT_EQ(apptest::popupsOnShow().size(), 1u);
}

} // namespace
