/*
 * Draws which power-up a player is granted and turns an activation into its result text, one entry
 * per card. An activation goes through applyPowerUp, which settles the column once and hands each
 * card that has not won to resultFor. That function draws among the card's open cells and both
 * returns the entry and records the draw on the card, so text and card state have to stay in step.
 * Chance comes from the caller's engine alone, so changing the number or order of draws changes
 * every later result of the same engine.
 */
#include "standins/gameservice/service/bingo/PowerUps.h"

#include <algorithm>

namespace gs {

namespace {

// A set built once from the ordered list, so a new id added there is recognised here too.
const std::set<std::string>& powerUpIds() {
    static const std::set<std::string> ids(allPowerUpIds().begin(), allPowerUpIds().end());
    return ids;
}

// Undaubed cells other than the centre, optionally of one column.
std::vector<int> openCells(const BingoCard& card, int column = -1) {
    // Cells are numbered down the columns: cell / 5 is the column, so cells 5 to 9 are column 1.
    std::vector<int> out;
    for (int cell = 0; cell < 25; ++cell) {
        if (cell == kCentreCell || card.daubed.test(static_cast<std::size_t>(cell))) continue;
        if (column >= 0 && cell / 5 != column) continue;
        out.push_back(cell);
    }
    return out;
}

// The list must not be empty, since the upper bound would then be -1; callers test for that before
// drawing.
int pick(const std::vector<int>& cells, std::mt19937_64& rng) {
    return cells[static_cast<std::size_t>(drawBetween(rng, 0, static_cast<int>(cells.size()) - 1))];
}

// One card's entry.
std::string resultFor(const std::string& id, int column, BingoCard& card, std::mt19937_64& rng) {
    auto numberAt = [&card](int cell) { return card.numbers[static_cast<std::size_t>(cell)]; };
    if (id == "single_cover" || id == "double_cover") {
        std::vector<int> open = openCells(card);
        if (open.empty()) return "0";
        int a = pick(open, rng);
        card.coverable.insert(numberAt(a));
        if (id == "single_cover") return std::to_string(numberAt(a));
        // Removing the first cell makes the second draw differ from it. With a single open cell
        // the second falls back to the first, and the entry names one number twice, as in "12-12".
        std::erase(open, a);
        int b = open.empty() ? a : pick(open, rng);
        card.coverable.insert(numberAt(b));
        return std::to_string(numberAt(a)) + "-" + std::to_string(numberAt(b));
    }
    if (id == "extra_color") {
        std::vector<int> open = openCells(card, column);
        if (open.empty()) return "0";
        int cell = pick(open, rng);
        card.coverable.insert(numberAt(cell));
        return std::to_string(numberAt(cell));
    }
    if (id == "randomizer") {
        // Daubed cells stay (0: covered); every open cell takes a number of
        // its column that the card does not hold.
        std::string out;
        // Starts with every number the card holds now, daubed ones included, and grows with each
        // number dealt, so no two cells get the same one.
        std::set<int> onCard(card.numbers.begin(), card.numbers.end());
        for (int cell = 0; cell < 25; ++cell) {
            if (cell) out += "-";
            if (cell == kCentreCell || card.daubed.test(static_cast<std::size_t>(cell))) {
                out += "0";
                continue;
            }
            std::vector<int> free;
            // Column c holds the numbers c * 15 + 1 to c * 15 + 15: cell 7 is in column 1 and
            // draws from 16 to 30.
            for (int n = cell / 5 * 15 + 1; n <= cell / 5 * 15 + 15; ++n)
                if (!onCard.count(n)) free.push_back(n);
            int number = free.empty() ? numberAt(cell) : pick(free, rng);
            onCard.insert(number);
            // The new number is only noted as pending; card.numbers keeps the old one here.
            card.pendingChanges[cell] = number;
            out += std::to_string(number);
        }
        return out;
    }
    if (id == "instant_win" || id == "gift_box" || id == "coins_reward") {
        std::vector<int> open = openCells(card);
        if (open.empty()) return "0";
        int cell = pick(open, rng);
        if (id == "instant_win") card.instantWinNumber = numberAt(cell);
        // The cell pays its coins when a daub covers it, as the client pays them.
        if (id == "coins_reward") card.coinCells.insert(cell);
        if (id == "gift_box") card.giftCells.insert(cell);
        return std::to_string(numberAt(cell));
    }
    return "0"; // double_payout, double_xp: the client reads no entry
}

} // namespace

const std::vector<std::string>& allPowerUpIds() {
    static const std::vector<std::string> ids{"single_cover", "double_cover", "extra_color",
                                              "randomizer",   "instant_win",  "gift_box",
                                              "double_payout", "coins_reward", "double_xp"};
    return ids;
}

bool isPowerUpId(const std::string& id) { return powerUpIds().count(id) != 0; }

const std::vector<std::string>& giftPowerUpIds() {
    static const std::vector<std::string> ids{"single_cover",  "double_cover", "extra_color", "instant_win",
                                              "gift_box",      "double_payout", "coins_reward", "double_xp"};
    return ids;
}

std::string grantPowerUp(const std::map<std::string, int>& stock, const std::map<std::string, int>& chances,
                         const std::set<std::string>& unavailable, std::mt19937_64& rng) {
    // Weights come from `chances`, not from the count in stock: a count only has to be above 0.
    // Ids without a positive weight are left out, so `total` is 0 exactly when the pool is empty.
    std::vector<std::pair<std::string, int>> pool;
    int total = 0;
    for (const auto& [id, count] : stock) {
        auto weight = chances.find(id);
        if (count <= 0 || unavailable.count(id) || weight == chances.end() || weight->second <= 0) continue;
        pool.emplace_back(id, weight->second);
        total += weight->second;
    }
    if (total == 0) return "";
    // Subtracting weights until the draw is used up gives each id its share. With weights 3 and 5
    // a draw of 4 leaves 1 after the first id and falls below 0 at the second, which is returned.
    int draw = drawBetween(rng, 1, total);
    for (const auto& [id, weight] : pool)
        if ((draw -= weight) <= 0) return id;
    return pool.back().first;
}

std::string applyPowerUp(const std::string& id, int column, std::vector<BingoCard>& cards, std::mt19937_64& rng) {
    // Drawn before the loop so that all cards of one activation share the column.
    if (column < 0 || column > 4) column = drawBetween(rng, 0, 4);
    std::string out;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ",";
        if (!cards[i].won) out += resultFor(id, column, cards[i], rng);
        // A card that has won changes no more; a randomizer entry keeps its
        // 25 places, since the client drops whole entries that read "0".
        else if (id == "randomizer") out += "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0";
        else out += "0";
    }
    return out;
}

} // namespace gs
