// The lobby chain's steps as the root hands them over: each owner's typed
// neighbour (the start-up, the campaigns, the room content, the store, the
// social features, the economy, tracking) and what the root still provides
// (the main object's screens, the managers, the merges, the console); and
// the lobby's doors rebuilt.
#include "app/StartupShell.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/console/ConsoleModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyScreenHooks.h"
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

namespace bingo {

// Each owner's side of the chain's steps, read at each use, and what the
// root still provides; the lobby's module fills the steps from them
// (app/lobby/LobbyChainFeatures.h).
LobbyChainFeatures StartupShell::lobbyChainFeatures() {
    // A local class reaches the shell's steps as the shell does.
    class RootServices final : public LobbyChainRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void printNextPercentage() override {
            if (Bingo* game = Main::game()) game->printNextPercentage();
        }
        void openSplashGate() override {
            if (Bingo* game = Main::game()) game->openSplashGate();
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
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
        void startManagers() override { m_shell.startManagers(); }
        void showBuildLabel() override { m_shell.showBuildLabel(); }
        void startDeviceMerge() override { m_shell.m_startupModule->startDeviceMerge(); }
        void startWebMerge() override { m_shell.m_startupModule->startWebMerge(); }
        void addCheats() override { m_shell.m_consoleModule->addCheats(); }
        void addConsoleCheats() override { m_shell.m_consoleModule->addConsoleCheats(); }
        void listenActivation(std::function<void()> activated, std::function<void()> deactivated) override {
            Platform::addActivateHandlers(m_shell.m_lifetime, std::move(activated), std::move(deactivated));
        }
        void listenStageDeactivate(std::function<void()> deactivated) override {
            m_shell.m_stage->addEventListener(rt::Event::DEACTIVATE, m_shell.m_lifetime,
                                              [deactivated = std::move(deactivated)](rt::Event&) { deactivated(); });
        }

    private:
        StartupShell& m_shell;
    };
    const auto& p = m_options.profile;
    return {.startup = lobbyChainStartUp(*m_startupModule, *m_platformModule,
                                         platformKey(p.manufacturer, p.os, p.runtimeVersion)),
            .campaigns = lobbyChainCampaigns(m_campaignsModule->ads, m_campaignsModule->campaigns),
            .content = lobbyChainRoomContent(m_roomModule->roomContent),
            .store = lobbyChainStore(m_storeModule->store, m_storeModule->offers),
            .social = lobbyChainSocial(m_socialModule->social),
            .economy = lobbyChainEconomy(*m_economyModule),
            .tracking = lobbyChainTracking(*m_trackingModule),
            .root = std::make_shared<RootServices>(*this)};
}

bool StartupShell::updateDoors() {
    return bingo::updateDoors(runningScreens());
}

bool StartupShell::updateMainRooms(const std::string& to) {
    return bingo::updateMainRooms(runningScreens(), to);
}

} // namespace bingo
