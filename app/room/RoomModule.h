#pragma once
// The room side as a feature of the game: the downloads and caches of room
// content (made before the login, whose switches it reads only when used)
// and the room link between the lobby and the live room, made with the main
// object over its typed neighbours (app/room/RoomLinkNeighbours.h).
#include <filesystem>
#include <memory>

#include "app/LoadingOverlayNeighbour.h"
#include "app/WiredNeighbours.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomExits.h"
#include "app/room/RoomLink.h"

namespace rt {
class Loop;
}

namespace bingo {

class Bingo;
class BonusModule;
class CampaignsModule;
class EconomyModule;
class LobbyModule;
class PlatformModule;
class ShellSummary;
class SocialModule;
class SpecialRoomsModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;

// What the room content's side reads beyond the modules: the main object's
// loading overlay ("room module neighbours: overlay").
struct RoomModuleNames {
    static constexpr const char* kNeighbours = "room module neighbours";
};
using RoomModuleNeighbours = ModuleOverlayNeighbours<RoomModuleNames>;

class RoomModule {
public:
    // Every module here is made before this one and outlives it.
    RoomModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup, CampaignsModule& campaigns,
               TutorialModule& tutorial, RoomModuleNeighbours neighbours);
    RoomModule(const RoomModule&) = delete;
    RoomModule& operator=(const RoomModule&) = delete;

    // With the content transports: the room content over the files and the
    // room downloads, its neighbours each made by the feature that owns it
    // (app/room/RoomContentProviders.h), its loading overlay the main
    // object's; the store is made later and read through its slot.
    void createContent(std::filesystem::path storageRoot, bool mobile, StoreModule& store);
    // With the main object: the room link. The economy, the store and the
    // offers, the bonuses, the surprise quest and the lobby's music are made after the link,
    // with the player's record, and read through their slots at each use;
    // their modules are made after this one, as they read the link. The
    // summary (made with the record) is read through its slot; the rooms'
    // locks are the lobby module's, made with it. The link's side over the
    // main object, tracking and the lobby's top bar is made here
    // (app/room/RoomLinkModuleSide.h), with the pages a room opens over it:
    // the lobby's help and the campaigns' rewarded ad; the exits get the
    // economy's slot and that side's event log.
    void createLink(Bingo& game, TrackingModule& tracking, EconomyModule& economy, StoreModule& store, BonusModule& bonus, SpecialRoomsModule& specialRooms,
                    SocialModule& social, const std::unique_ptr<ShellSummary>& summary, LobbyModule& lobby);
    // The teardown's first phase: a way back to the lobby asked and not yet
    // taken is dropped (the link lets go of the special rooms in theirs).
    void release() { exits.release(); }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<RoomContent> roomContent;
    std::unique_ptr<RoomLink> roomLink;
    // The ways out of a room over the link; they live with the module, as
    // the lobby's top bar keeps one until the lobby goes.
    RoomExits exits;

private:
    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    CampaignsModule& m_campaigns;
    TutorialModule& m_tutorial;
    WiredNeighbours<RoomModuleNeighbours> m_n;
};

} // namespace bingo
