#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "app/Main.h"

namespace {

namespace fs = std::filesystem;

std::string currentScreen() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? manager->screen()->className() : "";
}

// A room whose pattern list the content store lacks: its batch keeps
// retrying the file, so only the player or the time-out ends the entry.
struct StuckRoom {
    explicit StuckRoom(const char* name) : w(name) {
        store = w.copyContent();
        if (!w.start() || !w.reachLobby()) return;
        link = w.shell->roomLink();
    }
    bool stillInLobby() {
        return link && !link->entry().loadingGame() && link->world() == nullptr && !link->room().connected() &&
               !bingo::Main::game()->loadingOverlay().showing() && currentScreen() == "MainMenu";
    }
    // The file arrives: the batch, retried, completes for an entry no one waits for.
    void mendStore() {
        fs::copy_file(store / "content" / "patterns" / "patterns_1.html",
                      store / "content" / "patterns" / "patterns_4242.html");
    }
    apptest::StartupWorld w;
    fs::path store;
    bingo::RoomLink* link = nullptr;
};

TEST(RoomAbandonFlow, BackWhileARoomLoadsReturnsToTheLobbyAndTheLateBatchJoinsNothing) {
    StuckRoom r("room-abandon");
    ASSERT_NE(r.link, nullptr) << r.w.error;
    r.w.shell->hostInput().keyDown(bingo::HostInput::kEscape); // no entry: Back is the host's
    EXPECT_TRUE(r.stillInLobby());

    r.w.enterRoom(4242);
    ASSERT_TRUE(r.w.runUntil([&] { return r.link->entry().stage() == bingo::RoomEntry::Stage::Loading; }, 200));
    r.w.loop.advanceMs(2000);
    ASSERT_TRUE(r.link->entry().loadingGame()) << "a missing file is retried, not final";
    EXPECT_FALSE(r.w.shell->hostInput().keyDown(bingo::HostInput::kEscape)) << "the entry took the key";
    EXPECT_FALSE(r.link->entry().loadingGame());
    ASSERT_TRUE(r.w.runUntil([] { return currentScreen() == "MainMenu"; }, 200));

    r.mendStore();
    r.w.runUntil([] { return false; }, 1500);
    EXPECT_TRUE(r.stillInLobby()) << "no room is joined from the lobby";

    // The next door click starts a fresh entry that completes.
    r.w.enterRoom(1);
    ASSERT_TRUE(r.w.runUntil([&] { return !r.link->entry().loadingGame(); }, 4000));
    EXPECT_EQ(r.link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
}

TEST(RoomAbandonFlow, AnEntryThatNeverLoadsTimesOutBackToTheLobby) {
    StuckRoom r("room-timeout");
    ASSERT_NE(r.link, nullptr) << r.w.error;
    r.w.enterRoom(4242);
    ASSERT_TRUE(r.w.runUntil([&] { return r.link->entry().stage() == bingo::RoomEntry::Stage::Loading; }, 200));
    r.w.loop.advanceMs(bingo::RoomLinkHooks{}.timeoutMs - 1000);
    EXPECT_TRUE(r.link->entry().loadingGame()) << "still retrying just before the time-out";
    r.w.loop.advanceMs(2000);
    ASSERT_TRUE(r.w.runUntil([&] { return r.stillInLobby(); }, 200));
    r.mendStore();
    r.w.runUntil([] { return false; }, 1500);
    EXPECT_TRUE(r.stillInLobby()) << "the late batch joins nothing";
}

// A room the service refuses for the player's level (an entry that goes
// round the lobby's lock, as the console's room list does) ends the entry
// back in the lobby; once the service has seen the player reach the level,
// the same entry plays.
TEST(RoomAbandonFlow, AJoinTheServiceRefusesForTheLevelReturnsToTheLobby) {
    StuckRoom r("room-level-refused");
    ASSERT_NE(r.link, nullptr) << r.w.error;
    constexpr int kRoomAtLevel5 = 2;
    r.link->entry().playRoom(kRoomAtLevel5);
    ASSERT_TRUE(r.w.runUntil([&] { return !r.link->entry().loadingGame(); }, 4000)) << "the entry ends";
    EXPECT_NE(r.link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
    ASSERT_TRUE(r.w.runUntil([&] { return r.stillInLobby(); }, 400)) << currentScreen();

    r.w.reachLevelOf(kRoomAtLevel5);
    r.link->entry().playRoom(kRoomAtLevel5);
    ASSERT_TRUE(r.w.runUntil([&] { return !r.link->entry().loadingGame(); }, 4000));
    EXPECT_EQ(r.link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
}

} // namespace
