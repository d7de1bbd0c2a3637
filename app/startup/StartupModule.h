#pragma once
// The start-up as a feature of the game, in its parts: the content delivery
// with the room lists, the login with its popups, the loading screens, the
// player's record with the client's activation, and the guests' records and
// merges. The module is handed the platform when it is made and makes its
// owners in the root's start-up steps, each handed the modules made after
// this one that it reads (they read the start-up, so they come later); it
// answers the features made before the record what they read of the player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ModuleLobbyNeighbours.h"
#include "app/WiredNeighbours.h"
#include "app/lobby/LateLobby.h"
#include "app/startup/GuestMerges.h"
#include "app/startup/PlayerRecord.h"
#include "app/startup/StartupContent.h"
#include "app/startup/StartupLoading.h"
#include "app/startup/StartupLogin.h"
#include "app/startup/StartupRecord.h"
#include "content/ContentBuild.h"
#include "runtime/core/Lifetime.h"
#include "service/LoginSettings.h"

namespace rt {
class DisplayObjectContainer;
class Loop;
class Sprite;
class Stage;
class Tweener;
} // namespace rt
namespace fw {
class AppContext;
}

namespace bingo {

class BonusModule;
class CampaignsModule;
class EconomyModule;
class LobbyModule;
class SocialModule;
struct BuildInputs;
struct ShellOptions;
class ShellSummary;
class SpecialRoomsModule;
class TutorialModule;
class PlatformModule;
class PreloaderRootServices;
class RoomModule;
class TrackingModule;
struct ActivationFeatures;
class LobbyChainNeighbours;
class SessionScreens;
struct SessionScreenFeatures;
class GuestSwitch;
struct GuestSwitchFeatures;
struct GuestMergeFeatures;
struct LobbyChainSteps;

// What the start-up's module is handed when it is made beyond the platform:
// the lobby, made last, which the merges and the switch tell of a counter
// changed or a popup closed, and the main object's loading overlay, which
// the activation's end hides ("start-up module neighbours: <name>" while the
// module lives).
struct StartupModuleNames {
    static constexpr const char* kNeighbours = "start-up module neighbours";
};
using StartupModuleNeighbours = ModuleLobbyNeighbours<StartupModuleNames>;

// The parts in the order they are made; they go in the reverse one.
class StartupModule final : public PlayerRecord,
                            public StartupContent,
                            public StartupLogin,
                            public StartupLoading,
                            public StartupRecord,
                            public GuestMerges {
public:
    // The platform is made before this one and outlives it; the lobby, made
    // last, is read at each use.
    StartupModule(rt::Loop& loop, PlatformModule& platform, StartupModuleNeighbours neighbours);
    ~StartupModule() override;
    StartupModule(const StartupModule&) = delete;
    StartupModule& operator=(const StartupModule&) = delete;

    std::string userId() const override;
    nlohmann::json* attribute(const std::string& key, const nlohmann::json& fallback) override;
    void saveRecord() override;

    // With the platform: until the lobby is first drawn (the late lobby's
    // screen is read at each frame), the local stores' writes of one frame go to
    // disk together (one disk sync instead of one per store written), when
    // the frame's work is done and before the frame is drawn, so what the
    // player sees has been written. Only beside the embedded service, which
    // takes every frame sent as a task of a later frame: a frame sent to a
    // standalone service (`in.address`) can leave before the frame's work ends.
    void groupStartUpWrites(const BuildInputs& in);
    // The loading screen's layouts and string table, then the stage, the
    // tweener, the preloader's root and the overlay layer above it, which
    // the root owns and hands in as its slots, set as the context's, with the
    // service login popup over the stage (app/startup/StartupStage.cpp).
    // False, with `error`, when the application's layouts do not load.
    bool createStage(const ShellOptions& options, BuildInputs& in, fw::AppContext& context,
                     std::shared_ptr<rt::Stage>& stage, std::unique_ptr<rt::Tweener>& tweener,
                     std::shared_ptr<rt::Sprite>& preloaderRoot, std::shared_ptr<rt::Sprite>& overlayLayer,
                     std::string* error);
    // With the stage: the service login popup, which a device's social login
    // opens as the network's own login page.
    void createLoginPopup(rt::Stage& stage, std::string socialAppId);
    // With the content transports: the load batches, the files with the
    // catalogue's room lists (a device's over the service's game files), and
    // the rooms' downloads, which take the room content's asset callback down
    // and rebuild the lobby's doors on show. The files' version is the
    // login's, once there is one.
    void createContent(content::ContentBuild build, const content::ContentSettings& settings, RoomModule& room);
    // The same for the host profile's kind of build (kept in `in.build`) and
    // the login's game ids.
    void createContent(const ShellOptions& options, BuildInputs& in, RoomModule& room);
    // The login over the platform, tracked, with the device's retry dialog of
    // a connection that does not answer (a device's friend caches in the room
    // content's storage).
    void createLogin(svc::LoginSettings settings, bool mobile, RoomModule& room, TrackingModule& tracking,
                     const std::shared_ptr<rt::Stage>& stage);
    // The post loader that fetches the web's deferred batch in the background.
    void createPostLoader();
    // The preloader over the login, the files and the downloads, in
    // `container`; the campaigns are read at each use.
    void createPreloader(double gateTimeoutMs, std::shared_ptr<rt::DisplayObjectContainer> container,
                         CampaignsModule& campaigns, std::shared_ptr<PreloaderRootServices> root);
    // The same, tracked by tracking, handing over to the root's main object
    // (`createMain`) or its blocking update popup when the version gate fails.
    void createPreloader(double gateTimeoutMs, std::shared_ptr<rt::DisplayObjectContainer> container,
                         CampaignsModule& campaigns, TrackingModule& tracking, std::function<void()> createMain,
                         std::function<void()> showUpdatePopup);
    // With the main object: the connected player's service-backed record,
    // which refreshes its vault first and then calls `loggedIn`.
    void createSave(std::function<void()> loggedIn);
    // The record's login: its connection's vault refresh has answered. The
    // first one lets the economy's session room open (once the economy is
    // there); later ones (the record moved to another connection by a
    // guest's switch) open none of their own: the switch opens its own
    // (app/startup/StartupRecordLoad.cpp).
    void onLogin(EconomyModule& economy);
    // Loads the record, then `loaded`; a load the service refused is asked
    // again after kSaveLoadRetryMs, without limit, while the loading screen
    // stays; without a client start-up waits as it is.
    void loadSave(std::function<void()> loaded);
    // The loaded record is checked once, before anything is made over it.
    void validateRecord();
    // Before the program ends: the record is written at once. True while a
    // write is still on its way.
    bool flushSave();
    // On quit: flushes the record and runs the loop until the service has it
    // (at most maxFrames). True when nothing is left unsaved.
    bool saveBeforeQuit(int maxFrames);
    // With the record's owners: the guests' records on this device and at
    // the service, which the merges read; once.
    void createGuestRecords();
    // With the record's owners: the merges' neighbours
    // (app/startup/GuestMergeFeatures.h), which every merge and the lobby
    // chain's web guest steps read (app/startup/StartupGuestMerges.cpp).
    void wireGuestMerges(GuestMergeFeatures features);
    // The same from the owners' modules (app/startup/StartupFeatureSets.cpp);
    // the summary, made later, is read through its slot.
    void wireGuestMerges(EconomyModule& economy, BonusModule& bonus, TutorialModule& tutorial,
                         TrackingModule& tracking, LobbyModule& lobby, const std::unique_ptr<ShellSummary>& summary);
    // The lobby chain's step of the device guest's merge, and the one the
    // guest's switch to the social player runs in the running game.
    void startDeviceMerge();
    std::unique_ptr<svc::UpSell> makeDeviceMerge();
    // The lobby chain's step of a site account's first visit in this browser.
    void startWebMerge();
    // The lobby chain's web guest visit: a guest of the stand-alone site plays
    // every visit from a fresh record.
    void addWebGuestSteps(LobbyChainSteps& steps);
    // With the player's record: the client's activation and its timer, over
    // the other features' neighbours (app/startup/ActivationFeatures.h); the
    // message timer's requests go to `fallback` without the social features.
    void createActivation(ActivationFeatures features, std::shared_ptr<LobbyChainNeighbours> fallback);
    // The same from the owners' modules (app/startup/StartupFeatureSets.cpp):
    // the loading screen's end is the main object's overlay's.
    void createActivation(TrackingModule& tracking, LobbyModule& lobby, RoomModule& room, SocialModule& social,
                          std::shared_ptr<LobbyChainNeighbours> fallback);

    // With the record's owners: a device guest's switch to the social player
    // in the running game, over the other features' neighbours
    // (app/startup/GuestSwitchNeighbours.h), and the guest gate's sign-in
    // paths that lead to it; once.
    void wireGuestSwitch(GuestSwitchFeatures features);
    void wireGuestSwitch(EconomyModule& economy, RoomModule& room, SpecialRoomsModule& specialRooms,
                         LobbyModule& lobby);
    // The top bar's coins were redrawn: while a guest plays on with its
    // switch pending, the coins the merge will grant follow the guest's own.
    void keepGuestCoinsForTheMerge();

    // With the player's record, before the economy that opens the session
    // room: the session room's screens and neighbours beyond the economy's
    // own side, over the other features' neighbours
    // (app/startup/SessionScreens.h); once.
    void createSessionScreens(SessionScreenFeatures features);
    void createSessionScreens(CampaignsModule& campaigns, RoomModule& room, TrackingModule& tracking);

    // The teardown's first phase: the session room's screens, the guest's
    // switch, the merges' neighbours and the loading screens let go, and the local stores' hold
    // over the start-up's writes ends.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<SessionScreens> sessionScreens;
    std::unique_ptr<GuestSwitch> guestSwitch;

private:
    svc::GuestMergeContext guestMergeContext();
    // A merged record whose basic tutorial is not done: its welcome step,
    // once no popup is up.
    void mergeWelcome();
    std::shared_ptr<const WiredNeighbours<GuestMergeFeatures>> merges();

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModuleNeighbours m_neighbours;
    rt::Wiring::Holder m_neighboursWiring;
    std::shared_ptr<const WiredNeighbours<GuestMergeFeatures>> m_merges;
    // No frame's grouped writes end in a module that is gone.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
