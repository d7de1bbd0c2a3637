// The lobby's team board in the running game: the lobby makes it once the
// save, the bonuses and the team's records are in, and the board reaches
// the features around it through one typed neighbour per feature, each made
// in its owner's folder (app/lobby/TeamBoardProviders.h).
#include "app/bonus/BonusModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/TeamBoardProviders.h"
#include "app/platform/PlatformModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

// The social screens the board opens and its event log, asked of their owners.
class BoardSide final : public TeamBoardLobbySide {
public:
    BoardSide(SocialModule& social, TrackingModule& tracking) : m_social(social), m_tracking(tracking) {}
    void openSendGifts() override { m_social.openSendGifts(); }
    void openInviteDialog() override { m_social.openInviteDialog(true); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

private:
    SocialModule& m_social;
    TrackingModule& m_tracking;
};

} // namespace

void LobbyModule::wireTeamBoard() {
    auto& neighbours = lobby::MainMenu::setup().neighbours;
    neighbours.teamBoardDataReady = [this] {
        return m_startup.save && m_startup.save->loadedData() && m_bonus.bonus && m_social.social &&
               m_startup.login->friendLists().m_canInitTeamBoard;
    };
    neighbours.makeTeamBoard = [this](rt::DisplayObjectContainer& layer) -> std::unique_ptr<lobby::LobbyTeamBoard> {
        // The lobby waited for these as long as it would; without them there is no board to fill.
        if (!m_bonus.bonus || !m_social.social) return nullptr;
        return m_social.makeBoardWithWeekly(layer, teamBoardHooks());
    };
}

social::TeamBoardHooks LobbyModule::teamBoardHooks() {
    TeamBoardNeighbours n;
    n.mobile = Platform::isMobile();
    n.retinaTablet = n.mobile && Platform::forceRetina();
    n.startup = teamBoardStartup(m_startup.login, m_startup.roomDLC, m_startup.roles);
    n.bonus = teamBoardBonus(m_bonus.bonus);
    n.tutorial = teamBoardTutorial(m_tutorial.tutorialState, m_tutorial.tutorial);
    n.store = teamBoardStore(m_store.store, m_store.offers);
    n.social = teamBoardSocial(m_social.social);
    n.profile = teamBoardProfile(m_profile);
    n.platform = teamBoardPlatform(m_platform.platform);
    n.lobby = teamBoardLobby(*this);
    n.root = std::make_shared<BoardSide>(m_social, m_tracking);
    return teamBoardHooksOf(std::move(n));
}

} // namespace bingo
