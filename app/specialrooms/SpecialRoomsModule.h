#pragma once
// The special rooms as a feature of the game: the disco room's mode, which
// the room link asks (it outlives the link), the mystery rooms with the
// special rooms' entry and the pets' cache, the mega card's screen, and,
// over the loaded record, the surprise quest and the daily tournament. The
// module is handed the features it reads when it is made, and the lobby's
// and the loading overlay's late neighbours
// (app/ModuleLobbyNeighbours.h), and makes its owners
// over them, each in the phase of the start-up its inputs exist in; what
// each room asks beyond its neighbours is one of the module's own sides
// (app/specialrooms/SpecialRoomsSides.cpp).
#include <filesystem>
#include <memory>
#include <string>

#include "app/ModuleLobbyNeighbours.h"
#include "app/WiredNeighbours.h"
#include "app/specialrooms/ShellDisco.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/specialrooms/ShellMystery.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/specialrooms/TournamentWiring.h"
#include "rooms/pets/PKCache.h"

namespace rt {
class Loop;
}

namespace bingo {

class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellProfile;
class ShellSummary;
class SocialModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;

// What the module's own sides read of the features made after it
// ("special rooms module neighbours: <name>").
struct SpecialRoomsModuleNames {
    static constexpr const char* kNeighbours = "special rooms module neighbours";
};
using SpecialRoomsModuleNeighbours = ModuleLobbyNeighbours<SpecialRoomsModuleNames>;

class SpecialRoomsModule {
public:
    // Every module here is made before this one and outlives it; the summary
    // and the profile (made after the rooms, in the record's step) are read
    // through their slots at each use.
    SpecialRoomsModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup, TrackingModule& tracking,
                       TutorialModule& tutorial, RoomModule& room, EconomyModule& economy, SocialModule& social,
                       StoreModule& store, const std::unique_ptr<ShellSummary>& summary,
                       const std::unique_ptr<ShellProfile>& profile, SpecialRoomsModuleNeighbours neighbours);
    SpecialRoomsModule(const SpecialRoomsModule&) = delete;
    SpecialRoomsModule& operator=(const SpecialRoomsModule&) = delete;

    // With the main object, after the room link: the disco room, which the
    // link then asks; the mystery rooms with the pets' cache, whose entry
    // the link then asks instead; the mega card's screen.
    void createDisco();
    void createMystery();
    void createMegaCard();
    // Over the loaded record: the daily tournament (its day started) and the
    // surprise quest; once each, nothing before the record.
    void createTournament(const std::filesystem::path& rankingsFile, const std::string& applicationId);
    void createSurprise();
    // The teardown's first phase: the room link lets go of the rooms' entry,
    // and each owner of its neighbours, newest first.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellDisco> disco;
    std::unique_ptr<ShellMystery> mystery;
    std::unique_ptr<ShellSpecialRooms> specialRooms;
    std::unique_ptr<rooms::pets::PKCache> petsCache;
    std::unique_ptr<ShellMegaCard> megaCardRoom;
    std::unique_ptr<TournamentWiring> tournament;
    std::unique_ptr<ShellSurprise> surprise;

private:
    rooms::pets::PKCacheServices petsCacheServices();
    // Each room's side over the module's neighbours (app/specialrooms/SpecialRoomsSides.cpp).
    std::unique_ptr<DiscoRootServices> discoSide();
    std::shared_ptr<MysteryRootServices> mysterySide();
    std::unique_ptr<MegaCardRootServices> megaCardSide();
    std::shared_ptr<TournamentRootServices> tournamentSide();
    std::shared_ptr<SurpriseRootServices> surpriseSide();

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    TutorialModule& m_tutorial;
    RoomModule& m_room;
    EconomyModule& m_economy;
    SocialModule& m_social;
    StoreModule& m_store;
    const std::unique_ptr<ShellSummary>& m_summary;
    const std::unique_ptr<ShellProfile>& m_profile;
    WiredNeighbours<SpecialRoomsModuleNeighbours> m_n;
};

} // namespace bingo
