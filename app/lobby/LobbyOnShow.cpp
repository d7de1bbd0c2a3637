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

} // namespace bingo
