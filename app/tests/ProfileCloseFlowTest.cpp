// The lobby after the profile in the running game, headless: closing the
// popup over the lobby refreshes its doors, puts the regular rooms back on
// its carousel and runs the lobby's popup sequence again (a waiting refund
// notice shows); and the sign-in paths the start-up gives the guest screens
// store a web guest's amounts before the social-network login starts.
#include <gtest/gtest.h>

#include "ShownPath.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/Notices.h"
#include "profile/Profile.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"
#include "service/GuestWeb.h"
#include "social/screens/TeamBoard.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;

// Start-up options for a guest on the web page, shared by the two web tests; the device test below
// builds its own without page parameters.
bingo::ShellOptions webGuest() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    return o;
}

using apptest::shownPath;

TEST(ProfileCloseFlow, ClosingOverTheLobbyRebuildsItsRegularDoorsAndRunsItsPopupSequenceAgain) {
    apptest::StartupWorld w("profile-close", webGuest());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    // Gives popups still up as many as 300 frames to go before the test sets up its own state.
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    lobby::EntryChain* chain = w.shell->entryChain();
    ASSERT_NE(chain, nullptr);
    // The carousel shows the special rooms, and a refund waits for the next pass.
    ASSERT_TRUE(w.shell->updateMainRooms("special"));
    // The flag must be set beforehand, or finding it cleared after the close would prove nothing.
    ASSERT_TRUE(lobby::MainMenuMgr::specialRooms);
    chain->setRefundNotice("Your cards were given back.");

    w.shell->profile()->openFromTopBar();
    std::shared_ptr<profile::Profile> popup;
    // The condition also stores the popup it finds, so `popup` is ready once the wait ends. It
    // waits for built() too, because the close button is looked up in the content next.
    ASSERT_TRUE(w.runUntil([&] { return (popup = w.shell->profile()->shown()) && popup->built(); }, 600));
    EXPECT_EQ(popupOf<lobby::ServerRestart>(), nullptr) << "nothing of the lobby's sequence while the profile shows";
    // The journal's length marks the place: whatever the close adds starts at index `stops`, so
    // that entry is the first step of the new pass.
    const std::size_t stops = chain->journal().size();

    auto close = profile::childAs<rt::DisplayObject>(popup->content().get(), "closeBtn");
    ASSERT_NE(close, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    // Listeners run inside dispatchEvent, so the checks below follow at once, with no frames run
    // in between.
    close->dispatchEvent(click);
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr);
    EXPECT_FALSE(lobby::MainMenuMgr::specialRooms) << "the regular rooms are back on the carousel";
    ASSERT_GT(chain->journal().size(), stops) << "a pass of the lobby's sequence ran";
    EXPECT_EQ(chain->journal()[stops], "refund");
    EXPECT_NE(popupOf<lobby::ServerRestart>(), nullptr) << "the refund notice waiting for the pass shows";
}

TEST(GuestSignInFlow, TheTeamBoardsSignInStoresAWebGuestsAmountsThenStartsTheNetworksLogin) {
    apptest::StartupWorld w("guest-sign-in", webGuest());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    bingo::ShellEconomy* economy = w.shell->economy();
    // The gift moves the player's coins away from the stored amount. The inequality checked below
    // confirms it, since with equal amounts the final comparison would hold even if the sign-in
    // stored nothing.
    economy->coinMirror().addCoins(123, "gift", true);
    const std::int64_t coins = economy->coins();
    ASSERT_NE(svc::GuestWeb::money(), coins);
    // Counted before the click, so that the last check asks for exactly one more login call,
    // whatever start-up already made.
    const std::size_t logins = w.shell->platform().page().callCount("FBLogin");

    rt::TestDriver driver(w.shell->stage());
    const std::string sign = shownPath(driver, "webLayer/signInBtn");
    ASSERT_FALSE(sign.empty()) << "a web guest's board offers the sign-in";
    ASSERT_TRUE(driver.click(sign)) << driver.lastError();
    // Coins, tickets and experience are each compared with what the economy holds, so storing the
    // coins alone would not pass.
    EXPECT_EQ(svc::GuestWeb::money(), coins);
    EXPECT_EQ(svc::GuestWeb::tickets(), economy->tickets());
    EXPECT_EQ(svc::GuestWeb::xp(), economy->xp());
    EXPECT_EQ(w.shell->platform().page().callCount("FBLogin"), logins + 1);
}

// The button is expected to exist in the built popup and be hidden, not absent. That is why the
// lookup must succeed first: a null there would mean a changed layout or path, which is a
// different failure from a button wrongly shown.
TEST(ProfileCloseFlow, ADevicePlayerWhoDidNotComeFromTheWebPageGetsNoConnectButton) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("profile-connect-phone", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.shell->profile()->open();
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = w.shell->profile()->shown()) && popup->built(); }, 600));
    auto button = profile::childAs<rt::DisplayObject>(popup->content().get(), "profileMc.connectBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->visible());
}

} // namespace
