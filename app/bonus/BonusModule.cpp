// The bonus module: the bonuses and the daily gifts made over the features
// the module was handed, the ones made after them read at each use.
#include "app/bonus/BonusModule.h"

#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "platform/Platform.h"

namespace bingo {
namespace {

// The bonuses' side over the features around them: the lobby's top bar,
// catalogue and popups (read at each use: the lobby's module is made after
// the bonus one), the campaigns' rewarded ad and tracking.
class BonusSide final : public BonusModuleSide {
public:
    BonusSide(TrackingModule& tracking, CampaignsModule& campaigns, const BonusLaterNeighbours& later)
        : m_tracking(tracking), m_campaigns(campaigns), m_lobby(later.lobby) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    content::Rooms* catalogue() override { return m_lobby.catalogue(); }
    void showIncentiveAd() override { m_campaigns.showIncentiveAd(); }
    void adButtonChanged() override { m_campaigns.adAvailabilityChanged(); }
    bool inMainMenu() override { return m_lobby.shown(); }
    void continueLobbyChain() override { m_lobby.continueLobbyPopups(); }

private:
    TrackingModule& m_tracking;
    CampaignsModule& m_campaigns;
    LateLobby m_lobby;
};

// The daily gifts' side: the lobby's catalogue and top bar, the social
// features' invite dialog and tracking.
class DailyGiftSide final : public DailyGiftModuleSide {
public:
    DailyGiftSide(TrackingModule& tracking, SocialModule& social, const BonusLaterNeighbours& later)
        : m_tracking(tracking), m_social(social), m_lobby(later.lobby) {}
    content::Rooms* catalogue() override { return m_lobby.catalogue(); }
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void inviteFriends() override { m_social.openInviteDialog(true); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

private:
    TrackingModule& m_tracking;
    SocialModule& m_social;
    LateLobby m_lobby;
};

} // namespace

BonusModule::BonusModule(rt::Loop& loop, std::optional<std::uint64_t> seed, PlatformModule& platform,
                         StartupModule& startup, TrackingModule& tracking, CampaignsModule& campaigns,
                         EconomyModule& economy, RoomModule& room, TutorialModule& tutorial, StoreModule& store,
                         SocialModule& social, const std::unique_ptr<ShellSummary>& summary,
                         LateLobby lobby)
    : m_loop(loop), m_seed(seed), m_platform(platform), m_startup(startup), m_tracking(tracking),
      m_campaigns(campaigns), m_economy(economy), m_room(room), m_tutorial(tutorial), m_store(store),
      m_social(social), m_summary(summary) {
    m_later.lobby = lobby;
    // The economy and the store, made before this module, read the spins;
    // the social features the weekly bar's services.
    economy.later().bonus = LateNeighbour<EconomySpins>::of(bonus);
    store.later().spins = LateNeighbour<StoreSpinCounts>::of(bonus);
    social.later().weekly = LateNeighbour<SocialWeekly>::of(bonus);
}

void BonusModule::createBonus() {
    if (bonus || !m_economy.economy) return;
    BonusNeighbours n;
    n.mobile = Platform::isMobile();
    n.tablet = Platform::isIpad();
    n.seed = m_seed;
    n.loop = &m_loop;
    n.save = m_startup.save.get();
    n.login = m_startup.login.get();
    n.stores = &m_platform.platform->localStores();
    n.economy = m_economy.economy.get();
    n.roles = &m_startup.roles;
    // Made before the bonuses; read at each use.
    n.room = LateNeighbour<BonusRoomReads>::of(m_room.roomLink);
    n.downloads = LateNeighbour<content::RoomDLC>::of(m_startup.roomDLC);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorial.tutorialState);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorial.featureHints);
    // Made after the bonuses, with the rest of the record's owners.
    n.store = LateNeighbour<BonusStoreDoors>::of(m_store.store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.root = std::make_shared<BonusSide>(m_tracking, m_campaigns, m_later);
    bonus = std::make_unique<ShellBonus>(std::move(n));
}

void BonusModule::installGifts() {
    if (!bonus || !m_economy.economy) return;
    DailyGiftNeighbours n;
    n.mobile = Platform::isMobile();
    n.bonus = bonus.get();
    n.economy = m_economy.economy.get();
    n.login = m_startup.login.get();
    // Read at each use: the popups' services may be asked while the owners go.
    n.store = LateNeighbour<DailyGiftStoreDoors>::of(m_store.store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.room = LateNeighbour<DailyGiftRoomReads>::of(m_room.roomLink);
    n.social = LateNeighbour<DailyGiftStories>::of(m_social.social);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorial.tutorialState);
    n.root = std::make_shared<DailyGiftSide>(m_tracking, m_social, m_later);
    dailyGifts = std::make_unique<ShellDailyGifts>(std::move(n));
}

void BonusModule::destroyOwners() {
    dailyGifts.reset();
    bonus.reset();
}

void BonusModule::release() {
    // Newest first; neither reaches the other as it lets go.
    if (dailyGifts) dailyGifts->release();
    if (bonus) bonus->release();
}

} // namespace bingo
