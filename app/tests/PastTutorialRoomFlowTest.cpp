// A player just past the tutorial by its own path (TutorialPath.h) meets
// the lobby's entry windows one at a time. A window whose turn comes while
// a room is being entered from the lobby waits for the lobby again: the room
// shows none of them, and they come once the player is back. The turn comes
// so when the click that ends one window also starts a room's entry (an
// announcement's or a story's room button does both in one click).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupWorld.h"
#include "TutorialPath.h"
#include "app/room/RoomLink.h"
#include "bonus/DailySpinner.h"
#include "lobby/MainMenu.h"
#include "lobby/MobilePopup.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace entry_windows_room {

constexpr int kFps = 24;

std::string onShow() {
    std::string shown = apptest::screenName();
    for (const auto& popup : apptest::popupsOnShow()) shown += " > " + popup;
    return shown;
}

class EntryWindowsAndRooms : public ::testing::TestWithParam<const char*> {};

TEST_P(EntryWindowsAndRooms, AWindowDueAsARoomIsEnteredWaitsForTheLobby) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("entry-windows-room-") + GetParam(), options);
    w.newPlayer = true;
    w.firstLobbyPopups = true;
    w.lobbyNews = true; // the operators' announcement comes after the first free spin
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_EQ(apptest::leaveTutorialByItsLobbyButton(w), "");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 10 * kFps)) << onShow();

    // The spinner closed and room 1's door pressed in the same turn.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("backBtn"); }, 5 * kFps)) << driver.lastError();
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr) << onShow();
    ASSERT_NE(menu->entry()->playButton(), nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(click);

    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 40 * kFps)) << onShow();
    w.runUntil([] { return false; }, 5 * kFps);
    EXPECT_EQ(apptest::screenName(), "GameUIDummy");
    EXPECT_TRUE(apptest::popupsOnShow().empty()) << "a window of the lobby's entry came over the room: " << onShow();
    // The room's buy buttons are the player's: the tutorial's tickets buy a card.
    EXPECT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 5 * kFps)) << driver.lastError();

    // Back in the lobby by the room's own button, the windows come one at
    // a time (the auto-mode explanation, the player's first room behind them),
    // each closed as it comes, the announcement among them.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 5 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("lobbyBtn") || driver.click("homeBtn"); }, 4 * kFps)) << driver.lastError();
    std::vector<std::string> met;
    bool stacked = false;
    EXPECT_TRUE(w.runUntil([&] {
        if (apptest::screenName() != "MainMenu") return false;
        const std::vector<std::string> shown = apptest::popupsOnShow();
        stacked = stacked || shown.size() > 1;
        if (shown.empty()) return false;
        if (met.empty() || met.back() != shown.back()) met.push_back(shown.back());
        if (apptest::popupOf<lobby::MobilePopup>()) return true;
        for (const char* close : {"closeBtn", "backBtn"})
            if (driver.click(close)) break;
        return false;
    }, 60 * kFps)) << "the announcement waited for the lobby; on show: " << onShow() << "; met: " << ::testing::PrintToString(met);
    EXPECT_FALSE(stacked) << "one window at a time";
}

// The devices' lobbies, where the announcement follows the first free spin
// (the web page's news has its own test, NewsFlow).
INSTANTIATE_TEST_SUITE_P(Hosts, EntryWindowsAndRooms, ::testing::Values("desktop", "android-phone", "ios-retina-tablet"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace entry_windows_room
