#pragma once
// The lobby screen on show and its team board, as the shell's hooks reach
// them: null when another screen is current or the lobby has no board.
namespace lobby {
class MainMenu;
}
namespace social {
class TeamBoard;
}

namespace bingo {

lobby::MainMenu* lobbyOnShow();
social::TeamBoard* lobbyTeamBoard();

} // namespace bingo
