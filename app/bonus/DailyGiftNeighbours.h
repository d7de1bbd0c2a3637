#pragma once
// What the daily gifts (the daily spinner, its results and the daily tickets
// popup, app/bonus/ShellDailyGifts.h) need of the other features, one small
// interface per feature that provides it. They are installed once the store
// exists, at the end of the record's step; their popups' services stay until
// the bonuses go and may be asked while the popups close with the stage, so
// every owner other than the bonuses, the economy and the login is read at
// each use (app/LateNeighbour.h). The set's wiring check lists a neighbour
// left null, unbound or not made: the report is read once the record's step
// is over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"

namespace content {
class Rooms;
}
namespace store {
class Purchases;
struct NoMoneyRequest;
} // namespace store
namespace svc {
class FBManager;
}
namespace tutorial {
class TutorialState;
}

namespace bingo {

namespace round {
class BingoWorld;
}
class ShellBonus;
class ShellEconomy;

// The store (ShellStore): an item's price (-1 unknown), its purchases, the
// out-of-coins popup and a purchase's records.
class DailyGiftStoreDoors {
public:
    virtual ~DailyGiftStoreDoors() = default;
    virtual std::int64_t itemCost(const std::string& item) = 0;
    virtual store::Purchases& itemPurchases() = 0;
    virtual void showNoMoney(store::NoMoneyRequest request) = 0;
    virtual void trackItemTransaction(const std::string& item, double dollars, const std::string& orderId,
                                      const std::string& source) = 0;
};

// The room link (RoomLink): the play world (none out of the room).
class DailyGiftRoomReads {
public:
    virtual ~DailyGiftRoomReads() = default;
    virtual round::BingoWorld* world() const = 0;
};

// The social features (ShellSocial): the daily tickets' story post (the
// tickets collected, the share box ticked).
class DailyGiftStories {
public:
    virtual ~DailyGiftStories() = default;
    virtual void postDailyTickets(std::int64_t tickets, bool explicitShare) = 0;
};

// The bonus module's side of the daily gifts over the lobby's catalogue and
// top bar, the social features' invite dialog and tracking
// (app/bonus/BonusModule.cpp).
class DailyGiftModuleSide {
public:
    virtual ~DailyGiftModuleSide() = default;
    // The lobby's room catalogue (null before it exists).
    virtual content::Rooms* catalogue() = 0;
    // Redraws one kind of the top bar ("Money", "Tickets", ...).
    virtual void refreshTopBar(const std::string& kind) = 0;
    // The invite dialog of the daily tickets popup's add-friends button.
    virtual void inviteFriends() = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

// The daily gifts' neighbours, handed in when they are installed.
struct DailyGiftNeighbours {
    bool mobile = false;
    // Made before the daily gifts; they outlive the popups' services.
    ShellBonus* bonus = nullptr;
    ShellEconomy* economy = nullptr;
    svc::FBManager* login = nullptr;
    // Read at each use.
    LateNeighbour<DailyGiftStoreDoors> store;
    // The round summary (ShellSummary): the collections completed.
    LateNeighbour<eco::CollectionSource> collections;
    LateNeighbour<DailyGiftRoomReads> room;
    LateNeighbour<DailyGiftStories> social;
    // Whether a tutorial is on screen: it pays no team-mate tickets.
    LateNeighbour<tutorial::TutorialState> tutorial;
    std::shared_ptr<DailyGiftModuleSide> root;

    // The neighbours missing, as "daily gift neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("daily gift neighbours: ") + name);
        };
        need("bonus", bonus != nullptr);
        need("economy", economy != nullptr);
        need("login", login != nullptr);
        need("store", store.get() != nullptr);
        need("collections", collections.get() != nullptr);
        need("room", room.get() != nullptr);
        need("social", social.get() != nullptr);
        need("tutorial", tutorial.bound());
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
