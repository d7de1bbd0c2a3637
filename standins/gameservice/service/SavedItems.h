#pragma once
// The collection items a player's own save may hold. For the items only the
// service gives, a save's count of an item rises no further than the gives
// the service recorded that no save wrote in yet (unsavedCollectionItems):
// a claim beyond is clipped to that, never below what the stored record
// held, so what the player earned stays.
//
// The bound covers the rooms whose cards the service deals items on (the
// classic rooms with drop items): their drop items, and their summary's
// items whose every condition kind the service judges. It leaves the items
// another honest path gives without the service: the tutorial room's, the
// mega card's (the start-up repair of finished cards gives their rewards
// from the save's cards), those whose conditions the client still judges,
// and the special rooms'. A developer's service (developerCheats) applies
// the debug console's items and bounds none.
#include <cstdint>
#include <functional>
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

// The keys the bound covers, of the collections document (its text) and
// the rooms catalogue; none when the document does not read.
std::set<std::string> boundedCollectionItems(const std::string& collectionsXml, const RoomsCatalogue& catalogue);

// Bounds the rises of a save's "data.collections" (beforeData as stored,
// none for a new record; after the whole record as written), taking what
// it keeps from the player's unsaved gives; bounded is asked only when a
// count rose. Runs inside the save's transaction; what it clipped.
std::vector<ClippedItem> boundSavedItems(Database& db, const std::string& userId, const DbObject* beforeData,
                                         DbObject& after, const std::function<const std::set<std::string>&()>& bounded);

// A guest's items in its hand-over: the account's next save may add what the
// client's merge adds (the larger count of each item), and the guest's
// record ("data") holds none of them after. itemKeys are the collections
// document's keys, which the merge walks.
void allowMergedItems(Database& db, const std::string& accountId, const DbObject* guestData,
                      const DbObject* accountData, const std::set<std::string>& itemKeys);
void emptyHandedOverItems(DbObject& guestData, const std::set<std::string>& itemKeys);

} // namespace gs
