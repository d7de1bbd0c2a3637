// The lobby's team board in the running game: the lobby makes it once the
// save, the bonuses and the team's records are in, and the board reaches
// the features around it through one typed neighbour per feature, each made
// in its owner's folder (app/lobby/TeamBoardProviders.h).
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/platform/PlatformModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::wireTeamBoard() {
    auto& neighbours = lobby::MainMenu::setup().neighbours;
    neighbours.teamBoardDataReady = [this] {
        return m_startupModule->save && m_startupModule->save->loadedData() && m_bonusModule->bonus && m_socialModule->social && m_startupModule->login->friendLists().m_canInitTeamBoard;
    };
    neighbours.makeTeamBoard = [this](rt::DisplayObjectContainer& layer) -> std::unique_ptr<lobby::LobbyTeamBoard> {
        // The lobby waited for these as long as it would; without them there is no board to fill.
        if (!m_bonusModule->bonus || !m_socialModule->social) return nullptr;
        return m_socialModule->makeBoardWithWeekly(layer, teamBoardHooks());
    };
}

social::TeamBoardHooks StartupShell::teamBoardHooks() {
    // What the root still provides itself: the social screens it opens and
    // its event log. A local class reaches the shell's steps as the shell does.
    class RootSide final : public TeamBoardRootServices {
    public:
        explicit RootSide(StartupShell& shell) : m_shell(shell) {}
        void openSendGifts() override { m_shell.m_socialModule->openSendGifts(); }
        void openInviteDialog() override { m_shell.m_socialModule->openInviteDialog(true); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    TeamBoardNeighbours n;
    n.mobile = Platform::isMobile();
    n.retinaTablet = n.mobile && Platform::forceRetina();
    n.startup = teamBoardStartup(m_startupModule->login, m_startupModule->roomDLC, m_startupModule->roles);
    n.bonus = teamBoardBonus(m_bonusModule->bonus);
    n.tutorial = teamBoardTutorial(m_tutorialModule->tutorialState, m_tutorialModule->tutorial);
    n.store = teamBoardStore(m_storeModule->store, m_storeModule->offers);
    n.social = teamBoardSocial(m_socialModule->social);
    n.profile = teamBoardProfile(m_profile);
    n.platform = teamBoardPlatform(m_platformModule->platform);
    n.lobby = teamBoardLobby(*m_lobbyModule);
    n.root = std::make_shared<RootSide>(*this);
    return teamBoardHooksOf(std::move(n));
}

} // namespace bingo
