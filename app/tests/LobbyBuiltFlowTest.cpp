#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/startup/PostLoader.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "runtime/core/DebugOut.h"
#include "service/FBManager.h"

namespace {


// From a fresh data folder: once the deferred loader has run the lobby's
// queued board call, the lobby has its team board (the social team board,
// after at most 50 tries); the cached friends' announcement starts one more
// pass of the entry chain, a second one none.
TEST(LobbyBuiltFlow, TheTeamBoardComesThroughTheDeferredQueueAndTheCachedFriendsStartOnePass) {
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

    // Each pass ends at one stop of the list.
    lobby::EntryChain* chain = w.shell->entryChain();
    ASSERT_NE(chain, nullptr);
    const std::size_t passes = chain->journal().size();
    EXPECT_GE(passes, 1u);  // stage 5
    // A lobby that has shown a popup hears the friends but starts no pass;
    // one that has not starts one, for the first announcement only.
    chain->flags().lobby.popupsShowed = false;
    ASSERT_TRUE(svc::FBManager::exists());
    svc::FBManager::instance().doLocalFriendsLoaded();
    svc::FBManager::instance().doLocalFriendsLoaded();
    EXPECT_EQ(chain->journal().size(), passes + 1);
}

} // namespace
