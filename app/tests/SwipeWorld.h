#pragma once
// A phone player who has not seen the swipe steps, in room 1 of the running game.
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "round/world/BingoWorld.h"
#include "tutorial/TutorialState.h"

namespace apptest {

// Starts the world, reaches the lobby, forgets the swipe steps, gives 50
// tickets and enters room 1; its world once the room is on show and
// `frames` more have run, or null (w.error says why a start failed).
inline bingo::round::BingoWorld* enterRoomOneBeforeTheSwipeSteps(StartupWorld& w, int frames) {
    if (!w.start() || !w.reachLobby()) return nullptr;
    if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 2 * frames)) return nullptr;
    w.shell->tutorialState()->setSwipeTutorial(false);
    w.giveTickets(50);
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    if (!w.runUntil([&] {
            return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world() &&
                   screenName() == "GameUIDummy";
        }, 4000))
        return nullptr;
    w.runUntil([] { return false; }, frames);
    return link->world();
}

} // namespace apptest
