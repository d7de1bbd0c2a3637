/*
 * Settles a player's claim to the daily tickets bonus and keeps the record of round starts that
 * its team count rests on. collectDailyBonus drives it inside one transaction: it looks for an
 * earlier payment of the request, checks the wait and the number the client names, adds up base,
 * collection and team tickets, then writes the claim row and the ledger entry. A return before the
 * commit lets the transaction's destructor roll back. The tables are made on first use, and each
 * must exist before a statement naming it is prepared, since SQLite refuses to prepare against a
 * missing table.
 */
#include "standins/gameservice/service/DailyBonusClaims.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "standins/gameservice/service/CollectionItems.h"

namespace gs {

namespace {

// 604,800 s; the stored times are in milliseconds, so the window is multiplied by 1000 where it is
// used.
constexpr std::int64_t kTeamWindowSeconds = 7 * 86'400;

// The key of user and request lets two players use the same request id, while a second row for the
// same pair makes the insert throw.
void ensureClaimTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS daily_bonus_claims(user TEXT NOT NULL, request TEXT NOT NULL,"
            " tickets INTEGER NOT NULL, time_ms INTEGER NOT NULL, PRIMARY KEY(user, request))");
}

void ensureRoundStartTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS round_starts(user TEXT PRIMARY KEY, time_ms INTEGER NOT NULL)");
}

} // namespace

// The bound is inclusive, and a player without a row has not started a round.
bool startedARoundSince(Database& db, const std::string& userId, std::int64_t sinceMs) {
    const auto last = lastRoundStartedMs(db, userId);
    return last && *last >= sinceMs;
}

std::optional<std::int64_t> lastRoundStartedMs(Database& db, const std::string& userId) {
    ensureRoundStartTable(db);
    auto last = db.prepare("SELECT time_ms FROM round_starts WHERE user = ?");
    last.bind(1, userId);
    if (!last.step()) return std::nullopt;
    return last.integer(0);
}

void recordRoundStarted(Database& db, const std::string& userId, std::int64_t timeMs) {
    ensureRoundStartTable(db);
    // MAX keeps the row from moving back when starts arrive out of order: with 5000 stored, a
    // start at 3000 leaves 5000.
    db.prepare("INSERT INTO round_starts(user, time_ms) VALUES(?, ?)"
               " ON CONFLICT(user) DO UPDATE SET time_ms = MAX(time_ms, excluded.time_ms)")
        .bind(1, userId)
        .bind(2, timeMs)
        .run();
}

std::int64_t activeTeamMates(ServiceContext& context, const std::string& userId,
                             const std::vector<std::string>& friendIds) {
    const std::int64_t since = context.nowMs() - kTeamWindowSeconds * 1000;
    std::int64_t count = startedARoundSince(context.db, userId, since) ? 1 : 0;
    // Friends are the social network's: only a player of it has any, each
    // checked with it.
    const std::string self = userId.rfind("fb", 0) == 0 ? userId.substr(2) : std::string();
    // Without the "fb" prefix self stays empty, and the count is then the player's own 0 or 1.
    if (self.empty() || !context.verifier) return count;
    std::set<std::string> counted;
    // The cap counts places in the list, not friends found: empty and repeated ids use up places
    // too, so one claim asks the verifier at most 100 times.
    for (std::size_t n = 0; n < friendIds.size() && n < kDailyBonusFriendsMost; ++n) {
        const std::string& id = friendIds[n];
        // The id is noted before the verifier is asked, so a repeated one costs no second
        // question; the player was already counted above.
        if (id.empty() || id == self || !counted.insert(id).second) continue;
        if (!context.verifier->areFriends(self, id)) continue;
        if (startedARoundSince(context.db, "fb" + id, since)) ++count;
    }
    return count;
}

std::int64_t completedCollectionTickets(ServiceContext& context, const std::string& userId) {
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(gameDataText(context.settings, "collections.xml"), &error);
    // Without the document no collection is known complete.
    if (!error.empty()) return 0;
    auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    const DbObject* held = data ? data->getObject("collections") : nullptr;
    // A missing record, "data" or "collections" object counts as holding nothing, and so does a
    // count that is not a finite number of at least 1.
    const auto holds = [held](const std::string& key) {
        const Value* count = held ? held->find(key) : nullptr;
        const auto n = count ? count->asNumber() : std::nullopt;
        return n && std::isfinite(*n) && *n >= 1;
    };
    // Each room's items of the document and those of them the record lacks.
    std::map<std::int64_t, std::int64_t> lacking;
    // Only a room with a gap gets an entry: three items with one held give 2, while a complete
    // room stays absent from the map and is paid below.
    for (const CatalogueItem& item : items)
        if (!holds(item.key)) ++lacking[item.room];
    std::int64_t tickets = 0;
    for (const RoomsCatalogue::Entry& room : context.catalogue.rooms()) {
        const auto missing = lacking.find(std::atoll(room.id.c_str()));
        if (missing == lacking.end()) tickets += room.dailyCollectionTickets;
    }
    return tickets;
}

std::int64_t teamMateTickets(const DailyBonusRules& rules, std::int64_t teamMates) {
    const std::pair<std::int64_t, std::int64_t>* held = nullptr;
    // The tiers may stand in any order. With (1, 2), (5, 9) and (3, 5), four team mates pass the
    // first, fail the second and take the third, which pays 5.
    for (const auto& tier : rules.tiers)
        if (teamMates >= tier.first && (!held || tier.first >= held->first)) held = &tier;
    return held ? held->second : 0;
}

DailyBonusResult collectDailyBonus(ServiceContext& context, const std::string& userId, const DailyBonusClaim& claim) {
    DailyBonusResult result;
    const DailyBonusRules& rules = context.grants.dailyBonus;
    const std::int64_t now = context.nowMs();
    // Opened before the checks: as the outermost transaction it takes SQLite's write lock at once,
    // so no other connection can add a claim between the checks and the insert.
    Transaction collect(context.db);
    ensureClaimTable(context.db);
    auto before = context.db.prepare("SELECT tickets FROM daily_bonus_claims WHERE user = ? AND request = ?");
    before.bind(1, userId).bind(2, claim.request);
    // Asked before the wait, or a client repeating a paid claim would be refused as too early
    // instead of hearing what it was paid.
    if (before.step()) {
        result.paid = result.replayed = true;
        result.tickets = before.integer(0);
        return result;
    }
    auto last = context.db.prepare("SELECT time_ms FROM daily_bonus_claims WHERE user = ? ORDER BY time_ms DESC LIMIT 1");
    last.bind(1, userId);
    // Exactly 82,800,000 ms after the last claim is late enough; one millisecond less is refused.
    if (last.step() && now - last.integer(0) < kDailyBonusWaitMs) {
        result.refusal = "the daily bonus was collected less than 23 hours ago";
        return result;
    }
    if (claim.collectionTickets < 0 || claim.collectionTickets > rules.collectionsMost) {
        result.refusal = "the completed collections pay at most " + std::to_string(rules.collectionsMost) +
                         " daily tickets, not " + std::to_string(claim.collectionTickets);
        return result;
    }
    // What the collections pay is the record's, not the number the client names.
    const std::int64_t collections = completedCollectionTickets(context, userId);
    const std::int64_t team = claim.withTeam ? teamMateTickets(rules, activeTeamMates(context, userId, claim.friendIds)) : 0;
    const std::int64_t tickets = (claim.device ? rules.deviceBase : rules.webBase) + collections + team;
    context.db.prepare("INSERT INTO daily_bonus_claims(user, request, tickets, time_ms) VALUES(?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, claim.request)
        .bind(3, tickets)
        .bind(4, now)
        .run();
    context.ledger.record(userId, "daily bonus " + claim.request, Ledger::kTickets, tickets);
    collect.commit();
    // Set only after the commit, so a commit that throws never reports a payment.
    result.paid = true;
    result.tickets = tickets;
    return result;
}

} // namespace gs
