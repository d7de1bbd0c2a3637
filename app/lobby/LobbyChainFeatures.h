#pragma once
// What the lobby chain's steps need of the other features, one small
// interface per feature (the start-up, the campaigns, the room content, the
// store, the social features, the economy and tracking), each a small class in
// its owner's folder that reads the owner's module slot at each use; the
// rest is `LobbyChainRootServices`, the lobby module's own side
// (app/lobby/LobbyModuleChain.cpp). The lobby's module fills
// the chain's steps from them and from its own catalogue
// (`fillLobbyChainFeatures`); the chain's steps hold the set, and with it its
// check ("lobby chain neighbours: <name>"), for as long as one of them lives.
// A step whose owner is not made yet goes to LobbyChainNeighbours, which
// reports the wiring fault and lets the chain keep its order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {
class Rooms;
}

namespace bingo {

class EconomyModule;
struct LobbyChainSteps;
class LobbyChainNeighbours;
class PlatformModule;
class RoomContent;
class ShellAds;
class ShellCampaigns;
class ShellOffers;
class ShellSocial;
class ShellStore;
class StartupModule;
class TrackingModule;

// The start-up (StartupModule) and the platform under it: the player's
// record, the login's switches and server time, the content's files, the
// local stores, the notification badge and the client's activation.
class LobbyChainStartUp {
public:
    virtual ~LobbyChainStartUp() = default;
    // The start-up checks: a web page serving another client version, the
    // login's notice when this client is older than the bootstrap's minimum,
    // a player the service's record bans.
    virtual bool pageVersionMismatch() = 0;
    virtual std::optional<std::string> outdatedNotice() = 0;
    virtual bool banned() = 0;
    // A social-network player whose loaded record says the service confirmed
    // a tester.
    virtual bool confirmedTester() = 0;
    // The application came back, went to the background, or the stage lost
    // the focus.
    virtual void appActivated() = 0;
    virtual void appDeactivated() = 0;
    virtual void stageDeactivated() = 0;
    // The record's "startTime" on the first run, saved.
    virtual void stampFirstRun() = 0;
    virtual bool saveLoaded() = 0;
    // The start-up connection's server time: the last room-list check.
    virtual double serverTime() = 0;
    // Sharing starts after the content (true) or with the late services.
    virtual bool newSharingCheck() = 0;
    // This run's platform counted in the record ("platforms"), saved.
    virtual void savePlatformDetails() = 0;
    virtual void clearNotificationBadge() = 0;
    // A device guest upgrading to a social account, or a first visit of the
    // stand-alone site by a player who is not its guest: the chain stops
    // after the switch.
    virtual bool holdAfterSwitch() = 0;
    // The catalogue's stand-alone room libraries not loaded yet, then `done`.
    virtual void loadStandAloneRooms(const content::Rooms* rooms, std::function<void()> done) = 0;
    // The transaction registry over the record and the local stores;
    // `playerStatus` is the player's balances as text.
    virtual void reconcileTransactions(std::function<std::string()> playerStatus) = 0;
};

// The campaigns (CampaignsModule): the ads (ShellAds; false while they are
// not made) and the campaigns' refetch after a long absence (ShellCampaigns).
class LobbyChainCampaigns {
public:
    virtual ~LobbyChainCampaigns() = default;
    virtual bool initAds() = 0;
    virtual bool createOnLoadInterstitial() = 0;
    // Web: the operator's game-load interstitial.
    virtual void gameLoad() = 0;
    virtual void appActivated() = 0;
    virtual void appDeactivated() = 0;
};

// The room content (RoomContent): its download check and its XML cache.
class LobbyChainRoomContent {
public:
    virtual ~LobbyChainRoomContent() = default;
    virtual void checkDownload() = 0;
    virtual void startXmlCache() = 0;
};

// The store (ShellStore) and its offers (ShellOffers); false while the
// owner is not made.
class LobbyChainStore {
public:
    virtual ~LobbyChainStore() = default;
    // Web purchases that were paid but not yet credited.
    virtual bool recoverItemsFromVault() = 0;
    // The first promotion pack; the store's items were started with the store.
    virtual bool startPromotions() = 0;
};

// The social features (ShellSocial); false while they are not made.
class LobbyChainSocial {
public:
    virtual ~LobbyChainSocial() = default;
    virtual bool initMessages() = 0;
    virtual bool startSharing() = 0;
};

// The economy (its module): the journal of unconfirmed changes replayed, the
// counters repaired, whether the session room exists, the balances as the
// registry writes them ("25T 1500C 340X", "" without an economy) and the
// refund at the next record load.
class LobbyChainEconomy {
public:
    virtual ~LobbyChainEconomy() = default;
    virtual void recoverBackUps() = 0;
    virtual void repairCounters() = 0;
    virtual bool sessionExists() = 0;
    virtual std::string playerStatus() = 0;
    virtual void refundAtNextLoad() = 0;
};

// Tracking (TrackingModule): the once-a-day report and the lobby's page view.
class LobbyChainTracking {
public:
    virtual ~LobbyChainTracking() = default;
    virtual void dailyUserReport() = 0;
    virtual void trackPageView() = 0;
};

// What the lobby's module provides itself: the main object's loading screen,
// notices and switch to the lobby, the lobby chain's managers and build
// label, the guests' merges, the console's cheats, and the application's
// and the stage's focus listened to until the module lets go.
class LobbyChainRootServices {
public:
    virtual ~LobbyChainRootServices() = default;
    virtual void printNextPercentage() = 0;
    virtual void openSplashGate() = 0;
    virtual void hideLoading() = 0;
    // The main object's first run shows its forced first-time interstitial.
    virtual void forceFirstTimeInterstitial() = 0;
    // The lobby screen, page "main_menu".
    virtual void switchToLobby() = 0;
    // The notice without buttons over the loading screen (a text id).
    virtual void showStopNotice(const std::string& textId) = 0;
    virtual void openErrorPopup(const std::string& text) = 0;
    virtual void startManagers() = 0;
    virtual void showBuildLabel() = 0;
    virtual void startDeviceMerge() = 0;
    virtual void startWebMerge() = 0;
    // The tester's cheats, and the console's own.
    virtual void addCheats() = 0;
    virtual void addConsoleCheats() = 0;
    virtual void listenActivation(std::function<void()> activated, std::function<void()> deactivated) = 0;
    virtual void listenStageDeactivate(std::function<void()> deactivated) = 0;
};

struct LobbyChainFeatures {
    std::shared_ptr<LobbyChainStartUp> startup;
    std::shared_ptr<LobbyChainCampaigns> campaigns;
    std::shared_ptr<LobbyChainRoomContent> content;
    std::shared_ptr<LobbyChainStore> store;
    std::shared_ptr<LobbyChainSocial> social;
    std::shared_ptr<LobbyChainEconomy> economy;
    std::shared_ptr<LobbyChainTracking> tracking;
    std::shared_ptr<LobbyChainRootServices> root;

    // The neighbours missing, as "lobby chain neighbours: <name>".
    std::vector<std::string> missingSlots() const;
};

// Fills the chain's steps from the neighbours and the lobby's catalogue
// (`rooms`, none: no catalogue yet), all but the web guest's visit and the
// lobby's own upsell check; a step whose owner is not made goes to
// `fallback` (app/lobby/LobbyChainFeatures.cpp).
void fillLobbyChainFeatures(LobbyChainSteps& steps, LobbyChainFeatures neighbours,
                            std::function<content::Rooms*()> rooms,
                            std::shared_ptr<LobbyChainNeighbours> fallback);

// Where they come from, each over its owner's module slot:
// app/startup/StartupLobbyChain.cpp; `platformKey` names this run's platform.
std::shared_ptr<LobbyChainStartUp> lobbyChainStartUp(StartupModule& startup, PlatformModule& platform,
                                                     std::string platformKey);
// app/campaigns/CampaignsLobbyChain.cpp
std::shared_ptr<LobbyChainCampaigns> lobbyChainCampaigns(const std::unique_ptr<ShellAds>& ads,
                                                         const std::unique_ptr<ShellCampaigns>& campaigns);
// app/room/RoomLobbyChain.cpp
std::shared_ptr<LobbyChainRoomContent> lobbyChainRoomContent(const std::unique_ptr<RoomContent>& content);
// app/store/StoreLobbyChain.cpp
std::shared_ptr<LobbyChainStore> lobbyChainStore(const std::unique_ptr<ShellStore>& store,
                                                 const std::unique_ptr<ShellOffers>& offers);
// app/social/SocialLobbyChain.cpp
std::shared_ptr<LobbyChainSocial> lobbyChainSocial(const std::unique_ptr<ShellSocial>& social);
// app/economy/EconomyLobbyChain.cpp
std::shared_ptr<LobbyChainEconomy> lobbyChainEconomy(EconomyModule& economy);
// app/tracking/TrackingLobbyChain.cpp
std::shared_ptr<LobbyChainTracking> lobbyChainTracking(TrackingModule& tracking);

} // namespace bingo
