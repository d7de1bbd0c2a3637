/*
 * Decides, from a fixed table of rules, which objects a player may read or write, and trims what
 * it sees of others. checkRead and checkWrite look only at the table name and key, so they need no
 * loaded object. checkClientChange compares an object before and after a write, and view cuts down
 * an object already read. Refusals are thrown as ServiceError, and no state is kept between calls.
 */
#include "standins/gameservice/service/AccessRules.h"

#include <array>
#include <string_view>

#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

// Who may write a table's objects: the player whose id is the key, players in general, or no
// player at all.
enum class Owner { Own, Shared, ServiceOnly };

struct TableRule {
    std::string_view table;
    Owner writes;
    bool othersReadable;
};

// "PlayerObjects" and "PrivateData" and "Mailing" are one object per player,
// keyed by its user id; "Sharing" is shared by all players, each object
// written by its creator (SharedOwners); "StatisticsRooms" is kept by the
// bingo rooms; "PayVaultItems" is the price table.
constexpr std::array<TableRule, 6> kTables{{
    {"PlayerObjects", Owner::Own, true},
    {"PrivateData", Owner::Own, false},
    {"Mailing", Owner::Own, false},
    {"Sharing", Owner::Shared, true},
    {"StatisticsRooms", Owner::ServiceOnly, true},
    {"PayVaultItems", Owner::ServiceOnly, true},
}};

// The attributes of a friend's player data that the game reads: the friends'
// profiles, the team board, gifts and requests.
constexpr std::array<std::string_view, 10> kFriendFields{
    "xp", "userInfo", "bonus", "collections", "achievements",
    "bingos", "powerUps", "smilies", "sentRequests", "receivedRequests"};

constexpr std::array<std::string_view, 2> kServiceAttributes{"tester", "cheating"};

// The reference points into the constant table, so it stays valid for the whole run. An unlisted
// name throws, which means a new table is closed to reads and writes through these checks until it
// gets a row.
const TableRule& ruleOf(const std::string& table) {
    for (const TableRule& rule : kTables)
        if (rule.table == table) return rule;
    throw ServiceError(ErrorCode::InvalidRequest, "Unknown table '" + table + "'");
}

} // namespace

// Passing does not mean the whole object may be shown: for another player's "PlayerObjects" entry,
// view still has to reduce it.
void AccessRules::checkRead(const std::string& userId, const std::string& table, const std::string& key) {
    const TableRule& rule = ruleOf(table);
    if (!rule.othersReadable && key != userId)
        throw ServiceError(ErrorCode::AccessDenied, "Objects of " + table + " are readable by their owner only");
}

// A Shared table meets neither condition, so any key passes here; whether the writer created the
// object is not tested by this check.
void AccessRules::checkWrite(const std::string& userId, const std::string& table, const std::string& key) {
    const TableRule& rule = ruleOf(table);
    if (rule.writes == Owner::ServiceOnly)
        throw ServiceError(ErrorCode::AccessDenied, "Objects of " + table + " are written by the service only");
    if (rule.writes == Owner::Own && key != userId)
        throw ServiceError(ErrorCode::AccessDenied, "A player writes only its own object of " + table);
}

// Missing data, a missing attribute or one that is not a boolean all count as not banned.
bool AccessRules::isBanned(const DbObject& playerObject) {
    const DbObject* data = playerObject.getObject("data");
    const Value* flag = data ? data->find("cheating") : nullptr;
    return flag && flag->asBool().value_or(false);
}

void AccessRules::checkClientChange(const std::string& table, const DbObject& before, const DbObject& after) {
    if (table != "PlayerObjects") return;
    const DbObject* oldData = before.getObject("data");
    const DbObject* newData = after.getObject("data");
    for (std::string_view name : kServiceAttributes) {
        std::string n(name);
        const Value* a = oldData ? oldData->find(n) : nullptr;
        const Value* b = newData ? newData->find(n) : nullptr;
        // Presence counts as well as value. Adding "cheating" as false where it was absent is
        // refused, and so is dropping "data" when it held either attribute.
        bool same = (!a && !b) || (a && b && *a == *b);
        if (!same) throw ServiceError(ErrorCode::AccessDenied, "The attribute '" + n + "' is set by the service only");
    }
}

// Works as an allow list: only "data" is carried over, and within it only the friend fields that
// exist. A new attribute stays hidden from others until it is listed. Other tables are returned
// whole, so their privacy rests on checkRead. An object without "data" gives an empty one.
DbObject AccessRules::view(const std::string& userId, const std::string& table, const std::string& key,
                           const DbObject& props) {
    if (table != "PlayerObjects" || key == userId) return props;
    DbObject out;
    const DbObject* data = props.getObject("data");
    if (!data) return out;
    DbObject visible;
    for (std::string_view name : kFriendFields)
        if (const Value* v = data->find(std::string(name))) visible.set(std::string(name), *v);
    out.set("data", std::move(visible));
    return out;
}

} // namespace gs
