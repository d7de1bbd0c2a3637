// Leaving a room takes its popups with it: a notice open in the room is gone
// once the play world is torn down.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/Notices.h"

namespace {

TEST(RoomTeardownFlow, TearingTheRoomDownClosesItsPopups) {
    apptest::StartupWorld w("room-teardown");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    auto* manager = fw::UIManager::i();
    manager->removeAllPopupScreens();
    auto notice = lobby::AssetFail::make(std::string("a notice of the room"), 0);
    ASSERT_NE(notice, nullptr);
    manager->addPopUpScreen(notice);
    ASSERT_TRUE(manager->hasPopupScreen());
    link->destroyGame();
    EXPECT_FALSE(manager->hasPopupScreen());
}

} // namespace
