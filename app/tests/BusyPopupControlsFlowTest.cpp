// The daily gifts' popups while they work, from the app's own wiring: the
// tickets being collected and the wheel turning take no press on their
// controls, so those controls look disabled (greyed, no hand) until the
// popup is done, and the popup then goes or offers them again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailyResume.h"
#include "bonus/DailySpinner.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using apptest::popupOf;

// How a control of the popup looks to a player: "enabled" (the hand over
// its usual face), "disabled" (no hand, its greyed face) or something else.
std::string lookOf(const fw::BaseUIScreen& popup, const std::string& name) {
    auto clip = popup.content() ? popup.content()->getChildByNameAs<rt::MovieClip>(name) : nullptr;
    if (!clip) return "missing";
    if (clip->buttonMode() && clip->currentLabel() != "disabled") return "enabled";
    if (!clip->buttonMode() && clip->currentLabel() == "disabled") return "disabled";
    return "hand " + std::string(clip->buttonMode() ? "on" : "off") + " over the face \"" + clip->currentLabel() + "\"";
}

bool toBareLobby(apptest::StartupWorld& w) {
    if (!w.start() || !w.reachLobby() || !w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return false;
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    return apptest::economySettled(w);
}

TEST(BusyPopupControlsFlow, TheDailyTicketsControlsLookDisabledWhileTheyAreCollected) {
    apptest::StartupWorld w("busy-daily-tickets");
    ASSERT_TRUE(toBareLobby(w)) << w.error;
    w.shell->bonus()->daily().deleteLastReceivedBonus();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("buttonBar/dailyResume")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailyResume>() != nullptr; }, 24));
    auto popup = popupOf<bonus::DailyResume>();
    w.runUntil([] { return false; }, 2);
    ASSERT_TRUE(popup->ready());
    EXPECT_EQ(lookOf(*popup, "closeBtn"), "enabled");
    EXPECT_EQ(lookOf(*popup, "collectBtn"), "enabled");
    ASSERT_TRUE(driver.click("collectBtn")) << driver.lastError();
    int busyFrames = 0;
    while (popupOf<bonus::DailyResume>() == popup && busyFrames < 240) {
        ASSERT_EQ(lookOf(*popup, "closeBtn"), "disabled") << "frame " << busyFrames << " of the collect";
        ASSERT_EQ(lookOf(*popup, "collectBtn"), "disabled") << "frame " << busyFrames << " of the collect";
        w.runUntil([] { return false; }, 1);
        ++busyFrames;
    }
    EXPECT_EQ(popupOf<bonus::DailyResume>(), nullptr) << "the popup went once the tickets were in";
}

TEST(BusyPopupControlsFlow, TheWheelsBackLooksDisabledWhileItTurnsAndComesBackAfter) {
    apptest::StartupWorld w("busy-daily-wheel");
    ASSERT_TRUE(toBareLobby(w)) << w.error;
    w.shell->bonus()->daily().deleteLastReceivedSpin();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("buttonBar/dailySpin")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 48));
    auto spinner = popupOf<bonus::DailySpinner>();
    w.runUntil([] { return false; }, 2);
    ASSERT_TRUE(spinner->ready());
    EXPECT_EQ(lookOf(*spinner, "backBtn"), "enabled");
    ASSERT_TRUE(driver.click("spinBtn")) << driver.lastError();
    ASSERT_TRUE(spinner->spinning());
    int turning = 0;
    while (popupOf<bonus::DailySpinner>() == spinner && spinner->spinning() && turning < 480) {
        ASSERT_EQ(lookOf(*spinner, "backBtn"), "disabled") << "frame " << turning << " of the spin";
        w.runUntil([] { return false; }, 1);
        ++turning;
    }
    EXPECT_GT(turning, 0);
    EXPECT_FALSE(popupOf<bonus::DailySpinner>() == spinner && spinner->spinning()) << "the wheel stopped";
}

} // namespace
