// What the room link still asks of the root: the main object's overlay and
// world layer, the help, the ad, the event log and the top bar. The room's
// exits, the way back once the current call has unwound among them, are
// the room module's (app/room/RoomExits.cpp), the switch to the lobby the
// lobby's (app/lobby/LobbyOnShow.h),
// the rooms' locks the lobby's (app/lobby/RoomLocks.h), the link's wallet the
// economy's and its round end the summary's.
#include "app/StartupShell.h"
#include "app/room/RoomLinkNeighbours.h"
#include "app/room/RoomModule.h"
#include "app/Main.h"

#include "app/lobby/LobbyOnShow.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"


namespace bingo {

std::shared_ptr<RoomLinkRootServices> StartupShell::roomLinkRootServices(Bingo& game) {
    // What the root still provides itself: the main object's loading overlay
    // and world layer, the screens, the help pages, its event log, the top
    // bar. A local class
    // reaches the shell's steps as the shell does.
    class RootSide final : public RoomLinkRootServices {
    public:
        RootSide(StartupShell& shell, Bingo& game) : m_shell(shell), m_game(game) {}
        void showLoading(const std::string& msg) override { m_game.showLoading(msg); }
        void setMsgLoading(const std::string& msg) override { m_game.setMsgLoading(msg); }
        void hideLoading() override { m_game.hideLoading(); }
        std::shared_ptr<rt::Sprite> worldLayer() override { return m_game.gameContainer(); }
        void openHelp() override { m_shell.openHelp(); }
        void openPuppiesHelp() override { m_shell.openPuppiesHelp(); }
        // In a room the top bar's button stays hidden; the purchase panel
        // offers the ad instead, through the top bar's own request when the
        // bar is there.
        void showIncentiveAd() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->showIncentivicedAd();
            else m_shell.showIncentiveAd();
        }
        void track(const std::string& event, const std::map<std::string, std::string>& fields) override {
            m_shell.track(event, nlohmann::json(fields));
        }
        // The lobby makes its team board once on show, as after its lobby
        // button.
        void switchToMainMenu() override { switchToLobby(); }
        void switchToInGame() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultIngame); }
        void leaveToLobby() override { m_shell.m_roomModule->exits.leaveToLobby(); }
        // Whichever way the room was asked for (a door, a campaign, the
        // console): on the web the bar's button bar and room buttons would lie
        // over the room's chat, ball line and purchase panel, and the medal
        // counter goes with the purchase panel (its "+" opens the day's quest,
        // a room entry of its own).
        void hideTopBar() override {
            lobby::TopBar* bar = m_shell.topBar();
            if (!bar) return;
            if (!Platform::isMobile()) {
                bar->hideButtonSetting();
                bar->hideBingoMedalHud();
            }
            bar->hideTopBar();
        }

    private:
        StartupShell& m_shell;
        Bingo& m_game;
    };
    return std::make_shared<RootSide>(*this, game);
}

} // namespace bingo
