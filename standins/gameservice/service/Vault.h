#pragma once
// The virtual-goods vault: each player's coin balance and owned items.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/GameClient.h"
#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/ObjectStore.h"

namespace gs {

struct VaultState {
    std::int64_t coins = 0;
    std::vector<VaultItem> items;
};

class Vault {
public:
    Vault(Database& db, ObjectStore& objects) : m_db(db), m_objects(objects) {}

    VaultState state(const std::string& user);
    std::int64_t coins(const std::string& user);
    // Amounts are whole positive numbers; a debit beyond the balance fails
    // with NotEnoughCoins. Each change is logged with its reason.
    std::int64_t credit(const std::string& user, std::int64_t amount, const std::string& reason, std::int64_t nowMs);
    // A client's credit: only for a store transaction whose receipt verifies
    // under receiptKey (AccessDenied otherwise, and always without a key), of
    // a product whose "PayVaultItems" entry holds its "Coins" (UnknownItem
    // without), for exactly that amount (InvalidRequest otherwise). A
    // transaction credits once: its repeat by the same player only reports
    // the balance, by another player is AccessDenied.
    std::int64_t creditPurchase(const std::string& user, std::int64_t amount, const std::string& reason,
                                const nlohmann::json& purchase, const std::string& receiptKey, std::int64_t nowMs);
    // A verified store transaction the client grants itself (tickets, spins,
    // power-ups), claimed for the player: true the first time, false when the
    // player claimed it before; AccessDenied when another player did. The
    // first claim runs `accountFor` in its own transaction (what the grant
    // may add is recorded with the claim, or neither is).
    bool claimReceipt(const std::string& user, const std::string& transactionId,
                      const std::function<void()>& accountFor = {});
    std::int64_t debit(const std::string& user, std::int64_t amount, const std::string& reason, std::int64_t nowMs);
    void give(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs);
    // The item keys of the units consumed, in the order given. Each unit's
    // key goes to `accountFor` in the consume's own transaction: what the
    // unit pays for is recorded with its removal, or neither is.
    std::vector<std::string> consume(const std::string& user, const std::vector<std::string>& itemIds,
                                     const std::function<void(const std::string& itemKey)>& accountFor = {});
    // A signed coin change identified by its stamp: a stamp applied before is
    // not applied again (a resent change), so the call only reports the
    // balance. Throws NotEnoughCoins when a debit exceeds the balance. A new
    // stamp runs `accountFor` in the change's transaction first: what it
    // throws refuses the change, what it records is kept with it.
    std::int64_t applyCoinChange(const std::string& user, std::int64_t amount, std::int64_t stamp,
                                 const std::string& reason, std::int64_t nowMs,
                                 const std::function<void()>& accountFor = {});
    // Charges the "PriceCoins" of each item's entry of "PayVaultItems".
    void buy(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs);

private:
    std::int64_t balance(const std::string& user);
    void setBalance(const std::string& user, std::int64_t coins);
    void addItems(const std::string& user, const std::vector<BuyItemInfo>& items, std::int64_t nowMs);
    void log(const std::string& user, std::int64_t amount, const std::string& reason, std::int64_t nowMs);

    Database& m_db;
    ObjectStore& m_objects;
};

} // namespace gs
