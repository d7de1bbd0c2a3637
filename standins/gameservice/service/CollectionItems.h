#pragma once
// The collection items the service gave players: each one a cause the
// service judged (a card of its own round that hid the item and won its
// bingo, a prize wheel's turn, a claimed gift, the weekly bar's collection,
// a purchase for coins or bingo medals, the after-tutorial pack, a bingo of
// the jewel room),
// recorded once with the time it was given. The client keeps its own count
// in its record's "collections"; this is the service's.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/drops/ItemDrops.h"
#include "standins/gameservice/service/Database.h"

namespace gs {

// One item won now by a cause; a cause names one item at most, so a second
// record of it changes nothing. False when it was recorded before.
bool recordCollectionItem(Database& db, const std::string& userId, const std::string& item, const std::string& cause,
                          std::int64_t nowMs);

// What of an item the service gave the player its saves have not written
// in yet: each recorded give adds one, and a save's rise of the item's
// count in "data.collections" takes what it wrote (see SavedItems).
std::int64_t unsavedCollectionItems(Database& db, const std::string& userId, const std::string& item);
// Adds to it: a give of another kind (a guest's items the account merges).
void allowCollectionItems(Database& db, const std::string& userId, const std::string& item, std::int64_t amount);
// Adds one of it the first time a player meets cause (a give the client
// makes without telling, that the game's own rules allow once); false when
// the player met it before.
bool allowCollectionItemOnce(Database& db, const std::string& userId, const std::string& item, const std::string& cause);
// Takes up to amount of it; what it took.
std::int64_t takeUnsavedCollectionItems(Database& db, const std::string& userId, const std::string& item,
                                        std::int64_t amount);
// The guest's recorded items and what of them it has not saved become the
// account's; the guest keeps none. Run in the hand-over's transaction.
void handOverCollectionItems(Database& db, const std::string& guestId, const std::string& accountId);

// The player's items by key and how many times each was given.
std::map<std::string, std::int64_t> collectionItemsOf(Database& db, const std::string& userId);

// The player's items given at or after sinceMs.
std::int64_t collectionItemsSince(Database& db, const std::string& userId, std::int64_t sinceMs);

// The item a cause gave the player; none when it gave none.
std::optional<std::string> collectionItemOfCause(Database& db, const std::string& userId, const std::string& cause);

// An item of the collections document as the service's routes read it.
struct CatalogueItem {
    std::string key;
    std::int64_t room = 0;
    bool premium = false;
    std::string rarity;
    // Its price in coins ("price"); 0 for none.
    std::int64_t price = 0;
    // Given to friends without costing a copy ("freeGift" above 0).
    bool freeGift = false;
    // Its price in bingo medals ("rareItemPrice"); 0 for none.
    std::int64_t rareItemPrice = 0;
    // The panda room's family it belongs to ("subCollection"); 0 for none.
    std::int64_t subCollection = 0;
    // The summary's conditions ("condition", as written) and the weekdays
    // it is shown ("showInDays", 0 Sunday to 6 Saturday; "" for every day).
    std::string condition;
    std::string showInDays;
};
// Every "item" element of the document's "collections" with a key; a
// document that does not read gives none and says why in error.
std::vector<CatalogueItem> readCatalogueItems(const std::string& xml, std::string* error = nullptr);

// The items of the collections document that drop ("item" elements of its
// "collections" with a key, a room and a rarity); a document that does not
// read gives none and says why in error.
std::vector<eco::DropItem> readDropItems(const std::string& xml, std::string* error = nullptr);

} // namespace gs
