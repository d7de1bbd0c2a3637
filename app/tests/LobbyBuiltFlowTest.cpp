#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/PostLoader.h"
#include "lobby/MainMenu.h"
#include "runtime/core/DebugOut.h"
#include "service/FBManager.h"

namespace {

int linesWith(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// From a fresh data folder: once the deferred loader has run the lobby's
// queued board call, the lobby has its team board (the social team board,
// after at most 50 tries); the cached friends' announcement starts one more
// pass of the entry chain, a second one none.
TEST(LobbyBuiltFlow, TheTeamBoardComesThroughTheDeferredQueueAndTheCachedFriendsStartOnePass) {
    std::vector<std::string> lines;
    const auto previous = rt::setDebugSink([&](std::string_view line) { lines.emplace_back(line); });
    apptest::StartupWorld w("lobby-built");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    // 50 tries 0.1 s apart at most, behind the deferred batch.
    ASSERT_TRUE(w.runUntil([&] { return menu->teamBoard() != nullptr; }, 24 * 20));
    EXPECT_GE(menu->teamBoardTries(), 1);
    EXPECT_LE(menu->teamBoardTries(), lobby::MainMenu::TEAM_BOARD_MAX_TRIES);
    ASSERT_NE(bingo::PostLoader::instance(), nullptr);
    EXPECT_TRUE(bingo::PostLoader::instance()->isDone());

    const int passes = linesWith(lines, "lobby entry chain");
    EXPECT_GE(passes, 1);  // stage 5
    ASSERT_TRUE(svc::FBManager::exists());
    svc::FBManager::instance().doLocalFriendsLoaded();
    svc::FBManager::instance().doLocalFriendsLoaded();
    EXPECT_EQ(linesWith(lines, "lobby entry chain"), passes + 1);
    rt::setDebugSink(previous);
}

} // namespace
