/*
 * Keeps, per player, the items given with the causes that gave them, and a running count of given
 * items that no save has written in yet. A new cause adds its row and raises the count in one
 * call; a save lowers the count, and a hand-over moves both from guest to account. No function
 * here opens a transaction, so a caller that needs several of these writes to stand or fall
 * together opens one around them. The two readers at the end work on the catalogue's XML and touch
 * no table.
 */
#include "standins/gameservice/service/CollectionItems.h"

#include <algorithm>
#include <utility>

#include <pugixml.hpp>

namespace gs {

namespace {

void ensureCollectionItemsTable(Database& db) {
    // The key is the player and the cause, without the item: a cause already recorded for one item
    // cannot be recorded again for another.
    db.exec("CREATE TABLE IF NOT EXISTS collection_items(user TEXT NOT NULL, cause TEXT NOT NULL, item TEXT NOT NULL,"
            " at INTEGER NOT NULL, PRIMARY KEY(user, cause))");
    db.exec("CREATE TABLE IF NOT EXISTS collection_items_unsaved(user TEXT NOT NULL, item TEXT NOT NULL,"
            " amount INTEGER NOT NULL, PRIMARY KEY(user, item))");
    db.exec("CREATE TABLE IF NOT EXISTS collection_item_allowances(user TEXT NOT NULL, cause TEXT NOT NULL,"
            " PRIMARY KEY(user, cause))");
}

} // namespace

bool recordCollectionItem(Database& db, const std::string& userId, const std::string& item, const std::string& cause,
                          std::int64_t nowMs) {
    ensureCollectionItemsTable(db);
    db.prepare("INSERT OR IGNORE INTO collection_items(user, cause, item, at) VALUES(?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, cause)
        .bind(3, item)
        .bind(4, nowMs)
        .run();
    // The ignored insert of a known cause changes no row. Leaving here keeps a repeated give from
    // raising the unsaved count a second time.
    if (db.changes() == 0) return false;
    allowCollectionItems(db, userId, item, 1);
    return true;
}

std::int64_t unsavedCollectionItems(Database& db, const std::string& userId, const std::string& item) {
    ensureCollectionItemsTable(db);
    auto q = db.prepare("SELECT amount FROM collection_items_unsaved WHERE user = ? AND item = ?");
    q.bind(1, userId).bind(2, item);
    return q.step() ? q.integer(0) : 0;
}

void allowCollectionItems(Database& db, const std::string& userId, const std::string& item, std::int64_t amount) {
    if (amount <= 0) return;
    ensureCollectionItemsTable(db);
    // In the update, the bare amount is the stored one and excluded.amount the one just offered: a
    // row holding 2 with 3 offered becomes 5.
    db.prepare("INSERT INTO collection_items_unsaved(user, item, amount) VALUES(?, ?, ?)"
               " ON CONFLICT(user, item) DO UPDATE SET amount = amount + excluded.amount")
        .bind(1, userId)
        .bind(2, item)
        .bind(3, amount)
        .run();
}

bool allowCollectionItemOnce(Database& db, const std::string& userId, const std::string& item, const std::string& cause) {
    ensureCollectionItemsTable(db);
    auto met = db.prepare("SELECT 1 FROM collection_item_allowances WHERE user = ? AND cause = ?");
    met.bind(1, userId).bind(2, cause);
    // The mark is looked up by player and cause, whatever the item, and is kept apart from the
    // recorded gives, so collectionItemsOf does not count it.
    if (met.step()) return false;
    db.prepare("INSERT INTO collection_item_allowances(user, cause) VALUES(?, ?)").bind(1, userId).bind(2, cause).run();
    allowCollectionItems(db, userId, item, 1);
    return true;
}

std::int64_t takeUnsavedCollectionItems(Database& db, const std::string& userId, const std::string& item,
                                        std::int64_t amount) {
    // Bounded at both ends, so the stored count cannot fall below zero: asking 5 with 3
    // outstanding takes 3, asking -2 takes 0.
    const std::int64_t taken = std::min(std::max<std::int64_t>(0, amount), unsavedCollectionItems(db, userId, item));
    if (taken > 0)
        db.prepare("UPDATE collection_items_unsaved SET amount = amount - ? WHERE user = ? AND item = ?")
            .bind(1, taken)
            .bind(2, userId)
            .bind(3, item)
            .run();
    return taken;
}

void handOverCollectionItems(Database& db, const std::string& guestId, const std::string& accountId) {
    ensureCollectionItemsTable(db);
    // Under the account each keeps its cause, named as the guest's: a cause
    // the account meets itself later (a week's collection) is its own.
    db.prepare("INSERT OR IGNORE INTO collection_items(user, cause, item, at)"
               " SELECT ?, 'guest ' || user || ': ' || cause, item, at FROM collection_items WHERE user = ?")
        .bind(1, accountId)
        .bind(2, guestId)
        .run();
    // The rows go after the copy above has read them. Cause "gift 7" of guest "g1" now stands
    // under the account as "guest g1: gift 7", with its original time.
    db.prepare("DELETE FROM collection_items WHERE user = ?").bind(1, guestId).run();
    // What the guest was given and had not saved yet is the account's to save.
    auto unsaved = db.prepare("SELECT item, amount FROM collection_items_unsaved WHERE user = ? AND amount > 0");
    unsaved.bind(1, guestId);
    // Collected before anything is written, because allowCollectionItems changes the very table
    // this query is stepping through.
    std::vector<std::pair<std::string, std::int64_t>> moving;
    while (unsaved.step()) moving.emplace_back(unsaved.text(0), unsaved.integer(1));
    // Added to what the account has outstanding: guest 2 and account 1 make 3. Copying the
    // recorded rows did not touch this count, so nothing is added twice.
    for (const auto& [item, amount] : moving) allowCollectionItems(db, accountId, item, amount);
    db.prepare("DELETE FROM collection_items_unsaved WHERE user = ?").bind(1, guestId).run();
}

std::map<std::string, std::int64_t> collectionItemsOf(Database& db, const std::string& userId) {
    ensureCollectionItemsTable(db);
    std::map<std::string, std::int64_t> out;
    // An item the player was never given is absent from the map, not present with 0.
    auto q = db.prepare("SELECT item, COUNT(*) FROM collection_items WHERE user = ? GROUP BY item");
    q.bind(1, userId);
    while (q.step()) out[q.text(0)] = q.integer(1);
    return out;
}

std::int64_t collectionItemsSince(Database& db, const std::string& userId, std::int64_t sinceMs) {
    ensureCollectionItemsTable(db);
    auto q = db.prepare("SELECT COUNT(*) FROM collection_items WHERE user = ? AND at >= ?");
    q.bind(1, userId).bind(2, sinceMs);
    return q.step() ? q.integer(0) : 0;
}

std::optional<std::string> collectionItemOfCause(Database& db, const std::string& userId, const std::string& cause) {
    ensureCollectionItemsTable(db);
    auto q = db.prepare("SELECT item FROM collection_items WHERE user = ? AND cause = ?");
    q.bind(1, userId).bind(2, cause);
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

std::vector<CatalogueItem> readCatalogueItems(const std::string& xml, std::string* error) {
    std::vector<CatalogueItem> out;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) {
        if (error) *error = std::string("the collections document does not read: ") + parsed.description();
        return out;
    }
    for (pugi::xpath_node node : doc.select_nodes("//collections/item")) {
        const pugi::xml_node item = node.node();
        // A missing attribute reads as "" or 0, so an incomplete element still gives an item;
        // premium needs exactly "1", while freeGift takes a number above 0.
        CatalogueItem read{item.attribute("key").as_string(), item.attribute("roomId").as_llong(0),
                           std::string(item.attribute("premium").as_string()) == "1", item.attribute("rarity").as_string(),
                           item.attribute("price").as_llong(0), item.attribute("freeGift").as_llong(0) > 0,
                           item.attribute("rareItemPrice").as_llong(0), item.attribute("subCollection").as_llong(0),
                           item.attribute("condition").as_string(), item.attribute("showInDays").as_string()};
        if (!read.key.empty()) out.push_back(std::move(read));
    }
    return out;
}

std::vector<eco::DropItem> readDropItems(const std::string& xml, std::string* error) {
    std::vector<eco::DropItem> out;
    for (CatalogueItem& item : readCatalogueItems(xml, error))
        if (!item.rarity.empty()) out.push_back({std::move(item.key), item.room, std::move(item.rarity)});
    return out;
}

} // namespace gs
