/*
 * Limits how far a save can raise the counts of collection items to the gives recorded for the
 * player. collectionItemBounds works out from the collections document and the rooms catalogue
 * which item keys can be limited; boundSavedItems then compares a new record with the stored one,
 * uses up recorded gives for each rise and writes back a lower count where they fall short. The
 * last two functions serve a guest's hand-over: one allows the account the guest's surplus, the
 * other sets the guest's counts to zero. They all read counts through countOf, so odd numbers mean
 * the same everywhere.
 */
#include "standins/gameservice/service/SavedItems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/PetItems.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

namespace {

// A count as the client reads it: a number below one, or none, holds none.
std::int64_t countOf(const DbObject* collections, const std::string& key) {
    // The cap of 1e15 comes before the cast, since converting a double beyond the integer's range
    // is undefined. So 2.7 counts as 2, while 0.9, NaN, infinity and a missing collections object
    // count as 0.
    const Value* v = collections ? collections->find(key) : nullptr;
    const auto n = v ? v->asNumber() : std::nullopt;
    return n && std::isfinite(*n) && *n >= 1 ? static_cast<std::int64_t>(std::floor(std::min(*n, 1e15))) : 0;
}

const DbObject* collectionsOf(const DbObject* data) { return data ? data->getObject("collections") : nullptr; }

// The collections without a room, the mega card's room and the panda room
// (whose items are room 19's, whatever the panda room's own id).
constexpr std::int64_t kSpecialsRoom = 0;
constexpr std::int64_t kMegaCardRoom = 300;
constexpr std::int64_t kPandaRoom = 19;
constexpr const char* kTutorialLevelUpCause = "tutorial level-up";

} // namespace

std::int64_t savedItemCount(const DbObject* data, const std::string& key) { return countOf(collectionsOf(data), key); }

// Works in stages: the kinds of each room, then the pet sets, then a yes or no for each item
// record, and last the siblings and the level-up item, which depend on the finished keys.
ItemBounds collectionItemBounds(const std::string& collectionsXml, const RoomsCatalogue& catalogue) {
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(collectionsXml, &error);
    ItemBounds out;
    // Empty bounds mean that no item is limited, so an unreadable document lets every count
    // through as the save has it.
    if (!error.empty()) return out;
    // A room the catalogue lists more than once has each of its kinds.
    std::map<std::int64_t, std::set<std::string>> kinds;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms()) kinds[std::atoll(room.id.c_str())].insert(room.type);
    // A room the catalogue lacks must fail here, hence the explicit lookup. A room listed both as
    // "classic" and as "pattern" is neither for this test, because each of its kinds has to hold.
    const auto every = [&kinds](std::int64_t room, const std::function<bool(const std::string&)>& holds) {
        const auto at = kinds.find(room);
        return at != kinds.end() && std::all_of(at->second.begin(), at->second.end(), holds);
    };
    const auto is = [](const char* kind) { return [kind](const std::string& k) { return k == kind; }; };
    // The rooms whose summary the service judges as their rounds end.
    const auto judgedRoom = [](const std::string& k) { return k != "tutorial" && k != "pandaJam" && k != "pattern"; };
    bool pandaRoom = false;
    for (const auto& [room, roomKinds] : kinds) pandaRoom = pandaRoom || roomKinds.count("pandaJam");
    // The pets rooms' sets: their items are the bingos' of the pets the
    // service draws.
    std::map<std::string, const PetSet*> petSetOf;
    std::vector<PetSet> petSets;
    std::set<std::int64_t> petRooms;
    for (const auto& [room, roomKinds] : kinds)
        if (every(room, is("puppies"))) {
            petRooms.insert(room);
            for (PetSet& set : petSetsOf(items, room)) petSets.push_back(std::move(set));
        }
    // petSetOf stores addresses of elements in petSets, so this runs only once the vector has
    // stopped growing; a later push_back could move the sets and leave the pointers dangling.
    for (const PetSet& set : petSets)
        for (const std::string& key : set) petSetOf[key] = &set;
    std::set<std::int64_t> dealt;
    for (const CatalogueItem& item : items)
        if (!item.rarity.empty() && every(item.room, is("classic"))) dealt.insert(item.room);
    // The first matching case decides, so the order matters. The fixed room numbers come before
    // the catalogue's kinds, and an item of a pets room that belongs to no set is refused here
    // before its condition is looked at.
    const auto boundable = [&](const CatalogueItem& item) {
        if (item.room == kSpecialsRoom) return true;
        if (item.room == kMegaCardRoom) return kinds.count(kMegaCardRoom) > 0;
        if (item.room == kPandaRoom) return pandaRoom;
        if (petRooms.count(item.room)) return petSetOf.count(item.key) > 0;
        if (every(item.room, is("tutorial")) || every(item.room, is("pattern"))) return true;
        if (!item.condition.empty()) return every(item.room, judgedRoom) && judgedCondition(item.condition);
        return !item.rarity.empty() && dealt.count(item.room) > 0;
    };
    // A key the document lists more than once is bounded only when no
    // record of it may be given another way.
    std::set<std::string> open;
    // A key with one boundable record and one other lands in both sets and is erased afterwards.
    // Erasing waits until all records are seen, so their order in the document does not matter.
    for (const CatalogueItem& item : items) (boundable(item) ? out.keys : open).insert(item.key);
    for (const std::string& key : open) out.keys.erase(key);
    for (const auto& [key, set] : petSetOf) {
        if (!out.keys.count(key)) continue;
        for (const std::string& other : *set)
            if (other != key && out.keys.count(other)) out.petSiblings[key].push_back(other);
        out.petSiblings.try_emplace(key);
    }
    // The search stops at the first tutorial item even when its key is not bounded; levelUpItem
    // then stays empty and no later item takes its place.
    for (const CatalogueItem& item : items)
        if (every(item.room, is("tutorial"))) {
            if (out.keys.count(item.key)) out.levelUpItem = item.key;
            break;
        }
    return out;
}

// Edits the record in place and returns one entry for each lowered count. A record without "data"
// or "collections" is left as it is.
std::vector<ClippedItem> boundSavedItems(Database& db, const std::string& userId, const DbObject* beforeData,
                                         DbObject& after, const std::function<const ItemBounds&()>& bounds) {
    std::vector<ClippedItem> clipped;
    DbObject* data = after.getObject("data");
    DbObject* collections = data ? data->getObject("collections") : nullptr;
    if (!collections) return clipped;
    const DbObject* stored = collectionsOf(beforeData);
    std::map<std::string, std::int64_t> rises;
    // Only increases are collected: stored 2 and claimed 5 is a rise of 3. Equal or smaller counts
    // pass unchanged and use up no gives.
    for (const auto& [key, value] : collections->props())
        if (const std::int64_t up = countOf(collections, key) - countOf(stored, key); up > 0) rises[key] = up;
    if (rises.empty()) return clipped;
    const ItemBounds& bound = bounds();
    // Each rise takes its own item's gives first, then a pet set's item what
    // the set's other gives leave over.
    std::map<std::string, std::int64_t> taken;
    for (const auto& [key, up] : rises) {
        if (!bound.keys.count(key)) continue;
        // The level-up give has to be recorded before the next line takes gives, or this save
        // could not draw on it.
        if (key == bound.levelUpItem) allowCollectionItemOnce(db, userId, key, kTutorialLevelUpCause);
        taken[key] = takeUnsavedCollectionItems(db, userId, key, up);
    }
    // A separate pass, so that no item uses a sibling's give before that sibling has had its turn.
    // If A rises by 2 and B by 1 with one give each, both first get 1; A then finds nothing left
    // at B and stays one short.
    for (auto& [key, got] : taken) {
        const auto siblings = bound.petSiblings.find(key);
        if (siblings == bound.petSiblings.end()) continue;
        for (const std::string& other : siblings->second)
            if (got < rises[key]) got += takeUnsavedCollectionItems(db, userId, other, rises[key] - got);
    }
    for (const auto& [key, got] : taken) {
        if (got == rises[key]) continue;
        // Stored 2, claimed 7 and 3 gives taken leaves 5. Keys outside the bounds never entered
        // taken, so their claims stay.
        const std::int64_t kept = countOf(stored, key) + got;
        clipped.push_back({key, countOf(collections, key), kept});
        collections->set(key, Value(kept));
    }
    return clipped;
}

// Guest 5 and account 3 allows 2 more. This reads the guest's counts, so it has to run before
// emptyHandedOverItems clears the same record.
void allowMergedItems(Database& db, const std::string& accountId, const DbObject* guestData,
                      const DbObject* accountData, const std::set<std::string>& itemKeys) {
    const DbObject* theirs = collectionsOf(guestData);
    const DbObject* mine = collectionsOf(accountData);
    for (const std::string& key : itemKeys)
        allowCollectionItems(db, accountId, key, countOf(theirs, key) - countOf(mine, key));
}

// Writes a zero only where a count of at least one stands, so keys the guest never held are not
// added to the record.
void emptyHandedOverItems(DbObject& guestData, const std::set<std::string>& itemKeys) {
    DbObject* collections = guestData.getObject("collections");
    if (!collections) return;
    for (const std::string& key : itemKeys)
        if (countOf(collections, key) > 0) collections->set(key, Value(std::int64_t{0}));
}

} // namespace gs
