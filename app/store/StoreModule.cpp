// The store module: the offers and the store made over the features the
// module was handed, the later ones read through the slots their modules
// bound.
#include "app/store/StoreModule.h"
#include "app/store/StoreModuleSide.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "platform/Platform.h"
#include "service/SocialGraphBridge.h"

#include <utility>

namespace bingo {

StoreModule::StoreModule(rt::Loop& loop, Names names, PlatformModule& platform, StartupModule& startup,
                         TrackingModule& tracking, CampaignsModule& campaigns, RoomModule& room,
                         EconomyModule& economy, SocialModule& social, const std::shared_ptr<rt::Stage>& stage,
                         const std::unique_ptr<ShellSummary>& summary, const std::unique_ptr<ShellProfile>& profile)
    : m_loop(loop), m_names(std::move(names)), m_platform(platform), m_startup(startup), m_tracking(tracking),
      m_campaigns(campaigns), m_room(room), m_economy(economy), m_social(social), m_stage(stage),
      m_summary(summary), m_profile(profile) {
    // The economy, made before this module, is told of each session room the offers see.
    economy.later().offers = LateNeighbour<EconomySessionJoins>::of(offers);
    // The campaigns, made before it too, sell the offers' packs.
    campaigns.later().offers = LateNeighbour<ShellOffers>::of(offers);
}

void StoreModule::createOffers(std::shared_ptr<OffersRootServices> root) {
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
    n.root = std::move(root);
    offers = std::make_unique<ShellOffers>(std::move(n));
}

void StoreModule::createStore(TutorialModule& tutorial, LobbyModule& lobby, std::shared_ptr<StoreRootSteps> steps) {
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
    n.root = storeModuleSide(m_tracking, tutorial, m_startup, lobby, std::move(steps));
    n.graph = svc::socialGraphBridge(m_platform.platform->socialNetwork(), [login = &m_startup.login] {
        return *login ? (*login)->accessToken() : std::string();
    });
    n.mobile = Platform::isMobile();
    n.productPrefix = m_names.productPrefix;
    n.portalSiteId = m_names.portalSiteId;
    store = std::make_unique<ShellStore>(std::move(n));
    store->init();
}

void StoreModule::release() {
    if (store) store->release();
    if (offers) offers->release();
}

void StoreModule::destroyOwners() {
    store.reset();
    offers.reset();
    paymentDesk.reset();
}

} // namespace bingo
