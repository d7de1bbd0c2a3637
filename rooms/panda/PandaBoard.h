#pragma once
// The panda jam board: five columns of five coloured blocks, addressed by
// row (0 at the top) and column (0 on the left). Each block is one of the
// card's 25 cell views; a view never leaves its column. A daub removes the
// daubed block with every block of its colour joined to it by an edge, the
// blocks above the holes fall, and a column that empties frees its panda.
// This is the board's arithmetic alone; the card shows it.
#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace rooms::panda {

class PandaBoard {
public:
    static constexpr int SIZE = 5;
    static constexpr int CELLS = SIZE * SIZE;
    static constexpr int EMPTY = -1;
    static constexpr int COLOURS = 4; // the colour indices 0 to 3 have blocks

    using Colours = std::array<int, CELLS>;

    // The service's texts: 25 colour indices 0 to 3 joined by commas, column
    // by column (entry i belongs to view i); the pandas' "x1,y1,x2,y2", of
    // which the two columns count and must differ. None when malformed.
    static std::optional<Colours> readColours(const std::string& text);
    static std::optional<std::pair<int, int>> readPandaColumns(const std::string& text);

    // View i stands at row i % 5 of column i / 5 with colour entry i.
    void setUp(const Colours& colours);
    bool isSetUp() const { return m_setUp; }

    int colourAt(int row, int column) const;
    // The view standing in the cell: a removed (hidden) one where it is empty.
    int viewAt(int row, int column) const;
    // The cell of a view, scanning rows from the top and columns from the left.
    std::optional<std::pair<int, int>> cellOf(int view) const;

    // Removes the block in the cell and every block of its colour joined to
    // it, depth first left, right, up, down; the removed views in that order.
    std::vector<int> removeGroup(int row, int column);
    // Lets the blocks fall onto the blocks below until nothing moves; the
    // views that moved, once each, in the order they first moved.
    std::vector<int> applyGravity();

    // The row of the column's topmost block; SIZE for an empty column.
    int topRow(int column) const;
    bool columnEmpty(int column) const { return topRow(column) == SIZE; }

    // One thunder marker per group of two or more joined blocks of one
    // colour, none on a lone block. `specials` holds every view's special
    // by view index and is changed in place; the views whose special
    // changed are returned.
    std::vector<int> markerPass(std::array<std::string, CELLS>& specials, std::mt19937_64& random);

private:
    struct Cell {
        int colour = EMPTY;
        int view = -1;
        bool visited = false;
    };
    static bool onBoard(int row, int column) { return row >= 0 && row < SIZE && column >= 0 && column < SIZE; }
    Cell& at(int row, int column) { return m_cells[static_cast<std::size_t>(row * SIZE + column)]; }
    const Cell& at(int row, int column) const { return m_cells[static_cast<std::size_t>(row * SIZE + column)]; }
    void fill(int row, int column, int colour, std::vector<int>& removed);
    void collect(int row, int column, int colour, std::vector<std::pair<int, int>>& group);

    std::array<Cell, CELLS> m_cells{};
    bool m_setUp = false;
};

} // namespace rooms::panda
