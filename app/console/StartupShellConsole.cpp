// The developer console of the shell: made for a developer build or a
// confirmed tester, its commands handed one neighbour per feature they
// reach, each made in that feature's folder (app/console/ConsoleProviders.h).
#include <cstdlib>

#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/console/CoolConsole.h"
#include "runtime/display/Stage.h"
#include "app/Main.h"
#include "framework/context/AppContext.h"

#include "app/console/ConsoleCommands.h"
#include "app/console/ConsoleProviders.h"
#include "app/summary/SummaryModule.h"
#include "framework/dev/BuildFlags.h"
#include "framework/devtools/TestUsers.h"
#include "framework/devtools/Tweaker.h"
#include "framework/devtools/UIMiniStats.h"
#include "lobby/Notices.h"

namespace bingo {

namespace {

// The screen manager while the interface exists.
fw::UIManager* screens() {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() ? fw::UIManager::i() : nullptr;
}

bool showing(const fw::ScreenKind fw::UIManager::*kind) {
    auto* manager = screens();
    return manager && (manager->*kind).matches(manager->screen().get());
}

} // namespace

void StartupShell::addCheats() {
    if (m_console || !fw::CoolConsole::available(fw::BuildFlags::current(),
                                                 m_startupModule->save && m_startupModule->save->commonProperties().value("tester", false) == true))
        return;
    m_console = rt::make<fw::CoolConsole>(m_platformModule->platform->localStores().store("history"), std::vector<unsigned>{90});
    m_stage->addChild(m_console);
}

void StartupShell::addConsoleCheats() {
    if (fw::BuildFlags::current().isDev) addCheats();
    if (!m_console) return;
    // What the root still provides itself: the level flow, the top bar and
    // the lobby's screens, the room entry, the loading overlay and the tools.
    // A local class reaches the shell's steps as the shell does.
    class RootSide final : public ConsoleRootServices {
    public:
        explicit RootSide(StartupShell& shell) : m_shell(shell) {}
        bool coinFlip() override { return std::rand() % 2 == 0; }
        void lose() override {
            if (Bingo* game = Main::game()) game->onLevelLose();
        }
        bool developerBuild() override { return fw::BuildFlags::current().isDev; }
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        // The lobby shows the change when it is built again.
        void refreshLobbyBoard() override {}
        void openRestartNotice() override {
            if (auto* manager = screens()) manager->addPopUpScreen(lobby::RestartGame::make());
        }
        void toggleFrameStats() override {
            if (!m_stats) {
                m_stats = rt::make<fw::UIMiniStats>();
                m_stats->setX(m_shell.m_stage->stageWidth() - 70);
            }
            if (m_stats->parent()) m_stats->parent()->removeChild(*m_stats);
            else m_shell.m_stage->addChild(m_stats);
            if (auto* tweaker = fw::Tweaker::instance()) tweaker->setVisible(!tweaker->visible());
        }
        void backToLobby() override {
            if (auto* manager = screens()) manager->switchScreen(manager->defaultMainMenu);
        }
        bool lobbyCurrent() override { return showing(&fw::UIManager::defaultMainMenu); }
        void playRoom(int roomId) override { m_shell.m_lobbyModule->enterRoomAtAnyLevel(roomId); }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        // The tool itself refuses, with its own line, outside developer
        // builds or without the social network's application token.
        void makeTestUsers(int amount) override { fw::TestUsers::makeUsers(amount); }
        void listTestUsers() override { fw::TestUsers::listUsers(); }
        void deleteTestUsers() override { fw::TestUsers::deleteAllUsers(); }

    private:
        StartupShell& m_shell;
        std::shared_ptr<fw::UIMiniStats> m_stats;
    };
    ConsoleNeighbours n;
    n.round = consoleRound(m_roomModule->roomLink);
    n.economy = consoleEconomy(m_economyModule->economy, m_platformModule->service, m_startupModule->login);
    n.payments = consolePayments(m_storeModule->paymentDesk);
    n.collections = consoleCollections(m_summaryModule->summary, m_startupModule->roles);
    n.specialRooms = consoleSpecialRooms(m_specialRoomsModule->disco, m_specialRoomsModule->megaCardRoom);
    n.record = consolePlayerRecord(m_startupModule->save);
    n.tutorial = consoleTutorial(m_tutorialModule->tutorialState);
    n.inbox = consoleInbox(m_socialModule->social);
    n.root = std::make_shared<RootSide>(*this);
#ifdef BINGO_DEV_BUILD
    n.developerCheats = true;
#endif
    n.powerUps = consolePowerUps(m_roomModule->roomLink);
    n.megaCard = consoleMegaCard(m_summaryModule->summary);
    n.bonus = consoleBonus(m_bonusModule->bonus);
    // The tournament's state changes only in developer runs.
    n.developerRun = fw::BuildFlags::current().isDev;
    if (n.developerRun) n.tournament = consoleTournament(m_specialRoomsModule->tournament);
    ConsoleCommands::registerAll(m_console->core(), std::move(n));
}

} // namespace bingo
