/*
 * Turns a spin's message into a checked SlotSpinAnswer, or into nothing plus a reason. Field types
 * and count are tested first, then the balance, the refusal, the board, and last the agreement
 * between prize name, line and symbol. The order matters, since later steps dereference fields and
 * use values that earlier ones have passed.
 */
#include "bonus/slotmachine/SlotSpinAnswer.h"

#include "runtime/data/TextSplit.h"

namespace bonus {

namespace {

constexpr std::size_t kAnswerFields = 10;

std::optional<SlotSpinAnswer> refused(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

// "freeSpin" and "none" both give Kind::None, so the flag is what tells them apart; an unknown
// name gives no kind at all.
std::optional<SlotPrize::Kind> prizeKindNamed(const std::string& name, bool& freeSpin) {
    freeSpin = name == "freeSpin";
    if (name == "coins") return SlotPrize::Kind::Coins;
    if (name == "tickets") return SlotPrize::Kind::Tickets;
    if (name == "powerUp") return SlotPrize::Kind::PowerUp;
    if (name == "none" || freeSpin) return SlotPrize::Kind::None;
    return std::nullopt;
}

} // namespace

std::optional<SlotSpinAnswer> readSlotSpinAnswer(const gs::Message& m, const SlotTables& tables,
                                                 const std::vector<PayLine>& lines, std::string* why) {
    const auto board = m.stringAt(1), symbol = m.stringAt(4), prizeName = m.stringAt(5), powerUp = m.stringAt(7),
               refusal = m.stringAt(9);
    const auto charged = m.intAt(2), line = m.intAt(3), amount = m.intAt(6), balance = m.intAt(8);
    if (m.size() != kAnswerFields || !board || !symbol || !prizeName || !powerUp || !refusal || !charged || !line ||
        !amount || !balance)
        return refused(why, "the answer has the wrong fields");
    SlotSpinAnswer a;
    a.refusal = *refusal;
    a.balance = *balance;
    if (*balance < 0) return refused(why, "a negative balance");
    // A refused spin returns here with its balance and reason only; board, win and prize keep
    // their defaults.
    if (!a.refusal.empty()) return a;
    if (*charged < 0 || *amount < 0) return refused(why, "a negative charge or prize");
    a.charged = *charged;
    const std::vector<std::string> cells = rt::splitText(*board, ",");
    if (cells.size() != 9) return refused(why, "the board has " + std::to_string(cells.size()) + " cells, not 9");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto id = wholeNumber(cells[i]);
        if (cells[i].empty() || !id || !tables.symbolById(*id))
            return refused(why, "the board's cell \"" + cells[i] + "\" is no symbol of the pay table");
        // Cells run through the second index first: cell 5 lands in board[1][2].
        a.board[i / 3][i % 3] = *id;
    }
    bool freeSpin = false;
    const auto kind = prizeKindNamed(*prizeName, freeSpin);
    if (!kind) return refused(why, "no prize is named \"" + *prizeName + "\"");
    const bool wins = freeSpin || *kind != SlotPrize::Kind::None;
    if (wins != (*line != 0)) return refused(why, "a win without a line, or a line without a win");
    // Lines count from 1 and 0 means no win, so the highest valid number equals lines.size(). A
    // negative line passes the check above when there is a win and is caught here.
    if (*line < 0 || *line > static_cast<std::int32_t>(lines.size())) return refused(why, "no pay line " + std::to_string(*line));
    if (wins && !tables.symbol(*symbol)) return refused(why, "no symbol \"" + *symbol + "\"");
    // A free spin skips this check because its kind is None; its symbol only has to exist in the
    // tables.
    if (*kind != SlotPrize::Kind::None && prizeKindOf(*symbol) != *kind)
        return refused(why, "\"" + *symbol + "\" pays no " + *prizeName);
    if (*kind == SlotPrize::Kind::PowerUp && powerUp->empty()) return refused(why, "a power-up prize without its id");
    a.win.kind = freeSpin ? SlotWin::Kind::FreeSpin : wins ? SlotWin::Kind::Prize : SlotWin::Kind::None;
    a.win.line = *line;
    a.win.symbol = wins ? *symbol : "";
    a.prize.kind = *kind;
    // A power-up counts as one whatever amount was sent.
    a.prize.amount = *kind == SlotPrize::Kind::PowerUp ? 1 : *amount;
    a.prize.powerUpId = *kind == SlotPrize::Kind::PowerUp ? *powerUp : "";
    return a;
}

} // namespace bonus
