// The connection's requests: its admission, the stored objects, a guest's
// hand-over to its account and the rooms it joins (its vault's requests are
// in ServiceChannelVault.cpp).
#include "standins/gameservice/service/ServiceChannel.h"

#include "standins/gameservice/client/ObjectChanges.h"
#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/AccessRules.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/service/SavedItems.h"
#include "standins/gameservice/service/SmileyCauses.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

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
        DbObject props = objectFromWire(member(req, "props"));
        std::optional<StoredObject> made;
        store.inOneTransaction([&] {
            if (table == "PlayerObjects" && key == m_userId) boundOwnItems(nullptr, props);
            made = store.create(table, key, std::move(props), [&](const DbObject& written) {
                checkClientChange(table, key, DbObject(), written);
            });
        });
        m_service.owners().created(table, key, m_userId);
        return {{"object", objectReply(m_userId, *made)}};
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
        if (table == "PlayerObjects" && key == m_userId)
            change = [this, write = std::move(change)](DbObject& target) {
                const DbObject stored = target;
                write(target);
                boundOwnItems(stored.getObject("data"), target);
            };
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
        // The guest's items go with it: the account's merge may write them
        // in (the larger count of each), and the service's records of them
        // and of what the guest had not saved yet are the account's.
        const std::set<std::string> itemKeys = collectionItemKeys();
        allowMergedItems(m_service.ledger().database(), accountId, data, mine ? mine->props.getObject("data") : nullptr,
                         itemKeys);
        handOverCollectionItems(m_service.ledger().database(), guestId, accountId);
        // The guest's mega card goes with it to an account that has none.
        handOverMegaCard(m_service.ledger().database(), guestId, accountId);
        if (data)
            m_service.objects().update(
                "PlayerObjects", guestId, std::nullopt,
                [&itemKeys](DbObject& record) {
                    if (DbObject* counts = record.getObject("data")) {
                        Ledger::emptyHandedOverCounts(*counts);
                        emptyHandedOverItems(*counts, itemKeys);
                    }
                },
                [](const DbObject&, const DbObject&) {});
        if (coins > 0) m_service.vault().debit(guestId, coins, "guest hand-over", m_service.nowMs());
        handOverRoundCounters(m_service.ledger().database(), guestId, accountId);
    });
    StoredObject record;
    record.table = std::string(kGuestHandOver);
    record.key = accountId;
    record.props.set("guest", Value(guestId));
    record.props.set("record", Value(*handed));
    return {{"object", objectReply(m_userId, record)}};
}

std::set<std::string> ServiceChannel::collectionItemKeys() const {
    std::set<std::string> keys;
    for (const CatalogueItem& item : readCatalogueItems(gameDataText(m_service.settings(), "collections.xml")))
        keys.insert(item.key);
    return keys;
}

// A developer's service applies the debug console's items, as it applies
// its coin credits; any other clips a claim beyond the record and says so.
void ServiceChannel::boundOwnItems(const DbObject* storedData, DbObject& written) {
    if (m_service.settings().developerCheats) return;
    const auto clipped = boundSavedItems(m_service.ledger().database(), m_userId, storedData, written,
                                         [this]() -> const ItemBounds& { return m_service.boundedItems(); });
    for (const ClippedItem& item : clipped)
        logError("ItemsClipped", "the save claimed " + std::to_string(item.claimed) + " of " + item.key +
                                     "; the record allows " + std::to_string(item.kept) + ", which is kept");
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
