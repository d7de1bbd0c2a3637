/*
 * Reads a win off a board of symbol names and turns the paying symbol into a prize. The two steps
 * are separate calls: checkWin needs just the names and the pay lines, while prizeOf takes a
 * symbol name and looks up its row in the tables for the player's level. Neither keeps any state,
 * so the same board and lines give the same win each time.
 */
#include "bonus/draws/SlotPayout.h"

#include <algorithm>
#include <sstream>

namespace bonus {

namespace {
const char* const kWildSymbol = "wild";
bool nameHas(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

SlotWin checkWin(const SlotLabels& labels, const std::vector<PayLine>& lines, int activeLines) {
    // A negative activeLines counts as none, and one above the number of lines is cut down to it,
    // so lines[i] stays in range.
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(0, activeLines)));
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::string, 3> cell;
        for (std::size_t reel = 0; reel < 3; ++reel)
            cell[reel] = labels[reel][static_cast<std::size_t>(lines[i].sequence[reel] - 1)];
        const int line = static_cast<int>(i) + 1;
        if (cell[0] == cell[1] && cell[1] == cell[2]) {
            if (cell[0] == kWildSymbol) return {SlotWin::Kind::FreeSpin, line, kWildSymbol, true};
            return {SlotWin::Kind::Prize, line, cell[0], true};
        }
        int wilds = 0;
        std::vector<std::string> others;
        for (const std::string& c : cell) {
            if (c == kWildSymbol) ++wilds;
            else others.push_back(c);
        }
        // Three wilds have returned above, so others holds at least one symbol here, and the wilds
        // == 1 test guards others[1]. Wild, coins1, coins1 pays coins1; wild, wild, pups1 pays
        // pups1.
        if ((wilds == 1 && others[0] == others[1]) || wilds == 2) return {SlotWin::Kind::Prize, line, others.front(), false};
    }
    return {};
}

SlotPrize::Kind prizeKindOf(const std::string& symbol) {
    // The tests look for a part of the name, so the short "ti" catches both "tikets1" and
    // "tickets2". The wild matches none of them and has no prize kind.
    if (nameHas(symbol, "coins")) return SlotPrize::Kind::Coins;
    if (nameHas(symbol, "ti")) return SlotPrize::Kind::Tickets;
    if (nameHas(symbol, "pups")) return SlotPrize::Kind::PowerUp;
    return SlotPrize::Kind::None;
}

SlotPrize prizeOf(const std::string& symbol, const SlotTables& tables, std::int32_t level,
                  const std::function<std::size_t(std::size_t)>& pick) {
    SlotPrize prize;
    prize.kind = prizeKindOf(symbol);
    const PayTable* row = tables.symbol(symbol);
    if (!row) return {};
    if (prize.kind == SlotPrize::Kind::PowerUp) {
        std::vector<std::string> ids;
        // A power-up's list comes from the first band whatever the level.
        std::stringstream list(row->amount[0]);
        for (std::string id; std::getline(list, id, ',');)
            if (!id.empty()) ids.push_back(id);
        if (ids.empty()) return {};
        // An answer past the end is cut to the last id, and without a pick function the first id
        // is given.
        prize.powerUpId = ids[pick ? std::min(pick(ids.size()), ids.size() - 1) : 0];
        prize.amount = 1;
        return prize;
    }
    if (prize.kind != SlotPrize::Kind::None) prize.amount = wholeNumber(tables.amount(*row, level)).value_or(0);
    return prize;
}

} // namespace bonus
