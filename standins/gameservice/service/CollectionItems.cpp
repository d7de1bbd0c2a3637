#include "standins/gameservice/service/CollectionItems.h"

#include <pugixml.hpp>

namespace gs {

namespace {

void ensureCollectionItemsTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS collection_items(user TEXT NOT NULL, cause TEXT NOT NULL, item TEXT NOT NULL,"
            " at INTEGER NOT NULL, PRIMARY KEY(user, cause))");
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
    return db.changes() > 0;
}

std::map<std::string, std::int64_t> collectionItemsOf(Database& db, const std::string& userId) {
    ensureCollectionItemsTable(db);
    std::map<std::string, std::int64_t> out;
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
