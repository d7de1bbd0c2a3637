// The collections tutorial's side of the lobby: the top bar's rooms and
// settings buttons, hidden while the tutorial shows and back at its end, and
// the lobby's team board shown again.
#include <memory>

#include "app/lobby/LateLobby.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/tutorial/TutorialProviders.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

class LobbySide final : public tutorial::CollectionsTutorialLobby {
public:
    explicit LobbySide(LateLobby lobby) : m_lobby(lobby) {}
    void hideTopBarButtons() override {
        if (lobby::TopBar* bar = m_lobby.topBar()) {
            bar->hideButtonRooms();
            bar->hideButtonSetting();
        }
    }
    void showTopBarButtons() override {
        if (lobby::TopBar* bar = m_lobby.topBar()) {
            bar->showButtonRooms();
            bar->showButtonSetting();
        }
    }
    void showTeamBoard() override {
        social::TeamBoard* board = lobbyTeamBoard();
        if (board && board->content()) board->content()->setVisible(true);
    }

private:
    LateLobby m_lobby;
};

} // namespace

std::shared_ptr<tutorial::CollectionsTutorialLobby> collectionsTutorialLobby(const LateLobby& lobby) {
    return std::make_shared<LobbySide>(lobby);
}

} // namespace bingo
