// The root's way to the lobby: what it still provides the lobby's install
// (the lobby's module makes it over its neighbours, app/lobby/LobbyModule.cpp),
// the player's record it starts, the steps of the lobby chain it still fills.
#include "app/StartupShell.h"
#include "app/Main.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/lobby/TeamBoardNeighbours.h"
#include "service/GuestPopups.h"

#include "app/startup/GuestGateWiring.h"
#include "framework/screens/BackKey.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

void StartupShell::createLobby() {
    // What the root still provides the lobby itself: the steps of features
    // with no owner of their own yet. A local class reaches the shell's
    // steps as the shell does.
    class RootServices final : public LobbyRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void openInbox() override {
            // A device player not connected through the social network is asked to connect first.
            if (Platform::isMobile() && !m_shell.m_startupModule->login->fbConneted()) {
                if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
                return;
            }
            m_shell.m_socialModule->openInbox();
        }
        // The story from its first page, with its page buttons.
        void openRescueStory(std::int32_t roomId) override { m_shell.m_lobbyModule->openStory(roomId, 1, true); }
        void playMenuMusic() override {
            if (m_shell.m_lobbyModule->music) m_shell.m_lobbyModule->music->playMenuMusic();
        }
        std::int32_t surpriseRoomId() override { return ShellSurprise::surpriseRoomId(); }

    private:
        StartupShell& m_shell;
    };
    m_lobbyModule->createLobby(std::make_unique<RootServices>(*this));
}

void StartupShell::startLobby() {
    Bingo* game = Main::game();
    if (!game) return;
    // The screens that play the framework's roles in this game: the lobby
    // (main menu and level selection) and the invisible in-game screen.
    m_lobbyModule->lobby.install();
    m_lobbyModule->wireTeamBoard();
    // The lobby's first-time daily spinner waits for the basic tutorial.
    lobby::MainMenu::setup().neighbours.basicTutorialDone = [this] {
        return !m_tutorialModule->tutorialState || m_tutorialModule->tutorialState->hasDoneBasicTutorial();
    };
    lobby::MainMenu::setup().neighbours.tutorialShowing = [this] {
        return m_tutorialModule->tutorialState && m_tutorialModule->tutorialState->flags.isShowingTutorial;
    };
    lobby::MainMenu::setup().neighbours.showCometCrossPromo = [this] {
        if (m_campaignsModule->campaigns) m_campaignsModule->campaigns->showCometCrossPromo();
    };
    m_campaignsModule->connectLobbyAds();
    initUIManagerStates(*fw::UIManager::i(), m_lobbyModule->lobby.topBar);
    // The settings box's support and privacy links, as the bootstrap gives them.
    lobby::TopBar::supportUrl = m_startupModule->login->switches().supportUrl;
    lobby::TopBar::privacyUrl = m_startupModule->login->switches().privacyUrl;
    // The service-backed save of the connected player; the chain begins once
    // it has loaded and its record has been checked.
    game->printNextPercentage();
    m_startupModule->createSave(m_lifetime.guard([this] { onLogin(); }));
    loadSave();
}

// The steps the root still hands in itself: the web guest's visit, the
// start-up's (app/startup/StartupGuestMerges.cpp); the lobby's module fills
// the others from their owners (lobbyChainFeatures).
LobbyChainSteps StartupShell::lobbyChainSteps() {
    LobbyChainSteps s;
    s.mobile = Platform::isMobile();
    m_startupModule->addWebGuestSteps(s);
    return s;
}

// The tests' reads of the lobby's own state.
bool StartupShell::inLobby() const { return m_lobbyModule && m_lobbyModule->inLobby(); }
bool StartupShell::lobbyStaysOnShow() const { return m_lobbyModule && m_lobbyModule->lobbyStaysOnShow(); }

} // namespace bingo
