/*
 * Works out which spins of the daily spinner a player is owed, spends one, draws its prize and
 * pays the coins. spinDailySpinner runs it all in one transaction: it answers a repeated request
 * from its row, checks that the last wheel has stopped, has recordDailySpinnerDay add the spins
 * now due to the ledger, spends one, draws, records and credits the vault. A refusal returns
 * without committing, so spins just added and the free spin's new time are rolled back too, and
 * the next request works them out afresh.
 */
#include "standins/gameservice/service/DailySpinnerSpins.h"

#include "bonus/draws/DailySpinnerDraw.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/SpinPace.h"

namespace gs {

namespace {

constexpr const char* kDailySpinnerReason = "dailybonus";
constexpr std::int64_t kSpinnerDayMs = 86'400'000;

// The first table logs spins with their times, for the pace check and the first-spin test; the
// second is keyed by user and request, so a paid request can be found again.
void ensureSpinTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS daily_spinner_spins(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
            " prize INTEGER NOT NULL, coins INTEGER NOT NULL, time_ms INTEGER NOT NULL)");
    db.exec("CREATE INDEX IF NOT EXISTS daily_spinner_spins_by_user ON daily_spinner_spins(user, time_ms)");
    db.exec("CREATE TABLE IF NOT EXISTS daily_spinner_requests(user TEXT NOT NULL, request TEXT NOT NULL,"
            " prize INTEGER NOT NULL, coins INTEGER NOT NULL, PRIMARY KEY(user, request))");
}

// The spin already paid for this request id, if any.
bool paidBefore(Database& db, const std::string& userId, const std::string& request, DailySpinnerResult& spin) {
    auto st = db.prepare("SELECT prize, coins FROM daily_spinner_requests WHERE user = ? AND request = ?");
    st.bind(1, userId).bind(2, request);
    // Without a row the result is left untouched, so the caller can go on filling it.
    if (!st.step()) return false;
    // Clamped before the cast, because a negative number would turn into a huge unsigned position.
    spin.prize = static_cast<std::size_t>(std::max<std::int64_t>(0, st.integer(0)));
    spin.coins = st.integer(1);
    spin.paid = true;
    spin.replayed = true;
    return true;
}

// Whether the player has spun the daily spinner before: its first spin
// lands on the marked prize.
bool spunBefore(Database& db, const std::string& userId) {
    auto st = db.prepare("SELECT 1 FROM daily_spinner_spins WHERE user = ? LIMIT 1");
    st.bind(1, userId);
    return st.step();
}

// Both rows belong to the caller's transaction, so a spin is never logged without its request
// being answerable later.
void recordSpin(ServiceContext& context, const std::string& userId, const std::string& request,
                const DailySpinnerResult& spin) {
    context.db.prepare("INSERT INTO daily_spinner_spins(user, prize, coins, time_ms) VALUES(?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, static_cast<std::int64_t>(spin.prize))
        .bind(3, spin.coins)
        .bind(4, context.nowMs())
        .run();
    context.db.prepare("INSERT INTO daily_spinner_requests(user, request, prize, coins) VALUES(?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, request)
        .bind(3, static_cast<std::int64_t>(spin.prize))
        .bind(4, spin.coins)
        .run();
}

} // namespace

void recordDailySpinnerDay(Ledger& ledger, const std::string& userId, std::int64_t nowMs) {
    // The day number in the ledger reason separates the days: 172,799,999 ms divides to day 1 and
    // 172,800,000 ms to day 2.
    Database& db = ledger.database();
    // A subscriber's extra spin: only to a player the social network said
    // holds the subscription (see PremiumSubscriptions); a day without it
    // owes none, and one it starts in owes it from then.
    if (recordedSubscriber(db, userId))
        ledger.recordOnce(userId, "daily spinner day " + std::to_string(nowMs / kSpinnerDayMs), kDailySpinnerSpins,
                          CoinRules::kSpinnerSpinsPerDay - 1);
    // The free spin counts hours, not days: two at 23:59 and 00:00 are one.
    db.exec("CREATE TABLE IF NOT EXISTS daily_spinner_free(user TEXT PRIMARY KEY, time_ms INTEGER NOT NULL)");
    auto last = db.prepare("SELECT time_ms FROM daily_spinner_free WHERE user = ?");
    last.bind(1, userId);
    // A player without a row gets the free spin at once. However long the absence, one call adds
    // one free spin, not one for each wait that passed.
    if (last.step() && nowMs - last.integer(0) < CoinRules::kSpinnerFreeSpinWaitMs) return;
    // The next wait runs from now, not from the end of the last one: a player back after 30 hours
    // waits the full time again.
    db.prepare("INSERT INTO daily_spinner_free(user, time_ms) VALUES(?, ?)"
               " ON CONFLICT(user) DO UPDATE SET time_ms = excluded.time_ms")
        .bind(1, userId)
        .bind(2, nowMs)
        .run();
    ledger.record(userId, "daily spinner free spin", kDailySpinnerSpins, 1);
}

DailySpinnerResult spinDailySpinner(ServiceContext& context, std::mt19937_64& random, const std::string& userId,
                                    const std::string& request) {
    DailySpinnerResult spin;
    const auto& prizes = context.grants.dailySpinnerPrizes;
    if (prizes.empty()) {
        spin.refusal = "the daily spinner has no prizes on this service";
        return spin;
    }
    Transaction turn(context.db);
    ensureSpinTable(context.db);
    // Comes before the pace check and the spending, so asking again for a paid spin is neither
    // refused nor charged.
    if (paidBefore(context.db, userId, request, spin)) return spin;
    // No wheel turns again this soon after its last spin (SpinPace).
    if (lastSpinStillTurning(context, "daily_spinner_spins", userId)) {
        spin.refusal = "the wheel of the last spin is still turning";
        return spin;
    }
    // Must run before the spend below, so that a spin falling due at this moment can pay for this
    // very request.
    recordDailySpinnerDay(context.ledger, userId, context.nowMs());
    if (!context.ledger.spend(userId, kDailySpinnerSpins, 1)) {
        spin.refusal = "no spin of the daily spinner is owed";
        return spin;
    }
    // The log is read before recordSpin writes to it; afterwards the player's first spin would
    // find itself and no longer count as the first.
    const auto drawn = bonus::drawDailyPrize(prizes, !spunBefore(context.db, userId),
                                             [&random](std::int64_t min, std::int64_t max) {
                                                 // Both ends can be drawn.
                                                 // std::uniform_int_distribution needs min <= max, so
                                                 // a reversed range gives min without touching the
                                                 // random source.
                                                 return max < min ? min
                                                                  : std::uniform_int_distribution<std::int64_t>(min, max)(random);
                                             });
    // The spin is already spent here; leaving without a commit gives it back.
    if (!drawn) {
        spin.refusal = "the daily spinner's prizes draw no spin";
        return spin;
    }
    spin.prize = *drawn;
    // A negative amount is recorded and answered as 0 coins.
    spin.coins = std::max<std::int64_t>(0, prizes[*drawn].amount);
    recordSpin(context, userId, request, spin);
    // A prize of 0 coins skips the vault but still uses up the spin and is recorded.
    if (spin.coins > 0) context.vault.credit(userId, spin.coins, kDailySpinnerReason, context.nowMs());
    turn.commit();
    spin.paid = true;
    return spin;
}

} // namespace gs
