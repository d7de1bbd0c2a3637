// The Back key (Escape on a desktop window) as a player presses it, from
// the app's own wiring: inside a room it goes back to the lobby and the game
// goes on, every time; in the lobby the host's rule decides (it quits on
// every device host but iOS); over a popup, in the lobby or in a room, it
// leaves that popup as its close does and goes no further.
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "app/room/RoomLink.h"
#include "rooms/surprise/SurpriseRoomQuestPopups.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::popupsOnShow;
using apptest::screenName;

struct BackKeyCase {
    const char* profile;
    bool lobbyBackQuits;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.profile; }

class BackKeyFlow : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyFlow, InARoomItLeavesForTheLobbyAndInTheLobbyTheHostDecides) {
    const BackKeyCase& c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("back-key-") + c.profile, options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);

    // Twice: the key serves the room entered after the first one too.
    for (int visit = 0; visit < 2; ++visit) {
        w.enterRoom(1);
        ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && screenName() == "GameUIDummy"; }, 4000))
            << "visit " << visit;
        ASSERT_NE(link->world(), nullptr);
        w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
        EXPECT_FALSE(w.loop.quitRequested()) << "Back inside a room quit the game, visit " << visit;
        ASSERT_TRUE(w.runUntil([] { return screenName() == "MainMenu"; }, 400)) << "visit " << visit;
        EXPECT_FALSE(w.loop.quitRequested()) << "visit " << visit;
    }

    w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
    EXPECT_EQ(w.loop.quitRequested(), c.lobbyBackQuits);
}

TEST_P(BackKeyFlow, OverAPopupItLeavesThatPopupAndGoesNoFurther) {
    const BackKeyCase& c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("back-key-popup-") + c.profile, options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(w.shell->stage());

    // The quest with its help over it: each press leaves the newest one.
    ASSERT_TRUE(driver.click("surpriseRoom")) << driver.lastError();
    ASSERT_NE(popupOf<rooms::SurpriseRoomQuestHelpPopup>(), nullptr);
    w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
    w.runUntil([] { return false; }, 10);
    EXPECT_EQ(popupOf<rooms::SurpriseRoomQuestHelpPopup>(), nullptr) << "Back did not leave the help";
    EXPECT_NE(popupOf<rooms::SurpriseRoomQuestPopup>(), nullptr) << "Back went past the help";
    EXPECT_FALSE(w.loop.quitRequested()) << "Back over a popup quit the game";
    w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
    w.runUntil([] { return false; }, 10);
    EXPECT_EQ(popupOf<rooms::SurpriseRoomQuestPopup>(), nullptr) << "Back did not leave the quest";
    EXPECT_FALSE(w.loop.quitRequested()) << "Back over a popup quit the game";
    EXPECT_EQ(screenName(), "MainMenu");

    // In a room, a popup over it takes the key: the player stays in the room.
    fw::UIManager::i()->removeAllPopupScreens();
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && screenName() == "GameUIDummy"; }, 4000));
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    ASSERT_TRUE(driver.click("plusCoinBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 30);
    const std::vector<std::string> open = popupsOnShow();
    ASSERT_FALSE(open.empty()) << "the coins button opened nothing in the room";
    w.shell->hostInput().keyDown(bingo::HostInput::kEscape);
    w.runUntil([] { return false; }, 30);
    EXPECT_LT(popupsOnShow().size(), open.size()) << "Back did not leave " << open.back();
    EXPECT_EQ(screenName(), "GameUIDummy") << "Back over a popup left the room";
    EXPECT_FALSE(w.loop.quitRequested()) << "Back over a popup quit the game";
}

INSTANTIATE_TEST_SUITE_P(Profiles, BackKeyFlow,
                         ::testing::Values(BackKeyCase{"desktop", true}, BackKeyCase{"android-phone", true},
                                           BackKeyCase{"ios-phone", false}),
                         [](const auto& param) {
                             std::string name = param.param.profile;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
