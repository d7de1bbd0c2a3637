#pragma once
// The economy as a feature of the game: the player's economy over the loaded
// record, its session room, and the last refund check at a record load with
// the notice it kept. The module is handed the features made before it when
// it is made; the ones made after it (the bonuses, the offers) bind their
// slots of its later set when they are made (app/economy/EconomyLaterNeighbours.h).
#include <memory>
#include <optional>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/economy/EconomyLaterNeighbours.h"
#include "app/economy/RefundCheck.h"
#include "app/economy/ShellEconomy.h"
#include "runtime/core/Lifetime.h"

namespace rt {
class Loop;
class Stage;
} // namespace rt

namespace bingo {

class PlatformModule;
class RoomModule;
class ShellSummary;
class StartupModule;
class TrackingModule;

class EconomyModule {
public:
    // Every module here is made before this one and outlives it; the stage
    // (made by the start-up's steps) is read through its slot when the
    // economy is made, the summary (made in the record's step) and the
    // lobby's module (made last) at each use, as is the main object's
    // loading overlay it is handed.
    EconomyModule(rt::Loop& loop, std::string incentiveAdRewardUrl, PlatformModule& platform, StartupModule& startup,
                  TrackingModule& tracking, RoomModule& room, const std::shared_ptr<rt::Stage>& stage,
                  const std::unique_ptr<ShellSummary>& summary, LateLobby lobby,
                  std::shared_ptr<LoadingOverlayNeighbour> overlay);
    EconomyModule(const EconomyModule&) = delete;
    EconomyModule& operator=(const EconomyModule&) = delete;

    // The slots the modules made after this one bind when they are made.
    EconomyLaterNeighbours& later() { return m_later; }

    // First of the record's owners: the economy, once, with the module's
    // side over the lobby, the main object's loading overlay and tracking.
    void createEconomy();
    // The error screen's resend through a new session room, and the session
    // room itself when the login came before the record.
    void openSession();
    // The room link's card purchases through the economy's wallet, once the
    // link and the economy are made (app/economy/EconomyRoomWallet.cpp).
    void connectRoomWallet();
    // The lobby chain's one-time repair of the stored counters, over the
    // summary's collections, saved when it changed the record.
    void repairCounters();
    // The refund check at the next load of the player's record, once: the
    // tickets and power-ups of rounds an earlier run left unplayed are paid
    // back, with the notice the lobby's entry popups show
    // (app/economy/EconomyRefundAtLoad.cpp).
    void refundAtNextLoad();
    // The teardown's first phase: the economy lets go of every feature and the root.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellEconomy> economy;
    std::optional<RefundOutcome> refundOutcome;
    std::string refundNotice;

private:
    // The refund check itself, at once; its outcome and notice are kept above.
    void verifyRefundNow();

    rt::Loop& m_loop;
    std::string m_incentiveAdRewardUrl;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    RoomModule& m_room;
    const std::shared_ptr<rt::Stage>& m_stage;
    const std::unique_ptr<ShellSummary>& m_summary;
    WiredNeighbours<EconomyLaterNeighbours> m_later{EconomyLaterNeighbours{}};
    // The side the economy was made with, until it lets go.
    std::shared_ptr<EconomyModuleSide> m_side;
    // Last, so it goes first: no load answers a module half gone.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
