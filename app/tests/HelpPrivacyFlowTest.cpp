// The help's privacy button on a device, as a player clicks it from the
// settings box, before and after turning the help's pages: each press shows
// the privacy address in its notice, and closing the notice leaves the help
// where it was. The notice stands for the browser window the game could not
// open: the help is out of sight while it is up, one window at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "framework/screens/UIManager.h"
#include "lobby/HelpScreen.h"
#include "lobby/Notices.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::popupsOnShow;

// The notice showing the privacy address, when it is the topmost popup.
std::shared_ptr<lobby::ErrorScreen> privacyNoticeOnTop() {
    const auto& list = fw::UIManager::i()->popupScreens();
    if (!list || list->empty()) return nullptr;
    auto notice = std::dynamic_pointer_cast<lobby::ErrorScreen>(list->back());
    return notice && apptest::showsText(notice->content().get(), "https://glimmo.local/privacy") ? notice : nullptr;
}

TEST(HelpPrivacyFlow, ThePrivacyButtonShowsItsAddressBeforeAndAfterThePagesTurn) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("help-privacy", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 200)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("helpBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<lobby::HelpScreen>() != nullptr; }, 240)) << "the help did not open";
    auto help = popupOf<lobby::HelpScreen>();
    ASSERT_GE(help->pages().size(), 2u);

    // Pressed at once, then after a page forward and back again.
    const char* const turns[][2] = {{nullptr, nullptr}, {"nextBtn", "backBtn"}, {"nextBtn", "backBtn"}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn[0] ? "after the pages turned" : "on the first page");
        for (const char* button : turn)
            if (button) {
                ASSERT_TRUE(driver.click(button)) << driver.lastError();
                w.runUntil([] { return false; }, 12);
            }
        ASSERT_EQ(help->page(), 0);
        ASSERT_TRUE(driver.click("privacyBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return privacyNoticeOnTop() != nullptr; }, 48)) << "the notice did not come up";
        fw::UIManager::i()->removePopupScreen(privacyNoticeOnTop());
        w.runUntil([] { return false; }, 12);
        ASSERT_EQ(popupOf<lobby::HelpScreen>(), help) << "the help went with the notice";
    }
}

// A player's tap at the middle of the popup's control of that name.
bool tapOn(rt::TestDriver& driver, const fw::BaseUIScreen& popup, const char* name) {
    const auto control = popup.content() ? popup.content()->getChildByName(name) : nullptr;
    if (!control || !control->stage()) return false;
    const rt::Rect b = control->getBounds(control->stage());
    driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
}

// On the desktop's default profile, closed by its button and by the Back
// key: nothing stands over the help, and its buttons are out of reach
// while the notice is up.
TEST(HelpPrivacyFlow, TheAddressNoticeStandsInTheHelpsPlaceAndGivesItBack) {
    apptest::StartupWorld w("help-privacy-alone");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 200)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("helpBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<lobby::HelpScreen>() != nullptr; }, 240)) << "the help did not open";
    const auto help = popupOf<lobby::HelpScreen>();
    EXPECT_EQ(popupsOnShow(), std::vector<std::string>{"HelpScreen"});
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "closed by the Back key" : "closed by its button");
        ASSERT_TRUE(driver.click("privacyBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return privacyNoticeOnTop() != nullptr; }, 48)) << "the notice did not come up";
        EXPECT_EQ(popupsOnShow(), std::vector<std::string>{"AddressNotice"}) << "the notice is stacked over the help";
        EXPECT_FALSE(driver.click("privacyBtn")) << "the help's privacy button takes a tap under the notice";

        if (byBackKey) w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
        else ASSERT_TRUE(tapOn(driver, *privacyNoticeOnTop(), "closeBtn")) << "the notice has no close button";
        ASSERT_TRUE(w.runUntil([] { return popupOf<lobby::AddressNotice>() == nullptr; }, 24)) << "the notice stayed";
        EXPECT_FALSE(w.loop.quitRequested()) << "closing the notice quit the game";
        EXPECT_EQ(popupOf<lobby::HelpScreen>(), help) << "the help went with the notice";
        EXPECT_EQ(popupsOnShow(), std::vector<std::string>{"HelpScreen"}) << "the help did not come back";
        EXPECT_EQ(help->page(), 0);
    }
    // The help's own close button works after it.
    ASSERT_TRUE(tapOn(driver, *help, "closeBtn"));
    ASSERT_TRUE(w.runUntil([] { return popupsOnShow().empty(); }, 24)) << "the help stayed";
}

} // namespace
