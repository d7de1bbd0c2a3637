#pragma once
// The bonuses as a feature of the game: the spin count, the bonus stores,
// the prize wheel and the slot machine over the economy, and the daily
// gifts. The module is handed the features it reads when it is made, and
// makes its owners over them once the player's record has loaded.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/WiredNeighbours.h"
#include "app/bonus/BonusLaterNeighbours.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"

namespace rt {
class Loop;
}

namespace bingo {

class CampaignsModule;
class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellSummary;
class SocialModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;

class BonusModule {
public:
    // Every module here is made before this one and outlives it; the summary
    // (made after it, in the record's step) and the lobby's module (made
    // last) are read through their slots at each use.
    BonusModule(rt::Loop& loop, std::optional<std::uint64_t> seed, PlatformModule& platform, StartupModule& startup,
                TrackingModule& tracking, CampaignsModule& campaigns, EconomyModule& economy, RoomModule& room,
                TutorialModule& tutorial, StoreModule& store, SocialModule& social,
                const std::unique_ptr<ShellSummary>& summary, LateLobby lobby);
    BonusModule(const BonusModule&) = delete;
    BonusModule& operator=(const BonusModule&) = delete;

    // Next to the economy: the bonuses, once, with the module's side over
    // the lobby, the campaigns' rewarded ad and tracking; nothing before the economy.
    void createBonus();
    // The daily gift popups' services, once the bonus, the economy and the
    // store exist, with the module's side over the lobby, the social
    // features' invite dialog and tracking.
    void installGifts();
    // The teardown's first phase: each owner lets go of its neighbours.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellBonus> bonus;
    std::unique_ptr<ShellDailyGifts> dailyGifts;

private:
    rt::Loop& m_loop;
    std::optional<std::uint64_t> m_seed;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    CampaignsModule& m_campaigns;
    EconomyModule& m_economy;
    RoomModule& m_room;
    TutorialModule& m_tutorial;
    StoreModule& m_store;
    SocialModule& m_social;
    const std::unique_ptr<ShellSummary>& m_summary;
    WiredNeighbours<BonusLaterNeighbours> m_later{BonusLaterNeighbours{}};
};

} // namespace bingo
