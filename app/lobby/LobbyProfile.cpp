// The profile's calls on the lobby: its catalogue, the lobby again once the
// profile popup closed (its doors, its regular rooms' carousel, then its
// popup sequence again, a refund notice waiting first), and its team board
// folded away while the popup shows.
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/profile/ProfileNeighbours.h"
#include "lobby/MainMenu.h"

namespace bingo {

namespace {

class ProfileLobbyOf final : public ProfileLobby {
public:
    explicit ProfileLobbyOf(LobbyModule& lobby) : m_lobby(lobby) {}
    content::Rooms* rooms() override { return m_lobby.catalogue(); }
    void lobbyClosed() override {
        updateDoors(runningScreens());
        updateMainRooms(runningScreens(), "jewel");
        if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
    }
    void hideTeamBoard() override {
        if (m_lobby.entryChain && m_lobby.entryChain->hooks().collapseTeamBoard)
            m_lobby.entryChain->hooks().collapseTeamBoard();
    }

private:
    LobbyModule& m_lobby;
};

} // namespace

std::shared_ptr<ProfileLobby> profileLobby(LobbyModule& lobby) { return std::make_shared<ProfileLobbyOf>(lobby); }

} // namespace bingo
