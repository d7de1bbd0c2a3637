#pragma once
// The lobby screen on show and its team board, as the shell's hooks reach
// them: null when another screen is current or the lobby has no board; and
// the one way every way back from a room switches to the lobby.
#include <functional>

namespace lobby {
class MainMenu;
}
namespace social {
class TeamBoard;
}

namespace bingo {

lobby::MainMenu* lobbyOnShow();
social::TeamBoard* lobbyTeamBoard();
// Switches to the lobby; once it has replaced the current screen,
// `completed` runs and the lobby makes its team board: a lobby that is the
// current screen does so at once, whatever led to it.
void switchToLobby(std::function<void()> completed = {});

} // namespace bingo
