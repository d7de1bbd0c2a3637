// The console module's own side: what the commands ask beyond the
// features' neighbours (ConsoleRootServices): the main object's level flow
// and loading overlay, the build, the lobby's top bar, screens and room
// entry at any level, the stage's frame statistics and the test users' tool.
#include <cstdlib>

#include "app/Main.h"
#include "app/console/ConsoleModule.h"
#include "app/console/ConsoleNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "framework/context/AppContext.h"
#include "framework/dev/BuildFlags.h"
#include "framework/devtools/TestUsers.h"
#include "framework/devtools/Tweaker.h"
#include "framework/devtools/UIMiniStats.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "runtime/display/Stage.h"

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

std::shared_ptr<ConsoleRootServices> ConsoleModule::moduleSide() {
    class ModuleSide final : public ConsoleRootServices {
    public:
        explicit ModuleSide(ConsoleModule& module) : m_module(module) {}
        bool coinFlip() override { return std::rand() % 2 == 0; }
        void lose() override {
            if (Bingo* game = Main::game()) game->onLevelLose();
        }
        bool developerBuild() override { return fw::BuildFlags::current().isDev; }
        void refreshTopBar(const std::string& kind) override { m_module.m_lobby.refreshTopBar(kind); }
        // The lobby shows the change when it is built again.
        void refreshLobbyBoard() override {}
        void openRestartNotice() override {
            if (auto* manager = screens()) manager->addPopUpScreen(lobby::RestartGame::make());
        }
        void toggleFrameStats() override {
            if (!m_stats) {
                m_stats = rt::make<fw::UIMiniStats>();
                m_stats->setX(m_module.m_stage->stageWidth() - 70);
            }
            if (m_stats->parent()) m_stats->parent()->removeChild(*m_stats);
            else m_module.m_stage->addChild(m_stats);
            if (auto* tweaker = fw::Tweaker::instance()) tweaker->setVisible(!tweaker->visible());
        }
        void backToLobby() override {
            if (auto* manager = screens()) manager->switchScreen(manager->defaultMainMenu);
        }
        bool lobbyCurrent() override { return showing(&fw::UIManager::defaultMainMenu); }
        void playRoom(int roomId) override { m_module.m_lobby.enterRoomAtAnyLevel(roomId); }
        void hideLoading() override { m_module.m_n.overlay->hideLoading(); }
        // The tool itself refuses, with its own line, outside developer
        // builds or without the social network's application token.
        void makeTestUsers(int amount) override { fw::TestUsers::makeUsers(amount); }
        void listTestUsers() override { fw::TestUsers::listUsers(); }
        void deleteTestUsers() override { fw::TestUsers::deleteAllUsers(); }

    private:
        ConsoleModule& m_module;
        std::shared_ptr<fw::UIMiniStats> m_stats;
    };
    return std::make_shared<ModuleSide>(*this);
}

} // namespace bingo
