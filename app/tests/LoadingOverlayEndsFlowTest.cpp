// The loading overlay a lobby button raises while what it opens comes in,
// from the app's own wiring, clicked as soon as the lobby shows (its entry
// popups may still be on their way): the overlay ends with what was asked
// for on show, and the player is never left under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "framework/screens/UIManager.h"
#include "runtime/testdriver/TestDriver.h"
#include "social/screens/Inbox.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

bool overlayUp() {
    bingo::Bingo* game = bingo::Main::game();
    return game && game->loadingOverlay().showing();
}

std::shared_ptr<fw::BaseUIScreen> popupOfClass(const char* className) {
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *list)
            if (std::string(popup->className()) == className) return popup;
    return nullptr;
}

bool popupShown(const char* className) { return popupOfClass(className) != nullptr; }

// A player's click at the middle of a control of that popup.
bool clickIn(rt::TestDriver& driver, const fw::BaseUIScreen& popup, const char* name) {
    auto control = popup.content() ? popup.content()->getChildByName(name) : nullptr;
    if (!control || !control->stage()) return false;
    const rt::Rect b = control->getBounds(control->stage());
    driver.clickAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
}

struct OverlayCase {
    const char* name;
    const char* button;
    const char* opens;     // the popup the button brings up
    bool firstLobbyPopups; // a player who still meets the lobby's first popups
};

class LoadingOverlayEnds : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(LoadingOverlayEnds, TheOverlayEndsWithWhatTheButtonOpens) {
    const OverlayCase& c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w(std::string("overlay-") + c.name, options);
    w.firstLobbyPopups = c.firstLobbyPopups;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 12);
    rt::TestDriver driver(w.shell->stage());
    // A first popup of the lobby over the button is closed first, as a player would.
    ASSERT_TRUE(w.runUntil([&] {
        if (driver.click(c.button)) return true;
        const auto& list = fw::UIManager::i()->popupScreens();
        if (list && !list->empty() && list->back()->content())
            for (const char* close : {"closeBtn", "backBtn"})
                if (clickIn(driver, *list->back(), close)) break;
        return false;
    }, 240)) << driver.lastError();
    // The quest's help comes over it the first time: its Continue goes on to the quest.
    w.runUntil([] { return false; }, 12);
    if (auto help = popupOfClass("SurpriseRoomQuestHelpPopup")) {
        ASSERT_TRUE(clickIn(driver, *help, "continueBtn"));
    }
    // A minute is far beyond what any of them needs (the message centre polls once a second).
    const bool done = w.runUntil([&] { return popupShown(c.opens) && !overlayUp(); }, 24 * 75);
    EXPECT_TRUE(done) << "after a minute: overlay " << (overlayUp() ? "still up" : "gone") << ", " << c.opens << " "
                      << (popupShown(c.opens) ? "shown" : "not shown");
    // Whatever came on top since, the overlay stays down.
    w.runUntil([] { return false; }, 24 * 5);
    EXPECT_FALSE(overlayUp());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LoadingOverlayEnds,
                         ::testing::Values(OverlayCase{"mail_first_popups", "mailBtn", "Inbox", true},
                                           OverlayCase{"mail_later", "mailBtn", "Inbox", false},
                                           OverlayCase{"quest_first_popups", "surpriseRoom", "SurpriseRoomQuestPopup", true},
                                           OverlayCase{"quest_later", "surpriseRoom", "SurpriseRoomQuestPopup", false}),
                         [](const ::testing::TestParamInfo<OverlayCase>& param) { return std::string(param.param.name); });

} // namespace
