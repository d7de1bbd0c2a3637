/*
 * Prices a real-money order from the stored item table, signs it, keeps it as a row of
 * purchase_orders and grants it when a payment notice completes it. Both order makers fill in an
 * order and pass it to create, which adds the id, status and signature before the insert. settle
 * moves the row through its statuses and pays through the vault. The row is the shared state:
 * lookups and settlements read it afresh, so an order object handed out earlier does not follow
 * later changes.
 */
#include "standins/gameservice/service/PurchaseOrders.h"

#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {
// read takes the columns by position, 0 for order_id up to 9 for granted, so a change of order
// here needs the same change there.
constexpr const char* kColumns =
    "order_id, user, provider, item, coins, price_cents, currency, signature, status, granted";

// A missing entry, a missing field and a value that is no number all give null, so the callers
// treat the three alike as no price.
std::optional<double> number(const std::optional<StoredObject>& entry, const char* field) {
    const Value* v = entry ? entry->props.find(field) : nullptr;
    return v ? v->asNumber() : std::nullopt;
}

// 32 bytes make 64 hex characters. The text serves as signing key and portal token, and its start
// as order id, so a failed draw throws instead of going on with a guessable value.
std::string randomKey() {
    auto bytes = rt::secureRandomBytes(32);
    if (!bytes) throw ServiceError(ErrorCode::GeneralError, "No random bytes for the order signatures");
    return rt::toHex(*bytes);
}
} // namespace

// A key drawn here lives only as long as this object, so a later run cannot recompute its
// signatures. Orders are still found by signature then, because the lookup compares the stored
// text.
PurchaseOrders::PurchaseOrders(Database& db, ObjectStore& objects, Vault& vault, std::string signingKey)
    : m_db(db), m_objects(objects), m_vault(vault), m_key(signingKey.empty() ? randomKey() : std::move(signingKey)) {
    m_db.exec("CREATE TABLE IF NOT EXISTS purchase_orders(order_id TEXT PRIMARY KEY, user TEXT NOT NULL,"
              " provider TEXT NOT NULL, item TEXT NOT NULL, coins INTEGER NOT NULL, price_cents INTEGER NOT NULL,"
              " currency TEXT NOT NULL, signature TEXT NOT NULL, status TEXT NOT NULL, granted INTEGER NOT NULL,"
              " created_ms INTEGER NOT NULL)");
}

PurchaseOrder PurchaseOrders::createCoinOrder(const std::string& user, const std::string& provider,
                                              const std::string& pack, std::int64_t coins, std::int64_t nowMs) {
    const auto entry = m_objects.load("PayVaultItems", pack);
    const auto packCoins = number(entry, "Coins");
    const auto cents = number(entry, "PriceCents");
    if (!packCoins || *packCoins <= 0 || !cents || *cents <= 0)
        throw ServiceError(ErrorCode::UnknownItem, "No coin pack '" + pack + "'");
    // The client's count is only compared with the pack. The comparison is made in double, so a
    // pack stored with 100.5 coins matches no order.
    if (static_cast<double>(coins) != *packCoins)
        throw ServiceError(ErrorCode::InvalidRequest, "The coins do not match the pack '" + pack + "'");
    PurchaseOrder o;
    o.user = user;
    o.provider = provider;
    o.item = pack;
    o.coins = coins;
    o.priceCents = static_cast<std::int64_t>(*cents);
    return create(std::move(o), nowMs);
}

PurchaseOrder PurchaseOrders::createItemOrder(const std::string& user, const std::string& provider,
                                              const std::string& item, std::int64_t nowMs) {
    const auto entry = m_objects.load("PayVaultItems", item);
    // PriceCents wins when it is positive; otherwise PriceFBC is tried, then PriceCredits. An item
    // with only a PriceFBC of 25 costs 250 cents.
    std::optional<double> cents = number(entry, "PriceCents");
    // A credits price counts 10 cents a credit.
    for (const char* field : {"PriceFBC", "PriceCredits"}) {
        if (cents && *cents > 0) break;
        if (const auto credits = number(entry, field); credits && *credits > 0) cents = *credits * 10;
    }
    if (!cents || *cents <= 0) throw ServiceError(ErrorCode::UnknownItem, "No real-money price for '" + item + "'");
    // coins keeps its default of 0, by which settle knows to give a unit of the item instead of
    // crediting coins.
    PurchaseOrder o;
    o.user = user;
    o.provider = provider;
    o.item = item;
    o.priceCents = static_cast<std::int64_t>(*cents);
    return create(std::move(o), nowMs);
}

PurchaseOrder PurchaseOrders::create(PurchaseOrder o, std::int64_t nowMs) {
    o.id = randomKey().substr(0, 24);
    o.status = "created";
    // The fields are joined in a fixed order with line breaks between them. The status is not
    // among them, so the signature stays the same while the order moves on.
    o.signature = rt::hmacSha256Hex(m_key, o.id + "\n" + o.user + "\n" + o.item + "\n" +
                                               std::to_string(o.priceCents) + "\n" + o.currency);
    m_db.prepare("INSERT INTO purchase_orders(order_id, user, provider, item, coins, price_cents, currency,"
                 " signature, status, granted, created_ms) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)")
        .bind(1, o.id)
        .bind(2, o.user)
        .bind(3, o.provider)
        .bind(4, o.item)
        .bind(5, o.coins)
        .bind(6, o.priceCents)
        .bind(7, o.currency)
        .bind(8, o.signature)
        .bind(9, o.status)
        .bind(10, nowMs)
        .run();
    return o;
}

std::string PurchaseOrders::openPortalSession(const std::string& user, std::int64_t nowMs) {
    std::string id = randomKey();
    m_portalSessions.open(id, user, nowMs);
    return id;
}

std::optional<std::string> PurchaseOrders::takePortalSession(const std::string& sessionId, std::int64_t nowMs) {
    return m_portalSessions.take(sessionId, nowMs);
}

// The query must select kColumns and hold one placeholder; only its first row is read.
std::optional<PurchaseOrder> PurchaseOrders::read(const char* sql, const std::string& value) {
    auto st = m_db.prepare(sql);
    st.bind(1, value);
    if (!st.step()) return std::nullopt;
    PurchaseOrder o;
    o.id = st.text(0);
    o.user = st.text(1);
    o.provider = st.text(2);
    o.item = st.text(3);
    o.coins = st.integer(4);
    o.priceCents = st.integer(5);
    o.currency = st.text(6);
    o.signature = st.text(7);
    o.status = st.text(8);
    o.granted = st.integer(9) != 0;
    return o;
}

std::optional<PurchaseOrder> PurchaseOrders::find(const std::string& orderId) {
    // Built once and kept for the whole run; only the order id changes, and it is bound as a
    // value.
    static const std::string sql = std::string("SELECT ") + kColumns + " FROM purchase_orders WHERE order_id = ?";
    return read(sql.c_str(), orderId);
}

std::optional<PurchaseOrder> PurchaseOrders::findBySignature(const std::string& signature) {
    static const std::string sql = std::string("SELECT ") + kColumns + " FROM purchase_orders WHERE signature = ?";
    return read(sql.c_str(), signature);
}

PurchaseOrder PurchaseOrders::ofPlayer(const std::string& user, const std::string& orderId) {
    auto o = find(orderId);
    if (!o) throw ServiceError(ErrorCode::UnknownItem, "No order '" + orderId + "'");
    if (o->user != user) throw ServiceError(ErrorCode::AccessDenied, "The order belongs to another player");
    return *o;
}

PurchaseOrder PurchaseOrders::settle(const std::string& orderId, const std::string& status, std::int64_t nowMs) {
    // Checked before the lookup, so a notice can never set the internal status "granting" itself.
    if (status != "completed" && status != "initiated" && status != "cancelled")
        throw ServiceError(ErrorCode::InvalidRequest, "Unknown payment status '" + status + "'");
    auto o = find(orderId);
    if (!o) throw ServiceError(ErrorCode::UnknownItem, "No order '" + orderId + "'");
    // A settled order stays as it was settled: a repeated or late notice
    // neither grants again nor takes back.
    if (o->status != "created" && o->status != "initiated") return *o;
    if (status == "completed") {
        // The order is claimed for its grant before the grant is made: if
        // the service stops in between, the order stays "granting" and is
        // never granted a second time (an operator sees it in the table).
        m_db.prepare("UPDATE purchase_orders SET status = 'granting' WHERE order_id = ? AND granted = 0"
                     " AND status IN ('created', 'initiated')")
            .bind(1, o->id)
            .run();
        // No row changed means the order was claimed after it was read above. The copy in hand is
        // stale then, so the row is read again and nothing is paid.
        if (m_db.changes() != 1) return *find(orderId);
        if (o->coins > 0) m_vault.credit(o->user, o->coins, "buy_coins order " + o->id, nowMs);
        else m_vault.give(o->user, {BuyItemInfo{o->item, DbObject()}}, nowMs);
        m_db.prepare("UPDATE purchase_orders SET status = 'completed', granted = 1 WHERE order_id = ?")
            .bind(1, o->id)
            .run();
        o->status = "completed";
        o->granted = true;
        // Runs after the row is marked completed, so the callback gets the order in its final
        // state, and a repeated notice returns before reaching it.
        if (m_granted) m_granted(*o, nowMs);
        return *o;
    }
    // "initiated" leaves the order open for a later "completed"; "cancelled" closes it, and a
    // "completed" after that returns the cancelled order unpaid.
    m_db.prepare("UPDATE purchase_orders SET status = ? WHERE order_id = ?").bind(1, status).bind(2, o->id).run();
    o->status = status;
    return *o;
}

} // namespace gs
