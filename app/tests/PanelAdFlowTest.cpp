// The page's rewarded ad inside a room, headless on the virtual clock: the
// top bar keeps its own button hidden while a round's room is open, and the
// card purchase panel offers the ad instead; its click asks the page once.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestWeb.h"

namespace {

TEST(PanelAdFlow, InARoomThePurchasePanelOffersThePagesAdAndAsksForItOnce) {
    apptest::StartupWorld w("panel-incentive-ad");
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    auto& page = w.shell->platform().page();
    page.answer("showDeal", nullptr);

    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && apptest::screenName() == "GameUIDummy"; }, 4000));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    bingo::round::PanelHostess* panel = world->hostess();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->adButtonShown()) << "no ad announced yet";

    page.invokeCallback("showIAButton");
    EXPECT_TRUE(panel->adButtonShown()) << "the panel follows the page's announcement";
    ASSERT_NE(w.shell->topBar(), nullptr);
    EXPECT_FALSE(w.shell->topBar()->adButtonShown()) << "the top bar's button waits for the lobby";
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / "panel_incentive_ad.png").string());
    // A press at the middle of the panel's button: nothing covers it.
    auto button = world->purchasePanel()->content()->getChildByName("incentiveAd");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->stage(), &w.shell->stage());
    const rt::Rect at = button->getBounds(&w.shell->stage());
    driver.clickAt(at.x + at.width / 2, at.y + at.height / 2);
    EXPECT_EQ(page.callCount("showDeal"), 1u);
    EXPECT_FALSE(panel->adButtonShown()) << "the click hides it";

    // A withdrawn ad takes the button away; a new one brings it back.
    page.invokeCallback("showIAButton");
    EXPECT_TRUE(panel->adButtonShown());
    page.invokeCallback("hideIAButton");
    EXPECT_FALSE(panel->adButtonShown());
    EXPECT_EQ(page.callCount("showDeal"), 1u);
}

} // namespace
