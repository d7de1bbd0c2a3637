/*
 * Deals a round's card, finds numbers on it and traces a pet's way over its daubs. Cells run
 * column by column, so a cell is column * 5 + row throughout, and the centre is 2 * 5 + 2 = 12.
 * Dealing draws from the caller's generator and advances it, so the order of calls shapes later
 * draws.
 */
#include "standins/gameservice/service/bingo/BingoCard.h"

#include <array>
#include <vector>

#include <algorithm>
#include <numeric>

namespace gs {

int drawBetween(std::mt19937_64& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

int BingoCard::cellOf(int number) const {
    for (int i = 0; i < 25; ++i)
        if (numbers[static_cast<std::size_t>(i)] == number) return i;
    return -1;
}

std::string BingoCard::numbersText() const {
    std::string out;
    for (int n : numbers) out += std::to_string(n) + ",";
    return out;
}

BingoCard dealCard(std::mt19937_64& rng, bool freeCentre) {
    BingoCard card;
    for (int column = 0; column < 5; ++column) {
        std::array<int, 15> pool{};
        std::iota(pool.begin(), pool.end(), column * 15 + 1);
        // A partial Fisher-Yates draw: five distinct numbers, in drawn order.
        for (int i = 0; i < 5; ++i) {
            // Starting at i keeps the numbers already dealt, in slots 0 to i - 1, out of the draw.
            int j = drawBetween(rng, i, 14);
            std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
            card.numbers[static_cast<std::size_t>(column * 5 + i)] = pool[static_cast<std::size_t>(i)];
        }
    }
    // The centre keeps its dealt number, so cellOf still finds it.
    if (freeCentre) card.daubed.set(kCentreCell);
    return card;
}

} // namespace gs

namespace gs {

std::string petPath(const std::bitset<25>& daubed, int startRow, int endRow) {
    const auto cell = [](int column, int row) { return static_cast<std::size_t>(column * 5 + row); };
    // An unchecked row would name another column's cell: cell(0, 5) is 5, the same as cell(1, 0).
    if (startRow < 0 || startRow > 4 || endRow < 0 || endRow > 4) return "";
    // Breadth first from the pet's cell, which need not be daubed itself.
    std::array<int, 25> from;
    // -2 marks a cell not reached, -1 the start, anything else the cell it was reached from.
    from.fill(-2);
    std::vector<int> queue{static_cast<int>(cell(0, startRow))};
    from[cell(0, startRow)] = -1;
    const int goal = static_cast<int>(cell(4, endRow));
    for (std::size_t next = 0; next < queue.size() && from[static_cast<std::size_t>(goal)] == -2; ++next) {
        const int at = queue[next], column = at / 5, row = at % 5;
        const int around[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto& n : around) {
            if (n[0] < 0 || n[0] > 4 || n[1] < 0 || n[1] > 4) continue;
            const std::size_t c = cell(n[0], n[1]);
            // The house's cell must be daubed too, unlike the pet's.
            if (from[c] != -2 || !daubed.test(c)) continue;
            from[c] = at;
            queue.push_back(static_cast<int>(c));
        }
    }
    if (from[static_cast<std::size_t>(goal)] == -2) return "";
    std::vector<int> way;
    // Walks back from the house and stops before the pet's cell, so the steps come out reversed.
    for (int at = goal; from[static_cast<std::size_t>(at)] != -1; at = from[static_cast<std::size_t>(at)]) way.push_back(at);
    std::string text;
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        if (!text.empty()) text += ",";
        // Cell 7 gives "23": 7 / 5 + 1 = 2, 7 % 5 + 1 = 3.
        text += std::to_string(*it / 5 + 1) + std::to_string(*it % 5 + 1);
    }
    return text;
}

} // namespace gs
