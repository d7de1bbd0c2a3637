// The top bar in the running game, headless on the virtual clock: the page's
// rewarded ad shows the bar's incentive-ad button, whose click asks the page
// for the ad; the team board and the store make way on the bar as they open
// and bring its buttons back as they close; the open settings box leaves the
// buttons it does not lie over where they are; the blackout room's button
// counts the days left to the room's end by the device's own clock.
#include <gtest/gtest.h>

#include <chrono>

#include "StartupWorld.h"
#include "content/Rooms.h"
#include "framework/screens/UIManager.h"
#include "standins/hostfacts/HostProfile.h"
#include "WebSignIn.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestWeb.h"
#include "social/screens/TeamBoard.h"
#include "store/PowerUpShop.h"

namespace {

using apptest::popupOf;

// This reads only the part's own flag, and a missing part counts as not shown. A part inside a
// hidden parent can still read as shown; barPartOnStage below follows the parents as well.
bool shown(lobby::TopBar& bar, const std::string& path) {
    auto part = bar.part(path);
    return part && part->visible();
}

// The click is dispatched directly at the object, so no pointer position is involved. The null
// check returns from this helper before the pointer is used.
void press(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_NE(target, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    target->dispatchEvent(event);
}

void reachWebLobby(apptest::StartupWorld& w) {
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    // The wait includes the team board because the test of the bar's groups takes
    // TeamBoard::current() right afterwards and presses its arrow.
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && social::TeamBoard::current(); }, 600));
    ASSERT_NE(w.shell->topBar(), nullptr);
}

TEST(TopBarGroupsFlow, TheBlackoutRoomsButtonCountsItsDaysLeftByTheDevicesClock) {
    apptest::StartupWorld w("topbar-blackout-days");
    reachWebLobby(w);
    const content::Rooms* rooms = w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);
    const rt::XmlNode dates = rooms->room(w.shell->roomRoles().blackOutId).child("dates");
    ASSERT_TRUE(dates) << "the blackout room has its dates";
    using namespace std::chrono;
    // The system clock is read here, not the loop's virtual clock, since the counter is expected
    // to follow the device's time.
    const std::int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // Whole days left, plus one for the day under way: with 90000 seconds left, 90000 / 86400 is 1
    // and the counter reads "2 days left"; with 3600 left it is 0 + 1, so "1 days left". A missing
    // "ends" reads as 0 and fails the next check.
    const std::int64_t days = (dates.attributeInt("ends", 0) - now) / 86400 + 1;
    ASSERT_GT(days, 0) << "the shipped blackout room is still open";
    auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(w.shell->topBar()->part("seasonalRooms"));
    const auto counter = apptest::findText(bar, "text_counter");
    ASSERT_NE(counter, nullptr) << "the bar shows the blackout room's button with its counter";
    EXPECT_EQ(counter->text(), std::to_string(days) + " days left");
}

TEST(TopBarGroupsFlow, ThePagesAdShowsTheIncentiveButtonWhoseClickAsksThePageForIt) {
    apptest::StartupWorld w("topbar-incentive-ad");
    reachWebLobby(w);
    lobby::TopBar& bar = *w.shell->topBar();
    auto& page = w.shell->platform().page();
    // The page's reply is set up before any click, so the request has an answer waiting when the
    // button sends it.
    page.answer("showDeal", nullptr);
    EXPECT_FALSE(bar.adButtonShown()) << "no ad announced yet";

    // The page announces its ad by calling into the game, so the test plays the page's side
    // through the registered callback.
    page.invokeCallback("showIAButton");
    ASSERT_TRUE(bar.adButtonShown());
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / "topbar_incentive_ad.png").string());
    ASSERT_TRUE(driver.click("incentiveAd")) << driver.lastError();
    EXPECT_EQ(page.callCount("showDeal"), 1u);
    EXPECT_FALSE(bar.adButtonShown()) << "the click hides the button";

    // A withdrawn ad takes the button away again.
    page.invokeCallback("showIAButton");
    // The earlier click hid the button, so a second announcement has to bring it back before the
    // withdrawal can be tested.
    EXPECT_TRUE(bar.adButtonShown());
    page.invokeCallback("hideIAButton");
    EXPECT_FALSE(bar.adButtonShown());
    // The count is still the one from the click: neither announcing an ad again nor withdrawing it
    // asks the page for one.
    EXPECT_EQ(page.callCount("showDeal"), 1u);
}

TEST(TopBarGroupsFlow, TheTeamBoardAndTheStoreMakeWayOnTheBarAndBringItBack) {
    apptest::StartupWorld w("topbar-groups");
    reachWebLobby(w);
    lobby::TopBar& bar = *w.shell->topBar();
    auto board = social::TeamBoard::current();
    ASSERT_TRUE(shown(bar, "buttonBar"));
    ASSERT_TRUE(shown(bar, "money_2Bar"));

    // The open board covers the button bar and the medal counter.
    board->pressArrow();
    // No frame runs between the press and these checks, so the bar has to make way within the
    // press itself, before the board has slid open.
    EXPECT_FALSE(shown(bar, "buttonBar"));
    EXPECT_FALSE(shown(bar, "money_2Bar"));
    EXPECT_TRUE(shown(bar, "topSettings"));
    // The opening slide gets time to finish, so that the next press closes a board that is fully
    // open.
    w.loop.advanceMs(500);
    board->pressArrow();
    // Closing is uneven: the medal counter returns with the press, while the button bar waits for
    // the end of the slide. The check on either side of the 500 ms pins down that order.
    EXPECT_TRUE(shown(bar, "money_2Bar"));
    EXPECT_FALSE(shown(bar, "buttonBar")) << "back only once the board has slid closed";
    w.loop.advanceMs(500);
    EXPECT_TRUE(shown(bar, "buttonBar"));

    // The bar's store button clears the room buttons and the button bar for the shop.
    ASSERT_TRUE(bar.onBar("tournamentRoom"));
    press(bar.part("buttonBar.storeBtn"));
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() != nullptr; }, 240));
    // The shop clears the bar in two ways: the room button is no longer on the bar, while the
    // button bar is merely hidden. Hence onBar() for one and shown() for the other, here and after
    // the close.
    EXPECT_FALSE(bar.onBar("tournamentRoom"));
    EXPECT_FALSE(shown(bar, "buttonBar"));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() == nullptr; }, 240));
    EXPECT_TRUE(bar.onBar("tournamentRoom"));
    EXPECT_TRUE(shown(bar, "buttonBar")) << "the shop's close brings the lobby's buttons back";
}

// Whether an object and each of its parents are shown.
bool barPartOnStage(const rt::DisplayObject& o) {
    // The walk starts at the object itself and stops at the first hidden ancestor, since one
    // hidden parent is enough to keep the part from being drawn.
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible()) return false;
    // A part taken out of the display tree can keep its visible flag, so it must also still have a
    // stage.
    return o.stage() != nullptr;
}

TEST(TopBarGroupsFlow, TheOpenSettingsBoxLeavesTheTournamentButtonItDoesNotCover) {
    // The box and the tournament button may lie differently on each profile, so the expected
    // result is worked out from their measured places and not written down per profile.
    for (const char* profile : {"desktop", "android-phone", "web"}) {
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(profile);
        apptest::StartupWorld w(std::string("topbar-settings-tournament-") + profile, options);
        if (std::string(profile) == "web") apptest::signedInOnTheWeb(w);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600)) << profile;
        w.runUntil([] { return false; }, 60);
        fw::UIManager::i()->removeAllPopupScreens();
        w.loop.advanceFrames(2);
        lobby::TopBar& bar = *w.shell->topBar();
        auto tournament = bar.part("tournamentRoom");
        ASSERT_NE(tournament, nullptr) << profile;
        ASSERT_TRUE(barPartOnStage(*tournament)) << profile << ": the lobby shows the tournament button";
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("settingsOnBtn")) << profile << ": " << driver.lastError();
        w.loop.advanceFrames(2);
        ASSERT_TRUE(bar.settingsOpen()) << profile;
        auto box = bar.part("topSettings.settingsBox");
        ASSERT_NE(box, nullptr) << profile;
        const rt::Rect b = box->getBounds(&w.shell->stage());
        const rt::Rect t = tournament->getBounds(&w.shell->stage());
        // The comparisons are strict, so boxes that only touch do not overlap. With the box
        // spanning x 0 to 100 and the button starting at 100, 100 < 100 is false and the button
        // must stay on show.
        const bool covered = b.x < t.x + t.width && t.x < b.x + b.width && b.y < t.y + t.height && t.y < b.y + b.height;
        EXPECT_EQ(barPartOnStage(*tournament), !covered)
            << profile << ": the tournament button " << (covered ? "shows under" : "is gone beside") << " the open settings box";
        ASSERT_TRUE(driver.click("settingsOffBtn")) << profile << ": " << driver.lastError();
        w.loop.advanceFrames(2);
        EXPECT_TRUE(barPartOnStage(*tournament)) << profile << ": closing the box brings it back";
    }
}

} // namespace
