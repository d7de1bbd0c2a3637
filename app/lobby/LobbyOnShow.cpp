/*
 * Finds the lobby by casting the UI manager's current screen on each call, so nothing is cached.
 * The results are raw pointers that do not keep the screen or its board alive.
 */
#include "app/lobby/LobbyOnShow.h"

#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

lobby::MainMenu* lobbyOnShow() {
    auto* manager = fw::UIManager::i();
    return manager ? dynamic_cast<lobby::MainMenu*>(manager->screen().get()) : nullptr;
}

social::TeamBoard* lobbyTeamBoard() {
    lobby::MainMenu* menu = lobbyOnShow();
    auto* held = menu ? dynamic_cast<social::LobbyBoard*>(menu->teamBoard()) : nullptr;
    return held ? held->board() : nullptr;
}

void switchToLobby(std::function<void()> completed) {
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu, nullptr,
                                     [completed = std::move(completed)] {
                                         if (completed) completed();
                                         // Looked up only after `completed` has run: if that
                                         // callback replaced the screen, the cast gives null and
                                         // no board is made.
                                         if (lobby::MainMenu* lobby = lobbyOnShow()) lobby->createTeamBoard();
                                     });
}

} // namespace bingo
