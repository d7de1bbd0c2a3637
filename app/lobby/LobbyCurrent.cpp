// Whether the lobby is the player's screen: the switch to it has happened,
// the loading screen is gone, and (for a window of its entry whose turn
// comes) no room is being entered from it. And its doors and carousel
// rebuilt while it is the running screen.
#include "app/Main.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/startup/Preloader.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"

#include <string>

namespace bingo {

bool LobbyModule::inLobby() const {
    if (!Main::game() || Preloader::s_instance || !fw::AppContext::exists() || !fw::AppContext::current().hasUi())
        return false;
    auto* manager = fw::UIManager::i();
    // A switch away from the lobby (to the tournament's board) leaves it at
    // once: its passes must not dress the bar for the lobby meanwhile.
    const auto& next = manager->newScreen();
    if (next && next != manager->screen() && std::string(next->className()) != "MainMenu") return false;
    return manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}

bool LobbyModule::lobbyStaysOnShow() const {
    const bool entering = m_room.roomLink && m_room.roomLink->entry().loadingGame();
    return inLobby() && !entering;
}

bool LobbyModule::updateDoors() { return bingo::updateDoors(runningScreens()); }

bool LobbyModule::updateMainRooms(const std::string& to) { return bingo::updateMainRooms(runningScreens(), to); }

} // namespace bingo
