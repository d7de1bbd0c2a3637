// The store module: the payment desk beside the service, the offers and the store made over the features the
// module was handed, the later ones read through the slots their modules
// bound.
#include "app/store/StoreModule.h"
#include "app/store/StoreModuleSide.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "framework/locale/Locale.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "service/Session.h"
#include "service/SocialGraphBridge.h"
#include "social/screens/TeamBoard.h"
#include "standins/gameservice/service/Service.h"

#include <utility>

namespace bingo {
namespace {

// The offers' side over the features around them: the lobby's top bar,
// screen, entry popups and team board (read at each use: the lobby's module
// is made after the store's), tracking, the ad network and the session room.
class OffersSide final : public OffersModuleSide {
public:
    OffersSide(TrackingModule& tracking, const StoreLaterNeighbours& later, const rt::Lifetime& lifetime)
        : m_tracking(tracking), m_lobby(later.lobby), m_entryChain(later.entryChain),
          m_lifetime(lifetime) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    bool lobbyCurrent() override { return m_lobby.shown() && lobbyOnShow() != nullptr; }
    bool inRoom() override { return lobbyOnShow() == nullptr; }
    void lobbyContinue() override { m_lobby.continueLobbyPopups(); }
    void closeTopSettings() override {
        if (lobby::TopBar* bar = m_lobby.topBar()) bar->closeSettings();
    }
    void hideTeamBoardButton() override {
        if (social::TeamBoard* board = lobbyTeamBoard()) board->hideStarterPackButton();
    }
    void adPlacement(const std::string& placement, std::function<void()> then) override {
        Platform::playHavenSendContentRequest(m_lifetime, placement, std::move(then));
    }
    void allowPromotionAgain() override {
        if (lobby::EntryChain* chain = m_entryChain.get()) chain->flags().shouldResetPromotionPopup = true;
    }
    void buyedPromotion() override {
        if (svc::Session* session = svc::Session::instance()) session->sendBuyedPromotion();
    }

private:
    TrackingModule& m_tracking;
    LateLobby m_lobby;
    LateNeighbour<lobby::EntryChain> m_entryChain;
    // The store module's: an ad placement answered once it has let go runs nothing.
    const rt::Lifetime& m_lifetime;
};

} // namespace

StoreModule::StoreModule(rt::Loop& loop, Names names, PlatformModule& platform, StartupModule& startup,
                         TrackingModule& tracking, CampaignsModule& campaigns, TutorialModule& tutorial,
                         RoomModule& room, EconomyModule& economy, SocialModule& social,
                         const std::shared_ptr<rt::Stage>& stage, const std::unique_ptr<ShellSummary>& summary,
                         const std::unique_ptr<ShellProfile>& profile, LateLobby lobby,
                         std::shared_ptr<LoadingOverlayNeighbour> overlay)
    : m_loop(loop), m_names(std::move(names)), m_platform(platform), m_startup(startup), m_tracking(tracking),
      m_campaigns(campaigns), m_tutorial(tutorial), m_room(room), m_economy(economy), m_social(social),
      m_stage(stage), m_summary(summary), m_profile(profile) {
    m_later.lobby = lobby;
    m_later.overlay = std::move(overlay);
    // The economy, made before this module, is told of each session room the offers see.
    economy.later().offers = LateNeighbour<EconomySessionJoins>::of(offers);
    // The campaigns, made before it too, sell the offers' packs.
    campaigns.later().offers = LateNeighbour<ShellOffers>::of(offers);
}

void StoreModule::createPaymentDesk() {
    if (!m_platform.service) return;
    // The payment provider of this machine: the page's payment script and
    // pay dialog on the web, the social extension's pay dialog on a device.
    paymentDesk = std::make_unique<PaymentDesk>(m_loop, m_platform.platform->page(), *m_platform.service);
    m_platform.platform->socialExtension().setPaymentProvider([desk = paymentDesk.get()](const auto& order) {
        const nlohmann::json answer = desk->payDialog(nlohmann::json(order));
        return standin::PayDialogResult{answer.value("status", std::string()), answer.value("payment_id", std::string())};
    });
}

void StoreModule::createOffers() {
    if (offers || !m_economy.economy) return;
    OffersNeighbours n;
    n.mobile = Platform::isMobile();
    n.amazon = n.mobile && Platform::isAmazon();
    n.productPrefix = m_names.productPrefix;
    n.loop = &m_loop;
    n.stage = m_stage.get();
    n.save = m_startup.save.get();
    n.login = m_startup.login.get();
    n.economy = m_economy.economy.get();
    // Made at start-up; read at each use.
    n.campaigns = LateNeighbour<OfferCampaigns>::of(m_campaigns.campaigns);
    // Made right after the offers.
    n.store = LateNeighbour<OfferStoreDoors>::of(store);
    n.root = std::make_shared<OffersSide>(m_tracking, m_later, m_lifetime);
    offers = std::make_unique<ShellOffers>(std::move(n));
    // The lobby spares a recent spender the operator's interstitial.
    lobby::MainMenu::setup().neighbours.isExpenderCheck = [this, alive = m_lifetime.token()] {
        return rt::alive(alive) && m_campaigns.ads && m_campaigns.ads->spenderExcluded();
    };
}

void StoreModule::createStore() {
    if (store || !m_economy.economy) return;
    StoreNeighbours n;
    n.loop = &m_loop;
    n.login = m_startup.login.get();
    n.save = m_startup.save.get();
    n.economy = m_economy.economy.get();
    n.page = &m_platform.platform->page();
    n.files = m_startup.filesManager.get();
    n.analytics = m_tracking.analytics.get();
    n.content = m_room.roomContent.get();
    // Made before the store; the shops' hooks read them at each use (the
    // lobby's room entry through the slot the lobby's module bound).
    n.roomEntry = m_later.roomEntry;
    n.social = LateNeighbour<StoreSocialRequests>::of(m_social.social);
    n.offers = LateNeighbour<StoreOfferNeighbour>::of(offers);
    n.ads = LateNeighbour<StoreSpenderReads>::of(m_campaigns.ads);
    n.room = LateNeighbour<StoreRoomReads>::of(m_room.roomLink);
    // Made after the store: the bonuses' and the special rooms' owners,
    // bound by their modules, and the record's single owners.
    n.spins = m_later.spins;
    n.surprise = m_later.surprise;
    n.tournament = m_later.tournament;
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.profile = LateNeighbour<StoreProfileArt>::of(m_profile);
    n.root = storeModuleSide(m_tracking, m_tutorial, m_startup, m_social, m_later);
    n.graph = svc::socialGraphBridge(m_platform.platform->socialNetwork(), [login = &m_startup.login] {
        return *login ? (*login)->accessToken() : std::string();
    });
    n.mobile = Platform::isMobile();
    n.productPrefix = m_names.productPrefix;
    n.portalSiteId = m_names.portalSiteId;
    store = std::make_unique<ShellStore>(std::move(n));
    store->init();
}

// The chat's smiley shop and its no-coins popup are the store's.
void StoreModule::connectSmileyShop() {
    if (!m_social.smileySource || !store) return;
    m_social.smileySource->shop = [this] {
        if (store) store->openSmileyShop();
    };
    // The chat's panel names what was to be bought by its locale id.
    m_social.smileySource->noMoney = [this](const std::string& whatToBuy) {
        if (store) store->noMoney({true, fw::Locale::i()->getString(whatToBuy).value_or(whatToBuy)});
    };
}

void StoreModule::release() {
    if (store) store->release();
    if (offers) offers->release();
    m_lifetime.reset();
}

void StoreModule::destroyOwners() {
    store.reset();
    offers.reset();
    paymentDesk.reset();
}

} // namespace bingo
