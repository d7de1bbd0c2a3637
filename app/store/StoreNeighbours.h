#pragma once
// What the store (its shops, its purchases and its popups) needs of the
// other features, one small interface per feature that provides it,
// implemented by that feature's owner. The store is made with the economy,
// once the player's record has loaded; the owners made after it in that
// same step (the summary, the surprise quest, the profile, the tournament)
// reach it as late neighbours (app/LateNeighbour.h), and so do the owners
// made before it, which the shops' hooks ask at each use: the popups go with
// the stage, after those owners. The set's wiring check lists a neighbour
// left unbound or null, and a late one whose owner is not made: the report
// is read once the record's step is over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"
#include "service/GetFriendsFB.h"

namespace rt {
class Loop;
}
namespace content {
class FilesManager;
}
namespace lobby {
class RoomEntry;
}
namespace store {
struct PurchaseHooks;
struct StoreHooks;
struct StoreLobbySide;
struct ShopRoom;
} // namespace store
namespace svc {
class FBManager;
class SavePlayerIO;
} // namespace svc
namespace standin {
class PageBridge;
}
namespace tracking {
class Analytics;
}

namespace bingo {

class ShellEconomy;

// The bonuses (ShellBonus): spins bought go into the prize wheel's count; a
// daily spin paid on the page and recovered is owed to the daily spinner.
class StoreSpinCounts {
public:
    virtual ~StoreSpinCounts() = default;
    virtual void addBoughtSpins(std::int64_t spins) = 0;
    virtual void grantPaidDailySpin() = 0;
};

// The social features (ShellSocial): asking friends for power-ups through
// the shared gifts table (whether the cool-down has passed, its whole hours
// left, the request itself) and the social network's subscription dialog.
class StoreSocialRequests {
public:
    virtual ~StoreSocialRequests() = default;
    virtual bool powerUpRequestOpen() = 0;
    virtual int powerUpRequestHoursLeft() = 0;
    virtual void requestPowerUps() = 0;
    virtual void openSubscriptionDialog() = 0;
    // The store promotion posted to the player's feed.
    virtual void sharePromotion() = 0;
};

// The offers (ShellOffers): their grants among the purchase service's hooks
// (the starter pack), the starter pack offered as the out-of-coins popup
// closes, every completed purchase, the player's VIP level as the service
// last told it (0: none).
class StoreOfferNeighbour {
public:
    virtual ~StoreOfferNeighbour() = default;
    virtual void fillPurchaseHooks(store::PurchaseHooks& hooks) = 0;
    virtual void offerStarterPack(const std::string& source) = 0;
    virtual void purchaseCompleted() = 0;
    virtual int storeVipLevel() = 0;
};

// The full-screen ads (ShellAds): the player bought something within the
// look-back of the operator's interstitials (the bundle shops spare a
// spender their message).
class StoreSpenderReads {
public:
    virtual ~StoreSpenderReads() = default;
    virtual bool recentSpender() = 0;
};

// The room link (RoomLink): the room on show, for the shops' tracking and
// the missing-tickets event (0 in the lobby).
class StoreRoomReads {
public:
    virtual ~StoreRoomReads() = default;
    virtual std::int32_t trackedRoomId() = 0;
    virtual std::int32_t roomOnShowId() = 0;
};

// The room content (RoomContent): a room whose content came by download
// (its full catalogue and its downloaded door picture), and the address of
// a content file through the downloaded-asset cache.
class StoreRoomContent {
public:
    virtual ~StoreRoomContent() = default;
    virtual bool roomDownloaded(std::int32_t roomId) const = 0;
    virtual std::string resolve(const std::string& path) = 0;
};

// The surprise room's quest (ShellSurprise): the out-of-medals popup's way in.
class StoreSurpriseQuest {
public:
    virtual ~StoreSurpriseQuest() = default;
    virtual void openQuest() = 0;
};

// The profile (ShellProfile): its library, which the collection popups'
// item art comes in; done runs once it is in.
class StoreProfileArt {
public:
    virtual ~StoreProfileArt() = default;
    virtual void loadLibrary(std::function<void()> done) = 0;
};

// The tournament (TournamentWiring): its extra rounds bought, and whether an
// open tournament screen took a device purchase's grant itself.
class StoreTournamentRounds {
public:
    virtual ~StoreTournamentRounds() = default;
    virtual void addExtraRounds(std::int64_t rounds) = 0;
    virtual bool tellDeviceGrant() = 0;
};

// The store's side over the lobby's screens and the features around it,
// which the store's module makes with the store (app/store/StoreModuleSide.h),
// over the tutorial, the social features and the lobby.
class StoreModuleSide {
public:
    virtual ~StoreModuleSide() = default;
    // The top bar's counter of a kind ("Money", "Tickets", "Spins", "PowerUps").
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // A tutorial is on show (the collection shop's tutorial layout).
    virtual bool tutorialShowing() = 0;
    // The lobby after a shop closed: the doors and the top bar's groups.
    virtual void refreshLobbyAfterShop() = 0;
    // The top bar's offer button, while the lobby is the screen.
    virtual void showOfferButton() = 0;
    // Power-ups bought while a room is on show: saved at once.
    virtual void powerUpsBoughtInRoom() = 0;
    // The rooms document's rooms, for the collection shop.
    virtual std::vector<store::ShopRoom> shopRooms() = 0;
    // The friend picker for a gift kind, as a gift or a request.
    virtual void selectFriend(const std::string& kind, bool request) = 0;
    // The lobby's side of the full-screen store and the subscription popup
    // (the top bar, the loading indicator, the deferred libraries).
    virtual void fillStoreScreen(store::StoreHooks& hooks) = 0;
    virtual void fillStoreLobbySide(store::StoreLobbySide& side) = 0;
};

// The store's neighbours, handed to it when it is made.
struct StoreNeighbours {
    // Made before the store; they outlive it.
    rt::Loop* loop = nullptr;
    svc::FBManager* login = nullptr;
    svc::SavePlayerIO* save = nullptr;
    ShellEconomy* economy = nullptr;
    standin::PageBridge* page = nullptr;
    content::FilesManager* files = nullptr;
    // A purchase's revenue record (the tracking log, the page's pixel, the lifetime spend).
    tracking::Analytics* analytics = nullptr;
    StoreRoomContent* content = nullptr;
    // Made before the store, read at each use.
    // The lobby's room entry (a rescue room's panel plays its room).
    LateNeighbour<lobby::RoomEntry> roomEntry;
    LateNeighbour<StoreSpinCounts> spins;
    LateNeighbour<StoreSocialRequests> social;
    LateNeighbour<StoreOfferNeighbour> offers;
    LateNeighbour<StoreSpenderReads> ads;
    LateNeighbour<StoreRoomReads> room;
    // Made after the store, in the record's step.
    // The round summary (ShellSummary): the collections of the catalogue.
    LateNeighbour<eco::CollectionSource> collections;
    LateNeighbour<StoreSurpriseQuest> surprise;
    LateNeighbour<StoreProfileArt> profile;
    LateNeighbour<StoreTournamentRounds> tournament;
    // The side the module makes; the shops' hooks hold it too, as it may
    // still be asked while the popups go with the stage.
    std::shared_ptr<StoreModuleSide> root;
    // The social network's graph, for the player's own currency.
    svc::GraphRequest graph;
    bool mobile = false;
    // The store identifier and a dot: the prefix of the store's own product ids.
    std::string productPrefix;
    // The game's site id at the web portal (a setting; empty: the portal sells nothing).
    std::string portalSiteId;

    // The neighbours missing, as "store neighbours: <name>": every null or
    // unbound one, and every late one whose owner is not made.
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("store neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("login", login != nullptr);
        need("save", save != nullptr);
        need("economy", economy != nullptr);
        need("page", page != nullptr);
        need("files", files != nullptr);
        need("analytics", analytics != nullptr);
        need("content", content != nullptr);
        need("roomEntry", roomEntry.get() != nullptr);
        need("spins", spins.get() != nullptr);
        need("social", social.get() != nullptr);
        need("offers", offers.get() != nullptr);
        need("ads", ads.get() != nullptr);
        need("room", room.get() != nullptr);
        need("collections", collections.get() != nullptr);
        need("surprise", surprise.get() != nullptr);
        need("profile", profile.get() != nullptr);
        need("tournament", tournament.get() != nullptr);
        need("root", root != nullptr);
        need("graph", graph != nullptr);
        return missing;
    }
};

} // namespace bingo
