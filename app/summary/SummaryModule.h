#pragma once
// The round summary as a feature of the game: its one owner (ShellSummary),
// made over the record after the surprise quest, with the room link's round
// end that opens it, and the summary's own side (the top bar's counters, the
// way out of the room, the tournament's screen, the tutorials' flags, the
// tracking). The module is made before the economy, the social features, the
// store, the special rooms, the bonuses and the lobby, which read the
// summary through its slot (`summary`); so it holds the lobby as a late
// neighbour and is handed the owners made after it when its step runs.
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/LateLobby.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"

namespace rt {
class Loop;
}

namespace bingo {

class CampaignsModule;
class EconomyModule;
class RoomModule;
class ShellProfile;
class ShellSummary;
class SocialModule;
class SpecialRoomsModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;

// What the summary module is handed when it is made beyond the modules made
// before it: the lobby, made last, read at each use (its top bar's counters,
// its catalogue; "summary module neighbours: <name>" while the module lives).
struct SummaryModuleNeighbours {
    LateLobby lobby;

    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        lobby.addMissing("summary module neighbours", missing);
        return missing;
    }
};

class SummaryModule {
public:
    // The modules here are made before this one and outlive it.
    SummaryModule(rt::Loop& loop, StartupModule& startup, TrackingModule& tracking, CampaignsModule& campaigns,
                  TutorialModule& tutorial, RoomModule& room, SummaryModuleNeighbours neighbours);
    ~SummaryModule();
    SummaryModule(const SummaryModule&) = delete;
    SummaryModule& operator=(const SummaryModule&) = delete;

    // Over the record, after the surprise quest: the summary, once, over the
    // economy, the save and the lobby's catalogue, the room link's round end
    // that opens it (the profile, made next, read at each use), and the gift
    // boxes an earlier run's summary never opened.
    void createSummary(EconomyModule& economy, SpecialRoomsModule& specialRooms, StoreModule& store,
                       SocialModule& social, const std::unique_ptr<ShellProfile>& profile);
    // The teardown's first phase: the summary lets go of its neighbours.
    void release();
    // The second phase: the summary is destroyed; the emptied slot stays
    // until the root goes.
    void destroyOwners();

    std::unique_ptr<ShellSummary> summary;

private:
    rt::Loop& m_loop;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    CampaignsModule& m_campaigns;
    TutorialModule& m_tutorial;
    RoomModule& m_room;
    SummaryModuleNeighbours m_neighbours;
    rt::Wiring::Holder m_wiring;
    // Last, so it goes first: no tournament screen waits on a module being destroyed.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
