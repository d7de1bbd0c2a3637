#pragma once
// The game as the program runs it, and the one place that makes its
// features: the platform of the host profile, the game service (embedded,
// or a standalone one over loopback), the login, the content delivery with
// the room lists, the preloader, and, once its gate passes, the root sprite
// with the main game object, then the features over the player's record.
// Each feature folder's objects belong to its module (app/<folder>/*Module.h,
// or the feature's one owner); the root holds the modules, in the order the
// game comes up, and calls their steps; its own files are the framework's
// hooks, the main object and the accessors the tests read.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/ShellOptions.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "service/SavePlayerIO.h"

namespace rt {
class Loop;
class Sprite;
class Stage;
class Tweener;
} // namespace rt
namespace fw {
class AppContext;
class CoolConsole;
} // namespace fw
namespace content {
class FilesManager;
class MusicManager;
class RoomDLC;
class Rooms;
struct RoomRoles;
} // namespace content
namespace svc {
class FBManager;
class UpSell;
} // namespace svc
namespace lobby {
class EntryChain;
class RoomEntry;
class TopBar;
} // namespace lobby
namespace gs {
class Service;
} // namespace gs
namespace tutorial {
class BasicTutorial;
class CollectionsTutorial;
class FeatureHints;
class RoomTutorials;
class TutorialState;
} // namespace tutorial
namespace tracking {
class Analytics;
class EventLog;
class SessionTrack;
} // namespace tracking
namespace rooms::pets {
class PKCache;
} // namespace rooms::pets

namespace bingo {

// What the root holds: one module per feature folder.
class PlatformModule;
class StartupModule;
class TrackingModule;
class CampaignsModule;
class TutorialModule;
class SpecialRoomsModule;
class EconomyModule;
class LobbyModule;
class RoomModule;
class SummaryModule;
class ProfileModule;
class SocialModule;
class StoreModule;
class BonusModule;
class ConsoleModule;
class ShellSummary;
class ShellProfile;

// What its steps hand on or answer.
class Activation;
class Bingo;
struct BuildInputs;
class HostInput;
class IncentiveAdPeer;
class LobbyChain;
class LocalPlatform;
class Main;
class PaymentDesk;
class PostLoader;
class Preloader;
enum class RefundOutcome;
class RoomContent;
class RoomLink;
class ShellAds;
class ShellBonus;
class ShellCampaigns;
class ShellDailyGifts;
class ShellDisco;
class ShellEconomy;
class ShellMegaCard;
class ShellMystery;
class ShellOffers;
class ShellSocial;
class ShellStore;
class ShellSurprise;
class TournamentWiring;

class StartupShell {
public:
    static std::unique_ptr<StartupShell> start(rt::Loop& loop, ShellOptions options, std::string* error);
    // The teardown's first phase, run first by the destructor: every module,
    // in the reverse of the order they are made in, lets go of its
    // neighbours and listeners (its owners newest first); then the modules'
    // owners are destroyed in the same order. Once is enough; a second call
    // finds none.
    void releaseModules();
    ~StartupShell();
    StartupShell(const StartupShell&) = delete;
    StartupShell& operator=(const StartupShell&) = delete;

    rt::Stage& stage();
    LocalPlatform& platform();
    HostInput& hostInput();
    Preloader& preloader();
    Main* main() const;
    svc::FBManager& login();
    content::RoomDLC& rooms();
    RoomContent& roomContent();
    content::FilesManager& files();
    PostLoader& postLoader();
    const std::vector<std::string>& tracked() const;
    // The values of each tracked event, in the order of tracked().
    const std::vector<nlohmann::json>& trackedValues() const;
    // The values of the last event tracked under this name (null when none).
    nlohmann::json trackedFields(const std::string& event) const;
    // The lobby's module's: the lobby switch has happened and the loading
    // screen is gone, and no room is being entered from it (read by the tests).
    bool inLobby() const;
    bool lobbyStaysOnShow() const;
    // Room entry from the lobby (and the console); null before the main object.
    RoomLink* roomLink() const;
    content::MusicManager* music() const;
    const content::RoomRoles& roomRoles() const;
    // The embedded game service; null against a standalone one.
    gs::Service* embeddedService() const;
    // The player's service-backed save (null before the lobby chain) and the chain.
    svc::SavePlayerIO* save() const;
    LobbyChain* lobbyChain() const;
    // The lobby's entry popups; made with the economy, null before.
    lobby::EntryChain* entryChain() const;
    Activation* activation() const;
    // The player's economy: made when the save has loaded, null before.
    ShellEconomy* economy() const;
    // The round summary over the economy: made with it, null before.
    ShellSummary* summary() const;
    // The store and its purchases: made with the economy, null before.
    ShellStore* store() const;
    ShellOffers* offers() const;
    // The embedded service's payment page provider; null on a device or
    // against a standalone service.
    PaymentDesk* paymentDesk() const;
    // The operator's incentive-ad network beside the embedded service; null
    // where the payment desk is.
    IncentiveAdPeer* adNetwork() const;
    // The bonuses over the economy: made with it, null before.
    ShellBonus* bonus() const;
    // The basic tutorial and its flags; made with the main game object.
    tutorial::BasicTutorial* tutorial() const;
    tutorial::TutorialState* tutorialState() const;
    // The special rooms' scripted first rounds (the tutorial module's).
    tutorial::RoomTutorials* roomTutorials() const;
    // The first-visit hints of the mega card, the tournament and the slot machine.
    tutorial::FeatureHints* featureHints() const;
    tutorial::CollectionsTutorial* collectionsTutorial() const;
    // The tracking facades and their local event log.
    tracking::Analytics* analytics() const;
    tracking::EventLog* eventLog() const;
    // The load times of the session room and of the friends.
    tracking::SessionTrack* sessionTrack() const;
    // The social features; null before the save has loaded.
    ShellSocial* social() const;
    ShellProfile* profile() const;
    // The daily gifts' owner; null before the save has loaded.
    ShellDailyGifts* dailyGifts() const;
    // The daily tournament; null before the player save has loaded.
    TournamentWiring* tournament() const;
    // The campaigns: the campaign service, its client and glue, the popups.
    ShellCampaigns* campaigns() const;
    ShellAds* ads() const;
    // The mega card's screen (room 300).
    ShellMegaCard* megaCardRoom() const;
    // The disco room's mode and welcome; made with the main game object.
    ShellDisco* disco() const;
    ShellMystery* mystery() const;
    rooms::pets::PKCache* petsCache() const;
    // The surprise room's quest; null before the player save has loaded.
    ShellSurprise* surprise() const;
    // The run's top bar; null until the lobby first shows it.
    lobby::TopBar* topBar() const;
    // The lobby's room catalogue; null until the lobby is first installed.
    const content::Rooms* catalogue() const;
    // The developer console: made in a developer build or for a tester the
    // service confirmed; null otherwise.
    fw::CoolConsole* console() const;
    // Before the program ends: the save is written at once, so quitting
    // loses no change. True while a write is still on its way.
    bool flushSave();
    // On quit: flushes the save and runs the loop until the service has it
    // (at most maxFrames). True when nothing is left unsaved.
    bool saveBeforeQuit(int maxFrames = 600);
    // The lobby refreshes its doors, or rebuilds its carousel with the
    // special rooms ("special") or the regular ones; false (nothing done)
    // while another screen is shown.
    bool updateDoors();
    bool updateMainRooms(const std::string& to);
    // The last refund check at a record load, and the notice it kept.
    std::optional<RefundOutcome> refundOutcome() const;
    const std::string& refundNotice() const;
    // The lobby's play buttons' way into a room (the lobby's module's, which
    // refuses a room locked for the player's level); null before the main object.
    lobby::RoomEntry* roomEntry() const;
    std::string windowTitle() const;

private:
    explicit StartupShell(rt::Loop& loop, ShellOptions options);

    // ---- The start-up (build), in the order the game comes up ----
    // The modules' steps, in build()'s order; BuildInputs
    // (app/startup/BuildInputs.h) is what they hand on.
    bool build(std::string* error);
    bool resolveFolders(std::string* error);
    bool readBuildInputs(BuildInputs& in, std::string* error);
    void wireFrameworkHooks();
    // Names the hook sets whose empty slots the wiring report lists.
    void watchWiring();
    void unwireFrameworkHooks();
    // The version gate failed: the blocking update popup over the loading screen.
    void showUpdatePopup();
    void track(const std::string& event, const nlohmann::json& fields);

    // ---- When the preloader's gate passes (createMain), in its order ----
    void createMain();
    // Its step: the main game object (the host's Back key, the lobby's
    // install and start are the platform's and the lobby's modules').
    std::unique_ptr<Bingo> createGame();

    // ---- When the player's record has loaded (onSaveLoaded), in its order ----
    // Run by the start-up's load of the player record (StartupModule::loadSave).
    void onSaveLoaded();

    rt::Loop& m_loop;
    ShellOptions m_options;
    std::unique_ptr<fw::AppContext> m_context;
    // The features' modules, in the order of what each reads of the others:
    // each is made with the root, handed the modules it reads, and makes its
    // owners in its steps (or is filled by the root's steps, where it does not yet).
    std::unique_ptr<PlatformModule> m_platformModule;
    std::unique_ptr<StartupModule> m_startupModule;
    // The stage with the loading screen's root and the overlay layer above it.
    std::shared_ptr<rt::Stage> m_stage;
    std::unique_ptr<rt::Tweener> m_tweener;
    std::shared_ptr<rt::Sprite> m_preloaderRoot;
    std::shared_ptr<rt::Sprite> m_overlayLayer;
    // Before the room link, which reads the tutorial until it goes.
    std::unique_ptr<TrackingModule> m_trackingModule;
    std::unique_ptr<CampaignsModule> m_campaignsModule;
    std::unique_ptr<TutorialModule> m_tutorialModule;
    std::unique_ptr<RoomModule> m_roomModule;
    // The record's single owners: their slots are read by the modules below,
    // which are made before the record's step that fills them.
    std::unique_ptr<SummaryModule> m_summaryModule;
    std::unique_ptr<ProfileModule> m_profileModule;
    // Made once the player's record has loaded.
    std::unique_ptr<EconomyModule> m_economyModule;
    std::unique_ptr<SocialModule> m_socialModule;
    std::unique_ptr<StoreModule> m_storeModule;
    // Its owners come up with the main object and with the record; it reads
    // the modules above.
    std::unique_ptr<SpecialRoomsModule> m_specialRoomsModule;
    std::unique_ptr<BonusModule> m_bonusModule;
    // Last: the lobby opens every feature's screens; the campaigns and the
    // store read it through their later sets.
    std::unique_ptr<LobbyModule> m_lobbyModule;
    // Last of the modules: the console's commands reach every feature.
    std::unique_ptr<ConsoleModule> m_consoleModule;
    std::unique_ptr<Main> m_main;
    // The checks of the hook sets the shell fills in objects it does not
    // own (the login, the screen hooks, the lobby's neighbours).
    std::vector<rt::Wiring::Holder> m_wiring;
    // Last, so it goes first: no login answer reaches a half-destroyed shell.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
