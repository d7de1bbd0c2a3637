/*
 * Decides a spin first and then builds a three-by-three board to show it. load fills the tables,
 * setLevel picks the win chance for the player's level, and generateResult draws win or loss,
 * symbol and line before handing over to winningBoard or losingBoard. Without a pay table no spin
 * is made.
 */
#include "bonus/draws/SlotMachineEngine.h"

#include <algorithm>
#include <cmath>

#include "bonus/draws/RandomSource.h"

namespace bonus {

bool SlotMachineEngine::load(const rt::XmlNode& payTable, const rt::XmlNode& payLines,
                             std::vector<std::string>* notes) {
    std::string reason;
    m_tables = SlotTables::readPayTable(payTable, &reason);
    if (!m_tables && notes) notes->push_back("paytables refused, the slot machine offers no spin: " + reason);
    m_lines = SlotTables::readPayLines(payLines, notes);
    return ready();
}

void SlotMachineEngine::setLevel(std::int32_t level) {
    if (!m_tables) return;
    // Bands count from 1, hence the index shift; the percentage becomes a fraction to compare with
    // next(). A level outside the bands keeps the previous chance.
    if (const auto k = m_tables->band(level)) winPercent = m_tables->winPercent[static_cast<std::size_t>(*k - 1)] / 100.0;
}

bool SlotMachineEngine::force(std::int32_t symbolId, std::int32_t line) {
    // A zero for either value asks for nothing: it succeeds and leaves the state as it was.
    if (symbolId == 0 || line == 0) return true;
    // The reels have a frame for each symbol of the table and no other.
    if (!m_tables || !m_tables->symbolById(symbolId) || line < 0) return false;
    isCheatActive = true;
    icon = symbolId;
    payline = line;
    return true;
}

// Returns the first non-wild symbol whose percent exceeds r, so the percents act as running
// totals: with 10 and then 30, r = 10 gives the second symbol. If none exceeds r, the first symbol
// stands in.
std::int32_t SlotMachineEngine::drawIcon() {
    const auto r = static_cast<std::int32_t>(std::floor(m_random.next() * m_tables->totalPercent));
    for (const PayTable& p : m_tables->symbols)
        if (p.id != kWildId && p.percent > r) return p.id;
    return m_tables->symbols.front().id;
}

bool SlotMachineEngine::generateResult(std::int32_t activeLines) {
    if (!m_tables) return false;
    // 0 marks a free cell, which winningBoard later fills.
    for (auto& reel : result) reel.fill(0);
    if (isCheatActive) {
        isWinTime = true;
    } else {
        isWinTime = m_random.next() < winPercent;
        // Symbol and line are drawn on losing spins too, so an unforced spin uses its random
        // numbers in this order before any board is built.
        icon = drawIcon();
        payline = static_cast<std::int32_t>(m_random.between(1, std::max(1, activeLines)));
    }
    if (isWinTime) winningBoard();
    else losingBoard();
    return true;
}

void SlotMachineEngine::winningBoard() {
    const PayTable* wild = m_tables->symbol("wild");
    const double wildChance = wild ? wild->percent / 100.0 : 0;
    // A forced line outside the file's lines has no cells on the board.
    const bool onBoard = payline >= 1 && payline <= static_cast<std::int32_t>(m_lines.size());
    if (onBoard) {
        const PayLine& line = m_lines[static_cast<std::size_t>(payline - 1)];
        auto cell = [&](std::size_t reel) -> std::int32_t& {
            return result[reel][static_cast<std::size_t>(line.sequence[reel] - 1)];
        };
        if (!isCheatActive && m_random.next() < wildChance) {
            for (std::size_t reel = 0; reel < 3; ++reel) cell(reel) = kWildId;
        } else {
            // A forced win shows its symbol on the whole line: a wild there
            // would end the line's draw and leave the rest to lose.
            for (std::size_t reel = 0; reel < 3; ++reel) {
                cell(reel) = isCheatActive || m_random.next() < 0.9 ? icon : kWildId;
                // The cells after a wild stay 0 and receive filler symbols below.
                if (cell(reel) == kWildId) break;
            }
        }
    }
    // Filler ids count upward and skip the winning symbol, so it appears only on the line and no
    // filler repeats. For icon 3 they run 1, 2, 4, 5.
    std::int32_t counter = 1;
    for (auto& reel : result)
        for (std::int32_t& c : reel) {
            if (counter == icon) ++counter;
            if (c == 0) c = counter++;
        }
}

void SlotMachineEngine::losingBoard() {
    // Nine different ids fill the nine cells, so no symbol can appear twice, whatever order the
    // shuffle gives.
    std::array<std::int32_t, 9> ids{1, 2, 3, 4, 5, 6, 7, 8, 10};
    for (std::size_t i = ids.size(); i-- > 1;)
        std::swap(ids[i], ids[static_cast<std::size_t>(m_random.between(0, static_cast<std::int64_t>(i)))]);
    for (std::size_t n = 0; n < ids.size(); ++n) result[n / 3][n % 3] = ids[n];
}

bool SlotMachineEngine::isValidUser(const std::optional<std::string>& userId) const {
    return m_tables && isValidUser(m_tables->subsetActive, m_tables->subsetPercent, userId);
}

bool SlotMachineEngine::isValidUser(bool active, std::int32_t percent, const std::optional<std::string>& userId) {
    if (!active) return false;
    // While the subset is active, a player without an id belongs to it whatever the percentage.
    if (!userId || userId->empty()) return true;
    const std::string tail = userId->size() > 2 ? userId->substr(userId->size() - 2) : *userId;
    std::int32_t n = 0;
    for (char ch : tail) {
        if (ch < '0' || ch > '9') break;
        n = n * 10 + (ch - '0');
    }
    if (percent <= 0) return false;
    // Takes every n-th value of the id's last two digits: 20 percent gives 5, so an id ending in
    // 35 is in and one ending in 36 is out. A tail that starts with a non-digit counts as 0. Above
    // 100 percent the division gives 0, and the check below avoids a modulo by zero.
    const std::int32_t every = 100 / percent;
    return every != 0 && n % every == 0;
}

} // namespace bonus
