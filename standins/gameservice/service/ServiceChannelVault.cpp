// The connection's vault requests: the coins a verified store purchase
// credits, what each consumed unit and store receipt pays on the service's
// side, and the web portal's orders.
#include "standins/gameservice/service/ServiceChannel.h"

#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/PowerUpPacks.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/SessionBuilds.h"
#include "standins/gameservice/service/SessionRoom.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/SmileyCauses.h"
#include "standins/iapstore/Receipt.h"

namespace gs {

using nlohmann::json;

namespace {

json vaultReply(const VaultState& state) {
    json items = json::array();
    for (const VaultItem& item : state.items)
        items.push_back({{"id", item.id},
                         {"itemKey", item.itemKey},
                         {"purchaseDate", item.purchaseDate.ms},
                         {"props", objectToWire(item.props)}});
    return {{"coins", state.coins}, {"items", std::move(items)}};
}

// The web portal's payment provider.
constexpr const char* kPortalProvider = "doruzozidaza";

// What the client learns of an order: enough to show and pay it, never the
// service's key.
TextMap orderInfo(const PurchaseOrder& o) {
    return {{"orderId", o.id},       {"provider", o.provider},   {"userId", o.user},
            {"item", o.item},        {"coins", std::to_string(o.coins)},
            {"priceCents", std::to_string(o.priceCents)},        {"currency", o.currency},
            {"signature", o.signature}, {"status", o.status},    {"granted", o.granted ? "true" : "false"}};
}

std::vector<BuyItemInfo> itemsFrom(const json& req) {
    const json& list = member(req, "items");
    if (!list.is_array()) throw WireError("'items' is not a list");
    std::vector<BuyItemInfo> out;
    for (const json& j : list) out.push_back({textMember(j, "itemKey"), objectFromWire(member(j, "payload"))});
    return out;
}

} // namespace

// A verified store transaction the client grants itself: the first time,
// the service draws the power-ups its product carries ("PowerUps" of its
// price row), each a rise a save may make of its own id; a transaction
// repeated pays nothing more. Returns the ids drawn for it.
std::vector<std::string> ServiceChannel::accountForReceipt(const json& purchase) {
    const auto text = [&purchase](const char* name) {
        const auto it = purchase.find(name);
        return it != purchase.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string product = text("productId");
    if (product.empty()) product = text("productIdentifier");
    const std::string transactionId = text("transactionId");
    auto row = m_service.objects().load("PayVaultItems", product);
    const Value* units = row ? row->props.find("PowerUps") : nullptr;
    const std::int64_t powerUps = units ? static_cast<std::int64_t>(units->asNumber().value_or(0)) : 0;
    // A ticket pack pays its tickets, a product whose price row names its
    // tickets (the starter pack) those; a spin pack or the power-up pack
    // none; another product (an offer's pack, whose contents the game data
    // does not list) at most the largest ticket pack's.
    const GrantRules& grants = m_service.grants();
    const auto pack = grants.tickets.packByProduct.find(product);
    const auto spinPack = grants.spinPackByProduct.find(product);
    const Value* ticketUnits = row ? row->props.find("Tickets") : nullptr;
    // A pack whose price row names its coins (the starter pack) pays them
    // through the client's coin change.
    const Value* coinUnits = row ? row->props.find("PackCoins") : nullptr;
    const std::int64_t packCoins = coinUnits ? static_cast<std::int64_t>(coinUnits->asNumber().value_or(0)) : 0;
    // The tournament's extra round: one more round of the day, no tickets.
    const Value* extraRounds = row ? row->props.find(TournamentRounds::kExtraRoundsField) : nullptr;
    const bool extraRound = extraRounds && extraRounds->asNumber().value_or(0) > 0;
    std::int64_t ticketsPaid = grants.tickets.packMost;
    if (pack != grants.tickets.packByProduct.end()) ticketsPaid = pack->second;
    else if (ticketUnits) ticketsPaid = static_cast<std::int64_t>(ticketUnits->asNumber().value_or(0));
    else if (powerUps > 0 || spinPack != grants.spinPackByProduct.end() || extraRound) ticketsPaid = 0;
    m_service.vault().claimReceipt(m_userId, transactionId, [&] {
        const std::string cause = "store " + transactionId;
        if (extraRound) m_service.tournamentRounds().grantExtraRound(m_userId, cause, m_service.nowMs());
        // Kept with the transaction: a verification asked again tells the same ids.
        if (powerUps > 0)
            payPowerUpPackOnce(m_service.ledger().database(), m_userId, cause, [&] {
                return payPowerUpPack(m_service.ledger(), grants, m_service.draws(), m_userId, cause, powerUps, false);
            });
        m_service.ledger().record(m_userId, cause, Ledger::kTickets, ticketsPaid);
        if (spinPack != grants.spinPackByProduct.end())
            m_service.ledger().record(m_userId, cause, Ledger::kSpins, spinPack->second);
        m_service.ledger().record(m_userId, cause, Ledger::kPackCoins, packCoins);
        // A purchase of the week for the player's VIP level.
        m_service.vipLevels().recordPurchase(m_userId, "store " + transactionId, m_service.nowMs());
    });
    return keptPowerUpPack(m_service.ledger().database(), m_userId, "store " + transactionId).value_or(std::vector<std::string>{});
}

// A consumed unit: a power-up pack the power-ups the service draws for it
// (each paid for its own id), a ticket pack (or a pack
// whose price row names its tickets) its tickets, a spin pack its spins, a
// pack whose price row names its coins (the starter pack) those, and a paid
// spin of the daily spinner one spin it may take, the tournament's extra round
// one more round of the day.
std::vector<std::string> ServiceChannel::accountForUnit(const std::string& key, std::int64_t nowMs, bool inRound) {
    const GrantRules& grants = m_service.grants();
    Ledger& ledger = m_service.ledger();
    auto row = m_service.objects().load("PayVaultItems", key);
    const auto count = [&row](const char* name) {
        const Value* units = row ? row->props.find(name) : nullptr;
        const auto n = units ? units->asNumber() : std::nullopt;
        return n && *n > 0 ? static_cast<std::int64_t>(*n) : std::int64_t{0};
    };
    const std::string cause = "unit " + key;
    // Every pack's power-ups are the ids the service draws, each paid for
    // its own id: a pack sold for coins (in a round's manner when bought
    // there) and a web order's premium or starter pack alike.
    const bool coinPack = grants.coinPowerUpPacks.contains(key);
    std::vector<std::string> powerUps = payPowerUpPack(ledger, grants, m_service.draws(), m_userId,
                                                       coinPack ? "buy_powerups" : cause, count("PowerUps"),
                                                       coinPack && inRound);
    const auto tickets = grants.tickets.packByProduct.find(key);
    ledger.record(m_userId, cause, Ledger::kTickets,
                  tickets != grants.tickets.packByProduct.end() ? tickets->second : count("Tickets"));
    if (const auto spins = grants.spinPackByProduct.find(key); spins != grants.spinPackByProduct.end())
        ledger.record(m_userId, cause, Ledger::kSpins, spins->second);
    ledger.record(m_userId, cause, Ledger::kPackCoins, count("PackCoins"));
    recordSmiley(ledger, m_userId, cause, key); // a premium smiley is sold as a unit of its key
    if (key == CoinRules::kSpinAgain || key == CoinRules::kSpinAgainCoins)
        ledger.record(m_userId, cause, kDailySpinnerSpins, 1);
    // A paid extra round of the day's tournament.
    if (key == TournamentRounds::kExtraRoundItem) m_service.tournamentRounds().grantExtraRound(m_userId, "", nowMs);
    return powerUps;
}

const TextMap* ServiceChannel::sessionJoinData() {
    for (const auto& [connection, joined] : m_rooms) {
        Room* room = m_service.rooms().find(joined.roomId);
        if (!room || room->roomType() != kSessionRoomType) continue;
        if (const RoomMember* member = room->member(joined.memberId)) return &member->joinData;
    }
    return nullptr;
}

// The daily spinner's spins are sold for coins on the devices' builds, and
// for real money only on the web's (see SessionBuilds); a connection that
// joined no session room names no build, and buys none for coins.
void ServiceChannel::checkCoinPurchase(const std::vector<BuyItemInfo>& items) {
    for (const BuyItemInfo& item : items) {
        if (item.itemKey != CoinRules::kSpinAgainCoins) continue;
        const TextMap* join = sessionJoinData();
        if (join && coinSpinsBuild(m_userId, *join)) continue;
        const std::string why = "the daily spinner's spins are sold for coins on the devices' builds only; this "
                                "connection's build is \"" + (join ? sessionBuildOf(m_userId, *join) : "") + "\"";
        logError("CoinPurchaseRefused", item.itemKey + ": " + why);
        throw ServiceError(ErrorCode::AccessDenied, "No " + item.itemKey + " for coins: " + why);
    }
}

json ServiceChannel::vaultOp(const std::string& op, const json& req) {
    Vault& vault = m_service.vault();
    std::int64_t now = m_service.nowMs();
    // A client credits coins only for a verified store purchase; every other
    // change of the balance goes through the session room's stamped change.
    if (op == "vault.credit") {
        const auto purchase = req.find("purchase");
        vault.creditPurchase(m_userId, intMember(req, "amount"), textMember(req, "reason"),
                             purchase == req.end() ? json() : *purchase, m_service.settings().purchaseReceiptKey, now);
        // Credited (now or before): a purchase of its week for the VIP level, counted once.
        if (purchase != req.end() && purchase->is_object()) {
            const auto id = purchase->find("transactionId");
            if (id != purchase->end() && id->is_string())
                m_service.vipLevels().recordPurchase(m_userId, "store " + id->get<std::string>(), now);
        }
    }
    else if (op == "vault.verifyPurchase") {
        const auto purchase = req.find("purchase");
        if (purchase == req.end() || !standin::verifyReceipt(m_service.settings().purchaseReceiptKey, *purchase))
            throw ServiceError(ErrorCode::AccessDenied, "The purchase's receipt does not verify");
        std::vector<std::string> powerUps = accountForReceipt(*purchase);
        json answer = vaultReply(vault.state(m_userId));
        answer["powerUps"] = std::move(powerUps);
        return answer;
    }
    else if (op == "vault.debit") vault.debit(m_userId, intMember(req, "amount"), textMember(req, "reason"), now);
    else if (op == "vault.give")
        // Items are given by the service's own grants (Vault::give), never by a client.
        throw ServiceError(ErrorCode::AccessDenied, "Items are given by the service only");
    else if (op == "vault.consume") {
        // A consumed unit pays for what the client then adds to its record,
        // recorded with the unit's removal. The power-ups of a pack are the
        // service's to draw: the answer names them, and the client adds
        // those. A pack bought in a round is drawn in the round's manner.
        const auto round = req.find("inRound");
        if (round != req.end() && !round->is_boolean())
            throw ServiceError(ErrorCode::InvalidRequest, "'inRound' is not true or false");
        const bool inRound = round != req.end() && round->get<bool>();
        std::vector<std::string> powerUps;
        vault.consume(m_userId, textListMember(req, "ids"), [this, now, inRound, &powerUps](const std::string& key) {
            for (std::string& id : accountForUnit(key, now, inRound)) powerUps.push_back(std::move(id));
        });
        json answer = vaultReply(vault.state(m_userId));
        answer["powerUps"] = std::move(powerUps);
        return answer;
    }
    else if (op == "vault.buy") {
        const std::vector<BuyItemInfo> items = itemsFrom(req);
        checkCoinPurchase(items);
        vault.buy(m_userId, items, now);
    }
    else if (op == "vault.buyCoinsInfo" || op == "vault.buyDirectInfo") {
        // The client names what it buys; the service prices it from its own
        // table, makes the order and signs it.
        const TextMap args = textMapMember(req, "args");
        const std::string provider = textMember(req, "provider");
        PurchaseOrder order;
        if (provider == kPortalProvider) {
            // The portal names the game by its site id; its payment page
            // picks a pack itself (coins) or pays the one item's order.
            const auto site = args.find("siteId");
            const std::string& known = m_service.settings().portalSiteId;
            if (known.empty() || site == args.end() || site->second != known)
                throw ServiceError(ErrorCode::AccessDenied, "Unknown portal site");
            const auto name = args.find("userId");
            const std::string userName = name == args.end() ? std::string() : name->second;
            if (op == "vault.buyCoinsInfo")
                return {{"info", TextMap{{"provider", provider},
                                         {"siteId", known},
                                         {"userId", userName},
                                         {"sessionId", m_service.orders().openPortalSession(m_userId, now)},
                                         {"status", "created"}}}};
            const std::vector<BuyItemInfo> items = itemsFrom(req);
            if (items.size() != 1) throw ServiceError(ErrorCode::InvalidRequest, "An order is for one item");
            TextMap info = orderInfo(m_service.orders().createItemOrder(m_userId, provider, items.front().itemKey, now));
            info["siteId"] = known;
            return {{"info", info}};
        }
        if (op == "vault.buyCoinsInfo") {
            const auto pack = args.find("pack");
            const auto coins = args.find("coinamount");
            std::int64_t amount = 0;
            try {
                amount = coins == args.end() ? 0 : std::stoll(coins->second);
            } catch (const std::exception&) {
                amount = 0;
            }
            order = m_service.orders().createCoinOrder(m_userId, provider, pack == args.end() ? "" : pack->second,
                                                       amount, now);
        } else {
            const std::vector<BuyItemInfo> items = itemsFrom(req);
            if (items.size() != 1) throw ServiceError(ErrorCode::InvalidRequest, "An order is for one item");
            order = m_service.orders().createItemOrder(m_userId, provider, items.front().itemKey, now);
        }
        return {{"info", orderInfo(order)}};
    } else if (op == "vault.orderInfo") {
        return {{"info", orderInfo(m_service.orders().ofPlayer(m_userId, textMember(req, "orderId")))}};
    } else if (op != "vault.refresh") throw ServiceError(ErrorCode::InvalidRequest, "Unknown operation '" + op + "'");
    return vaultReply(vault.state(m_userId));
}

} // namespace gs
