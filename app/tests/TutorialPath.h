#pragma once
// A new player past the basic tutorial the way a player gets there: the
// welcome's Continue, into the tutorial's room, and out again by the room's
// own Lobby button (its settings box; on the web page the top bar's). The tutorial's start stamps the daily
// spin's and the daily tickets' times, and its end has the service pay what
// it gives (TutorialLeaveFlow), so the player holds the package and the top
// bar counts the next tickets down, as a real player past the tutorial does.
#include <string>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "tutorial/Steps.h"

namespace apptest {

// From a new player's first lobby (the world started with `newPlayer` on
// and the lobby reached) back to the lobby past the tutorial, its package
// saved. Empty when done; otherwise where the way stopped.
inline std::string leaveTutorialByItsLobbyButton(StartupWorld& w) {
    constexpr int kFps = 24;
    rt::TestDriver driver(w.shell->stage());
    if (!w.runUntil([] { return popupOf<tutorial::TWelcome>() != nullptr; }, 20 * kFps))
        return "the tutorial's welcome does not open";
    if (!w.runUntil([&] { return driver.click("continueBtn"); }, 10 * kFps)) return "the welcome's Continue: " + driver.lastError();
    bingo::RoomLink* link = w.shell->roomLink();
    if (!w.runUntil([&] { return link->world() && link->world()->fourCards() && link->world()->room().roomId == 200; },
                    30 * kFps))
        return "the tutorial's room is not entered";
    // The room's settings box, then its Lobby button, once the room takes
    // presses (on the web page the top bar's box and its home button).
    if (!w.runUntil([&] { return driver.click("settingsOnBtn"); }, 20 * kFps))
        return "the room's settings button: " + driver.lastError();
    if (!w.runUntil([&] { return driver.click("lobbyBtn") || driver.click("homeBtn"); }, 4 * kFps))
        return "the settings box's Lobby: " + driver.lastError();
    if (!w.runUntil([&] { return screenName() == "MainMenu" && w.shell->tutorialState()->hasDoneBasicTutorial(); }, 20 * kFps))
        return "the lobby is not reached past the tutorial";
    if (!w.runUntil([&] { return !w.shell->save()->unsaved(); }, 20 * kFps)) return "the player's save is not written";
    return {};
}

} // namespace apptest
