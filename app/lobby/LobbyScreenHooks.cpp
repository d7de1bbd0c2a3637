/*
 * Sets the manager's default screens and ties the top bar to its switches. The two refreshes cast
 * the current screen to the lobby and return false when that fails; they accept a null manager, so
 * the result of `runningScreens` can be passed straight in.
 */
#include "app/lobby/LobbyScreenHooks.h"

#include <memory>

#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "round/world/GameUIDummy.h"

namespace bingo {

namespace {

lobby::MainMenu* currentLobby(const fw::UIManager* manager) {
    return manager ? dynamic_cast<lobby::MainMenu*>(manager->screen().get()) : nullptr;
}

} // namespace

void initUIManagerStates(fw::UIManager& manager, std::function<lobby::TopBar*()> topBar) {
    manager.defaultMainMenu = fw::ScreenKind::of<lobby::MainMenu>("MainMenu");
    manager.defaultLevelSelection = manager.defaultMainMenu;
    manager.defaultIngame = round::GameUIDummy::kind();
    manager.setTransitionStarted([&manager, topBar = std::move(topBar)] {
        uiTransitionStarted(manager, topBar ? topBar() : nullptr);
    });
}

void uiTransitionStarted(const fw::UIManager& manager, lobby::TopBar* topBar) {
    if (!topBar) return;
    // With no incoming screen the cast is null as well, so the button is shown.
    if (dynamic_cast<const lobby::MainMenu*>(manager.newScreen().get()))
        topBar->hidePause();
    else
        topBar->showPause();
}

fw::UIManager* runningScreens() {
    // The order matters: the context is asked for its screens only once it exists, and the manager
    // is fetched only when it has them.
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() ? fw::UIManager::i() : nullptr;
}

bool updateDoors(const fw::UIManager* manager) {
    lobby::MainMenu* menu = currentLobby(manager);
    if (!menu) return false;
    menu->updateDoors();
    return true;
}

bool updateMainRooms(const fw::UIManager* manager, const std::string& to) {
    lobby::MainMenu* menu = currentLobby(manager);
    if (!menu) return false;
    menu->updateRooms(to == "special");
    return true;
}

} // namespace bingo
