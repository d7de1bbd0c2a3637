// The social module: the social features and the chat's smileys made over
// the features the module was handed, the summary read at each use.
#include "app/social/SocialModule.h"

#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "lobby/TopBar.h"

namespace bingo {
namespace {

// The social features' side over the features around them: the lobby's
// catalogue and top bar (read at each use: the lobby's module is made after
// the social one) and tracking.
class SocialLobbySide final : public SocialModuleSide {
public:
    SocialLobbySide(TrackingModule& tracking, const SocialLaterNeighbours& later)
        : m_tracking(tracking), m_lobby(later.lobby) {}
    content::Rooms* catalogue() override { return m_lobby.catalogue(); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    void messagesChanged() override { m_lobby.refreshTopBar("Messages"); }
    void refreshCounters() override {
        for (const char* kind : {"Money", "Tickets", "PowerUps"}) m_lobby.refreshTopBar(kind);
    }
    void closeTopSettings() override {
        if (lobby::TopBar* bar = m_lobby.topBar()) bar->closeSettings();
    }

private:
    TrackingModule& m_tracking;
    LateLobby m_lobby;
};

} // namespace

SocialModule::SocialModule(PlatformModule& platform, StartupModule& startup, TrackingModule& tracking,
                           RoomModule& room, EconomyModule& economy, const std::unique_ptr<ShellSummary>& summary,
                           LateLobby lobby, std::shared_ptr<LoadingOverlayNeighbour> overlay)
    : m_platform(platform), m_startup(startup), m_tracking(tracking), m_room(room), m_economy(economy),
      m_summary(summary) {
    m_later.lobby = lobby;
    m_later.overlay = std::move(overlay);
}

void SocialModule::createSocial(rt::Tweener& tweener) {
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
    m_root = std::make_shared<SocialLobbySide>(m_tracking, m_later);
    n.root = m_root;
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
