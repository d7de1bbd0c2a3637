#include "bonus/slotmachine/SlotWinCheck.h"

#include <functional>
#include <sstream>

namespace bonus {

namespace {
const char* const kWild = "wild";
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

SlotWin checkWin(const SlotLabels& labels, const std::vector<PayLine>& lines, int activeLines) {
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(0, activeLines)));
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::string, 3> cell;
        for (std::size_t reel = 0; reel < 3; ++reel)
            cell[reel] = labels[reel][static_cast<std::size_t>(lines[i].sequence[reel] - 1)];
        const int line = static_cast<int>(i) + 1;
        if (cell[0] == cell[1] && cell[1] == cell[2]) {
            if (cell[0] == kWild) return {SlotWin::Kind::FreeSpin, line, kWild, true};
            return {SlotWin::Kind::Prize, line, cell[0], true};
        }
        int wilds = 0;
        std::vector<std::string> others;
        for (const std::string& c : cell) {
            if (c == kWild) ++wilds;
            else others.push_back(c);
        }
        if ((wilds == 1 && others[0] == others[1]) || wilds == 2) return {SlotWin::Kind::Prize, line, others.front(), false};
    }
    return {};
}

SlotPrize::Kind prizeKindOf(const std::string& symbol) {
    if (contains(symbol, "coins")) return SlotPrize::Kind::Coins;
    if (contains(symbol, "ti")) return SlotPrize::Kind::Tickets;
    if (contains(symbol, "pups")) return SlotPrize::Kind::PowerUp;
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
        std::stringstream list(row->amount[0]);
        for (std::string id; std::getline(list, id, ',');)
            if (!id.empty()) ids.push_back(id);
        if (ids.empty()) return {};
        prize.powerUpId = ids[pick ? std::min(pick(ids.size()), ids.size() - 1) : 0];
        prize.amount = 1;
        return prize;
    }
    if (prize.kind != SlotPrize::Kind::None) prize.amount = wholeNumber(tables.amount(*row, level)).value_or(0);
    return prize;
}

std::string winText(const std::string& symbol, const SlotPrize& prize) {
    switch (prize.kind) {
    case SlotPrize::Kind::Coins: return std::to_string(prize.amount) + " Coins !";
    case SlotPrize::Kind::Tickets: return std::to_string(prize.amount) + (prize.amount == 1 ? " Ticket!" : " Tickets!");
    case SlotPrize::Kind::PowerUp: return symbol == "pups1" ? "Random PowerUp!" : "";
    case SlotPrize::Kind::None: break;
    }
    return "";
}

std::string panelCoins(const std::string& amount) {
    if (amount.size() < 4) return amount;
    return amount.substr(0, amount.size() - 3) + "," + amount.substr(amount.size() - 3);
}

SlotHeader mirrorHeader(const std::string& restText, const std::string& restNumber, bool cardsInPlay,
                        const SlotHeader& shown) {
    SlotHeader h = shown;
    if (shown.frame == "mainMenu") return h;  // the way back to the game stays, its texts still
    if (contains(restText, "second")) h.frame = "seconds";
    else if (contains(restText, "ball")) h.frame = "balls";
    else if (contains(restText, "bingo")) {
        if (cardsInPlay) {
            h.frame = "mainMenu";
            h.backButton = true;
            return h;
        }
        h.frame = "bingos";
    }
    h.restText = restText;
    if (restNumber != "0") {
        h.restNumber = restNumber;
    } else if (contains(restText, "ball")) {
        h.restText = "ball left";
    } else if (contains(restText, "seconds")) {
        h.restText = " second";
    }
    return h;
}

} // namespace bonus
