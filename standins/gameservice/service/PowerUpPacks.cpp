/*
 * Draws power-ups, writes them to the ledger and, for causes that pay once, keeps the drawn ids as
 * a comma-joined row. The two payers draw and record on every call; payPowerUpPackOnce wraps such
 * a draw and looks for the kept row first. The ledger records and the kept row must share the
 * caller's transaction, or a failure between them could leave a paid draw that is drawn again.
 */
#include "standins/gameservice/service/PowerUpPacks.h"

#include <algorithm>
#include <map>

#include "bonus/draws/PowerUpPackDraw.h"
#include "runtime/core/DebugOut.h"

namespace gs {

namespace {

// More than any pack of the game data holds; a stray row draws no more.
constexpr std::int64_t kMostPackPowerUps = 10000;

void recordDrawn(Ledger& ledger, const std::string& userId, const std::string& cause,
                 const std::vector<std::string>& drawn) {
    // Repeats are summed first: three draws of one id and one of another make two ledger records,
    // of 3 and 1.
    std::map<std::string, std::int64_t> counts;
    for (const std::string& id : drawn) ++counts[id];
    for (const auto& [id, n] : counts) ledger.record(userId, cause, Ledger::powerUp(id), n);
}

} // namespace

std::vector<std::string> payPowerUpPack(Ledger& ledger, const GrantRules& rules, std::mt19937_64& random,
                                        const std::string& userId, const std::string& cause, std::int64_t amount,
                                        bool inRound) {
    if (amount <= 0) return {};
    if (rules.powerUpChances.empty()) {
        rt::debugOut("game service: the game data names no power-up kind; a pack of " + std::to_string(amount) +
                     " pays none");
        return {};
    }
    // Capped while still 64 bits wide, so the narrowing to int can't overflow: 25000 becomes
    // 10000.
    const int most = static_cast<int>(std::min(amount, kMostPackPowerUps));
    const std::vector<std::string> drawn =
        bonus::drawPowerUpPack(rules.powerUpChances, most, inRound, [&random](std::uint64_t n) {
            // The distribution includes both ends, so n - 1 gives 0 to n - 1; n must be at least
            // 1.
            return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random);
        });
    recordDrawn(ledger, userId, cause, drawn);
    return drawn;
}

std::vector<std::string> payPowerUpsAmong(Ledger& ledger, const std::vector<std::string>& ids,
                                          std::mt19937_64& random, const std::string& userId,
                                          const std::string& cause, std::int64_t amount) {
    std::vector<std::string> drawn;
    if (ids.empty()) return drawn;
    // A zero or negative amount skips the loop, and recordDrawn then has nothing to record.
    for (std::int64_t i = 0; i < std::min(amount, kMostPackPowerUps); ++i)
        drawn.push_back(ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)]);
    recordDrawn(ledger, userId, cause, drawn);
    return drawn;
}

std::string joinPowerUpIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

namespace {

void ensureDrawsTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS power_up_draws(user TEXT NOT NULL, cause TEXT NOT NULL, "
            "ids TEXT NOT NULL, PRIMARY KEY(user, cause))");
}

} // namespace

std::optional<std::vector<std::string>> keptPowerUpPack(Database& db, const std::string& userId,
                                                        const std::string& cause) {
    ensureDrawsTable(db);
    auto kept = db.prepare("SELECT ids FROM power_up_draws WHERE user = ? AND cause = ?");
    kept.bind(1, userId).bind(2, cause);
    if (!kept.step()) return std::nullopt;
    std::vector<std::string> ids;
    const std::string joined = kept.text(0);
    // For "7,12" the first pass takes "7" and moves start to 2; the second finds no comma, uses
    // the length 4 as the end, takes "12" and leaves with start at 5. An empty string gives an
    // empty list, which still counts as kept.
    for (std::size_t start = 0; start < joined.size();) {
        const std::size_t comma = std::min(joined.find(',', start), joined.size());
        ids.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::vector<std::string> payPowerUpPackOnce(Database& db, const std::string& userId, const std::string& cause,
                                            const std::function<std::vector<std::string>()>& draw) {
    // Tests whether a row exists, not whether it holds ids, so a draw that gave nothing isn't
    // repeated. This call also creates the table the insert below needs.
    if (auto kept = keptPowerUpPack(db, userId, cause)) return *kept;
    // If the draw throws, no row is kept and the cause can be asked again.
    std::vector<std::string> drawn = draw();
    db.prepare("INSERT INTO power_up_draws(user, cause, ids) VALUES(?, ?, ?)")
        .bind(1, userId)
        .bind(2, cause)
        .bind(3, joinPowerUpIds(drawn))
        .run();
    return drawn;
}

} // namespace gs
