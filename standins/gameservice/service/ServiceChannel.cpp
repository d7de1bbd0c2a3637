#include "standins/gameservice/service/ServiceChannel.h"

#include "standins/gameservice/client/ObjectChanges.h"
#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/AccessRules.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/PowerUpPacks.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/SmileyCauses.h"
#include "standins/iapstore/Receipt.h"

namespace gs {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxKeysPerCall = 1000;

json objectReply(const std::string& userId, const StoredObject& o) {
    return {{"table", o.table},
            {"key", o.key},
            {"version", std::to_string(o.version)},
            {"props", objectToWire(AccessRules::view(userId, o.table, o.key, o.props))}};
}

json errorFrame(const json& id, ErrorCode code, const std::string& message) {
    return {{"re", id}, {"error", {{"code", errorCodeName(code)}, {"message", message}}}};
}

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

std::vector<std::string> keysFrom(const json& req) {
    auto keys = textListMember(req, "keys");
    if (keys.size() > kMaxKeysPerCall) throw ServiceError(ErrorCode::InvalidRequest, "Too many keys in one call");
    return keys;
}

} // namespace

ServiceChannel::~ServiceChannel() {
    // An open channel's service is alive (the service drops its channels
    // when it ends), so its rooms can be left.
    if (m_open) leaveAll();
}

void ServiceChannel::handle(const json& request) {
    if (!m_open) return;
    json id = request.is_object() && request.contains("id") ? request.at("id") : json();
    std::string op;
    try {
        op = textMember(request, "op");
        if (m_userId.empty() && op != "connect" && op != "authenticate")
            throw ServiceError(ErrorCode::NotConnected, "Connect before using the service");
        auto& failing = m_service.faults().failNextCalls;
        if (auto it = failing.find(op); it != failing.end() && it->second > 0) {
            --it->second;
            throw ServiceError(ErrorCode::GeneralError, "Injected failure of " + op);
        }
        json result = dispatch(op, request);
        if (id.is_null()) return;
        result["re"] = id;
        reply(std::move(result));
    } catch (const ServiceError& e) {
        if (!id.is_null()) reply(errorFrame(id, e.code, e.what()));
    } catch (const WireError& e) {
        // Before admission anyone can send anything: one entry per connection.
        if (!m_userId.empty() || !m_loggedUnadmittedRequest) logError("InvalidRequest", op + ": " + e.what());
        if (m_userId.empty()) m_loggedUnadmittedRequest = true;
        if (!id.is_null()) reply(errorFrame(id, ErrorCode::InvalidRequest, e.what()));
    } catch (const std::exception& e) {
        logError("ServiceFailure", op + ": " + e.what());
        if (!id.is_null()) reply(errorFrame(id, ErrorCode::GeneralError, "The service failed: " + std::string(e.what())));
    }
}

void ServiceChannel::reply(json frame) {
    double delay = m_service.faults().answerDelayMs;
    if (delay <= 0) {
        if (m_open) m_sink.send(std::move(frame));
        return;
    }
    std::weak_ptr<ServiceChannel> weak = shared_from_this();
    m_service.loop().setTimeout(delay, [weak, frame = std::move(frame)]() mutable {
        if (auto self = weak.lock(); self && self->m_open) self->m_sink.send(std::move(frame));
    });
}

json ServiceChannel::dispatch(const std::string& op, const json& req) {
    if (op == "connect" || op == "authenticate") return admit(op, req);
    if (op.rfind("db.", 0) == 0) return objectOp(op, req);
    if (op.rfind("vault.", 0) == 0) return vaultOp(op, req);
    if (op.rfind("room.", 0) == 0) return roomOp(op, req);
    if (op == "error.write") {
        ErrorLogEntry entry{m_userId, textMember(req, "error"), textMember(req, "details"),
                            textMember(req, "stacktrace"), textMapMember(req, "extra")};
        // Entries past the connection's share are dropped; the client's call still succeeds.
        if (mayWriteLog()) m_service.errorLog().write(entry, m_service.nowMs());
        return json::object();
    }
    throw ServiceError(ErrorCode::InvalidRequest, "Unknown operation '" + op + "'");
}

json ServiceChannel::admit(const std::string& op, const json& req) {
    if (!m_userId.empty()) throw ServiceError(ErrorCode::InvalidRequest, "Already connected");
    Admission a = op == "connect"
                      ? m_service.authenticator().admitSimple(textMember(req, "gameId"), textMember(req, "userId"),
                                                              textMember(req, "auth"))
                      : m_service.authenticator().admitToken(textMember(req, "gameId"), textMember(req, "token"));
    m_userId = a.userId;
    json out = {{"userId", a.userId}, {"contentBase", m_service.settings().contentBase}};
    if (!a.issuedSecret.empty()) out["issuedAuth"] = a.issuedSecret;
    if (!a.socialUserId.empty()) out["socialUserId"] = a.socialUserId;
    return out;
}

json ServiceChannel::objectOp(const std::string& op, const json& req) {
    ObjectStore& store = m_service.objects();
    if (op == "db.loadMy") {
        // Every connected player has a player object: the first load makes it
        // (the levels it already reached owe none). The welcome packs'
        // power-ups are drawn when they are claimed (claimWelcomePowerUps).
        auto mine = store.loadOrCreate("PlayerObjects", m_userId);
        const GrantRules& grants = m_service.grants();
        if (m_service.ledger().recordOnce(m_userId, "welcome", Ledger::kPowerUps, 0))
            m_service.ledger().markLevelsReached(m_userId, mine.props, grants);
        // Tickets every player may be given once: the first-time and
        // tutorial tickets, and the room collections' completion rewards.
        m_service.ledger().recordOnce(m_userId, "welcome", Ledger::kTickets, grants.tickets.welcome);
        m_service.ledger().recordOnce(m_userId, "collections", Ledger::kTickets, grants.tickets.collections);
        // The first five wheel spins are the web's (the wheel is a web
        // feature): a device's guest opens it with none. A social-network
        // player may play on either, and is given them.
        if (!Authenticator::isDeviceGuestId(m_userId))
            m_service.ledger().recordOnce(m_userId, "welcome", Ledger::kSpins, GrantRules::kFirstSpins);
        // The first load starts the wait for the web's daily free spin.
        m_service.ledger().recordDailySpin(m_userId, m_service.nowMs());
        return {{"object", objectReply(m_userId, mine)}};
    }
    const std::string table = textMember(req, "table");
    if (op == "db.loadKeys") {
        json objects = json::array();
        for (const std::string& key : keysFrom(req)) {
            AccessRules::checkRead(m_userId, table, key);
            auto found = store.load(table, key);
            objects.push_back(found ? objectReply(m_userId, *found) : json());
        }
        return {{"objects", std::move(objects)}};
    }
    if (op == "db.deleteKeys") {
        // The player's record carries the operators' flags (a ban, a
        // tester): deleting it would make the next load a clean record.
        if (table == "PlayerObjects")
            throw ServiceError(ErrorCode::AccessDenied, "A player's record is deleted by the service only");
        for (const std::string& key : keysFrom(req)) {
            AccessRules::checkWrite(m_userId, table, key);
            if (!store.load(table, key)) continue;
            m_service.owners().checkWriter(table, key, m_userId);
            store.remove(table, key);
            m_service.owners().removed(table, key);
        }
        return json::object();
    }
    const std::string key = textMember(req, "key");
    if (key.empty() || key.size() > 200) throw ServiceError(ErrorCode::InvalidRequest, "Invalid object key");
    if (op == "db.load") {
        AccessRules::checkRead(m_userId, table, key);
        auto found = store.load(table, key);
        return {{"object", found ? objectReply(m_userId, *found) : json()}};
    }
    if (op == "db.create" && table == kGuestHandOver) return handOverGuest(key, req);
    AccessRules::checkWrite(m_userId, table, key);
    if (op == "db.loadOrCreate") {
        // Loading another's shared object is a read; only making it is a write.
        if (auto found = store.load(table, key)) return {{"object", objectReply(m_userId, *found)}};
        StoredObject made = store.create(table, key, {});
        m_service.owners().created(table, key, m_userId);
        return {{"object", objectReply(m_userId, made)}};
    }
    if (op == "db.create") {
        StoredObject made = store.create(table, key, objectFromWire(member(req, "props")), [&](const DbObject& props) {
            checkClientChange(table, key, DbObject(), props);
        });
        m_service.owners().created(table, key, m_userId);
        return {{"object", objectReply(m_userId, made)}};
    }
    m_service.owners().checkWriter(table, key, m_userId);
    if (op == "db.save") {
        std::optional<std::int64_t> expected;
        if (boolMember(req, "lock")) {
            try {
                expected = std::stoll(textMember(req, "version"));
            } catch (const std::logic_error&) {
                throw ServiceError(ErrorCode::InvalidRequest, "Invalid object version");
            }
        }
        std::function<void(DbObject&)> change;
        if (req.contains("props")) {
            auto props = std::make_shared<DbObject>(objectFromWire(req.at("props")));
            change = [props](DbObject& target) { target = *props; };
        } else {
            const json& changes = member(req, "changes");
            change = [&changes](DbObject& target) { applyChanges(target, changes); };
        }
        StoredObject saved = store.update(table, key, expected, change, [&](const DbObject& a, const DbObject& b) {
            checkClientChange(table, key, a, b);
        });
        return {{"version", std::to_string(saved.version)}};
    }
    throw ServiceError(ErrorCode::InvalidRequest, "Unknown operation '" + op + "'");
}

// The account's own connection takes a guest's counts, with the secret the
// service issued to that guest: the key names the account (it must be the
// connection's own player), the props the guest and its secret. Neither the
// secret nor a hint of it is written to a reply or the error log.
json ServiceChannel::handOverGuest(const std::string& accountId, const json& req) {
    if (accountId != m_userId)
        throw ServiceError(ErrorCode::AccessDenied, "A hand-over is made by the account's own connection");
    const DbObject props = objectFromWire(member(req, "props"));
    const std::string guestId = props.getString("guest");
    if (guestId == m_userId || !m_service.authenticator().isGuestsSecret(guestId, props.getString("secret")))
        throw ServiceError(ErrorCode::AccessDenied, "The hand-over does not prove the guest");
    // The counts and the coins move: in the transaction that records them
    // for the account, the guest's record and vault let go of them, so
    // nothing is held twice. The account's repeat of the same hand-over
    // (its merge after a switch that failed) finds what the guest held.
    std::optional<DbObject> handed;
    m_service.objects().inOneTransaction([&] {
        handed = m_service.ledger().handedOverData(guestId, accountId);
        if (handed) return;
        auto theirs = m_service.objects().load("PlayerObjects", guestId);
        const DbObject* data = theirs ? theirs->props.getObject("data") : nullptr;
        const std::int64_t coins = m_service.vault().coins(guestId);
        auto mine = m_service.objects().load("PlayerObjects", accountId);
        if (!m_service.ledger().handOverGuest(guestId, accountId, data, mine ? mine->props.getObject("data") : nullptr,
                                              m_service.grants(), coins))
            throw ServiceError(ErrorCode::AccessDenied, "This guest or this account already took part in a hand-over");
        handed = data ? *data : DbObject{};
        if (data)
            m_service.objects().update(
                "PlayerObjects", guestId, std::nullopt,
                [](DbObject& record) {
                    if (DbObject* counts = record.getObject("data")) Ledger::emptyHandedOverCounts(*counts);
                },
                [](const DbObject&, const DbObject&) {});
        if (coins > 0) m_service.vault().debit(guestId, coins, "guest hand-over", m_service.nowMs());
    });
    StoredObject record;
    record.table = std::string(kGuestHandOver);
    record.key = accountId;
    record.props.set("guest", Value(guestId));
    record.props.set("record", Value(*handed));
    return {{"object", objectReply(m_userId, record)}};
}

void ServiceChannel::checkClientChange(const std::string& table, const std::string& key, const DbObject& before,
                                       const DbObject& after) {
    AccessRules::checkClientChange(table, before, after);
    if (table == "Sharing")
        m_service.shares().checkOwnerWrite(m_userId, key, before, after, m_service.grants().shareTotalReceive);
    if (table != "PlayerObjects" || key != m_userId) return;
    m_service.ledger().recordLevelRewards(m_userId, before, after, m_service.grants());
    m_service.ledger().recordDailySpin(m_userId, m_service.nowMs());
    m_service.ledger().accountForSave(m_userId, before, after, m_service.grants(), m_service.nowMs());
    accountForSmileys(m_service.ledger(), m_service.grants(), m_userId, before.getObject("data"), after.getObject("data"));
}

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
    else if (op == "vault.buy") vault.buy(m_userId, itemsFrom(req), now);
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

std::int64_t ServiceChannel::joinRoom(const std::string& roomId, const json& req) {
    // A banned player keeps no session and enters no room.
    if (auto player = m_service.objects().load("PlayerObjects", m_userId); player && AccessRules::isBanned(player->props))
        throw ServiceError(ErrorCode::AccessDenied, "The player is banned");
    std::int64_t connection = m_nextConnection++;
    std::uint64_t memberId =
        m_service.rooms().join(roomId, m_userId, textMapMember(req, "joinData"), *this, connection);
    m_rooms[connection] = {roomId, memberId};
    return connection;
}

json ServiceChannel::roomOp(const std::string& op, const json& req) {
    Rooms& rooms = m_service.rooms();
    auto create = [&](const std::string& roomId) {
        if (m_service.faults().roomExistsOnNextCreate) {
            m_service.faults().roomExistsOnNextCreate = false;
            throw ServiceError(ErrorCode::RoomAlreadyExists, "The room '" + roomId + "' already exists");
        }
        rooms.create(roomId, textMember(req, "roomType"), boolMember(req, "visible"), textMapMember(req, "roomData"),
                     m_userId);
    };
    if (op == "room.create") {
        std::string roomId = textMember(req, "roomId");
        create(roomId);
        return {{"roomId", roomId}};
    }
    if (op == "room.join") return {{"connection", joinRoom(textMember(req, "roomId"), req)}};
    if (op == "room.createJoin") {
        const std::string type = textMember(req, "roomType");
        std::string roomId = rooms.createJoinId(textMember(req, "roomId"), type);
        if (!rooms.exists(roomId)) create(roomId);
        else if (rooms.find(roomId)->roomType() != type)
            throw ServiceError(ErrorCode::RoomAlreadyExists, "The room '" + roomId + "' is a room of another type");
        return {{"roomId", roomId}, {"connection", joinRoom(roomId, req)}};
    }
    if (op == "room.list") {
        json out = json::array();
        for (const auto& room : rooms.list(textMember(req, "roomType"), textMapMember(req, "search"),
                                           static_cast<int>(intMember(req, "limit")),
                                           static_cast<int>(intMember(req, "offset"))))
            out.push_back({{"id", room.id}, {"roomType", room.type}, {"onlineUsers", room.onlineUsers},
                           {"roomData", room.roomData}});
        return {{"rooms", std::move(out)}};
    }
    std::int64_t connection = intMember(req, "connection");
    auto it = m_rooms.find(connection);
    if (it == m_rooms.end()) return json::object(); // a room that has just ended
    Joined joined = it->second;
    if (op == "room.send") {
        rooms.deliver(joined.roomId, joined.memberId,
                      Message(textMember(req, "type"), fieldsFromWire(member(req, "fields"))));
        return json::object();
    }
    if (op == "room.leave") {
        m_rooms.erase(it);
        rooms.leave(joined.roomId, joined.memberId);
        return json::object();
    }
    throw ServiceError(ErrorCode::InvalidRequest, "Unknown operation '" + op + "'");
}

void ServiceChannel::roomMessage(std::int64_t connection, const Message& message) {
    if (!m_open) return;
    json frame = {{"push", "room.message"},
                  {"connection", connection},
                  {"type", message.type()},
                  {"fields", fieldsToWire(message.fields())}};
    const double delay = m_service.faults().roomMessageDelayMs;
    if (delay <= 0) return m_sink.send(std::move(frame));
    std::weak_ptr<ServiceChannel> weak = shared_from_this();
    m_service.loop().setTimeout(delay, [weak, frame = std::move(frame)]() mutable {
        if (auto self = weak.lock(); self && self->m_open) self->m_sink.send(std::move(frame));
    });
}

void ServiceChannel::roomClosed(std::int64_t connection) {
    if (m_rooms.erase(connection) == 0 || !m_open) return;
    m_sink.send({{"push", "room.closed"}, {"connection", connection}});
}

void ServiceChannel::leaveAll() {
    auto joined = std::move(m_rooms);
    m_rooms.clear();
    for (const auto& [connection, j] : joined) m_service.rooms().leave(j.roomId, j.memberId);
    if (!m_userId.empty()) m_service.rooms().endUnjoinedOf(m_userId);
}

void ServiceChannel::closedByClient() {
    if (!m_open) return;
    m_open = false;
    leaveAll();
}

void ServiceChannel::drop() {
    if (!m_open) return;
    m_open = false;
    leaveAll();
    if (m_sink.close) m_sink.close();
}

} // namespace gs
