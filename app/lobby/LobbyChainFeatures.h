#pragma once
// What the lobby chain's later steps need of the other features, one small
// interface per feature (the start-up, the ads, the room content, the store,
// the social features, the economy and tracking), each a small class in its
// owner's folder that reads the owner's module slot at each use. The lobby's
// module fills the chain's steps from them and from its own catalogue
// (`fillLobbyChainFeatures`); the chain's steps hold the set, and with it its
// check ("lobby chain neighbours: <name>"), for as long as one of them lives.
// A step whose owner is not made yet goes to LobbyChainNeighbours, which
// reports the wiring fault and lets the chain keep its order.
#include <functional>
#include <memory>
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
class ShellOffers;
class ShellSocial;
class ShellStore;
class StartupModule;
class TrackingModule;

// The start-up (StartupModule) and the platform under it: the player's
// record, the login's switches and server time, the content's files, the
// local stores and the notification badge.
class LobbyChainStartUp {
public:
    virtual ~LobbyChainStartUp() = default;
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

// The ads (ShellAds); false while they are not made.
class LobbyChainAds {
public:
    virtual ~LobbyChainAds() = default;
    virtual bool initAds() = 0;
    virtual bool createOnLoadInterstitial() = 0;
    // Web: the operator's game-load interstitial.
    virtual void gameLoad() = 0;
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

// The economy (its module): the balances as the registry writes them ("25T
// 1500C 340X", "" without an economy) and the refund at the next record load.
class LobbyChainEconomy {
public:
    virtual ~LobbyChainEconomy() = default;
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

struct LobbyChainFeatures {
    std::shared_ptr<LobbyChainStartUp> startup;
    std::shared_ptr<LobbyChainAds> ads;
    std::shared_ptr<LobbyChainRoomContent> content;
    std::shared_ptr<LobbyChainStore> store;
    std::shared_ptr<LobbyChainSocial> social;
    std::shared_ptr<LobbyChainEconomy> economy;
    std::shared_ptr<LobbyChainTracking> tracking;

    // The neighbours missing, as "lobby chain neighbours: <name>".
    std::vector<std::string> missingSlots() const;
};

// Fills the chain's later steps from the neighbours and the lobby's
// catalogue (`rooms`, none: no catalogue yet); a step whose owner is not made
// goes to `fallback` (app/lobby/LobbyChainFeatures.cpp).
void fillLobbyChainFeatures(LobbyChainSteps& steps, LobbyChainFeatures neighbours,
                            std::function<content::Rooms*()> rooms,
                            std::shared_ptr<LobbyChainNeighbours> fallback);

// Where they come from, each over its owner's module slot:
// app/startup/StartupLobbyChain.cpp; `platformKey` names this run's platform.
std::shared_ptr<LobbyChainStartUp> lobbyChainStartUp(StartupModule& startup, PlatformModule& platform,
                                                     std::string platformKey);
// app/campaigns/CampaignsLobbyChain.cpp
std::shared_ptr<LobbyChainAds> lobbyChainAds(const std::unique_ptr<ShellAds>& ads);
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
