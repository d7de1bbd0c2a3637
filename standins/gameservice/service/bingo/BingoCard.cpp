#include "standins/gameservice/service/bingo/BingoCard.h"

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
            int j = drawBetween(rng, i, 14);
            std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
            card.numbers[static_cast<std::size_t>(column * 5 + i)] = pool[static_cast<std::size_t>(i)];
        }
    }
    if (freeCentre) card.daubed.set(kCentreCell);
    return card;
}

} // namespace gs
