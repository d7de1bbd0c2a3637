// The help's privacy button on a device and on the desktop, as a player
// clicks it from the settings box, before and after turning the help's
// pages: each press shows the privacy address in its notice, and closing
// the notice (by its button, the Back key, or from the game) leaves the help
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

// A player's tap at the middle of the popup's control of that name.
bool tapOn(rt::TestDriver& driver, const fw::BaseUIScreen& popup, const char* name) {
    const auto control = popup.content() ? popup.content()->getChildByName(name) : nullptr;
    if (!control || !control->stage()) return false;
    const rt::Rect b = control->getBounds(control->stage());
    driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
}

class HelpPrivacyFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpPrivacyFlow, ThePrivacyButtonShowsItsAddressBeforeAndAfterThePagesTurn) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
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

    // Pressed at once, then after a page forward and back again; the notice
    // closed by its button, by the Back key, and from the game.
    enum class Close { Button, BackKey, Game };
    const struct {
        const char* turn[2];
        Close close;
    } presses[] = {{{nullptr, nullptr}, Close::Button}, {{"nextBtn", "backBtn"}, Close::BackKey},
                   {{"nextBtn", "backBtn"}, Close::Game}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.turn[0] ? "after the pages turned" : "on the first page");
        for (const char* button : press.turn)
            if (button) {
                ASSERT_TRUE(driver.click(button)) << driver.lastError();
                w.runUntil([] { return false; }, 12);
            }
        ASSERT_EQ(help->page(), 0);
        ASSERT_TRUE(driver.click("privacyBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return privacyNoticeOnTop() != nullptr; }, 48)) << "the notice did not come up";
        EXPECT_EQ(popupsOnShow(), std::vector<std::string>{"AddressNotice"}) << "the notice is stacked over the help";
        EXPECT_FALSE(driver.click("privacyBtn")) << "the help's privacy button takes a tap under the notice";
        if (press.close == Close::Button) ASSERT_TRUE(tapOn(driver, *privacyNoticeOnTop(), "closeBtn"));
        else if (press.close == Close::BackKey) w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
        else fw::UIManager::i()->removePopupScreen(privacyNoticeOnTop());
        w.runUntil([] { return false; }, 12);
        EXPECT_EQ(privacyNoticeOnTop(), nullptr) << "the notice stayed";
        EXPECT_FALSE(w.loop.quitRequested()) << "closing the notice quit the game";
        ASSERT_EQ(popupOf<lobby::HelpScreen>(), help) << "the help went with the notice";
        EXPECT_EQ(popupsOnShow(), std::vector<std::string>{"HelpScreen"}) << "the help did not come back";
    }
    // The help's own close button works after it.
    ASSERT_TRUE(tapOn(driver, *help, "closeBtn"));
    ASSERT_TRUE(w.runUntil([] { return popupsOnShow().empty(); }, 24)) << "the help stayed";
}

INSTANTIATE_TEST_SUITE_P(Hosts, HelpPrivacyFlow, ::testing::Values("android-phone", "desktop"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
