// A device guest's switch to the social player's neighbours as the root
// hands them over: the economy's, the room's, the tournament's and the
// lobby's top bar, and what the root still provides (the top bar's
// counters, the sound switches, the lobby's entry popups again); the
// start-up's module makes the switch over them (app/startup/GuestSwitch.cpp).
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/GuestSwitchNeighbours.h"

namespace bingo {

GuestSwitchFeatures StartupShell::guestSwitchFeatures() {
    // A local class reaches the shell's steps as the shell does.
    class RootServices final : public GuestSwitchRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void setSoundOn(bool on) override { m_shell.m_lobbyModule->setSoundOn(on); }
        void setMusicOn(bool on) override { m_shell.m_lobbyModule->setMusicOn(on); }
        void continueLobbyPopups() override { m_shell.m_lobbyModule->continueLobbyPopups(); }

    private:
        StartupShell& m_shell;
    };
    return {.economy = guestSwitchEconomy(m_economyModule->economy),
            .room = guestSwitchRoom(*m_roomModule),
            .tournament = guestSwitchTournament(m_specialRoomsModule->tournament),
            .lobby = guestSwitchLobby(*m_lobbyModule),
            .root = std::make_shared<RootServices>(*this)};
}

} // namespace bingo
