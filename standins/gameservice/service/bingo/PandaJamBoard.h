#pragma once
// The service's copy of a panda jam card's board: 25 coloured blocks, one
// per card cell, five columns of five, and two pandas on two different
// columns. The service plays each daub it accepts on it (the block goes
// with the blocks of its colour joined to it by an edge; the blocks above
// fall) and so knows itself when a card's pandas are free, whatever the
// client says.
#include <array>
#include <random>
#include <string>

namespace gs {

class PandaJamBoard {
public:
    static constexpr int kSize = 5;
    static constexpr int kEmpty = -1;

    // Colours 0–3 and two panda columns, never the same one.
    static PandaJamBoard draw(std::mt19937_64& rng);

    // "c0,c1,...,c24": the colour of each card cell, column by column.
    std::string coloursText() const;
    int pandaColumn(int panda) const { return m_pandas[panda == 0 ? 0 : 1]; }
    // The daub of a card cell: nothing when its block is gone already.
    void daub(int cell);
    bool pandasFree() const { return columnEmpty(m_pandas[0]) && columnEmpty(m_pandas[1]); }
    bool columnEmpty(int column) const;

private:
    void remove(int row, int column, int colour);
    void fall();

    std::array<int, 25> m_startColours{}; // by card cell
    // What stands in each place (row * 5 + column): the card cell whose
    // block it is, and its colour (kEmpty once gone).
    std::array<int, 25> m_cell{};
    std::array<int, 25> m_colour{};
    std::array<int, 2> m_pandas{};
};

} // namespace gs
