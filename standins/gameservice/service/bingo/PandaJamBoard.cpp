/*
 * Draws a board of coloured blocks and plays daubs on it. A daub finds the place where the card
 * cell's block now stands, removes the joined blocks of its colour and then lets the rest fall.
 * m_cell and m_colour are indexed by place and must move together, because the next daub looks its
 * block up by card cell. m_startColours keeps the drawn colours by cell and is not touched by
 * play.
 */
#include "standins/gameservice/service/bingo/PandaJamBoard.h"

#include <utility>

#include "standins/gameservice/service/bingo/BingoCard.h"

namespace gs {

PandaJamBoard PandaJamBoard::draw(std::mt19937_64& rng) {
    PandaJamBoard board;
    for (int cell = 0; cell < 25; ++cell) {
        const int colour = drawBetween(rng, 0, 3);
        board.m_startColours[static_cast<std::size_t>(cell)] = colour;
        // Card cell i is row i % 5 of column i / 5.
        const auto place = static_cast<std::size_t>((cell % kSize) * kSize + cell / kSize);
        // Cell 7 is row 2 of column 1 and goes to place 2 * 5 + 1 = 11.
        board.m_cell[place] = cell;
        board.m_colour[place] = colour;
    }
    board.m_pandas[0] = drawBetween(rng, 0, 4);
    // An offset of 1 to 4, modulo 5, cannot lead back to the first column: 3 with an offset of 4
    // gives 2.
    board.m_pandas[1] = (board.m_pandas[0] + drawBetween(rng, 1, 4)) % 5;
    return board;
}

std::string PandaJamBoard::coloursText() const {
    std::string text;
    for (int colour : m_startColours) text += (text.empty() ? "" : ",") + std::to_string(colour);
    return text;
}

void PandaJamBoard::daub(int cell) {
    for (int place = 0; place < 25; ++place) {
        // The test for kEmpty also protects remove, which would recurse without end if it were
        // started with kEmpty as its colour.
        if (m_cell[static_cast<std::size_t>(place)] != cell || m_colour[static_cast<std::size_t>(place)] == kEmpty)
            continue;
        remove(place / kSize, place % kSize, m_colour[static_cast<std::size_t>(place)]);
        fall();
        return;
    }
}

void PandaJamBoard::remove(int row, int column, int colour) {
    if (row < 0 || row >= kSize || column < 0 || column >= kSize) return;
    int& here = m_colour[static_cast<std::size_t>(row * kSize + column)];
    if (here != colour) return;
    // Emptied before the recursion, so that the neighbours' calls back to this place stop at the
    // colour test. `colour` is passed by value because the place it was read from is overwritten
    // here.
    here = kEmpty;
    remove(row, column - 1, colour);
    remove(row, column + 1, colour);
    remove(row - 1, column, colour);
    remove(row + 1, column, colour);
}

void PandaJamBoard::fall() {
    // Each column keeps its blocks in order and drops them to the bottom.
    for (int column = 0; column < kSize; ++column) {
        // `to` is the lowest place not yet filled and is never above `row`. From top to bottom, 2,
        // empty, 1, empty, 3 becomes empty, empty, 2, 1, 3.
        int to = kSize - 1;
        for (int row = kSize - 1; row >= 0; --row) {
            const auto from = static_cast<std::size_t>(row * kSize + column);
            if (m_colour[from] == kEmpty) continue;
            const auto target = static_cast<std::size_t>(to * kSize + column);
            std::swap(m_colour[from], m_colour[target]);
            std::swap(m_cell[from], m_cell[target]);
            --to;
        }
    }
}

bool PandaJamBoard::columnEmpty(int column) const {
    for (int row = 0; row < kSize; ++row)
        if (m_colour[static_cast<std::size_t>(row * kSize + column)] != kEmpty) return false;
    return true;
}

} // namespace gs
