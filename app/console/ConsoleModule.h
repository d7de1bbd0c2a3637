#pragma once
// The developer console as a feature of the game: made on the stage for a
// developer build or a tester the service confirmed, its commands handed one
// neighbour per feature they reach (app/console/ConsoleProviders.h) and the
// module's own side (ConsoleRootServices, app/console/ConsoleModuleSide.cpp).
// It reaches every feature, so its module is made last, after the lobby's,
// and handed the others; the lobby chain asks it for the cheats.
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingOverlayNeighbour.h"
#include "app/WiredNeighbours.h"

namespace fw {
class CoolConsole;
}
namespace rt {
class Stage;
}

namespace bingo {

class BonusModule;
class ConsoleRootServices;
class EconomyModule;
class LobbyModule;
class PlatformModule;
class RoomModule;
class ShellSummary;
class SocialModule;
class SpecialRoomsModule;
class StartupModule;
class StoreModule;
class TutorialModule;

// What the console's side reads beyond the modules: the main object's
// loading overlay. The module holds the set, with its check ("console
// module neighbours: <name>"), for as long as it lives.
struct ConsoleModuleNames {
    static constexpr const char* kNeighbours = "console module neighbours";
};
using ConsoleModuleNeighbours = ModuleOverlayNeighbours<ConsoleModuleNames>;

class ConsoleModule {
public:
    // Every module here is made before this one and outlives it; the stage
    // and the summary are read through their slots at each use.
    ConsoleModule(const std::shared_ptr<rt::Stage>& stage, PlatformModule& platform, StartupModule& startup,
                  TutorialModule& tutorial, RoomModule& room, EconomyModule& economy, SocialModule& social,
                  StoreModule& store, SpecialRoomsModule& specialRooms, BonusModule& bonus, LobbyModule& lobby,
                  const std::unique_ptr<ShellSummary>& summary, ConsoleModuleNeighbours neighbours);
    ConsoleModule(const ConsoleModule&) = delete;
    ConsoleModule& operator=(const ConsoleModule&) = delete;

    // The console on the stage, once, where this build or the confirmed
    // tester allows it.
    void addCheats();
    // A developer build's console first; then, where there is a console, its
    // commands over the features' neighbours.
    void addConsoleCheats();
    // The teardown's second phase, with the main object, before the other
    // modules' owners (its commands reach every feature): the console off
    // the stage and gone.
    void destroyOwners();

    std::shared_ptr<fw::CoolConsole> console;

private:
    // What the commands ask beyond the features' neighbours
    // (app/console/ConsoleModuleSide.cpp).
    std::shared_ptr<ConsoleRootServices> moduleSide();

    const std::shared_ptr<rt::Stage>& m_stage;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TutorialModule& m_tutorial;
    RoomModule& m_room;
    EconomyModule& m_economy;
    SocialModule& m_social;
    StoreModule& m_store;
    SpecialRoomsModule& m_specialRooms;
    BonusModule& m_bonus;
    LobbyModule& m_lobby;
    const std::unique_ptr<ShellSummary>& m_summary;
    WiredNeighbours<ConsoleModuleNeighbours> m_n;
};

} // namespace bingo
