// A device guest's switch to the social player's calls on the lobby's top
// bar: its pause, which leaves a room for the lobby, its settings and
// room-list buttons shown again after a switch that failed, and its sound
// buttons once the switch turned sound and music off.
#include "app/lobby/LobbyModule.h"
#include "app/startup/GuestSwitchNeighbours.h"
#include "lobby/TopBar.h"

namespace bingo {

namespace {

class GuestSwitchLobbyOf final : public GuestSwitchLobby {
public:
    explicit GuestSwitchLobbyOf(LobbyModule& lobby) : m_lobby(lobby) {}
    void setSoundOn(bool on) override { m_lobby.setSoundOn(on); }
    void setMusicOn(bool on) override { m_lobby.setMusicOn(on); }
    void pauseTopBar() override {
        if (lobby::TopBar* bar = topBar()) bar->onPause();
    }
    void showTopBarButtons() override {
        if (lobby::TopBar* bar = topBar()) {
            bar->showButtonSetting();
            bar->showButtonRooms();
        }
    }
    void showSoundButtons() override {
        if (lobby::TopBar* bar = topBar()) bar->showHideSoundButtons();
    }

private:
    lobby::TopBar* topBar() const { return m_lobby.topBar(); }

    LobbyModule& m_lobby;
};

} // namespace

std::shared_ptr<GuestSwitchLobby> guestSwitchLobby(LobbyModule& lobby) {
    return std::make_shared<GuestSwitchLobbyOf>(lobby);
}

} // namespace bingo
