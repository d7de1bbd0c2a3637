// The top bar in the running game, headless on the virtual clock: the page's
// rewarded ad shows the bar's incentive-ad button, whose click asks the page
// for the ad; the team board and the store make way on the bar as they open
// and bring its buttons back as they close.
#include <gtest/gtest.h>

#include "StartupWorld.h"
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

bool shown(lobby::TopBar& bar, const std::string& path) {
    auto part = bar.part(path);
    return part && part->visible();
}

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
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && social::TeamBoard::current(); }, 600));
    ASSERT_NE(w.shell->topBar(), nullptr);
}

TEST(TopBarGroupsFlow, ThePagesAdShowsTheIncentiveButtonWhoseClickAsksThePageForIt) {
    apptest::StartupWorld w("topbar-incentive-ad");
    reachWebLobby(w);
    lobby::TopBar& bar = *w.shell->topBar();
    auto& page = w.shell->platform().page();
    page.answer("showDeal", nullptr);
    EXPECT_FALSE(bar.adButtonShown()) << "no ad announced yet";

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
    EXPECT_TRUE(bar.adButtonShown());
    page.invokeCallback("hideIAButton");
    EXPECT_FALSE(bar.adButtonShown());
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
    EXPECT_FALSE(shown(bar, "buttonBar"));
    EXPECT_FALSE(shown(bar, "money_2Bar"));
    EXPECT_TRUE(shown(bar, "topSettings"));
    w.loop.advanceMs(500);
    board->pressArrow();
    EXPECT_TRUE(shown(bar, "money_2Bar"));
    EXPECT_FALSE(shown(bar, "buttonBar")) << "back only once the board has slid closed";
    w.loop.advanceMs(500);
    EXPECT_TRUE(shown(bar, "buttonBar"));

    // The bar's store button clears the room buttons and the button bar for the shop.
    ASSERT_TRUE(bar.onBar("tournamentRoom"));
    press(bar.part("buttonBar.storeBtn"));
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() != nullptr; }, 240));
    EXPECT_FALSE(bar.onBar("tournamentRoom"));
    EXPECT_FALSE(shown(bar, "buttonBar"));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() == nullptr; }, 240));
    EXPECT_TRUE(bar.onBar("tournamentRoom"));
    EXPECT_TRUE(shown(bar, "buttonBar")) << "the shop's close brings the lobby's buttons back";
}

} // namespace
