// The economy module: the player's economy made over the features the module
// was handed and the later set its later neighbours bound, its session room
// opened, and the one-time repair of its stored counters.
#include "app/economy/EconomyModule.h"

#include "app/lobby/LobbyChain.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/SessionScreens.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "economy/collections/CollectionsHooks.h"
#include "framework/dev/Dev.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "service/SaveRepair.h"

#include <functional>
#include <utility>

namespace bingo {
namespace {

// The economy's side over the features around it: the lobby's top bar,
// catalogue and chain (read at each use: the lobby's module is made after
// the economy's), the main object's loading overlay and tracking.
class EconomyLobbySide final : public EconomyModuleSide {
public:
    EconomyLobbySide(TrackingModule& tracking, const EconomyLaterNeighbours& later)
        : m_tracking(tracking), m_lobby(later.lobby), m_overlay(later.overlay), m_lobbyChain(later.lobbyChain) {}
    void refreshTopBar(const std::string& kind) override { m_lobby.refreshTopBar(kind); }
    void showLoading(const std::string& text) override { m_overlay->showLoading(text); }
    void hideLoading() override { m_overlay->hideLoading(); }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }
    content::Rooms* catalogue() override { return m_lobby.catalogue(); }
    void startPromotions() override {
        if (LobbyChain* chain = m_lobbyChain.get()) chain->initPromotions();
    }

private:
    TrackingModule& m_tracking;
    LateLobby m_lobby;
    std::shared_ptr<LoadingOverlayNeighbour> m_overlay;
    LateNeighbour<LobbyChain> m_lobbyChain;
};

} // namespace

EconomyModule::EconomyModule(rt::Loop& loop, std::string incentiveAdRewardUrl, PlatformModule& platform,
                             StartupModule& startup, TrackingModule& tracking, RoomModule& room,
                             const std::shared_ptr<rt::Stage>& stage, const std::unique_ptr<ShellSummary>& summary,
                             LateLobby lobby, std::shared_ptr<LoadingOverlayNeighbour> overlay)
    : m_loop(loop), m_incentiveAdRewardUrl(std::move(incentiveAdRewardUrl)), m_platform(platform), m_startup(startup),
      m_tracking(tracking), m_room(room), m_stage(stage), m_summary(summary) {
    m_later.lobby = lobby;
    m_later.overlay = std::move(overlay);
}

void EconomyModule::createEconomy() {
    if (economy) return;
    EconomyNeighbours n;
    n.mobile = Platform::isMobile();
    n.pageScriptsAvailable = !n.mobile && m_platform.platform->page().available();
    n.incentiveAdRewardUrl = m_incentiveAdRewardUrl;
    n.loop = &m_loop;
    n.stage = m_stage.get();
    n.login = m_startup.login.get();
    n.save = m_startup.save.get();
    n.stores = &m_platform.platform->localStores();
    // Made before the economy; read at each use.
    n.room = LateNeighbour<EconomyRoomReads>::of(m_room.roomLink);
    n.sessionScreens = LateNeighbour<EconomySessionScreens>::of(m_startup.sessionScreens);
    // Made after the economy, in the record's step; bound by their modules.
    n.bonus = m_later.bonus;
    n.offers = m_later.offers;
    m_side = std::make_shared<EconomyLobbySide>(m_tracking, m_later);
    n.root = m_side;
    economy = std::make_unique<ShellEconomy>(std::move(n));
}

void EconomyModule::openSession() {
    if (!economy) return;
    // The error screen's close button sends a failed coin change again
    // through a new session room, with its original stamp.
    lobby::ErrorScreen::setReconnect(
        [this](const std::string& encoded, const std::string& reason, std::function<void()> onJoined) {
            if (economy) economy->reconnect(encoded, reason, std::move(onJoined));
        });
    // The session room opens at the save's first login; one that came
    // before the save had loaded opens it now.
    if (m_startup.loggedIn) economy->openSession();
}

void EconomyModule::repairCounters() {
    if (!economy || !m_startup.save || !m_startup.save->loadedData()) return;
    // The summary owns the collections; without it the bookkeeping group
    // finds no rooms and leaves the record as it is.
    const svc::RepairCollections collections =
        m_summary ? eco::repairCollections(m_summary->collections().collections()) : svc::RepairCollections{};
    if (svc::SaveRepair::runOnce(economy->mergeTarget(), collections,
                                 [](const std::string& line) { fw::Dev::log("save repair: " + line); }))
        m_startup.save->save();
}

void EconomyModule::release() {
    if (economy) economy->release();
    m_side.reset();
}

void EconomyModule::destroyOwners() { economy.reset(); }

} // namespace bingo
