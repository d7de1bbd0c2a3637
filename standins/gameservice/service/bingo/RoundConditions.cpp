/*
 * Stores per-user counters in one table and decides from them, and from the round just ended,
 * which candidate items a player has earned. A condition text is split into parts at "&",
 * judgedCondition admits only kinds that can be answered here, and Judge then tests each admitted
 * part. The counting functions have to run before heldConditionItems, because the tests read the
 * stored values and expect them to include this round. Testing is not free of effects: the joined
 * streak kinds write their counters back while they are judged.
 */
#include "standins/gameservice/service/bingo/RoundConditions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/PlayCounters.h"

namespace gs {

namespace {

// Each function here that prepares a statement on the table calls this first, since a statement on
// a missing table would fail.
void ensureRoundCounters(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS round_counters(user TEXT NOT NULL, key TEXT NOT NULL, value INTEGER NOT NULL,"
            " PRIMARY KEY(user, key))");
}

// Overwrites the value; callers that want a sum read the old one first and pass the total.
void setCounter(Database& db, const std::string& userId, const std::string& key, std::int64_t value) {
    ensureRoundCounters(db);
    db.prepare("INSERT INTO round_counters(user, key, value) VALUES(?, ?, ?)"
               " ON CONFLICT(user, key) DO UPDATE SET value = excluded.value")
        .bind(1, userId)
        .bind(2, key)
        .bind(3, value)
        .run();
}

// Joins prefix and room number: "coinsGained_" in room 3 gives "coinsGained_3".
std::string keyOf(const char* prefix, const RoundOutcome& round) { return prefix + std::to_string(round.room); }

struct Part {
    std::string kind;
    std::int64_t value = 0;
};

// "EarnCoins,500" as the client reads it: the kind before the first comma,
// the whole number after it (0 when there is none).
Part partOf(const std::string& text) {
    Part part;
    const auto comma = text.find(',');
    // Without a comma the length is npos, so the whole text becomes the kind.
    part.kind = text.substr(0, comma);
    if (comma != std::string::npos) part.value = std::strtoll(text.c_str() + comma + 1, nullptr, 10);
    return part;
}

// "EarnXP,50&EarnCoins,500" gives two parts. Empty pieces are dropped, so an empty condition gives
// no parts, and callers must check before using the first.
std::vector<Part> partsOf(const std::string& condition) {
    std::vector<Part> parts;
    for (const std::string& text : rt::splitText(condition, "&"))
        if (!text.empty()) parts.push_back(partOf(text));
    return parts;
}

// The room's counter of a bingo shape's condition; null for another kind.
const char* shapeCounter(const std::string& kind) {
    static const std::pair<const char*, const char*> kCounters[] = {
        {"BingosCenter", "bingosCenter_"}, {"BingosCorner", "bingosCorner_"}, {"BingosB", "bingosB_"},
        {"BingosI", "bingosI_"},           {"BingosN", "bingosN_"},           {"BingosG", "bingosG_"},
        {"BingosO", "bingosO_"},           {"BingosHorizontal", "bingosHorizontal_"},
        {"BingosThunder", "bingosThunder_"}};
    for (const auto& [name, counter] : kCounters)
        if (kind == name) return counter;
    return nullptr;
}

// The kinds Judge::plain can answer, by itself or through playedKindHolds. A kind added here
// without a test there would count as judged and yet fail for every item.
bool plainKind(const std::string& kind) {
    return kind == "1Place" || kind == "EarnXP" || kind == "EarnCoins" || kind == "BingosInOneRound" ||
           kind == "GatherCoins" || kind == "GatherExperience" ||
           kind == "PlayCards" ||
           kind == "AmountBingos" ||
           kind == "WinXBingosWeekend" || kind == "WinXBingosMondays" || kind == "WinXBingosLast5DaysM" ||
           kind == "WinXBingosFirst3DaysW" ||
           kind == "UseXPowerUpsWeekend" || kind == "UseXPowerUpsMonday" || kind == "UseXPowerUpsLast5DaysM" ||
           kind == "UseXPowerUpsFirst3DaysW" ||
           kind == "PlayRoomDays" || kind == "PlayRoomSaturdays" ||
           kind == "InstantWin" || kind == "BingoBeforeBall" ||
           kind == "UseXDifferentPowerUps" ||
           kind == "OpenGiftBoxes" ||
           kind == "LevelUp" ||
           kind == "BingoInLastPlace" ||
           kind == "BingoWithoutPowerUp" || kind == "WinXBingosSingleDaub" || kind == "WinXBingosDoubleDaub" ||
           kind == "WinXBingosLottery" ||
           kind == "PlayXGamesNoBingo" || kind == "PlayXConsecutive4Cards" ||
           kind == "UseAmountPowerUps" ||
           shapeCounter(kind) != nullptr;
}

// The first halves of joined conditions. Judge::joined treats whatever is not one of its three
// named kinds as the experience streak, so a new kind here needs its own branch there.
bool joinedKind(const std::string& kind) {
    return kind == "JoinedCGatherXCoins" || kind == "JoinedCGatherXExperience" ||
           kind == "JoinedCEarnBingoInBetweenXPlace" ||
           kind == "JoinedCUseXPowerUps";
}

// The second half must fit the first: a range of places needs its upper end, the other kinds a
// number of rounds.
bool joinedSecond(const std::string& first, const std::string& second) {
    if (first == "JoinedCEarnBingoInBetweenXPlace") return second == "JoinedCAndXPlace";
    return second == "JoinedCInXConsecutiveGames";
}

// Tests parts for one user and one round. It keeps references to all three arguments, so they must
// outlive it.
class Judge {
public:
    Judge(Database& db, const std::string& userId, const RoundOutcome& round) : m_db(db), m_user(userId), m_round(round) {}

    bool plain(const Part& part) {
        const std::int64_t x = part.value;
        // An empty result means the kind is not one of the play counters, and the tests below take
        // over; a false result is final.
        if (const auto held = playedKindHolds(m_db, m_user, m_round, part.kind, x)) return *held;
        if (part.kind == "1Place") return counter("1stPlaceBingo_") >= x;
        if (part.kind == "EarnXP") return m_round.xp >= x;
        if (part.kind == "EarnCoins") return m_round.coins >= x;
        // Each entry in `places` is one bingo of the player, so the size is the number won this
        // round.
        if (part.kind == "BingosInOneRound") return static_cast<std::int64_t>(m_round.places.size()) >= x;
        if (part.kind == "GatherCoins") return counter("coinsGained_") >= x;
        if (part.kind == "GatherExperience") return counter("experienceGained_") >= x;
        if (const char* shape = shapeCounter(part.kind)) return counter(shape) >= x;
        return false;
    }

    // Takes a condition's first two parts, already matched by joinedSecond; `first` carries the
    // amount or lower place, `second` the number of rounds or upper place.
    bool joined(const Part& first, const Part& second) {
        if (first.kind == "JoinedCUseXPowerUps")
            return powerUpStreakHolds(m_db, m_user, m_round.room, first.value, second.value);
        // Both ends count: with a range of 2 to 5, places 1 and 4 hold because of the 4.
        if (first.kind == "JoinedCEarnBingoInBetweenXPlace")
            return std::any_of(m_round.places.begin(), m_round.places.end(), [&](std::size_t place) {
                const auto at = static_cast<std::int64_t>(place);
                return at >= first.value && at <= second.value;
            });
        if (first.kind == "JoinedCGatherXCoins")
            return streak("consecutiveGamesCoinsGained_", "consecutiveCoinsGained_", m_round.coins, first.value,
                          second.value);
        return streak("consecutiveGamesExperienceGained_", "consecutiveExperienceGained_", m_round.xp, first.value,
                      second.value);
    }

private:
    std::int64_t counter(const char* prefix) { return roundCounter(m_db, m_user, keyOf(prefix, m_round)); }

    // Gather `amount` within `rounds` consecutive rounds of the room: a
    // streak longer than that, or one that reached its length short of the
    // amount, starts again with this round.
    bool streak(const char* gamesPrefix, const char* sumPrefix, std::int64_t thisRound, std::int64_t amount,
                std::int64_t rounds) {
        // These already include the present round once countRound has run, which is why a restart
        // writes 1 and this round's amount rather than zeros. The keys belong to the room, not to
        // the item, so a restart caused by one item is what the next item of the same kind reads.
        const std::int64_t games = counter(gamesPrefix);
        const std::int64_t sum = counter(sumPrefix);
        const auto restart = [&] {
            setCounter(m_db, m_user, keyOf(gamesPrefix, m_round), 1);
            setCounter(m_db, m_user, keyOf(sumPrefix, m_round), thisRound);
        };
        // Reached the round after a streak that succeeded at full length: with 3 rounds allowed,
        // the fourth begins a new streak and cannot hold by itself, whatever it paid.
        if (games > rounds) {
            restart();
            return false;
        }
        // Tested before the length, so an amount reached in the last allowed round still holds.
        // For 100 coins in 3 rounds at 30 each, the third finds 90, fails and restarts at 1 game
        // and 30 coins.
        if (sum >= amount) return true;
        if (games == rounds) restart();
        return false;
    }

    Database& m_db;
    const std::string& m_user;
    const RoundOutcome& m_round;
};

} // namespace

void setRoundCounter(Database& db, const std::string& userId, const std::string& key, std::int64_t value) {
    setCounter(db, userId, key, value);
}

// A missing row reads as 0, so a counter needs no setup before its first use.
std::int64_t roundCounter(Database& db, const std::string& userId, const std::string& key) {
    ensureRoundCounters(db);
    auto q = db.prepare("SELECT value FROM round_counters WHERE user = ? AND key = ?");
    q.bind(1, userId).bind(2, key);
    return q.step() ? q.integer(0) : 0;
}

// A guest value of 7 against the account's 4 leaves 7, and keys only the guest has are copied. The
// two ids must differ: with equal ids the delete would remove the rows just merged.
void handOverRoundCounters(Database& db, const std::string& guestId, const std::string& accountId) {
    ensureRoundCounters(db);
    // "WHERE true" lets the upsert follow a SELECT.
    db.prepare("INSERT INTO round_counters(user, key, value) SELECT ?, key, value FROM round_counters"
               " WHERE user = ? AND true ON CONFLICT(user, key) DO UPDATE SET value = max(value, excluded.value)")
        .bind(1, accountId)
        .bind(2, guestId)
        .run();
    db.prepare("DELETE FROM round_counters WHERE user = ?").bind(1, guestId).run();
}

void countRound(Database& db, const std::string& userId, const RoundOutcome& round) {
    // Read before "lastRoomPlayed" is overwritten below; afterwards the comparison would be true
    // for every round.
    const bool sameRoom = roundCounter(db, userId, "lastRoomPlayed") == round.room;
    const auto add = [&](const char* prefix, std::int64_t amount) {
        const std::string key = keyOf(prefix, round);
        // Another room in between makes the old value count as 0. After two rounds in room 3 and
        // one in room 5, the next in room 3 sets its streak to 1, not 3.
        setCounter(db, userId, key, (sameRoom ? roundCounter(db, userId, key) : 0) + amount);
    };
    add("consecutiveGamesCoinsGained_", 1);
    add("consecutiveCoinsGained_", round.coins);
    add("consecutiveGamesExperienceGained_", 1);
    add("consecutiveExperienceGained_", round.xp);
    setCounter(db, userId, "lastRoomPlayed", round.room);
    // The lifetime sums grow whatever room was played last, so they don't go through `add`.
    const std::string coins = keyOf("coinsGained_", round), xp = keyOf("experienceGained_", round);
    setCounter(db, userId, coins, roundCounter(db, userId, coins) + round.coins);
    setCounter(db, userId, xp, roundCounter(db, userId, xp) + round.xp);
}

void countFirstPlace(Database& db, const std::string& userId, const RoundOutcome& round) {
    // Places are in the order won, so a first place can only be at the front. A round adds at most
    // 1, however many bingos it had.
    if (round.places.empty() || round.places.front() != 1) return;
    const std::string key = keyOf("1stPlaceBingo_", round);
    setCounter(db, userId, key, roundCounter(db, userId, key) + 1);
}

void countBingoShape(Database& db, const std::string& userId, std::int64_t room, const BingoShape& shape) {
    const auto add = [&](const char* prefix, std::int64_t amount) {
        // A shape the bingo does not have writes no row, and the counter goes on reading as 0.
        if (amount <= 0) return;
        const std::string key = prefix + std::to_string(room);
        setCounter(db, userId, key, roundCounter(db, userId, key) + amount);
    };
    add("bingosCenter_", shape.centre);
    add("bingosCorner_", shape.corners);
    static const char* const kColumns[] = {"bingosB_", "bingosI_", "bingosN_", "bingosG_", "bingosO_"};
    // The prefixes stand in column order, B to O, matching the index of shape.columns.
    for (std::size_t c = 0; c < 5; ++c) add(kColumns[c], shape.columns[c]);
    add("bingosHorizontal_", shape.rows);
    add("bingosThunder_", shape.thunder);
}

// One unknown kind rejects the whole condition, so an item is never given on only part of its
// terms. An empty condition is rejected too; all_of would otherwise accept it.
bool judgedCondition(const std::string& condition) {
    const std::vector<Part> parts = partsOf(condition);
    if (parts.empty()) return false;
    // The first part alone decides whether the text is read as a joined pair or as a list of plain
    // kinds.
    if (parts.front().kind.find("JoinedC") != std::string::npos)
        return parts.size() >= 2 && joinedKind(parts[0].kind) && joinedSecond(parts[0].kind, parts[1].kind);
    return std::all_of(parts.begin(), parts.end(), [](const Part& part) { return plainKind(part.kind); });
}

bool judgedCondition(const std::string& condition, const RoundOutcome& round) {
    if (!judgedCondition(condition)) return false;
    const std::vector<Part> parts = partsOf(condition);
    // A "LevelUp" part anywhere in the condition needs the level; other conditions pass without
    // it.
    return round.level || std::none_of(parts.begin(), parts.end(), [](const Part& p) { return p.kind == "LevelUp"; });
}

// Judges candidates in the order given, which matters where several share one streak. It records
// nothing about the items themselves; the caller gets their keys.
std::vector<std::string> heldConditionItems(Database& db, const std::string& userId, const RoundOutcome& round,
                                            const std::vector<ConditionItem>& candidates) {
    Judge judge(db, userId, round);
    std::vector<std::string> held;
    for (const ConditionItem& item : candidates) {
        // Also guards the indexing below: past this point there is at least one part, and a joined
        // condition has two.
        if (!judgedCondition(item.condition, round)) continue;
        const std::vector<Part> parts = partsOf(item.condition);
        // A joined pair is one test over both parts, while plain parts must all hold, each by
        // itself: "EarnXP,50&EarnCoins,500" fails with 60 experience and 400 coins.
        const bool holds = parts.front().kind.find("JoinedC") != std::string::npos
                               ? judge.joined(parts[0], parts[1])
                               : std::all_of(parts.begin(), parts.end(), [&](const Part& p) { return judge.plain(p); });
        if (holds) held.push_back(item.key);
    }
    return held;
}

} // namespace gs
