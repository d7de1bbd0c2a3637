/*
 * Keeps one row per player with the current card's number and its marks packed into three
 * integers. Marking reads that row, sets one bit and, when the card fills, records the reward and
 * steps to the next number before writing the row back. Nothing here opens a transaction, so the
 * caller's must hold the reward and the new marks together.
 */
#include "standins/gameservice/service/MegaCardMarks.h"

#include "standins/gameservice/service/CollectionItems.h"

namespace gs {

namespace {

constexpr int kNumbers = 75;

void ensureMegaCardTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS mega_cards(user TEXT PRIMARY KEY, card INTEGER NOT NULL,"
            " part1 INTEGER NOT NULL, part2 INTEGER NOT NULL, part3 INTEGER NOT NULL)");
}

// An empty result means no row, which handOverMegaCard must tell apart from a stored card 1
// without marks; megaCardOf treats the two alike.
std::optional<MegaCardState> storedMegaCard(Database& db, const std::string& userId) {
    ensureMegaCardTable(db);
    auto q = db.prepare("SELECT card, part1, part2, part3 FROM mega_cards WHERE user = ?");
    q.bind(1, userId);
    if (!q.step()) return std::nullopt;
    return MegaCardState{q.integer(0), static_cast<std::uint32_t>(q.integer(1)), static_cast<std::uint32_t>(q.integer(2)),
                         static_cast<std::uint32_t>(q.integer(3))};
}

void storeMegaCard(Database& db, const std::string& userId, const MegaCardState& state) {
    db.prepare("INSERT INTO mega_cards(user, card, part1, part2, part3) VALUES(?, ?, ?, ?, ?)"
               " ON CONFLICT(user) DO UPDATE SET card = excluded.card, part1 = excluded.part1,"
               " part2 = excluded.part2, part3 = excluded.part3")
        .bind(1, userId)
        .bind(2, state.card)
        .bind(3, static_cast<std::int64_t>(state.part1))
        .bind(4, static_cast<std::int64_t>(state.part2))
        .bind(5, static_cast<std::int64_t>(state.part3))
        .run();
}

} // namespace

MegaCardState megaCardOf(Database& db, const std::string& userId) {
    return storedMegaCard(db, userId).value_or(MegaCardState{});
}

void setMegaCard(Database& db, const std::string& userId, const MegaCardState& state) {
    ensureMegaCardTable(db);
    storeMegaCard(db, userId, state);
}

std::optional<MegaCardReward> markMegaCard(Database& db, const MegaCardRules& rules, const std::string& userId,
                                           int number, std::int64_t nowMs) {
    if (number < 1 || number > kNumbers) return std::nullopt;
    MegaCardState state = megaCardOf(db, userId);
    const auto cards = static_cast<std::int64_t>(rules.rewards.size());
    // With no rewards, cards is 0 and every card is refused here; the test also keeps the index
    // into rewards in range.
    if (state.card < 1 || state.card > cards) return std::nullopt;
    // Number 64 sets bit 31 of part2, 65 bit 0 of part3 and 75 bit 10, the top bit of 0x7FF.
    // Marking a number twice changes nothing.
    if (number > 64) state.part3 |= 1u << (number - 65);
    else if (number > 32) state.part2 |= 1u << (number - 33);
    else state.part1 |= 1u << (number - 1);
    std::optional<MegaCardReward> reward;
    if (state.full()) {
        reward = MegaCardReward{state.card, rules.rewards[static_cast<std::size_t>(state.card - 1)]};
        recordCollectionItem(db, userId, reward->item, "mega card " + std::to_string(state.card), nowMs);
        ++state.card;
        // With 12 rewards, finishing card 12 stores card 13 with its marks still full, so later
        // calls stop at the range test and pay nothing more.
        if (state.card <= cards) state.part1 = state.part2 = state.part3 = 0;
    }
    storeMegaCard(db, userId, state);
    return reward;
}

bool handOverMegaCard(Database& db, const std::string& guestId, const std::string& accountId) {
    if (guestId == accountId || storedMegaCard(db, accountId)) return false;
    const std::optional<MegaCardState> theirs = storedMegaCard(db, guestId);
    if (!theirs) return false;
    storeMegaCard(db, accountId, *theirs);
    db.prepare("DELETE FROM mega_cards WHERE user = ?").bind(1, guestId).run();
    return true;
}

} // namespace gs
