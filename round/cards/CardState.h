#pragma once
// The state of one card's 25 cells that the local check and the room's
// answers work on: the numbers column by column, which cells the player
// selected and which are daubed (confirmed, covered by a power-up, or the
// free centre). Card views draw it; it draws nothing itself.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "round/cards/PatternDescription.h"

namespace bingo::round {

class CardState {
public:
    static constexpr int kCells = 25;
    static constexpr int kCentre = 12;

    CardState() = default;
    // The free centre is covered when the card is built, in every room but
    // the panda room.
    CardState(const std::vector<int>& numbers, bool freeCentre);

    int number(int cell) const { return m_numbers[static_cast<std::size_t>(cell)]; }
    std::optional<int> cellOf(int number) const;
    bool daubed(int cell) const { return m_daubed[static_cast<std::size_t>(cell)]; }
    bool selected(int cell) const { return m_selected[static_cast<std::size_t>(cell)]; }

    // The player's click on a cell; false when it was selected already.
    bool select(int cell);
    // The room confirmed the selection, or a power-up covered the cell.
    void daub(int cell);
    // The randomizer's new number; 0 covers the cell instead.
    void changeNumber(int cell, int number);

    DaubVector getDaubs() const;
    DaubVector getBadDaubs() const;
    bool allDaubed() const;
    int daubCount() const;

    // "cr" codes of the cell: column then row.
    static std::string code(int cell);

private:
    std::array<int, kCells> m_numbers{};
    std::array<bool, kCells> m_daubed{};
    std::array<bool, kCells> m_selected{};
};

} // namespace bingo::round
