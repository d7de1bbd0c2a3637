#pragma once
// Real-money orders of the web hosts, made and priced by the service: the
// client names a coin pack or an item, the service prices it from its own
// "PayVaultItems" table, keeps the order and signs it. The payment provider
// (the pay dialog or the page's payment script) then settles the order; a
// completed order credits its coins or puts its unit in the player's vault
// exactly once, however often the settlement is repeated.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/ObjectStore.h"
#include "standins/gameservice/service/PortalSessions.h"
#include "standins/gameservice/service/Vault.h"

namespace gs {

struct PurchaseOrder {
    std::string id;
    std::string user;
    std::string provider;
    std::string item;          // the coin pack's or the item's key
    std::int64_t coins = 0;    // a coin order's coins; 0 for an item
    std::int64_t priceCents = 0;
    std::string currency = "USD";
    std::string signature;     // the service's signature over the order
    std::string status;        // "created", "initiated", "completed", "cancelled"
    bool granted = false;
};

class PurchaseOrders {
public:
    // signingKey: empty draws a random one for this run.
    PurchaseOrders(Database& db, ObjectStore& objects, Vault& vault, std::string signingKey = "");

    // A coin pack ("PayVaultItems" entry with "Coins" and "PriceCents") of
    // exactly coins coins; UnknownItem or InvalidRequest otherwise.
    PurchaseOrder createCoinOrder(const std::string& user, const std::string& provider, const std::string& pack,
                                  std::int64_t coins, std::int64_t nowMs);
    // An item priced in "PriceCents", or in credits ("PriceFBC", 10 cents each).
    PurchaseOrder createItemOrder(const std::string& user, const std::string& provider, const std::string& item,
                                  std::int64_t nowMs);

    // The provider's notice: "completed", "initiated" or "cancelled". A
    // completed order is granted once; a later notice changes nothing.
    PurchaseOrder settle(const std::string& orderId, const std::string& status, std::int64_t nowMs);

    // What a completed order pays besides its coins or unit (the VIP bonus),
    // run once, right after its grant.
    void setOnGranted(std::function<void(const PurchaseOrder&, std::int64_t nowMs)> granted) {
        m_granted = std::move(granted);
    }

    std::optional<PurchaseOrder> find(const std::string& orderId);
    std::optional<PurchaseOrder> findBySignature(const std::string& signature);
    // The player's own order (AccessDenied for another player's).
    PurchaseOrder ofPlayer(const std::string& user, const std::string& orderId);

    // The portal's payment page picks its pack itself: the player's session
    // with it, named by a token the service makes; the page finds the player
    // by it, once, and pays through an order of its own (see PortalSessions
    // for how long a session lasts).
    std::string openPortalSession(const std::string& user, std::int64_t nowMs);
    std::optional<std::string> takePortalSession(const std::string& sessionId, std::int64_t nowMs);
    std::size_t openPortalSessions() const { return m_portalSessions.size(); }

private:
    PurchaseOrder create(PurchaseOrder order, std::int64_t nowMs);
    std::optional<PurchaseOrder> read(const char* sql, const std::string& value);

    Database& m_db;
    ObjectStore& m_objects;
    Vault& m_vault;
    std::string m_key;
    PortalSessions m_portalSessions;
    std::function<void(const PurchaseOrder&, std::int64_t)> m_granted;
};

} // namespace gs
