/*
 * Reads the service's texts into a 5 by 5 grid and works out what a daub does to it. Every cell
 * keeps a view even when its colour is EMPTY, so after setUp the 25 views only change places
 * within their columns. A removal just clears colours and leaves holes, which applyGravity closes.
 * markerPass reads the groups as they stand, so its markers fit the settled board only if it runs
 * after the fall. The visited flags are scratch space that markerPass resets on each run.
 */
#include "rooms/panda/PandaBoard.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"

namespace rooms::panda {

namespace {

std::optional<int> digitBetween(const std::string& text, int lo, int hi) {
    if (text.size() != 1 || text[0] < '0' + lo || text[0] > '0' + hi) return std::nullopt;
    return text[0] - '0';
}

std::optional<int> wholeNumber(const std::string& text) {
    // Nine characters at most keep n within 999999999, which fits a 32-bit int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int sign = 1;
    std::size_t i = 0;
    if (text[0] == '-') {
        sign = -1;
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    int n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    return sign * n;
}

} // namespace

std::optional<PandaBoard::Colours> PandaBoard::readColours(const std::string& text) {
    const std::vector<std::string> parts = rt::splitText(text, ",");
    if (parts.size() != CELLS) return std::nullopt;
    Colours out{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto colour = digitBetween(parts[i], 0, COLOURS - 1);
        if (!colour) return std::nullopt;
        out[i] = *colour;
    }
    return out;
}

std::optional<std::pair<int, int>> PandaBoard::readPandaColumns(const std::string& text) {
    const std::vector<std::string> parts = rt::splitText(text, ",");
    if (parts.size() != 4) return std::nullopt;
    // All four entries must be whole numbers though only entries 0 and 2 are used: "1,0,3,-20"
    // gives columns 1 and 3, while "1,x,3,0" is refused.
    for (const std::string& part : parts)
        if (!wholeNumber(part)) return std::nullopt;
    auto first = digitBetween(parts[0], 0, SIZE - 1);
    auto second = digitBetween(parts[2], 0, SIZE - 1);
    if (!first || !second || *first == *second) return std::nullopt;
    return std::make_pair(*first, *second);
}

void PandaBoard::setUp(const Colours& colours) {
    for (int view = CELLS - 1; view >= 0; --view) {
        Cell& cell = at(view % SIZE, view / SIZE);
        cell.colour = colours[static_cast<std::size_t>(view)];
        cell.view = view;
        cell.visited = false;
    }
    m_setUp = true;
}

int PandaBoard::colourAt(int row, int column) const { return onBoard(row, column) ? at(row, column).colour : EMPTY; }

int PandaBoard::viewAt(int row, int column) const { return onBoard(row, column) ? at(row, column).view : -1; }

std::optional<std::pair<int, int>> PandaBoard::cellOf(int view) const {
    for (int row = 0; row < SIZE; ++row)
        for (int column = 0; column < SIZE; ++column)
            if (at(row, column).view == view) return std::make_pair(row, column);
    return std::nullopt;
}

void PandaBoard::fill(int row, int column, int colour, std::vector<int>& removed) {
    if (!onBoard(row, column) || colour == EMPTY || at(row, column).colour != colour) return;
    // Clearing the colour before the four calls ends the recursion, since this cell no longer
    // matches when a neighbour looks back at it. The view stays behind for applyGravity to swap.
    at(row, column).colour = EMPTY;
    removed.push_back(at(row, column).view);
    fill(row, column - 1, colour, removed);
    fill(row, column + 1, colour, removed);
    fill(row - 1, column, colour, removed);
    fill(row + 1, column, colour, removed);
}

std::vector<int> PandaBoard::removeGroup(int row, int column) {
    std::vector<int> removed;
    // The colour is passed by value, so it outlives the clearing of this first cell. An empty or
    // off-board cell gives an empty list.
    if (onBoard(row, column)) fill(row, column, at(row, column).colour, removed);
    return removed;
}

std::vector<int> PandaBoard::applyGravity() {
    std::vector<int> fell;
    bool moved = true;
    // Rows are tried from the top, so a block resting on one that falls has already been passed
    // over and needs another pass. With blocks in rows 0, 1 and 4, the first pass drops row 1 to
    // row 3 and the second drops row 0 to row 2.
    while (moved) {
        moved = false;
        for (int column = 0; column < SIZE; ++column)
            for (int row = 0; row < SIZE - 1; ++row) {
                Cell& from = at(row, column);
                if (from.colour == EMPTY || at(row + 1, column).colour != EMPTY) continue;
                int target = row + 1;
                while (target + 1 < SIZE && at(target + 1, column).colour == EMPTY) ++target;
                Cell& to = at(target, column);
                // The emptied cell takes the hidden view that stood below.
                std::swap(from.view, to.view);
                to.colour = from.colour;
                from.colour = EMPTY;
                // A block that lands on another which itself falls later moves again, yet is
                // listed once.
                if (std::find(fell.begin(), fell.end(), to.view) == fell.end()) fell.push_back(to.view);
                moved = true;
            }
    }
    return fell;
}

int PandaBoard::topRow(int column) const {
    for (int row = 0; row < SIZE; ++row)
        if (colourAt(row, column) != EMPTY) return row;
    return SIZE;
}

void PandaBoard::collect(int row, int column, int colour, std::vector<std::pair<int, int>>& group) {
    if (!onBoard(row, column) || at(row, column).visited || at(row, column).colour != colour) return;
    at(row, column).visited = true;
    group.emplace_back(row, column);
    collect(row, column - 1, colour, group);
    collect(row, column + 1, colour, group);
    collect(row - 1, column, colour, group);
    collect(row + 1, column, colour, group);
}

std::vector<int> PandaBoard::markerPass(std::array<std::string, CELLS>& specials, std::mt19937_64& random) {
    static const std::string thunder = "thunder", normal = "normal";
    std::vector<int> changed;
    auto set = [&](int view, const std::string& kind) {
        if (view < 0 || view >= CELLS) return;
        specials[static_cast<std::size_t>(view)] = kind;
        changed.push_back(view);
    };
    auto specialOf = [&](int view) -> const std::string& { return specials[static_cast<std::size_t>(view)]; };
    // Empty cells count as visited, so the scan skips them. The coloured ones hold views 0 to 24
    // from setUp, which lets specialOf index without a range check.
    for (Cell& cell : m_cells) cell.visited = cell.colour == EMPTY;
    for (int row = 0; row < SIZE; ++row)
        for (int column = 0; column < SIZE; ++column) {
            Cell& first = at(row, column);
            if (first.visited) continue;
            // Marked before collecting, so the group found never includes its own starting block
            // and an empty list means a lone block.
            first.visited = true;
            std::vector<std::pair<int, int>> others;
            collect(row, column - 1, first.colour, others);
            collect(row, column + 1, first.colour, others);
            collect(row - 1, column, first.colour, others);
            collect(row + 1, column, first.colour, others);
            if (others.empty()) {
                if (specialOf(first.view) == thunder) set(first.view, normal);
                continue;
            }
            bool kept = false;
            auto keepOne = [&](int view) {
                if (specialOf(view) != thunder) return;
                if (!kept) kept = true;
                else set(view, normal);
            };
            // The first thunder met stays and any further one turns normal, as when two marked
            // groups have become joined.
            keepOne(first.view);
            for (const auto& [r, c] : others) keepOne(at(r, c).view);
            if (kept) continue;
            // The distribution includes both ends, hence the minus one. The starting block is not
            // among the candidates.
            const auto pick = std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(random);
            const int chosen = at(others[pick].first, others[pick].second).view;
            // A block holding another special (a gift box) waits for the next pass.
            if (specialOf(chosen) == normal) set(chosen, thunder);
        }
    return changed;
}

} // namespace rooms::panda
