// The lobby chain as the lobby's module makes it: each owner's typed
// neighbour (the start-up, the campaigns, the room content, the store, the
// social features, the economy, tracking), the web guest's visit the
// start-up's merges fill, and the module's own side: the main object's
// loading screen, notices and switch to the lobby, the chain's managers and
// build label, the guests' merges, the console's cheats and the
// application's and the stage's focus.
#include "app/Bingo.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/Main.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/console/ConsoleModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/PlatformCount.h"
#include "app/startup/Preloader.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tracking/TrackingModule.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "runtime/display/Stage.h"
#include "standins/hostfacts/HostProfile.h"

namespace bingo {

LobbyChainFeatures LobbyModule::lobbyChainFeatures(const std::shared_ptr<rt::Stage>& stage, ConsoleModule& console,
                                                   const standin::HostProfile& profile) {
    class Side final : public LobbyChainRootServices {
    public:
        Side(LobbyModule& module, ConsoleModule& console, const std::shared_ptr<rt::Stage>& stage)
            : m_module(module), m_console(console), m_stage(stage) {}
        void printNextPercentage() override {
            if (Bingo* game = Main::game()) game->printNextPercentage();
        }
        void openSplashGate() override {
            if (Bingo* game = Main::game()) game->openSplashGate();
        }
        void hideLoading() override { m_module.m_n.overlay->hideLoading(); }
        void forceFirstTimeInterstitial() override {
            if (Bingo* game = Main::game()) game->isForcedFirstTimeChartboost = true;
        }
        void switchToLobby() override {
            Bingo* game = Main::game();
            if (!game) return;
            game->currentPage = "main_menu";
            fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
        }
        // A notice without buttons on the overlay layer, over the loading screen.
        void showStopNotice(const std::string& textId) override {
            const std::string text = fw::Locale::i()->getString(textId).value_or(textId);
            if (auto notice = lobby::ServerRestart::make(text))
                fw::UIManager::i()->addPopUpScreen(notice);
            else
                Preloader::updateProgressText(-1, text);
        }
        void openErrorPopup(const std::string& text) override {
            if (Bingo* game = Main::game()) game->openErrorPopup(text);
        }
        void startManagers() override { m_module.startManagers(); }
        void showBuildLabel() override { m_module.showBuildLabel(); }
        void startDeviceMerge() override { m_module.m_startup.startDeviceMerge(); }
        void startWebMerge() override { m_module.m_startup.startWebMerge(); }
        void addCheats() override { m_console.addCheats(); }
        void addConsoleCheats() override { m_console.addConsoleCheats(); }
        void listenActivation(std::function<void()> activated, std::function<void()> deactivated) override {
            Platform::addActivateHandlers(m_module.m_focus, std::move(activated), std::move(deactivated));
        }
        void listenStageDeactivate(std::function<void()> deactivated) override {
            m_stage->addEventListener(rt::Event::DEACTIVATE, m_module.m_focus,
                                      [deactivated = std::move(deactivated)](rt::Event&) { deactivated(); });
        }

    private:
        LobbyModule& m_module;
        ConsoleModule& m_console;
        // The root's slot, read at each use.
        const std::shared_ptr<rt::Stage>& m_stage;
    };
    return {.startup = lobbyChainStartUp(m_startup, m_platform,
                                         platformKey(profile.manufacturer, profile.os, profile.runtimeVersion)),
            .campaigns = lobbyChainCampaigns(m_campaigns.ads, m_campaigns.campaigns),
            .content = lobbyChainRoomContent(m_room.roomContent),
            .store = lobbyChainStore(m_store.store, m_store.offers),
            .social = lobbyChainSocial(m_social.social),
            .economy = lobbyChainEconomy(m_economy),
            .tracking = lobbyChainTracking(m_tracking),
            .root = std::make_shared<Side>(*this, console, stage)};
}

void LobbyModule::createLobbyChain(rt::Tweener& tweener, const std::shared_ptr<rt::Stage>& stage,
                                   ConsoleModule& console, const standin::HostProfile& profile) {
    LobbyChainSteps steps;
    steps.mobile = Platform::isMobile();
    // The web guest's visit is the start-up's merges' own.
    m_startup.addWebGuestSteps(steps);
    fillLobbyChainFeatures(
        steps, lobbyChainFeatures(stage, console, profile), [this] { return catalogue(); }, chainNeighbours);
    steps.checkInfoUpsell = [this] {
        if (upsell) upsell->checkInfoUpsell();
    };
    lobbyChain = std::make_unique<LobbyChain>(tweener, std::move(steps));
}

} // namespace bingo
