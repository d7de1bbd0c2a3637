#pragma once
// Room 1 entered from the lobby as its door would, with nothing over it.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"

namespace apptest {

inline void enterRoomOne(StartupWorld& w) {
    constexpr int kFrames = 24; // a second
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    w.enterRoom(1);
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 10 * kFrames));
    w.runUntil([] { return false; }, 2 * kFrames);
    fw::UIManager::i()->removeAllPopupScreens();
    ASSERT_NE(link->world(), nullptr);
}

} // namespace apptest
