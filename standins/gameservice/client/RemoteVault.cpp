/*
 * Turns vault calls into JSON requests named by "op" and reads the answers. Calls that change or
 * refresh the vault go through requestState(), which replaces the cached balance and items with
 * those of the answer. Calls whose answer may name power-ups go through requestDrawing(), a layer
 * on top of it, and the info calls go through requestInfo(), which leaves the cache alone.
 */
#include "standins/gameservice/client/RemoteVault.h"

#include "standins/gameservice/client/ReplyReading.h"

namespace gs {

using nlohmann::json;

namespace {

// Duplicates are not merged: two entries with the same key are sent as two, in their given order.
// An empty list becomes an empty JSON array.
json itemsToWire(const std::vector<BuyItemInfo>& items) {
    json out = json::array();
    for (const BuyItemInfo& item : items)
        out.push_back({{"itemKey", item.itemKey}, {"payload", objectToWire(item.payload)}});
    return out;
}

} // namespace

// Returns the earliest match in the order of items(). The pointer leads into that list, so for
// RemoteVault it must not be kept past the next answer, which replaces the list.
const VaultItem* GoodsVault::first(const std::string& itemKey) const {
    for (const VaultItem& item : items())
        if (item.itemKey == itemKey) return &item;
    return nullptr;
}

// Counts entries, not distinct keys: three entries with the same itemKey give 3, and an unknown
// key gives 0.
int GoodsVault::count(const std::string& itemKey) const {
    int n = 0;
    for (const VaultItem& item : items())
        if (item.itemKey == itemKey) ++n;
    return n;
}

void RemoteVault::requestState(json req, DoneCallback done, ErrorCallback failed,
                               std::function<void(const json& reply)> readMore) {
    // The reply reader below does not capture this; it reaches the vault's fields only through
    // this function, wrapped by m_lifetime.
    auto apply = m_lifetime.guard([this](std::int64_t coins, std::vector<VaultItem> items) {
        m_coins = coins;
        m_items = std::move(items);
    });
    // The failure callback is passed twice: reading() calls it for an answer that cannot be read,
    // and the session gets it for the request itself.
    m_session->request(
        std::move(req),
        reading([apply, done, readMore](const json& reply) mutable {
            // Built aside and moved in at the end, so a WireError at the fifth item leaves the
            // cached list whole instead of holding four new items.
            std::vector<VaultItem> items;
            const json& list = member(reply, "items");
            if (!list.is_array()) throw WireError("'items' is not a list");
            for (const json& j : list)
                items.push_back({textMember(j, "id"), textMember(j, "itemKey"), DateTime{intMember(j, "purchaseDate")},
                                 objectFromWire(member(j, "props"))});
            if (readMore) readMore(reply);
            // The balance is read before apply() is entered, so coins and items change together or
            // not at all. The done callback comes after, and so sees the new state.
            apply(intMember(reply, "coins"), std::move(items));
            if (done) done();
        }, failed),
        failed);
}

void RemoteVault::requestInfo(json req, std::function<void(TextMap)> done, ErrorCallback failed) {
    m_session->request(
        std::move(req),
        reading([done](const json& reply) {
            TextMap info = textMapMember(reply, "info");
            if (done) done(std::move(info));
        }, failed),
        failed);
}

void RemoteVault::refreshUnowned(DoneCallback done, ErrorCallback failed) {
    requestState({{"op", "vault.refresh"}}, std::move(done), std::move(failed));
}

void RemoteVault::creditUnowned(std::int64_t amount, const std::string& reason, nlohmann::json purchase,
                                DoneCallback done, ErrorCallback failed) {
    requestState({{"op", "vault.credit"}, {"amount", amount}, {"reason", reason}, {"purchase", std::move(purchase)}},
                 std::move(done), std::move(failed));
}

// The new balance is not computed here; it is whatever "coins" the answer carries, so the cache
// stays unchanged until then.
void RemoteVault::debitUnowned(std::int64_t amount, const std::string& reason, DoneCallback done, ErrorCallback failed) {
    requestState({{"op", "vault.debit"}, {"amount", amount}, {"reason", reason}}, std::move(done), std::move(failed));
}

void RemoteVault::giveUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) {
    requestState({{"op", "vault.give"}, {"items", itemsToWire(items)}}, std::move(done), std::move(failed));
}

void RemoteVault::consumeUnowned(std::vector<std::string> itemIds, bool inRound, DoneCallback done,
                                 ErrorCallback failed) {
    json req{{"op", "vault.consume"}, {"ids", itemIds}};
    // The key is sent only when true; otherwise it is left out rather than sent as false.
    if (inRound) req["inRound"] = true;
    requestDrawing(std::move(req), std::move(done), std::move(failed));
}

void RemoteVault::requestDrawing(json req, DoneCallback done, ErrorCallback failed) {
    // Emptied when the request is made, so names from an earlier answer cannot be taken for this
    // one's while it is pending or if it fails.
    m_consumedPowerUps.clear();
    auto told = m_lifetime.guard([this](std::vector<std::string> ids) { m_consumedPowerUps = std::move(ids); });
    requestState(std::move(req), std::move(done), std::move(failed), [told](const json& reply) mutable {
        std::vector<std::string> ids;
        // The list is optional: without "powerUps" the result is empty and the answer still counts
        // as good. If present, it must be an array of texts.
        if (const auto list = reply.find("powerUps"); list != reply.end()) {
            if (!list->is_array()) throw WireError("'powerUps' is not a list");
            for (const json& id : *list) {
                if (!id.is_string()) throw WireError("'powerUps' holds a value that is not a text");
                ids.push_back(id.get<std::string>());
            }
        }
        // Runs as readMore, ahead of the done callback, so that callback can already read
        // consumedPowerUps().
        told(std::move(ids));
    });
}

void RemoteVault::buyUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) {
    requestState({{"op", "vault.buy"}, {"items", itemsToWire(items)}}, std::move(done), std::move(failed));
}

void RemoteVault::getBuyCoinsInfoUnowned(const std::string& provider, TextMap args, std::function<void(TextMap)> done,
                                  ErrorCallback failed) {
    requestInfo({{"op", "vault.buyCoinsInfo"}, {"provider", provider}, {"args", args}}, std::move(done),
                std::move(failed));
}

void RemoteVault::getBuyDirectInfoUnowned(const std::string& provider, TextMap args, std::vector<BuyItemInfo> items,
                                   std::function<void(TextMap)> done, ErrorCallback failed) {
    requestInfo({{"op", "vault.buyDirectInfo"}, {"provider", provider}, {"args", args}, {"items", itemsToWire(items)}},
                std::move(done), std::move(failed));
}

void RemoteVault::getOrderInfoUnowned(const std::string& orderId, std::function<void(TextMap)> done,
                                      ErrorCallback failed) {
    requestInfo({{"op", "vault.orderInfo"}, {"orderId", orderId}}, std::move(done), std::move(failed));
}

// Takes the drawing path like consumeUnowned(), so it too resets consumedPowerUps().
void RemoteVault::verifyPurchaseUnowned(nlohmann::json purchase, DoneCallback done, ErrorCallback failed) {
    requestDrawing({{"op", "vault.verifyPurchase"}, {"purchase", std::move(purchase)}}, std::move(done),
                   std::move(failed));
}

} // namespace gs
