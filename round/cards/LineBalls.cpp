/*
 * Keeps called numbers in two independent forms, LineBalls as a list in call order and Resume as
 * one flag per number. Neither updates the other, so a caller feeds both.
 */
#include "round/cards/LineBalls.h"

#include <algorithm>

namespace bingo::round {

bool LineBalls::add(int ball) {
    if (ball < 1 || ball > 75) return false;
    if (std::find(m_all.begin(), m_all.end(), ball) != m_all.end()) return false;
    m_all.push_back(ball);
    return true;
}

std::vector<int> LineBalls::shown() const {
    std::vector<int> out;
    for (auto it = m_all.rbegin(); it != m_all.rend() && static_cast<int>(out.size()) < SHOWN; ++it) out.push_back(*it);
    return out;
}

char LineBalls::letter(int ball) {
    static constexpr char kLetters[] = {'B', 'I', 'N', 'G', 'O'};
    if (ball < 1 || ball > 75) return '?';
    // Fifteen numbers share a letter: 15 gives 14 / 15 = 0, B; 16 gives 1, I; 75 gives 4, O.
    return kLetters[(ball - 1) / 15];
}

bool Resume::mark(int ball) {
    if (ball < 1 || ball > 75 || m_marked[static_cast<std::size_t>(ball - 1)]) return false;
    m_marked[static_cast<std::size_t>(ball - 1)] = true;
    return true;
}

int Resume::count() const { return static_cast<int>(std::count(m_marked.begin(), m_marked.end(), true)); }

} // namespace bingo::round
