#pragma once
// The lobby's carousel turned, as a player turns it, until a room's door
// stands in the middle.
#include <gtest/gtest.h>

#include <memory>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/display/Event.h"

namespace apptest {

inline void turnTheLobbyToRoom(StartupWorld& w, int roomId, std::shared_ptr<lobby::MainMenu>& menu) {
    menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    menu->updateRooms(true);
    for (int i = 0; i < 20 && menu->centreRoom() != roomId; ++i) {
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        menu->rightArrow()->clip()->dispatchEvent(event);
        ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    }
    ASSERT_EQ(menu->centreRoom(), roomId);
}

} // namespace apptest
