// The root's way to the lobby: what it still provides the lobby's install
// (the lobby's module makes it over its neighbours, app/lobby/LobbyModule.cpp),
// the player's record it starts, the lobby chain's steps.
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
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "framework/dev/BuildFlags.h"
#include "service/GuestPopups.h"

#include "app/startup/GuestGateWiring.h"
#include "app/startup/StartupValidation.h"
#include "framework/locale/Locale.h"
#include "framework/screens/BackKey.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "round/chat/BadWords.h"

namespace bingo {

void StartupShell::createLobby() {
    // What the root still provides the lobby itself: the steps of features
    // with no owner of their own yet. A local class reaches the shell's
    // steps as the shell does.
    class RootServices final : public LobbyRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void openHelp() override { m_shell.openHelp(); }
        void openInbox() override {
            // A device player not connected through the social network is asked to connect first.
            if (Platform::isMobile() && !m_shell.m_startupModule->login->fbConneted()) {
                if (auto upsell = svc::GuestGift::show()) fw::UIManager::i()->addPopUpScreen(upsell);
                return;
            }
            m_shell.openInbox();
        }
        // The story from its first page, with its page buttons.
        void openRescueStory(std::int32_t roomId) override { m_shell.openStory(roomId, 1, true); }
        void playMenuMusic() override {
            if (m_shell.m_lobbyModule->music) m_shell.m_lobbyModule->music->playMenuMusic();
        }
        void fillTopBarExtras(lobby::TopBarServices& services) override { m_shell.fillTopBarServices(services); }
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
    wireTeamBoard();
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
    wireAdNeighbours();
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

LobbyChainSteps StartupShell::lobbyChainSteps() {
    LobbyChainSteps s;
    s.mobile = Platform::isMobile();
    s.printNextPercentage = [] {
        if (Bingo* game = Main::game()) game->printNextPercentage();
    };
    // No splash is shown: the chain's beginning opens its gate.
    s.openSplashGate = [] {
        if (Bingo* game = Main::game()) game->openSplashGate();
    };
    s.recoverBackUps = [this] {
        if (m_economyModule->economy) m_economyModule->economy->recoverBackUps();
    };
    s.counterRepair = [this] { m_economyModule->repairCounters(); };
    s.sessionExists = [] { return svc::Session::instance() != nullptr; };
    s.startManagers = [this] { startManagers(); };
    s.showBuildLabel = [this] { showBuildLabel(); };
    s.startDeviceMerge = [this] { startDeviceMerge(); };
    s.startWebMerge = [this] { startWebMerge(); };
    s.initWordFilter = [] {
        if (!Platform::isMobile()) round::BadWords::init();
    };
    s.pageVersionMismatch = [this] {
        const auto& params = m_startupModule->login->parameters();
        const auto v = params.find("v");
        return StartupValidation::pageVersionMismatch(
            {.web = !Platform::isMobile(),
             .standaloneSite = m_startupModule->login->isStandaloneWeb(),
             .devBuild = fw::BuildFlags::current().isDev,
             .qaBuild = fw::BuildFlags::current().isQA,
             .clientVersion = m_startupModule->login->version(),
             .pageVersion = v == params.end() ? std::nullopt : std::optional<std::string>(v->second)});
    };
    s.checkMinimumVersion = [this] {
        if (StartupValidation::isOutdated(Platform::getVersionNumber(), m_startupModule->login->switches().versionMin))
            if (Bingo* game = Main::game()) game->openErrorPopup(m_startupModule->login->switches().versionMessage);
    };
    // Read from the record as the service keeps it: the client cannot set it.
    s.banned = [this] { return StartupValidation::isBanned(m_startupModule->save->commonProperties()); };
    // A notice without buttons on the overlay layer, over the loading
    // screen: the start goes no further in this run.
    s.showStopNotice = [](const std::string& textId) {
        const std::string text = fw::Locale::i()->getString(textId).value_or(textId);
        if (auto notice = lobby::ServerRestart::make(text))
            fw::UIManager::i()->addPopUpScreen(notice);
        else
            Preloader::updateProgressText(-1, text);
    };
    s.switchToLobby = [] {
        Bingo* game = Main::game();
        if (!game) return;
        game->currentPage = "main_menu";
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    };
    s.friendsAndTesters = [this] {
        // "tester" is one of the record's attributes only the service writes;
        // it is read for a social-network player whose save has loaded.
        if (m_startupModule->login->fbConneted() && m_startupModule->save->loadedData() && m_startupModule->save->commonProperties().value("tester", false) == true)
            addCheats();
        addConsoleCheats();
    };
    s.addActivateHandlers = [this] {
        // Only devices send these; the campaigns refetch after a long absence.
        Platform::addActivateHandlers(
            m_lifetime,
            [this] {
                m_startupModule->activation->activateHandler();
                if (m_campaignsModule->campaigns) m_campaignsModule->campaigns->glue().handleActivate();
            },
            [this] {
                m_startupModule->activation->deactivateHandler();
                if (m_campaignsModule->campaigns) m_campaignsModule->campaigns->glue().handleDeactivate();
            });
    };
    s.listenDeactivate = [this] {
        m_stage->addEventListener(rt::Event::DEACTIVATE, m_lifetime,
                                  [this](rt::Event&) { m_startupModule->activation->onStageDeactive(); });
    };
    s.registerConsole = [this] { addConsoleCheats(); };
    s.checkInfoUpsell = [this] { m_lobbyModule->upsell->checkInfoUpsell(); };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    addWebGuestSteps(s);
    return s;
}

bool StartupShell::inLobby() const {
    if (!m_main || Preloader::s_instance || !m_context || !m_context->hasUi()) return false;
    auto* manager = fw::UIManager::i();
    // A switch away from the lobby (to the tournament's board) leaves it at
    // once: its passes must not dress the bar for the lobby meanwhile.
    const auto& next = manager->newScreen();
    if (next && next != manager->screen() && std::string(next->className()) != "MainMenu") return false;
    return manager->screen() &&
           std::string(manager->screen()->className()) == "MainMenu";
}

bool StartupShell::lobbyStaysOnShow() const {
    const bool entering = m_roomModule->roomLink && m_roomModule->roomLink->entry().loadingGame();
    return inLobby() && !entering;
}

} // namespace bingo
