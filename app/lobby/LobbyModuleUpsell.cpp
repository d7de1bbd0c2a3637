// The upsell checks as the lobby's module makes them: the start-up's and
// the economy's neighbours, the module's own side (the top bar's counters,
// whether the lobby is clear, the saving indicator, the loading screen) and
// what this run last handed the private record.
#include "app/Bingo.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/Main.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/UpsellFeatures.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/SavingIcon.h"
#include "platform/Platform.h"
#include "runtime/display/Stage.h"

namespace bingo {

UpsellFeatures LobbyModule::upsellFeatures(const std::shared_ptr<rt::Stage>& stage) {
    class Side final : public UpsellRootServices {
    public:
        Side(LobbyModule& module, const std::shared_ptr<rt::Stage>& stage) : m_module(module), m_stage(stage) {}
        void refreshTopBar(const std::string& kind) override { m_module.refreshTopBar(kind); }
        bool lobbyClear() override {
            auto* ui = fw::UIManager::i();
            Bingo* game = Main::game();
            return m_module.inLobby() && ui && !ui->hasPopupScreen() && !(game && game->loadingOverlay().showing());
        }
        // The saving indicator goes on top of the stage.
        void addSavingIcon() override {
            if (const auto& icon = lobby::SavingIcon::getInstance().content()) m_stage->addChild(icon);
        }
        void hideLoading() override { m_module.m_n.overlay->hideLoading(); }

    private:
        LobbyModule& m_module;
        // The root's slot, read at each use.
        const std::shared_ptr<rt::Stage>& m_stage;
    };
    return {.startup = upsellStartUp(m_startup, m_platform),
            .economy = upsellEconomy(m_economy),
            .root = std::make_shared<Side>(*this, stage)};
}

void LobbyModule::createUpsell(const std::shared_ptr<rt::Stage>& stage, std::string likePageId) {
    UpsellSteps steps;
    steps.web = !Platform::isMobile();
    // The game's page id: a setting; empty, no page earns the like reward.
    steps.likePageId = std::move(likePageId);
    fillUpsellFeatures(steps, upsellFeatures(stage),
                       {.readPrivateUserInfo = [this] { return privateUserInfo; },
                        .keepPrivateUserInfo = [this](const nlohmann::json& info) { privateUserInfo = info; },
                        .likeAnswer = [this](const nlohmann::json& answer) {
                            if (upsell) upsell->onSuccessLike(answer);
                        }});
    upsell = std::make_unique<UpsellCheck>(m_loop, std::move(steps));
}

} // namespace bingo
