// The social module: the social features and the chat's smileys made over
// the features the module was handed, the summary read at each use.
#include "app/social/SocialModule.h"

#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"

namespace bingo {

SocialModule::SocialModule(PlatformModule& platform, StartupModule& startup, TrackingModule& tracking,
                           RoomModule& room, EconomyModule& economy, const std::unique_ptr<ShellSummary>& summary)
    : m_platform(platform), m_startup(startup), m_tracking(tracking), m_room(room), m_economy(economy),
      m_summary(summary) {}

void SocialModule::createSocial(rt::Tweener& tweener, std::shared_ptr<SocialRootServices> root) {
    if (social || !m_economy.economy) return;
    SocialNeighbours n;
    n.tweener = &tweener;
    n.login = m_startup.login.get();
    n.save = m_startup.save.get();
    n.economy = m_economy.economy.get();
    n.network = &m_platform.platform->socialNetwork();
    n.files = m_startup.filesManager.get();
    n.stores = &m_platform.platform->localStores();
    n.analytics = m_tracking.analytics.get();
    n.session = socialSession(m_startup);
    // Made after the social features, with the rest of the record's owners.
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    m_root = root;
    n.root = std::move(root);
    social = std::make_unique<ShellSocial>(std::move(n));
}

void SocialModule::createSmileySource() {
    if (smileySource || !m_economy.economy) return;
    smileySource = std::make_unique<EconomySmileySource>(m_economy.economy->smilies());
    if (m_room.roomLink) m_room.roomLink->setSmileySource(smileySource.get());
}

void SocialModule::destroyOwners() {
    smileySource.reset();
    social.reset();
}

void SocialModule::release() {
    if (social) social->release();
    m_root.reset();
}

} // namespace bingo
