// The upsell checks' neighbours as the root hands them over: the start-up's
// and the economy's, and what the root still provides (the top bar's
// counters, whether the lobby is clear, the saving indicator, the loading
// screen).
#include "app/StartupShell.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/UpsellFeatures.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/SavingIcon.h"
#include "runtime/display/Stage.h"

namespace bingo {

UpsellFeatures StartupShell::upsellFeatures() {
    // A local class reaches the shell's steps as the shell does.
    class RootServices final : public UpsellRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        bool lobbyClear() override {
            auto* ui = fw::UIManager::i();
            Bingo* game = Main::game();
            return m_shell.m_lobbyModule->inLobby() && ui && !ui->hasPopupScreen() && !(game && game->loadingOverlay().showing());
        }
        // The saving indicator goes on top of the stage.
        void addSavingIcon() override {
            if (const auto& icon = lobby::SavingIcon::getInstance().content()) m_shell.m_stage->addChild(icon);
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }

    private:
        StartupShell& m_shell;
    };
    return {.startup = upsellStartUp(*m_startupModule, *m_platformModule),
            .economy = upsellEconomy(*m_economyModule),
            .root = std::make_shared<RootServices>(*this)};
}

} // namespace bingo
