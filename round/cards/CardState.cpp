/*
 * Keeps two flags per cell beside its number. A click sets only the selection, while a daub sets
 * both flags, so a daubed cell is also a selected one. Nothing here clears either flag.
 */
#include "round/cards/CardState.h"

#include <stdexcept>

namespace bingo::round {

CardState::CardState(const std::vector<int>& numbers, bool freeCentre) {
    if (numbers.size() != kCells) throw std::invalid_argument("a card has 25 numbers");
    for (int i = 0; i < kCells; ++i) m_numbers[static_cast<std::size_t>(i)] = numbers[static_cast<std::size_t>(i)];
    if (freeCentre) {
        m_daubed[kCentre] = true;
        m_selected[kCentre] = true;
    }
}

// With duplicate numbers the lowest cell index wins.
std::optional<int> CardState::cellOf(int n) const {
    for (int i = 0; i < kCells; ++i)
        if (m_numbers[static_cast<std::size_t>(i)] == n) return i;
    return std::nullopt;
}

bool CardState::select(int cell) {
    auto& s = m_selected[static_cast<std::size_t>(cell)];
    if (s) return false;
    s = true;
    return true;
}

void CardState::daub(int cell) {
    m_selected[static_cast<std::size_t>(cell)] = true;
    m_daubed[static_cast<std::size_t>(cell)] = true;
}

void CardState::changeNumber(int cell, int n) {
    // The covered cell keeps its old number, so cellOf still finds it.
    if (n == 0) daub(cell);
    else m_numbers[static_cast<std::size_t>(cell)] = n;
}

DaubVector CardState::getDaubs() const {
    DaubVector v{};
    for (std::size_t i = 0; i < kCells; ++i) v[i] = m_daubed[i] ? 1 : 0;
    return v;
}

DaubVector CardState::getBadDaubs() const {
    DaubVector v{};
    // A selection still without its daub counts as bad.
    for (std::size_t i = 0; i < kCells; ++i) v[i] = m_selected[i] && !m_daubed[i] ? 1 : 0;
    return v;
}

bool CardState::allDaubed() const {
    for (bool d : m_daubed)
        if (!d) return false;
    return true;
}

int CardState::daubCount() const {
    int n = 0;
    for (bool d : m_daubed) n += d ? 1 : 0;
    return n;
}

// Cell 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so "23".
std::string CardState::code(int cell) { return std::to_string(cell / 5 + 1) + std::to_string(cell % 5 + 1); }

} // namespace bingo::round
