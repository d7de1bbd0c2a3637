#pragma once
// The lobby as a feature of the game: the lobby's and the rooms' music, the
// play buttons' way to the room entry, the lobby's install (its catalogue and
// top bar) and its start, the lobby chain with its neighbours, its managers
// and the build label, the entry popups, the help
// pages, the top bar's services and the player's sound switches, the buttons
// that offer the page's rewarded ad, the news and the operators'
// announcement, the upsell checks and what this run last handed the private
// record. The lobby opens every other feature's screens, so its module is
// made last and handed the others; the ones that read the lobby (the
// campaigns its music, entry popups and ad buttons, the economy its entry
// popups, the store its room entry) get their slots of their later sets
// bound here; the console, made after it, and the root's stage slot are
// handed to the steps that read them. It owns the rooms' locks
// (app/lobby/RoomLocks.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/LoadingOverlayNeighbour.h"
#include "app/WiredNeighbours.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/campaigns/CampaignsLaterNeighbours.h"
#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "app/lobby/EntryWindowWait.h"
#include "app/lobby/LobbyHelp.h"
#include "app/lobby/LobbyStart.h"
#include "app/lobby/LobbyScreen.h"
#include "app/lobby/LobbyUpdates.h"
#include "app/lobby/RoomLocks.h"
#include "app/lobby/UpsellCheck.h"
#include "app/lobby/UpsellFeatures.h"
#include "content/MusicManager.h"
#include "runtime/core/Lifetime.h"
#include "lobby/EntryChain.h"
#include "lobby/HelpScreen.h"
#include "lobby/LobbyServices.h"
#include "lobby/WhatsNew.h"

namespace rt {
class Loop;
class Stage;
class Tweener;
} // namespace rt
namespace standin {
struct HostProfile;
}
namespace lobby {
struct GiftServices;
}
namespace social {
struct TeamBoardHooks;
}

namespace bingo {

class BonusModule;
class CampaignsModule;
class ConsoleModule;
class EconomyModule;
class NewsRootSteps;
class PlatformModule;
class RoomModule;
class ShellEconomy;
class ShellProfile;
class ShellSummary;
class SocialModule;
class SpecialRoomsModule;
class StartupModule;
class StoreModule;
class TrackingModule;
class TutorialModule;

// The lobby's play buttons reach the room entry through this.
class LobbyRoomEntry final : public lobby::RoomEntry {
public:
    explicit LobbyRoomEntry(std::function<void(std::int32_t)> enter) : m_enter(std::move(enter)) {}
    void playRoom(std::int32_t roomId) override {
        if (m_enter) m_enter(roomId);
    }
    // The teardown's first phase: a play button pressed from here on enters nothing.
    void release() { m_enter = {}; }

private:
    std::function<void(std::int32_t)> m_enter;
};

// What the lobby's chains read beyond the modules: the main object's loading
// overlay ("lobby module neighbours: overlay").
struct LobbyModuleNames {
    static constexpr const char* kNeighbours = "lobby module neighbours";
};
using LobbyModuleNeighbours = ModuleOverlayNeighbours<LobbyModuleNames>;

class LobbyModule final : public LobbyUpdates, public LobbyScreen {
public:
    // Every module here is made before this one and outlives it; the profile
    // and the summary (made in the record's step) are read through their
    // slots at each use.
    LobbyModule(rt::Loop& loop, std::shared_ptr<LobbyChainNeighbours> chainNeighbours, PlatformModule& platform,
                StartupModule& startup, CampaignsModule& campaigns, RoomModule& room, EconomyModule& economy,
                TutorialModule& tutorial, SocialModule& social, StoreModule& store, SpecialRoomsModule& specialRooms,
                BonusModule& bonus, TrackingModule& tracking, const std::unique_ptr<ShellProfile>& profile,
                const std::unique_ptr<ShellSummary>& summary, LobbyModuleNeighbours moduleNeighbours);
    LobbyModule(const LobbyModule&) = delete;
    LobbyModule& operator=(const LobbyModule&) = delete;

    // With the main object, after the room link: the lobby's and the rooms' music, once.
    void createMusic();
    // The play buttons' way to the room entry (enterRoom).
    void createRoomEntry();
    // With the lobby's install, once the record has started: the lobby screen
    // makes its team board once the save, the bonuses and the team's records
    // are in, its hooks over one typed neighbour per feature and the
    // module's own side (app/lobby/LobbyTeamBoard.cpp).
    void wireTeamBoard();
    // The player's switches, once the record has loaded: the sound manager
    // takes them and the lobby's music may start (app/lobby/LobbySoundSwitches.cpp).
    void applySoundSettings();
    // The top bar's sound and music switches: stored, saved, the sound
    // manager (and the room music) told; switching off is tracked.
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    // Sound and music off, as a device guest's switch to the social network does.
    void switchSoundsOff();
    // Every button that enters a room comes here; a room locked for the
    // player's level is refused with a notice that says why (false).
    bool enterRoom(int roomId) override;
    // The developer console's way in, which a tester uses to reach any room.
    void enterRoomAtAnyLevel(int roomId);
    // Last of the main object's steps: the lobby's install over its
    // neighbours, the owners made with the record as late ones, and the
    // module's own side (app/lobby/LobbyModuleInstall.cpp).
    void createLobby();
    // When the main object's gate has chosen: the lobby installed as the
    // main menu, its team board and screen neighbours wired, then the
    // player's service-backed save made (the start-up's module answers its
    // login) and its first load asked, `recordLoaded` run once it has
    // loaded; nothing without a main object.
    void startLobby(std::function<void()> recordLoaded);
    // Over the record, the lobby chain last: the upsell checks, the entry
    // popups and the chain, each over the other features' typed neighbours
    // and the module's own side. The saving indicator goes on the stage
    // of this slot (app/lobby/LobbyModuleUpsell.cpp).
    void createUpsell(const std::shared_ptr<rt::Stage>& stage, std::string likePageId);
    // The entry popups, once (app/lobby/LobbyEntryPopups.cpp): the other
    // features' hooks from their neighbours (app/lobby/LobbyModuleEntryChain.cpp;
    // the lobby screen's is the module's own), the lobby's own popups, the
    // news and the announcement, the gifts that arrive while the lobby waits
    // and what the lobby screen asks of them.
    void createEntryChain(rt::Tweener& tweener);
    // A lobby popup closed: the lobby on show goes on with its entry popups.
    void continueLobbyPopups() override;
    // The top bar's counter of a kind redrawn (and the room's profile box
    // with it unless roomBox is false), the guest's coins kept for a pending
    // merge (app/lobby/LobbyTopBarCounters.cpp).
    void refreshTopBar(const std::string& kind, bool roomBox = true) override;
    // The install's catalogue and top bar (null before the install, and
    // before the lobby first shows the bar).
    content::Rooms* catalogue() const override { return lobby.rooms ? lobby.rooms() : nullptr; }
    lobby::TopBar* topBar() const override { return lobby.topBar ? lobby.topBar() : nullptr; }
    // The lobby switch has happened and the loading screen is gone ...
    bool inLobby() const override;
    // ... and no room is being entered from it: a window of the lobby's entry
    // whose turn comes while a door's room loads waits for the lobby again
    // (app/lobby/LobbyCurrent.cpp).
    bool lobbyStaysOnShow() const;
    // The rescue room's story, its pages loaded first when needed
    // (app/lobby/LobbyRescueStory.cpp); as an entry popup (turn) it waits
    // until no other window is on show.
    void openStory(std::int32_t roomId, int startPage, bool pageButtons, const EntryWindowWait* turn = nullptr);
    // The web's news and the operators' announcement (app/lobby/LobbyNews.cpp):
    // the news fetched with the lobby chain's managers, and their windows
    // among the entry popups, each waiting its turn, over the steps the root
    // still provides (none: the hooks stay unset, and the chain's check
    // names them).
    void startNews();
    // The chain's later steps come from the other features' typed
    // neighbours (app/lobby/LobbyChainFeatures.h), the lobby's catalogue and
    // the module's own side (app/lobby/LobbyModuleChain.cpp): the console's
    // cheats, the stage's focus and this run's host profile, which names
    // the platform it counts.
    void createLobbyChain(rt::Tweener& tweener, const std::shared_ptr<rt::Stage>& stage, ConsoleModule& console,
                          const standin::HostProfile& profile);
    // The lobby refreshes its doors, or rebuilds its carousel with the
    // special rooms ("special") or the regular ones; false (nothing done)
    // while another screen is shown.
    bool updateDoors();
    bool updateMainRooms(const std::string& to);
    // The teardown's first phase: the lobby chain's and the upsell checks'
    // waiting steps stop, the application's and the stage's focus are no
    // longer listened to and the play buttons enter no room.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first, and the lobby's class-level set-up the
    // install handed the lobby screens goes with them. The emptied slots
    // stay until the root goes, so a late neighbour read by a popup that
    // closes with the stage finds none.
    void destroyOwners();

    // In the order they are made; they go in the reverse one.
    std::unique_ptr<content::MusicManager> music;
    std::unique_ptr<LobbyRoomEntry> lobbyEntry;
    // Makes the lobby the main menu; it holds the catalogue and the top bar.
    LobbyInstall lobby;
    // Whether a room can be entered, over the catalogue and the player's
    // level: made with the module, so the room link and the root's entry ask
    // it from the start; it outlives the owners (no catalogue: every room open).
    std::shared_ptr<RoomLocks> locks;
    std::shared_ptr<LobbyChainNeighbours> chainNeighbours;
    std::unique_ptr<LobbyChain> lobbyChain;
    // The lobby's entry popups; made with the economy, null before.
    std::unique_ptr<lobby::EntryChain> entryChain;
    // Those of them on their way to the screen.
    EntryPopupsComing entryPopupsComing;
    // The help pages, made with the module: the lobby's doors and top bar
    // and the room link open them from the start (app/lobby/LobbyHelp.h).
    std::shared_ptr<LobbyHelp> help;
    // The top bar's and the room's purchase panel's ad buttons, which the
    // campaigns tell of the page's ads (app/lobby/LobbyAdButtons.h).
    std::unique_ptr<CampaignsAdButtons> adButtons;
    std::unique_ptr<lobby::WhatsNew> news;
    // The announcement is not on the popup list: the lobby keeps it while it shows.
    std::shared_ptr<void> announcement, announcementPicture;
    // The daily event's picture while it loads.
    std::shared_ptr<void> dailyEventPicture;
    std::unique_ptr<UpsellCheck> upsell;
    // What this run last handed the private record as "userInfo".
    nlohmann::json privateUserInfo = nlohmann::json::object();

private:
    std::shared_ptr<RoomLocks> makeLocks(const std::unique_ptr<ShellEconomy>& economy);
    // One window of the lobby's entry at a time, over the bonuses' first spin.
    EntryWindowWait entryWindowWait(rt::Tweener& tweener, std::function<bool()> staysOnShow);
    void fillNewsHooks(lobby::EntryChainHooks& hooks, rt::Tweener& tweener, std::shared_ptr<NewsRootSteps> steps);
    // The module's own sides of its sets: the lobby's, the news', and the
    // neighbours of the entry popups, the upsell checks and the chain.
    std::unique_ptr<LobbyRootServices> lobbySide();
    std::shared_ptr<NewsRootSteps> newsSteps();
    EntryChainNeighbours entryChainNeighbours();
    UpsellFeatures upsellFeatures(const std::shared_ptr<rt::Stage>& stage);
    LobbyChainFeatures lobbyChainFeatures(const std::shared_ptr<rt::Stage>& stage, ConsoleModule& console,
                                          const standin::HostProfile& profile);
    // The lobby chain's managers, in their order, and its build label
    // (app/lobby/LobbyModuleManagers.cpp).
    void startManagers();
    void showBuildLabel();
    // What a notification gift popup redeems and credits through (app/lobby/LobbyGiftServices.cpp).
    std::shared_ptr<const lobby::GiftServices> giftServices();
    void listenForGifts();
    void fillMenuNeighbours();
    // The top bar's services beyond its counters, over one neighbour per
    // feature (app/lobby/LobbyTopBarSide.cpp).
    void fillTopBarServices(lobby::TopBarServices& services);
    bool openWhatsNew();
    social::TeamBoardHooks teamBoardHooks();
    void openAnnouncement();

    rt::Loop& m_loop;
    PlatformModule& m_platform;
    StartupModule& m_startup;
    CampaignsModule& m_campaigns;
    RoomModule& m_room;
    EconomyModule& m_economy;
    TutorialModule& m_tutorial;
    SocialModule& m_social;
    StoreModule& m_store;
    SpecialRoomsModule& m_specialRooms;
    BonusModule& m_bonus;
    TrackingModule& m_tracking;
    const std::unique_ptr<ShellProfile>& m_profile;
    const std::unique_ptr<ShellSummary>& m_summary;
    // The main object's loading overlay, for the chains' loading screen.
    WiredNeighbours<LobbyModuleNeighbours> m_n;
    std::unique_ptr<LobbyTopBarExtras> m_topBarExtras;
    std::shared_ptr<NewsRootSteps> m_newsSteps;
    // The entry chain's neighbours, which its hooks hold too; with the chain.
    std::shared_ptr<const WiredNeighbours<EntryChainNeighbours>> m_entryNeighbours;
    // The application's and the stage's focus as the lobby chain listens
    // to them; let go in the teardown's first phase.
    rt::Lifetime m_focus;
    // Last, so it goes first: no load or wait of the news runs on a module
    // being destroyed.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
