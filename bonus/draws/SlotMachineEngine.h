#pragma once
// The slot machine's outcomes: before the reels move, whether the spin
// wins, which symbol pays, on which active line it lies and which symbol
// each of the nine visible cells shows (three reels of three rows). Also the
// player level bands that set line prices, prizes and the chance of winning,
// and whether this player is offered the machine at all.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/SlotTables.h"

namespace bonus {

class RandomSource;

class SlotMachineEngine {
public:
    using Board = std::array<std::array<std::int32_t, 3>, 3>;  // [reel][row]

    explicit SlotMachineEngine(RandomSource& random) : m_random(random) {}

    // The processed pay table and the pay lines. False when the pay table is
    // refused; the machine then offers no spin. What was refused or left out
    // goes to `notes` (when given), a sentence each, for the caller to log.
    bool load(const rt::XmlNode& payTable, const rt::XmlNode& payLines, std::vector<std::string>* notes = nullptr);
    bool ready() const { return m_tables.has_value(); }
    const SlotTables* tables() const { return m_tables ? &*m_tables : nullptr; }
    const std::vector<PayLine>& paylines() const { return m_lines; }

    // The win chance of the player's band (kept as it was outside every band).
    void setLevel(std::int32_t level);
    // A new outcome over `activeLines` lines (at least 1); false without tables.
    bool generateResult(std::int32_t activeLines);
    // Whether the player of this id (none before login) is offered the machine.
    bool isValidUser(const std::optional<std::string>& userId) const;
    static bool isValidUser(bool active, std::int32_t percent, const std::optional<std::string>& userId);

    // Forces the next outcomes to win on this symbol and line (nothing for
    // a zero; false for a symbol the table does not have or a negative line).
    bool force(std::int32_t symbolId, std::int32_t line);
    void endForce() { isCheatActive = false; }

    bool isWinTime = false;
    bool isCheatActive = false;
    std::int32_t icon = 1;
    std::int32_t payline = 1;
    double winPercent = 0.4;
    Board result{};

private:
    std::int32_t drawIcon();
    void winningBoard();
    void losingBoard();

    RandomSource& m_random;
    std::optional<SlotTables> m_tables;
    std::vector<PayLine> m_lines;
};

} // namespace bonus
