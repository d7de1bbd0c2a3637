// The settings box's Support and Privacy buttons, as a player clicks them
// in the lobby: each answers with its address; without a desktop to open
// it (a headless run) the player is shown the address in a notice with a
// title and a close button, which the Back key closes too. It stays until
// the player closes it, and once it is closed the box's buttons work again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using apptest::popupOf;
using apptest::popupsOnShow;

// A player's click at the centre of a control of the notice.
bool clickControlOf(rt::TestDriver& driver, const fw::BaseUIScreen& popup, const std::string& name) {
    std::vector<std::shared_ptr<rt::DisplayObject>> todo{popup.content()};
    while (!todo.empty()) {
        auto object = todo.back();
        todo.pop_back();
        if (!object || !object->visible()) continue;
        if (object->name() == name && object->stage()) {
            const rt::Rect b = object->getBounds(object->stage());
            driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
            return true;
        }
        if (const auto* children = object->childList()) todo.insert(todo.end(), children->begin(), children->end());
    }
    return false;
}

std::shared_ptr<lobby::ErrorScreen> addressNotice(const std::string& address) {
    auto notice = popupOf<lobby::ErrorScreen>();
    return notice && apptest::showsText(notice->content().get(), address) ? notice : nullptr;
}

TEST(SettingsLinksFlow, TheAddressNoticeHasATitleStaysAndClosesByItsButtonOrTheBackKey) {
    const struct {
        const char* button;
        const char* address;
        bool byBackKey;
    } cases[] = {{"supportBtn", "https://glimmo.local/support", false},
                 {"privacyBtn", "https://glimmo.local/privacy", false},
                 {"supportBtn", "https://glimmo.local/support", true},
                 {"privacyBtn", "https://glimmo.local/privacy", true}};
    apptest::StartupWorld w("settings-links");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 200)) << driver.lastError();
    ASSERT_NE(w.shell->topBar(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.byBackKey ? " closed by the Back key" : " closed by its button"));
        // A tap elsewhere closes the box: the player opens it again.
        if (!w.shell->topBar()->settingsOpen()) {
            ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 48)) << driver.lastError();
        }
        ASSERT_TRUE(w.runUntil([&] { return driver.click(c.button); }, 48)) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return addressNotice(c.address) != nullptr; }, 48)) << "showed nothing";
        auto notice = addressNotice(c.address);
        auto title = apptest::findText(notice->content(), "title");
        ASSERT_NE(title, nullptr) << "the notice has no title bar";
        EXPECT_EQ(title->text(), "Open in your browser");
        const std::vector<std::string> open = popupsOnShow();

        // It stays until the player closes it, and the box's buttons under
        // its dimmer do not take a tap meant for it.
        w.runUntil([] { return false; }, 24 * 20);
        ASSERT_EQ(addressNotice(c.address), notice) << "the notice went by itself";
        EXPECT_FALSE(driver.click("helpBtn")) << "the help button under the notice took the tap";
        w.runUntil([] { return false; }, 24);
        EXPECT_EQ(popupsOnShow(), open) << "a tap on the notice opened another popup";

        if (c.byBackKey) w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
        else ASSERT_TRUE(clickControlOf(driver, *notice, "closeBtn")) << "the notice has no close button";
        EXPECT_FALSE(w.loop.quitRequested()) << "closing the notice quit the game";
        ASSERT_TRUE(w.runUntil([&] { return addressNotice(c.address) == nullptr; }, 24)) << "the notice stayed";
        EXPECT_FALSE(w.loop.quitRequested()) << "closing the notice quit the game";
    }

    // The box's buttons work after it.
    if (!w.shell->topBar()->settingsOpen()) {
        ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 48)) << driver.lastError();
    }
    const bool soundBefore = fw::SfxMgr::i()->soundEnabled();
    ASSERT_TRUE(driver.click(soundBefore ? "soundDisableBtn" : "soundEnableBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 10);
    EXPECT_NE(fw::SfxMgr::i()->soundEnabled(), soundBefore) << "the sound button did nothing";
}

// Escape over a popup that offers no way back does nothing; it never quits
// the game while a popup is on show, and once the popup is gone the lobby's
// own rule applies again.
TEST(SettingsLinksFlow, EscapeNeverQuitsOverAPopup) {
    apptest::StartupWorld w("escape-over-popup");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    // A notice without a close of its own, as the session's waits show.
    auto notice = lobby::ServerRestart::make(std::string("Server is synchronizing, please wait"));
    ASSERT_NE(notice, nullptr);
    fw::UIManager::i()->addPopUpScreen(notice);
    for (int press = 0; press < 3; ++press) {
        w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
        w.runUntil([] { return false; }, 10);
        EXPECT_FALSE(w.loop.quitRequested()) << "Escape " << press + 1 << " quit the game over a popup";
    }
    fw::UIManager::i()->removePopupScreen(notice);
    w.runUntil([] { return false; }, 10);
    w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
    EXPECT_TRUE(w.loop.quitRequested()) << "the desktop's lobby rule: Back with no popup quits";
}

} // namespace
