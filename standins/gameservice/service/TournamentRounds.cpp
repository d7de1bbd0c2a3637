/*
 * Keeps tournament rounds and paid extra rounds in two SQLite tables, both filed under the start
 * of the tournament day. A round has to be started before coins can reach it, and it stays on the
 * day it started. The day's score is then summed from the earliest rounds, up to the regular
 * number plus the extra rounds stored for that day.
 */
#include "standins/gameservice/service/TournamentRounds.h"

#include <algorithm>

namespace gs {

namespace {
constexpr std::int64_t kDay = 24 * 3600;
// Far beyond any round's honest coins, and small enough that sums never overflow.
constexpr std::int64_t kMostCoins = 1'000'000'000'000LL;
} // namespace

TournamentRounds::TournamentRounds(Database& db) : m_db(db) {
    m_db.exec("CREATE TABLE IF NOT EXISTS tournament_rounds(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
              " day INTEGER NOT NULL, round TEXT NOT NULL, coins INTEGER NOT NULL, UNIQUE(user, round))");
    m_db.exec("CREATE TABLE IF NOT EXISTS tournament_extra_rounds(user TEXT NOT NULL, day INTEGER NOT NULL,"
              " cause TEXT, UNIQUE(user, cause))");
}

bool TournamentRounds::grantExtraRound(const std::string& userId, const std::string& cause, std::int64_t nowMs) {
    // NULLIF turns an empty cause into NULL, and SQLite's UNIQUE treats NULLs as distinct, so such
    // rows are always inserted. A named cause is unique per player whatever the day, so reusing it
    // on a later day grants nothing.
    m_db.prepare("INSERT OR IGNORE INTO tournament_extra_rounds(user, day, cause) VALUES(?, ?, NULLIF(?, ''))")
        .bind(1, userId)
        .bind(2, dayOf(nowMs))
        .bind(3, cause)
        .run();
    return m_db.changes() == 1;
}

std::int64_t TournamentRounds::roundsAllowed(const std::string& userId, std::int64_t dayStart) {
    auto st = m_db.prepare("SELECT COUNT(*) FROM tournament_extra_rounds WHERE user = ? AND day = ?");
    st.bind(1, userId).bind(2, dayStart);
    return kRoundsPerDay + (st.step() ? st.integer(0) : 0);
}

std::int64_t TournamentRounds::dayOf(std::int64_t nowMs) {
    const std::int64_t seconds = nowMs / 1000 - kDayStartSeconds;
    // C++ division rounds toward zero, so moments before the first day start need the shift to
    // round down. At 07:59:59 on 1 January 1970, seconds is -1 and days becomes -1, the day that
    // began the previous morning; plain division would give 0.
    const std::int64_t days = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
    return days * kDay + kDayStartSeconds;
}

void TournamentRounds::roundStarted(const std::string& userId, const std::string& roundId, std::int64_t nowMs) {
    m_db.prepare("INSERT OR IGNORE INTO tournament_rounds(user, day, round, coins) VALUES(?, ?, ?, 0)")
        .bind(1, userId)
        .bind(2, dayOf(nowMs))
        .bind(3, roundId)
        .run();
}

void TournamentRounds::addCoins(const std::string& userId, const std::string& roundId, std::int64_t coins) {
    if (coins <= 0) return;
    // The new coins are capped before the addition and the sum after it, so the stored value stays
    // within the bound.
    m_db.prepare("UPDATE tournament_rounds SET coins = MIN(coins + ?, ?) WHERE user = ? AND round = ?")
        .bind(1, std::min(coins, kMostCoins))
        .bind(2, kMostCoins)
        .bind(3, userId)
        .bind(4, roundId)
        .run();
}

std::int64_t TournamentRounds::dayScore(const std::string& userId, std::int64_t dayStart, std::int64_t rounds) {
    // Must be replaced before the query, as SQLite reads a negative LIMIT as no limit at all.
    if (rounds < 0) rounds = roundsAllowed(userId, dayStart);
    // Ids grow with each insert, so this order is the order of starting. With 5 rounds allowed and
    // six that earned 10, 20, 30, 40, 50 and 60, the score is 150: the sixth is left out although
    // it is the best.
    auto st = m_db.prepare("SELECT COALESCE(SUM(coins), 0) FROM (SELECT coins FROM tournament_rounds"
                           " WHERE user = ? AND day = ? ORDER BY id LIMIT ?)");
    st.bind(1, userId).bind(2, dayStart).bind(3, rounds);
    return st.step() ? st.integer(0) : 0;
}

std::int64_t TournamentRounds::roundsOf(const std::string& userId, std::int64_t dayStart) {
    auto st = m_db.prepare("SELECT COUNT(*) FROM tournament_rounds WHERE user = ? AND day = ?");
    st.bind(1, userId).bind(2, dayStart);
    return st.step() ? st.integer(0) : 0;
}

} // namespace gs
