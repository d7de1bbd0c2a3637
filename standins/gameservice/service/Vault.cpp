/*
 * Keeps coin balances, a log of their changes and owned items in the database, with prices and
 * pack sizes read from the "PayVaultItems" objects. Each changing call opens one transaction, does
 * its checks and writes in it, and commits last, so an exception on the way leaves nothing half
 * done. Calls that may be repeated also store a transaction id or stamp beside the change, and
 * look for it before applying anything.
 */
#include "standins/gameservice/service/Vault.h"

#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/StoredObjectCodec.h"
#include "standins/iapstore/Receipt.h"

namespace gs {

namespace {
constexpr std::int64_t kMaxAmount = 2'000'000'000;

void checkAmount(std::int64_t amount) {
    // Zero and negative amounts are refused so that a credit cannot take coins nor a debit add
    // them; the sign is set by the calling method.
    if (amount <= 0 || amount > kMaxAmount)
        throw ServiceError(ErrorCode::InvalidRequest, "Coin amounts are whole numbers from 1 to 2000000000");
}
} // namespace

std::int64_t Vault::balance(const std::string& user) {
    auto st = m_db.prepare("SELECT coins FROM vault WHERE user = ?");
    st.bind(1, user);
    // A player without a row simply has 0 coins; setBalance() creates the row on the first change.
    return st.step() ? st.integer(0) : 0;
}

// Overwrites the balance without any check, so callers must read the old balance and test the new
// one inside the same transaction.
void Vault::setBalance(const std::string& user, std::int64_t coins) {
    m_db.prepare("INSERT INTO vault(user, coins) VALUES(?, ?) ON CONFLICT(user) DO UPDATE SET coins = excluded.coins")
        .bind(1, user)
        .bind(2, coins)
        .run();
}

void Vault::log(const std::string& user, std::int64_t amount, const std::string& reason, std::int64_t nowMs) {
    m_db.prepare("INSERT INTO vault_log(user, amount, reason, time_ms) VALUES(?, ?, ?, ?)")
        .bind(1, user)
        .bind(2, amount)
        .bind(3, reason)
        .bind(4, nowMs)
        .run();
}

VaultState Vault::state(const std::string& user) {
    VaultState out{balance(user), {}};
    auto st = m_db.prepare("SELECT id, item_key, purchase_ms, body FROM vault_items WHERE user = ? ORDER BY id");
    st.bind(1, user);
    while (st.step()) {
        // Declared outside the try so that a body that fails to decode leaves an empty object, and
        // the item is still listed with its id, key and purchase time.
        DbObject props;
        try {
            props = decodeStoredObject(st, 3);
        } catch (const std::exception&) {
            // The item stays owned; only its extra properties are unreadable.
        }
        out.items.push_back({std::to_string(st.integer(0)), st.text(1), DateTime{st.integer(2)}, std::move(props)});
    }
    return out;
}

std::int64_t Vault::coins(const std::string& user) { return balance(user); }

std::int64_t Vault::credit(const std::string& user, std::int64_t amount, const std::string& reason,
                           std::int64_t nowMs) {
    checkAmount(amount);
    Transaction tx(m_db);
    std::int64_t next = balance(user) + amount;
    // The balance may reach twice the largest single amount: 3000000000 plus 1500000000 is
    // refused, plus 1000000000 just fits. Such values need 64 bits.
    if (next > kMaxAmount * 2) throw ServiceError(ErrorCode::InvalidRequest, "The balance would overflow");
    setBalance(user, next);
    log(user, amount, reason, nowMs);
    tx.commit();
    return next;
}

std::int64_t Vault::creditPurchase(const std::string& user, std::int64_t amount, const std::string& reason,
                                   const nlohmann::json& purchase, const std::string& receiptKey, std::int64_t nowMs) {
    // Comes first because the product and transaction id below are taken from this same purchase
    // and decide what is credited.
    if (!standin::verifyReceipt(receiptKey, purchase))
        throw ServiceError(ErrorCode::AccessDenied, "A coin credit needs a verified purchase");
    std::string product = purchase.value("productId", std::string());
    if (product.empty()) product = purchase.value("productIdentifier", std::string());
    const std::string transaction = purchase.at("transactionId").get<std::string>();
    auto pack = m_objects.load("PayVaultItems", product);
    const Value* coins = pack ? pack->props.find("Coins") : nullptr;
    auto packCoins = coins ? coins->asNumber() : std::nullopt;
    if (!packCoins || *packCoins <= 0) throw ServiceError(ErrorCode::UnknownItem, "No coin pack '" + product + "'");
    // The caller's amount is only compared, never trusted: for a pack of 500 coins, 499 and 501
    // both fail.
    if (static_cast<double>(amount) != *packCoins)
        throw ServiceError(ErrorCode::InvalidRequest, "The credit does not match the coins of '" + product + "'");
    checkAmount(amount);
    Transaction tx(m_db);
    // Looked up inside the transaction that also writes the credit, so the balance and the mark of
    // a used purchase change together. A repeat returns before any write.
    auto seen = m_db.prepare("SELECT user FROM purchase_credits WHERE transaction_id = ?");
    seen.bind(1, transaction);
    if (seen.step()) {
        if (seen.text(0) != user) throw ServiceError(ErrorCode::AccessDenied, "The purchase belongs to another player");
        return balance(user);
    }
    std::int64_t next = balance(user) + amount;
    if (next > kMaxAmount * 2) throw ServiceError(ErrorCode::InvalidRequest, "The balance would overflow");
    setBalance(user, next);
    log(user, amount, reason, nowMs);
    m_db.prepare("INSERT INTO purchase_credits(transaction_id, user) VALUES(?, ?)").bind(1, transaction).bind(2, user).run();
    tx.commit();
    return next;
}

bool Vault::claimReceipt(const std::string& user, const std::string& transactionId,
                         const std::function<void()>& accountFor) {
    if (transactionId.empty()) throw ServiceError(ErrorCode::InvalidRequest, "A purchase needs its transaction id");
    Transaction tx(m_db);
    auto seen = m_db.prepare("SELECT user FROM purchase_receipts WHERE transaction_id = ?");
    seen.bind(1, transactionId);
    if (seen.step()) {
        if (seen.text(0) != user) throw ServiceError(ErrorCode::AccessDenied, "The purchase belongs to another player");
        return false;
    }
    m_db.prepare("INSERT INTO purchase_receipts(transaction_id, user) VALUES(?, ?)")
        .bind(1, transactionId)
        .bind(2, user)
        .run();
    // Runs after the claim is inserted but before the commit, so if it throws, the claim is
    // dropped too and the player can claim the same purchase again.
    if (accountFor) accountFor();
    tx.commit();
    return true;
}

std::int64_t Vault::debit(const std::string& user, std::int64_t amount, const std::string& reason,
                          std::int64_t nowMs) {
    checkAmount(amount);
    Transaction tx(m_db);
    std::int64_t current = balance(user);
    if (current < amount) throw ServiceError(ErrorCode::NotEnoughCoins, "Not enough coins");
    setBalance(user, current - amount);
    // Logged as a negative amount, so the log's signs show the direction of each change.
    log(user, -amount, reason, nowMs);
    tx.commit();
    return current - amount;
}

std::int64_t Vault::applyCoinChange(const std::string& user, std::int64_t amount, std::int64_t stamp,
                                   const std::string& reason, std::int64_t nowMs,
                                   const std::function<void()>& accountFor) {
    Transaction tx(m_db);
    auto seen = m_db.prepare("SELECT 1 FROM coin_changes WHERE user = ? AND stamp = ?");
    seen.bind(1, user).bind(2, stamp);
    // Read before accountFor runs, and the new balance is computed from this value. accountFor
    // must therefore not change this player's coins, as the write below would overwrite that.
    std::int64_t current = balance(user);
    if (seen.step()) return current;
    if (accountFor) accountFor();
    // A refused change does not keep its stamp, so it can be sent again later. With 100 coins, a
    // change of -30 under stamp 7 leaves 70 and its repeat still reports 70, while -80 under stamp
    // 8 throws and stamp 8 stays unused.
    if (current + amount < 0) throw ServiceError(ErrorCode::NotEnoughCoins, "Not enough coins");
    if (current + amount > kMaxAmount * 2) throw ServiceError(ErrorCode::InvalidRequest, "The balance would overflow");
    setBalance(user, current + amount);
    // A change of 0 leaves no log entry, but its stamp is still stored, so accountFor does not run
    // again for it.
    if (amount != 0) log(user, amount, reason, nowMs);
    m_db.prepare("INSERT INTO coin_changes(user, stamp) VALUES(?, ?)").bind(1, user).bind(2, stamp).run();
    tx.commit();
    return current + amount;
}

// Opens no transaction itself: give() and buy() wrap it, so an item with an empty key late in the
// list also undoes the rows before it. Each entry becomes its own row, even when keys repeat.
void Vault::addItems(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs) {
    for (const BuyItemInfo& item : items) {
        if (item.itemKey.empty()) throw ServiceError(ErrorCode::InvalidRequest, "An item needs a key");
        m_db.prepare("INSERT INTO vault_items(user, item_key, purchase_ms, body) VALUES(?, ?, ?, ?)")
            .bind(1, user)
            .bind(2, item.itemKey)
            .bind(3, nowMs)
            .bindBlob(4, encodeStoredObject(item.payload))
            .run();
    }
}

void Vault::give(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs) {
    Transaction tx(m_db);
    addItems(user, items, nowMs);
    tx.commit();
}

std::vector<std::string> Vault::consume(const std::string& user, const std::vector<std::string>& itemIds,
                                      const std::function<void(const std::string& itemKey)>& accountFor) {
    std::vector<std::string> keys;
    Transaction tx(m_db);
    for (const std::string& id : itemIds) {
        std::int64_t n = 0;
        try {
            n = std::stoll(id);
        } catch (const std::exception&) {
            throw ServiceError(ErrorCode::UnknownItem, "No item '" + id + "'");
        }
        auto key = m_db.prepare("SELECT item_key FROM vault_items WHERE id = ? AND user = ?");
        key.bind(1, n).bind(2, user);
        // The user is part of the query, so another player's item looks the same as one that does
        // not exist. An id listed twice fails here the second time, as its row is already deleted,
        // and the whole consume is undone.
        if (!key.step()) throw ServiceError(ErrorCode::UnknownItem, "No item '" + id + "' in the vault");
        // The key has to be read before the row is deleted; accountFor and the returned list both
        // need it.
        keys.push_back(key.text(0));
        m_db.prepare("DELETE FROM vault_items WHERE id = ? AND user = ?").bind(1, n).bind(2, user).run();
        if (m_db.changes() != 1) throw ServiceError(ErrorCode::UnknownItem, "No item '" + id + "' in the vault");
        if (accountFor) accountFor(keys.back());
    }
    tx.commit();
    return keys;
}

void Vault::buy(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs) {
    std::int64_t total = 0;
    for (const BuyItemInfo& item : items) {
        auto price = m_objects.load("PayVaultItems", item.itemKey);
        const Value* coins = price ? price->props.find("PriceCoins") : nullptr;
        auto amount = coins ? coins->asNumber() : std::nullopt;
        // A price of 0 is valid and makes the item free; a missing price is an error, so an
        // unpriced item cannot be bought. All prices are added up before any coins move: items at
        // 200 and 0 cost 200 together, and the same key listed twice is charged twice.
        if (!amount || *amount < 0)
            throw ServiceError(ErrorCode::UnknownItem, "No coin price for '" + item.itemKey + "'");
        total += static_cast<std::int64_t>(*amount);
    }
    Transaction tx(m_db);
    std::int64_t current = balance(user);
    if (current < total) throw ServiceError(ErrorCode::NotEnoughCoins, "Not enough coins");
    // Payment and items share one transaction, so a failure in addItems() also takes back the
    // charge.
    setBalance(user, current - total);
    log(user, -total, "buy", nowMs);
    addItems(user, items, nowMs);
    tx.commit();
}

} // namespace gs
