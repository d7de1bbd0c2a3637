/*
 * Keeps one counter per player and week in the database and builds the friends' board and the team
 * total from it. Each confirmed bingo raises the counter, and the readers take a missing row as 0.
 * Writers and readers must number weeks with mondayWeekOf, or they would look at different rows.
 */
#include "standins/gameservice/service/WeeklyBingos.h"

#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyRewards.h"

namespace gs {

namespace {

// Run before each write and single read, so callers need no setup step.
void ensureWeekBingosTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS week_bingos(user TEXT NOT NULL, week INTEGER NOT NULL,"
            " bingos INTEGER NOT NULL, PRIMARY KEY(user, week))");
}

} // namespace

// The first bingo of a week inserts a 1 and each later one adds 1 to that row. Repeated calls are
// all counted, so call it once per bingo.
void recordWeekBingo(Database& db, const std::string& userId, std::int64_t nowMs) {
    ensureWeekBingosTable(db);
    db.prepare("INSERT INTO week_bingos(user, week, bingos) VALUES(?, ?, 1)"
               " ON CONFLICT(user, week) DO UPDATE SET bingos = bingos + 1")
        .bind(1, userId)
        .bind(2, mondayWeekOf(nowMs))
        .run();
}

std::int64_t weekBingos(Database& db, const std::string& userId, std::int64_t week) {
    ensureWeekBingosTable(db);
    auto q = db.prepare("SELECT bingos FROM week_bingos WHERE user = ? AND week = ?");
    q.bind(1, userId).bind(2, week);
    return q.step() ? q.integer(0) : 0;
}

std::vector<std::pair<std::int64_t, std::int64_t>> recentWeekBingos(Database& db, const std::string& userId,
                                                                    std::int64_t nowMs) {
    const std::int64_t current = mondayWeekOf(nowMs);
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    // A week without bingos is still listed, with count 0, so the result has two entries.
    for (std::int64_t week : {current - 1, current})
        out.emplace_back(mondayWeekStartSeconds(week), weekBingos(db, userId, week));
    return out;
}

BoardWeek boardWeek(Database& db, const std::string& userId, std::int64_t nowMs) {
    BoardWeek week;
    // Rounding up keeps a start within a second from looking earlier than it was: 1001 ms gives 2.
    if (const auto played = lastRoundStartedMs(db, userId); played && *played > 0)
        week.playedSeconds = (*played + 999) / 1000;
    week.weeks = recentWeekBingos(db, userId, nowMs);
    return week;
}

std::int64_t teamWeekBingos(ServiceContext& context, const std::string& userId, std::int64_t week) {
    std::int64_t total = weekBingos(context.db, userId, week);
    // "fb123" becomes "123", the id the verifier is asked about; other ids leave self empty and
    // get their own count alone.
    const std::string self = userId.rfind("fb", 0) == 0 ? userId.substr(2) : std::string();
    if (self.empty() || !context.verifier) return total;
    // The service keeps no friend lists: of the week's players with bingos,
    // those the social network names the player's friends are its team. A
    // claim names no friends, so none it names can be counted twice.
    auto q = context.db.prepare("SELECT user, bingos FROM week_bingos WHERE week = ? AND user LIKE 'fb%' AND user <> ?");
    // The player's own row is excluded because total already holds it.
    q.bind(1, week).bind(2, userId);
    while (q.step()) {
        const std::string other = q.text(0).substr(2);
        // Asks the verifier once per candidate, so the work grows with the week's players, not
        // with the player's friends.
        if (!other.empty() && context.verifier->areFriends(self, other)) total += q.integer(1);
    }
    return total;
}

} // namespace gs
