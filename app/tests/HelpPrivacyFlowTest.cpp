// The help's privacy button on a device, as a player clicks it from the
// settings box, before and after turning the help's pages: each press shows
// the privacy address in its notice over the help, and closing the notice
// leaves the help where it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/HelpScreen.h"
#include "lobby/Notices.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;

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

} // namespace
