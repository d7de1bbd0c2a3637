// The Back key (Escape on a desktop window) as a player presses it, from
// the app's own wiring: inside a room it goes back to the lobby and the game
// goes on, every time; in the lobby the host's rule decides (it quits on
// every device host but iOS).
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "app/HostInput.h"
#include "app/RoomLink.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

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
        w.shell->enterRoom(1);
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

INSTANTIATE_TEST_SUITE_P(Profiles, BackKeyFlow,
                         ::testing::Values(BackKeyCase{"desktop", true}, BackKeyCase{"android-phone", true},
                                           BackKeyCase{"ios-phone", false}),
                         [](const auto& param) {
                             std::string name = param.param.profile;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
