// The offers in the shell: made with the store over the loaded save, and
// reached by the lobby's entry popups (through the store's neighbour,
// app/store/StoreEntryChain.cpp) and the top bar (the campaign glue's
// hooks of them are the campaigns', app/campaigns/CampaignsOfferHooks.cpp).
#include "app/StartupShell.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/social/ShellSocial.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "store/PromotionScreen.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/Session.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::createOffers() {
    if (m_storeModule->offers || !m_economyModule->economy) return;
    // What the root still provides the offers itself: the steps of
    // features with no owner of their own yet (the top bar, tracking, the
    // lobby's screen, entry chain and team board, the ad network, the
    // session room). A local class reaches the shell's steps as the shell does.
    class RootServices final : public OffersRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        bool lobbyCurrent() override { return m_shell.m_lobbyModule->inLobby() && lobbyOnShow() != nullptr; }
        bool inRoom() override { return lobbyOnShow() == nullptr; }
        void lobbyContinue() override { m_shell.m_lobbyModule->continueLobbyPopups(); }
        void closeTopSettings() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->closeSettings();
        }
        void hideTeamBoardButton() override {
            if (social::TeamBoard* board = lobbyTeamBoard()) board->hideStarterPackButton();
        }
        void adPlacement(const std::string& placement, std::function<void()> then) override {
            Platform::playHavenSendContentRequest(m_shell.m_lifetime, placement, std::move(then));
        }
        void allowPromotionAgain() override {
            if (m_shell.m_lobbyModule->entryChain) m_shell.m_lobbyModule->entryChain->flags().shouldResetPromotionPopup = true;
        }
        void buyedPromotion() override {
            if (svc::Session* session = svc::Session::instance()) session->sendBuyedPromotion();
        }

    private:
        StartupShell& m_shell;
    };
    m_storeModule->createOffers(std::make_shared<RootServices>(*this));
    // The lobby spares a recent spender the operator's interstitial.
    lobby::MainMenu::setup().neighbours.isExpenderCheck = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && m_campaignsModule->ads && m_campaignsModule->ads->spenderExcluded();
    };
}

} // namespace bingo
