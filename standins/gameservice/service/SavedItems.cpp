#include "standins/gameservice/service/SavedItems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

namespace {

// A count as the client reads it: a number below one, or none, holds none.
std::int64_t countOf(const DbObject* collections, const std::string& key) {
    const Value* v = collections ? collections->find(key) : nullptr;
    const auto n = v ? v->asNumber() : std::nullopt;
    return n && std::isfinite(*n) && *n >= 1 ? static_cast<std::int64_t>(std::floor(std::min(*n, 1e15))) : 0;
}

const DbObject* collectionsOf(const DbObject* data) { return data ? data->getObject("collections") : nullptr; }

} // namespace

std::set<std::string> boundedCollectionItems(const std::string& collectionsXml, const RoomsCatalogue& catalogue) {
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(collectionsXml, &error);
    std::set<std::string> out;
    if (!error.empty()) return out;
    std::set<std::int64_t> classic, dealt;
    for (const RoomsCatalogue::Entry& room : catalogue.rooms())
        if (room.type == "classic") classic.insert(std::atoll(room.id.c_str()));
    for (const CatalogueItem& item : items)
        if (!item.rarity.empty() && classic.count(item.room)) dealt.insert(item.room);
    // A key the document lists more than once is bounded only when no
    // record of it may be given another way.
    const auto boundable = [&dealt](const CatalogueItem& item) {
        if (!dealt.count(item.room)) return false;
        return item.condition.empty() ? !item.rarity.empty() : judgedCondition(item.condition);
    };
    std::set<std::string> open;
    for (const CatalogueItem& item : items) (boundable(item) ? out : open).insert(item.key);
    for (const std::string& key : open) out.erase(key);
    return out;
}

std::vector<ClippedItem> boundSavedItems(Database& db, const std::string& userId, const DbObject* beforeData,
                                         DbObject& after, const std::function<const std::set<std::string>&()>& bounded) {
    std::vector<ClippedItem> clipped;
    DbObject* data = after.getObject("data");
    DbObject* collections = data ? data->getObject("collections") : nullptr;
    if (!collections) return clipped;
    const DbObject* stored = collectionsOf(beforeData);
    std::map<std::string, std::int64_t> rises;
    for (const auto& [key, value] : collections->props())
        if (const std::int64_t up = countOf(collections, key) - countOf(stored, key); up > 0) rises[key] = up;
    if (rises.empty()) return clipped;
    const std::set<std::string>& keys = bounded();
    for (const auto& [key, up] : rises) {
        if (!keys.count(key)) continue;
        const std::int64_t taken = takeUnsavedCollectionItems(db, userId, key, up);
        if (taken == up) continue;
        const std::int64_t kept = countOf(stored, key) + taken;
        clipped.push_back({key, countOf(collections, key), kept});
        collections->set(key, Value(kept));
    }
    return clipped;
}

void allowMergedItems(Database& db, const std::string& accountId, const DbObject* guestData,
                      const DbObject* accountData, const std::set<std::string>& itemKeys) {
    const DbObject* theirs = collectionsOf(guestData);
    const DbObject* mine = collectionsOf(accountData);
    for (const std::string& key : itemKeys)
        allowCollectionItems(db, accountId, key, countOf(theirs, key) - countOf(mine, key));
}

void emptyHandedOverItems(DbObject& guestData, const std::set<std::string>& itemKeys) {
    DbObject* collections = guestData.getObject("collections");
    if (!collections) return;
    for (const std::string& key : itemKeys)
        if (countOf(collections, key) > 0) collections->set(key, Value(std::int64_t{0}));
}

} // namespace gs
