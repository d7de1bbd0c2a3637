// The root's side of the economy: what it still provides the economy itself.
// The economy module (app/economy/EconomyModule.cpp) makes the economy, opens
// its session room, repairs its stored counters and runs the refund check at
// a record load (app/economy/EconomyRefundAtLoad.cpp).
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "app/Main.h"

#include <cmath>

#include "lobby/Notices.h"
#include "platform/Platform.h"
#include <algorithm>
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::createEconomy() {
    if (m_economyModule->economy) return;
    // What the root still provides the economy itself: the steps of
    // features with no owner of their own yet (the top bar, the loading
    // overlay, tracking, the lobby's catalogue and chain). A local class
    // reaches the shell's steps as the shell does.
    class RootServices final : public EconomyRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void showLoading(const std::string& text) override {
            if (Bingo* game = Main::game()) game->showLoading(text);
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void startPromotions() override {
            if (m_shell.m_lobbyModule->lobbyChain) m_shell.m_lobbyModule->lobbyChain->initPromotions();
        }

    private:
        StartupShell& m_shell;
    };
    m_economyModule->createEconomy(std::make_shared<RootServices>(*this));
}

} // namespace bingo
