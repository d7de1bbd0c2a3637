// The offers in the shell: made with the store over the loaded save, and
// reached by the lobby's entry popups, the campaign glue and the top bar.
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
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        bool lobbyCurrent() override { return m_shell.inLobby() && lobbyOnShow() != nullptr; }
        bool inRoom() override { return lobbyOnShow() == nullptr; }
        void lobbyContinue() override { m_shell.continueLobbyPopups(); }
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

void StartupShell::fillOfferHooks(lobby::EntryChainHooks& h) {
    // The store's own hooks come from its typed neighbour (app/store/StoreEntryChain.cpp).
    h.sessionConnected = [] {
        svc::Session* session = svc::Session::instance();
        return session && session->connected();
    };
    // The device store sells once it has its products; the web pages always.
    h.paymentsReady = [] { return !Platform::isMobile() || Platform::isPaymentsReady(); };
    h.openStorePromotion = [this](const std::string& text, int coins) { openStorePromotion(text, coins); };
}

// The store promotion's coins are the service's to credit, once per player;
// the player object records that they were had.
void StartupShell::openStorePromotion(const std::string& text, int coins) {
    store::PromotionScreenHooks h;
    h.socialConnected = m_startupModule->login->fbConneted();
    h.text = [](const std::string& id) -> std::optional<std::string> {
        auto* locale = fw::Locale::i();
        return locale ? locale->getString(id) : std::nullopt;
    };
    // The promotion goes to the player's feed; its answer is only logged,
    // so the grant follows at once.
    h.share = [this](std::function<void()> posted) {
        if (m_socialModule->social) m_socialModule->social->socialRequests().amazonShared();
        if (posted) posted();
    };
    h.claim = [](std::function<void(std::optional<std::pair<bool, std::int64_t>>)> done) {
        svc::Session* session = svc::Session::instance();
        const bool asked = session && session->ask(gs::Message("claimStorePromotion"), "storePromotionClaimed", "store",
                                                   [done](const gs::Message& answer) {
                                                       done(std::pair{answer.boolAt(1).value_or(false),
                                                                      static_cast<std::int64_t>(answer.intAt(2).value_or(0))});
                                                   });
        if (!asked) done(std::nullopt);
    };
    h.markClaimed = [this](std::function<void(bool)> saved) {
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return saved(false);
        m_startupModule->save->setAttribute(lobby::entry_attr::kAmazonPromotion, 1);
        m_startupModule->save->save(m_lifetime.guard([saved] { saved(true); }),
                     m_lifetime.guard([saved](const std::optional<svc::SaveResult>&) { saved(false); }));
    };
    h.coinsChanged = [this] {
        if (m_economyModule->economy) m_economyModule->economy->coinMirror().update();
        refreshTopBar("Money");
    };
    store::PromotionScreen::show(text, coins, std::move(h));
}

void StartupShell::fillCampaignOfferHooks(crm::CRMGlueHooks& h) {
    h.starterPackOffered = [this] { return m_storeModule->offers && m_storeModule->offers->starterPackOffered(); };
    h.starterPackSessions = [this] {
        return m_storeModule->offers && m_storeModule->offers->starterPack().initialised() ? static_cast<int>(m_storeModule->offers->starterPack().sessions()) : 0;
    };
    h.hideStarterPackButton = [this] {
        if (m_storeModule->offers && m_storeModule->offers->hideOfferButton) m_storeModule->offers->hideOfferButton();
    };
    h.resetStarterPackPopup = [this] {
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->flags().shouldResetStarterPackPromotionPopup = true;
    };
    // A sale campaign: from the lobby, its entry popups; otherwise its pack
    // is loaded and, when it may be sold, its popup opens.
    h.onPromotionsInit = [this] {
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->onPromotionsInit();
    };
    h.showPromotionPopup = [this] {
        if (m_lobbyModule->entryChain) m_lobbyModule->entryChain->showPromotionPopup();
    };
    h.loadSalePack = [this](const std::string& trigger) {
        if (m_storeModule->offers) m_storeModule->offers->promotions().loadPack(trigger, true);
    };
    h.salePackOffered = [this] { return m_storeModule->offers && m_storeModule->offers->promotions().active(); };
    h.purchasesReady = [] { return !Platform::isMobile() || Platform::isPaymentsReady(); };
    h.loadCRMPopup = [this](const std::string& trigger) {
        store::PromotionPackScreen* popup = m_storeModule->offers ? m_storeModule->offers->promotionPopup() : nullptr;
        if (popup) popup->loadCRMPopup(true, trigger);
    };
    h.dropSalePack = [this] {
        if (m_storeModule->offers) m_storeModule->offers->promotions().setPack(std::nullopt);
    };
    h.salePopupRendered = [this] {
        store::PromotionPackScreen* popup = m_storeModule->offers ? m_storeModule->offers->promotionPopup() : nullptr;
        return popup && popup->currentPopupRendered();
    };
    h.clearSalePopup = [this] {
        if (store::PromotionPackScreen* popup = m_storeModule->offers ? m_storeModule->offers->promotionPopup() : nullptr) popup->clearCurrent();
    };
}

} // namespace bingo
