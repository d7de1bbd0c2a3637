/*
 * Keeps each drawn gift box as a database row keyed by user, round and box number, and gives it
 * out by setting the row's opened flag. Each public function creates the table first if it is
 * missing, so they can be called in any order. The two reading functions share one column list and
 * one row reader.
 */
#include "standins/gameservice/service/GiftBoxes.h"

namespace gs {

namespace {

void ensureGiftBoxesTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS gift_boxes(user TEXT NOT NULL, round TEXT NOT NULL, box INTEGER NOT NULL,"
            " kind TEXT NOT NULL, amount INTEGER NOT NULL, key TEXT NOT NULL, at INTEGER NOT NULL,"
            " opened INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(user, round, box))");
}

std::vector<GiftBoxRecord> readGiftBoxes(Statement& q) {
    std::vector<GiftBoxRecord> out;
    while (q.step())
        out.push_back({q.text(0), static_cast<int>(q.integer(1)),
                       bonus::GiftPrize{q.text(2), static_cast<int>(q.integer(3)), q.text(4)}});
    return out;
}

// The column order is what readGiftBoxes reads by index, so change both together. The text ends
// inside the WHERE clause, which lets callers append an AND condition or an ORDER BY.
constexpr const char* kGiftBoxColumns = "SELECT round, box, kind, amount, key FROM gift_boxes WHERE user = ?";

} // namespace

void recordGiftBox(Database& db, const std::string& userId, const GiftBoxRecord& box, std::int64_t nowMs) {
    ensureGiftBoxesTable(db);
    // A repeat hits the primary key and is ignored, so the first prize and time stand and an
    // opened box does not become unopened again.
    db.prepare("INSERT OR IGNORE INTO gift_boxes(user, round, box, kind, amount, key, at) VALUES(?, ?, ?, ?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, box.round)
        .bind(3, static_cast<std::int64_t>(box.box))
        .bind(4, box.prize.kind)
        .bind(5, static_cast<std::int64_t>(box.prize.amount))
        .bind(6, box.prize.key)
        .bind(7, nowMs)
        .run();
}

std::vector<GiftBoxRecord> openGiftBoxes(Database& db, const std::string& userId, const std::string& round) {
    ensureGiftBoxesTable(db);
    // Read and marked in one transaction: a box is given once.
    Transaction opening(db);
    // The second placeholder exists only when a round is given, which is why its bind below
    // repeats the same test.
    const std::string which = round.empty() ? "" : " AND round = ?";
    const std::string sql = std::string(kGiftBoxColumns) + " AND opened = 0" + which + " ORDER BY at, round, box";
    auto q = db.prepare(sql.c_str());
    q.bind(1, userId);
    if (!round.empty()) q.bind(2, round);
    // All rows are read before the first update, so the query is not still walking rows while
    // their opened flag changes.
    std::vector<GiftBoxRecord> boxes = readGiftBoxes(q);
    for (const GiftBoxRecord& b : boxes)
        db.prepare("UPDATE gift_boxes SET opened = 1 WHERE user = ? AND round = ? AND box = ?")
            .bind(1, userId)
            .bind(2, b.round)
            .bind(3, static_cast<std::int64_t>(b.box))
            .run();
    // An exception before this point undoes every mark, leaving the boxes to be opened by a later
    // call.
    opening.commit();
    return boxes;
}

std::vector<GiftBoxRecord> giftBoxesOf(Database& db, const std::string& userId) {
    ensureGiftBoxesTable(db);
    const std::string sql = std::string(kGiftBoxColumns) + " ORDER BY at, round, box";
    auto q = db.prepare(sql.c_str());
    q.bind(1, userId);
    return readGiftBoxes(q);
}

} // namespace gs
