#pragma once
// The screens that play the framework's roles in this game (the lobby as
// main menu and level selection, the invisible in-game screen), the switch
// hook that shows the top bar's leave-room button everywhere but in the
// lobby, and the two lobby refreshes other subsystems ask for without
// knowing whether the lobby is showing.
#include <functional>
#include <string>

namespace fw {
class UIManager;
}
namespace lobby {
class TopBar;
}

namespace bingo {

// Sets the three screen kinds and installs `uiTransitionStarted` as the
// manager's switch-started hook; the top bar is looked up at each switch.
void initUIManagerStates(fw::UIManager& manager, std::function<lobby::TopBar*()> topBar);
// The incoming screen, not the current one, decides; no top bar, no change.
void uiTransitionStarted(const fw::UIManager& manager, lobby::TopBar* topBar);
// The running game's screens; null while no context with screens is up.
fw::UIManager* runningScreens();
// True when the lobby was the current screen and refreshed its doors.
bool updateDoors(const fw::UIManager* manager);
// "special": the carousel with the special rooms; anything else (callers
// pass "jewel"): the regular rooms. True when the lobby was showing.
bool updateMainRooms(const fw::UIManager* manager, const std::string& to);

} // namespace bingo
