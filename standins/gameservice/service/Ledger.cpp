#include "standins/gameservice/service/Ledger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "standins/gameservice/service/Authenticator.h"
#include "standins/gameservice/service/LevelChoices.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/StoredObjectCodec.h"

namespace gs {

namespace {

constexpr std::string_view kOwned[] = {Ledger::kPowerUps, Ledger::kBingos, Ledger::kMedals, Ledger::kXp,
                                       Ledger::kTickets, Ledger::kSpins};

// The web client's wait for its daily free spin of the prize wheel, less a
// few minutes for the client's clock and its save that follows the turn.
constexpr std::int64_t kDailySpinWaitMs = 86'400'000 - 300'000;
// The daily free spin is owed and not taken: no wait runs.
constexpr std::int64_t kDailySpinOwed = std::numeric_limits<std::int64_t>::max();

// Far beyond any honest count, and small enough that sums never overflow.
constexpr double kMostCounted = 1e15;

// A stored count as the ledger reads it: a number, else the baseline.
std::int64_t countOf(const Value* v, std::int64_t baseline) {
    if (!v) return baseline;
    auto n = v->asNumber();
    if (!n) return baseline;
    if (!std::isfinite(*n)) return static_cast<std::int64_t>(kMostCounted);
    return static_cast<std::int64_t>(std::clamp(std::floor(*n), -kMostCounted, kMostCounted));
}

const Value* member(const DbObject* data, std::string_view name) {
    return data ? data->find(std::string(name)) : nullptr;
}

// The experience of a record's "data", without the bias.
std::int64_t experienceOf(const DbObject* data) {
    return countOf(member(data, Ledger::kXp), Ledger::kCounterBias) - Ledger::kCounterBias;
}

// The level a record's "data" has reached by its experience.
std::size_t levelOf(const DbObject& record, const GrantRules& rules) {
    return rules.levelAt(experienceOf(record.getObject("data")));
}

std::string levelCause(std::size_t level) { return "level " + std::to_string(level); }

// The tickets of a record's "data" ("tickets"."tickets", biased).
std::int64_t ticketsOf(const DbObject* data) {
    const Value* holder = member(data, Ledger::kTickets);
    const DbObject* tickets = holder ? holder->object() : nullptr;
    return countOf(tickets ? tickets->find(std::string(Ledger::kTickets)) : nullptr, Ledger::kCounterBias);
}

// The rise of each power-up id between two records' "data" (ids that did
// not rise are left out).
std::map<std::string, std::int64_t> powerUpRises(const DbObject* before, const DbObject* after) {
    std::map<std::string, std::int64_t> out;
    const Value* oldValue = member(before, Ledger::kPowerUps);
    const Value* newValue = member(after, Ledger::kPowerUps);
    const DbObject* oldCounts = oldValue ? oldValue->object() : nullptr;
    const DbObject* newCounts = newValue ? newValue->object() : nullptr;
    if (!newCounts) return out;
    for (const auto& [id, value] : newCounts->props()) {
        const Value* was = oldCounts ? oldCounts->find(id) : nullptr;
        if (const std::int64_t up = countOf(&value, 0) - countOf(was, 0); up > 0) out[id] += up;
    }
    return out;
}

// What the account's merge adds of the guest's stock, id by id: the guest's
// count of an id the account holds less of, and nothing of another.
std::map<std::string, std::int64_t> mergedPowerUps(const DbObject* guest, const DbObject* account) {
    std::map<std::string, std::int64_t> out;
    const Value* holder = member(account, Ledger::kPowerUps);
    const DbObject* held = holder ? holder->object() : nullptr;
    for (const auto& [id, count] : powerUpRises(nullptr, guest))
        if (count > countOf(held ? held->find(id) : nullptr, 0)) out[id] = count;
    return out;
}

// Whether the account's own first run is not over ("updates"."ft" not false).
bool firstRun(const DbObject* data) {
    const Value* holder = member(data, "updates");
    const DbObject* updates = holder ? holder->object() : nullptr;
    const Value* ft = updates ? updates->find("ft") : nullptr;
    return !ft || !ft->is(Value::Kind::Bool) || ft->asBool().value_or(true);
}

// What the account's merge adds of the guest's tickets: the guest's less
// the first-time tickets (nothing held back while the account's first run
// is not over); a device's merge adds none when they are the account's
// count, a web merge whenever it has some.
std::int64_t mergedTickets(const DbObject* guest, const DbObject* account, std::int64_t firstTime, bool device) {
    const std::int64_t theirs = ticketsOf(guest) - Ledger::kCounterBias;
    if (theirs <= 0 || (device && theirs == ticketsOf(account) - Ledger::kCounterBias)) return 0;
    return std::max<std::int64_t>(0, theirs - (firstRun(account) ? 0 : firstTime));
}

class Savepoint {
public:
    explicit Savepoint(Database& db) : m_db(db) { m_db.exec("SAVEPOINT ledger"); }
    ~Savepoint() {
        if (m_done) return;
        try {
            m_db.exec("ROLLBACK TO ledger");
            m_db.exec("RELEASE ledger");
        } catch (const DatabaseError&) {
        }
    }
    void release() {
        m_db.exec("RELEASE ledger");
        m_done = true;
    }

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace

Ledger::Ledger(Database& db) : m_db(db) {
    m_db.exec("CREATE TABLE IF NOT EXISTS ledger(user TEXT NOT NULL, attribute TEXT NOT NULL,"
              " allowance INTEGER NOT NULL, PRIMARY KEY(user, attribute))");
    // Causes that pay once per player.
    m_db.exec("CREATE TABLE IF NOT EXISTS ledger_once(user TEXT NOT NULL, cause TEXT NOT NULL,"
              " PRIMARY KEY(user, cause))");
    // Every recorded cause, for the operator.
    m_db.exec("CREATE TABLE IF NOT EXISTS ledger_log(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
              " cause TEXT NOT NULL, attribute TEXT NOT NULL, amount INTEGER NOT NULL)");
    m_db.exec("CREATE INDEX IF NOT EXISTS ledger_log_user ON ledger_log(user, attribute)");
    // When the web's daily free spin of the prize wheel falls due.
    m_db.exec("CREATE TABLE IF NOT EXISTS daily_spins(user TEXT PRIMARY KEY, due_ms INTEGER NOT NULL)");
    // What each guest's record held when it was handed over, for the
    // account's merge to find again after a switch that failed.
    m_db.exec("CREATE TABLE IF NOT EXISTS guest_handovers(guest TEXT PRIMARY KEY, account TEXT NOT NULL,"
              " data BLOB NOT NULL)");
}

void Ledger::add(const std::string& userId, std::string_view attribute, std::int64_t amount) {
    m_db.prepare("INSERT INTO ledger(user, attribute, allowance) VALUES(?, ?, ?)"
                 " ON CONFLICT(user, attribute) DO UPDATE SET allowance = allowance + excluded.allowance")
        .bind(1, userId)
        .bind(2, std::string(attribute))
        .bind(3, amount)
        .run();
}

void Ledger::record(const std::string& userId, const std::string& cause, std::string_view attribute,
                    std::int64_t amount) {
    if (amount <= 0) return;
    if (attribute == kPowerUps)
        throw std::logic_error("ledger: the cause '" + cause + "' pays power-ups of no id; every cause names its ids");
    amount = std::min<std::int64_t>(amount, static_cast<std::int64_t>(kMostCounted));
    Savepoint sp(m_db);
    add(userId, attribute, amount);
    m_db.prepare("INSERT INTO ledger_log(user, cause, attribute, amount) VALUES(?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, cause)
        .bind(3, std::string(attribute))
        .bind(4, amount)
        .run();
    sp.release();
}

bool Ledger::recordOnce(const std::string& userId, const std::string& cause, std::string_view attribute,
                        std::int64_t amount) {
    Savepoint sp(m_db);
    m_db.prepare("INSERT OR IGNORE INTO ledger_once(user, cause) VALUES(?, ?)")
        .bind(1, userId)
        .bind(2, cause + "/" + std::string(attribute))
        .run();
    if (m_db.changes() == 0) return false;
    record(userId, cause, attribute, amount);
    sp.release();
    return true;
}

bool Ledger::recordedOnce(const std::string& userId, const std::string& cause, std::string_view attribute) {
    auto st = m_db.prepare("SELECT 1 FROM ledger_once WHERE user = ? AND cause = ?");
    st.bind(1, userId).bind(2, cause + "/" + std::string(attribute));
    return st.step();
}

std::string Ledger::powerUp(std::string_view id) { return std::string(kPowerUps) + "/" + std::string(id); }

std::int64_t Ledger::allowance(const std::string& userId, std::string_view attribute) {
    if (attribute == kPowerUps) {
        // '0' follows '/': the range holds every "powerUps/<id>".
        auto st = m_db.prepare("SELECT COALESCE(SUM(allowance), 0) FROM ledger WHERE user = ? AND attribute >= ?"
                               " AND attribute < ?");
        st.bind(1, userId).bind(2, powerUp("")).bind(3, std::string(kPowerUps) + "0");
        return st.step() ? st.integer(0) : 0;
    }
    return held(userId, attribute);
}

std::int64_t Ledger::held(const std::string& userId, std::string_view attribute) {
    auto st = m_db.prepare("SELECT allowance FROM ledger WHERE user = ? AND attribute = ?");
    st.bind(1, userId).bind(2, std::string(attribute));
    return st.step() ? st.integer(0) : 0;
}

bool Ledger::spend(const std::string& userId, std::string_view attribute, std::int64_t amount) {
    if (amount <= 0) return true;
    if (held(userId, attribute) < amount) return false;
    add(userId, attribute, -amount);
    return true;
}

void Ledger::recordLevelRewards(const std::string& userId, const DbObject& before, const DbObject& after,
                                const GrantRules& rules) {
    const std::size_t reached = levelOf(after, rules);
    const std::vector<LevelReward> rewards = rules.levelRewardsOf(userId);
    for (std::size_t level = levelOf(before, rules) + 1; level <= reached; ++level) {
        const LevelReward reward = level <= rewards.size() ? rewards[level - 1] : LevelReward{};
        // The level's power-ups are marked once, then paid for their ids only.
        if (recordOnce(userId, levelCause(level), kPowerUps, 0))
            for (const auto& [id, count] : reward.powerUps) record(userId, levelCause(level), powerUp(id), count);
        recordOnce(userId, levelCause(level), kTickets, reward.tickets);
    }
}

std::size_t Ledger::reachableLevel(const std::string& userId, const DbObject* storedData, const GrantRules& rules) {
    const std::int64_t stored = experienceOf(storedData);
    return rules.levelAt(stored + std::max<std::int64_t>(0, allowance(userId, kXp)));
}

std::size_t Ledger::storedLevel(const DbObject* storedData, const GrantRules& rules) {
    return rules.levelAt(experienceOf(storedData));
}

void Ledger::recordLevelCoins(const std::string& userId, const DbObject* storedData, const GrantRules& rules) {
    const std::vector<LevelReward> rewards = rules.levelRewardsOf(userId);
    for (std::size_t level = 1, reached = std::min(reachableLevel(userId, storedData, rules), rewards.size());
         level <= reached; ++level)
        recordOnce(userId, levelCause(level), kLevelCoins, rewards[level - 1].coins);
}

void Ledger::setDailySpinDue(const std::string& userId, std::int64_t dueMs) {
    m_db.prepare("INSERT INTO daily_spins(user, due_ms) VALUES(?, ?)"
                 " ON CONFLICT(user) DO UPDATE SET due_ms = excluded.due_ms")
        .bind(1, userId)
        .bind(2, dueMs)
        .run();
}

void Ledger::recordDailySpin(const std::string& userId, std::int64_t nowMs) {
    if (Authenticator::isDeviceGuestId(userId)) return;
    std::optional<std::int64_t> due;
    {
        auto st = m_db.prepare("SELECT due_ms FROM daily_spins WHERE user = ?");
        st.bind(1, userId);
        if (st.step()) due = st.integer(0);
    }
    Savepoint sp(m_db);
    // The first run: the web client starts its wait with it.
    if (!due) setDailySpinDue(userId, nowMs + kDailySpinWaitMs);
    else if (nowMs >= *due && held(userId, kDailySpin) <= 0) {
        record(userId, "daily spin", kDailySpin, 1);
        setDailySpinDue(userId, kDailySpinOwed);
    }
    sp.release();
}

void Ledger::takeDailySpin(const std::string& userId, std::int64_t nowMs) {
    add(userId, kDailySpin, -1);
    setDailySpinDue(userId, nowMs + kDailySpinWaitMs);
}

bool Ledger::spendSpin(const std::string& userId, std::int64_t nowMs) {
    if (spend(userId, kSpins, 1)) return true;
    recordDailySpin(userId, nowMs);
    if (held(userId, kDailySpin) < 1) return false;
    takeDailySpin(userId, nowMs);
    return true;
}

void Ledger::markLevelsReached(const std::string& userId, const DbObject& record, const GrantRules& rules) {
    for (std::size_t level = 1, reached = levelOf(record, rules); level <= reached; ++level)
    {
        for (std::string_view attribute : {kPowerUps, kTickets, kLevelCoins}) recordOnce(userId, levelCause(level), attribute, 0);
        closeLevelChoice(*this, userId, level);
    }
}

bool Ledger::handOverGuest(const std::string& guestId, const std::string& accountId, const DbObject* guestData,
                           const DbObject* accountData, const GrantRules& rules, std::int64_t guestCoins) {
    Savepoint sp(m_db);
    // Either side of a hand-over takes part in no other, so that counts
    // never travel along a chain of guests.
    if (guestId == accountId) return false;
    for (const std::string& user : {guestId, accountId}) {
        m_db.prepare("INSERT OR IGNORE INTO ledger_once(user, cause) VALUES(?, 'guest hand-over')").bind(1, user).run();
        if (m_db.changes() == 0) return false;
    }
    // The account may rise by what its merge adds, no more: what the guest
    // held beyond is emptied with the rest and goes nowhere (the client's
    // merge drops it too: the medals, the spins, an id the account holds
    // more of).
    const std::string cause = "guest " + guestId;
    for (const auto& [id, count] : mergedPowerUps(guestData, accountData)) record(accountId, cause, powerUp(id), count);
    record(accountId, cause, kBingos, rise(kBingos, accountData, guestData));
    const bool device = Authenticator::isDeviceGuestId(guestId);
    record(accountId, cause, kXp, device ? rise(kXp, accountData, guestData) : experienceOf(guestData));
    record(accountId, cause, kTickets, mergedTickets(guestData, accountData, rules.tickets.firstTime, device));
    record(accountId, cause, kGuestCoins, guestCoins);
    m_db.prepare("INSERT INTO guest_handovers(guest, account, data) VALUES(?, ?, ?)")
        .bind(1, guestId)
        .bind(2, accountId)
        .bindBlob(3, encodeStoredObject(guestData ? *guestData : DbObject{}))
        .run();
    sp.release();
    return true;
}

std::optional<DbObject> Ledger::handedOverData(const std::string& guestId, const std::string& accountId) {
    auto st = m_db.prepare("SELECT data FROM guest_handovers WHERE guest = ? AND account = ?");
    st.bind(1, guestId).bind(2, accountId);
    if (!st.step()) return std::nullopt;
    return decodeStoredObject(st, 0);
}

void Ledger::emptyHandedOverCounts(DbObject& data) {
    if (DbObject* stock = data.getObject(std::string(kPowerUps))) {
        const DbObject counts = *stock;
        for (const auto& [id, count] : counts.props())
            if (count.asNumber()) stock->set(id, Value(std::int64_t{0}));
    }
    for (std::string_view biased : {kBingos, kXp})
        if (data.find(std::string(biased))) data.set(std::string(biased), Value(kCounterBias));
    const auto zeroInside = [&](std::string_view holder, std::int64_t none) {
        if (DbObject* inner = data.getObject(std::string(holder)); inner && inner->find(std::string(holder)))
            inner->set(std::string(holder), Value(none));
    };
    zeroInside(kMedals, 0);
    zeroInside(kTickets, kCounterBias);
    zeroInside(kSpins, 0);
}

std::int64_t Ledger::rise(std::string_view attribute, const DbObject* before, const DbObject* after) {
    if (attribute == kTickets) return std::max<std::int64_t>(0, ticketsOf(after) - ticketsOf(before));
    if (attribute == kBingos || attribute == kXp)
        return std::max<std::int64_t>(0, countOf(member(after, attribute), kCounterBias) -
                                             countOf(member(before, attribute), kCounterBias));
    if (attribute == kMedals || attribute == kSpins) {
        // Plain counts held by an object of their own name.
        const auto held = [attribute](const DbObject* data) {
            const Value* holder = member(data, attribute);
            return countOf(holder && holder->object() ? holder->object()->find(std::string(attribute)) : nullptr, 0);
        };
        return std::max<std::int64_t>(0, held(after) - held(before));
    }
    std::int64_t total = 0;
    for (const auto& [id, up] : powerUpRises(before, after)) total += up;
    return total;
}

void Ledger::accountForSave(const std::string& userId, const DbObject& before, const DbObject& after,
                            const GrantRules& rules, std::int64_t nowMs) {
    const DbObject* oldData = before.getObject("data");
    const DbObject* newData = after.getObject("data");
    // What a rise of an owned attribute needs from its allowance: all of it
    // (the tutorial's experience too is a recorded cause).
    const auto charged = [&](std::string_view attribute) { return rise(attribute, oldData, newData); };
    // Tickets may also come back from what the player spent (a refunded
    // purchase): that pool is used first.
    const std::int64_t refunds = std::max<std::int64_t>(0, allowance(userId, kTicketRefunds));
    // Spins may also be the daily free spin, which is taken last.
    const std::int64_t dailySpin = std::max<std::int64_t>(0, held(userId, kDailySpin));
    const auto available = [&](std::string_view attribute) {
        return allowance(userId, attribute) + (attribute == kTickets ? refunds : 0) +
               (attribute == kSpins ? dailySpin : 0);
    };
    // A rise beyond every other cause may take the open choice of a level
    // reached (see LevelChoices): tickets, or a power-up id, that one of its
    // branches pays.
    const std::size_t reached = std::max(levelOf(before, rules), levelOf(after, rules));
    if (const std::int64_t shortBy = charged(kTickets) - available(kTickets); shortBy > 0)
        chooseLevelByRise(*this, rules, userId, reached, "", shortBy);
    for (const auto& [id, up] : powerUpRises(oldData, newData))
        if (const std::int64_t shortBy = up - std::max<std::int64_t>(0, held(userId, powerUp(id))); shortBy > 0)
            chooseLevelByRise(*this, rules, userId, reached, id, shortBy);
    // Each power-up id that rose is paid by its own allowance alone.
    struct IdRise {
        std::string attribute;
        std::int64_t up;
    };
    std::vector<IdRise> idRises;
    for (const auto& [id, up] : powerUpRises(oldData, newData)) {
        const std::string attribute = powerUp(id);
        if (const std::int64_t own = std::max<std::int64_t>(0, held(userId, attribute)); up > own)
            throw ServiceError(ErrorCode::StaleVersion, "The record's " + id + " power-ups rose by " +
                                                            std::to_string(up) + ", more than the service paid for them (" +
                                                            std::to_string(own) + "); load it again");
        idRises.push_back({attribute, up});
    }
    for (std::string_view attribute : kOwned) {
        if (attribute == kPowerUps) continue;
        std::int64_t up = charged(attribute);
        if (up == 0) continue;
        std::int64_t left = available(attribute);
        if (up > left)
            throw ServiceError(ErrorCode::StaleVersion,
                               "The record's '" + std::string(attribute) + "' rose by " + std::to_string(up) +
                                   ", more than the service accounts for (" + std::to_string(left) +
                                   "); load it again");
    }
    for (const IdRise& r : idRises) add(userId, r.attribute, -r.up);
    for (std::string_view attribute : kOwned) {
        if (attribute == kPowerUps) continue;
        std::int64_t up = charged(attribute);
        if (up <= 0) continue;
        if (attribute == kTickets) {
            const std::int64_t fromRefunds = std::min(up, refunds);
            add(userId, kTicketRefunds, -fromRefunds);
            up -= fromRefunds;
        }
        if (attribute == kSpins) {
            const std::int64_t fromOthers = std::min(up, std::max<std::int64_t>(0, allowance(userId, kSpins)));
            if (up > fromOthers) takeDailySpin(userId, nowMs);
            up = fromOthers;
        }
        add(userId, attribute, -up);
    }
    const std::int64_t spent = ticketsOf(oldData) - ticketsOf(newData);
    if (spent > 0) {
        const std::int64_t room = std::max<std::int64_t>(0, rules.tickets.refundMost - allowance(userId, kTicketRefunds));
        if (const std::int64_t kept = std::min(spent, room); kept > 0) add(userId, kTicketRefunds, kept);
    }
}

} // namespace gs
