#pragma once
// The collection items a player's own save may hold. For the items only the
// service gives, a save's count of an item rises no further than the gives
// the service recorded that no save wrote in yet (unsavedCollectionItems):
// a claim beyond is clipped to that, never below what the stored record
// held, so what the player earned stays.
//
// The bound covers every item whose every honest give is a cause the
// service records: the card items of the rooms whose cards the service
// deals them on; the summary's items of a room whose rounds the service
// judges, when it judges each of their condition kinds; the mega card's
// rewards (the service marks the card and records a card's reward as the
// daub that completes it); the tutorial room's items (the after-tutorial
// pack and purchases, and its first item once more for the tutorial's
// level-up); the jewel room's and the panda room's, which its rounds give;
// the specials collection's, which only the week's collection, gifts and
// the wheel give; and the pets room's sets, whose items the service records
// as the bingos of the pets it drew bring them home. The client's house
// picks the set's item by the counts it holds, so a rise of one of a set's
// items the record lacks takes a give of another item of the same set: the
// set's items rise no further than its pets brought home. It leaves the
// items of a condition the client still judges and those of a room the
// rooms catalogue lacks. A developer's service (developerCheats) applies
// the debug console's items and bounds none.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "standins/gameservice/client/Value.h"
#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/RoomsCatalogue.h"

namespace gs {

// An item a save claimed more of than the record allows.
struct ClippedItem {
    std::string key;
    std::int64_t claimed = 0; // the save's count
    std::int64_t kept = 0;    // the count stored instead
};

// What the bound covers, of the collections document (its text) and the
// rooms catalogue; nothing when the document does not read.
struct ItemBounds {
    std::set<std::string> keys;
    // The tutorial room's first item: the tutorial's level-up popup gives
    // it, once a player, besides the after-tutorial pack; "" for none.
    std::string levelUpItem;
    // The pets room's bounded items, each with the other items of its set.
    std::map<std::string, std::vector<std::string>> petSiblings;
};
ItemBounds collectionItemBounds(const std::string& collectionsXml, const RoomsCatalogue& catalogue);

// Bounds the rises of a save's "data.collections" (beforeData as stored,
// none for a new record; after the whole record as written), taking what
// it keeps from the player's unsaved gives; bounds is asked only when a
// count rose. Runs inside the save's transaction; what it clipped.
std::vector<ClippedItem> boundSavedItems(Database& db, const std::string& userId, const DbObject* beforeData,
                                         DbObject& after, const std::function<const ItemBounds&()>& bounds);

// A player's count of an item in a record's "data" as the client reads it:
// a number below one, or none, holds none.
std::int64_t savedItemCount(const DbObject* data, const std::string& key);

// A guest's items in its hand-over: the account's next save may add what the
// client's merge adds (the larger count of each item), and the guest's
// record ("data") holds none of them after. itemKeys are the collections
// document's keys, which the merge walks.
void allowMergedItems(Database& db, const std::string& accountId, const DbObject* guestData,
                      const DbObject* accountData, const std::set<std::string>& itemKeys);
void emptyHandedOverItems(DbObject& guestData, const std::set<std::string>& itemKeys);

} // namespace gs
