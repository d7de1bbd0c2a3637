#pragma once
// The card holder's local test of which pattern a card completes, the
// blackout test, and the classification of a claimed bingo into its kind
// code with the achievement counting that goes with it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "round/cards/PatternDescription.h"

namespace bingo::round {

namespace kind {
inline constexpr int kNone = 0;        // no entry matched a line
inline constexpr int kDiagonalTopLeft = 11;
inline constexpr int kDiagonalTopRight = 12;
inline constexpr int kCorners = 13;
// 1 to 5: column c; 6 to 10: row r as 5 + r.
} // namespace kind

// The codes of the last complete candidate in list order, or nothing. In a
// pattern room only the entry at `patternIndex` is a candidate.
std::optional<std::vector<std::string>> checkBingo(const DaubVector& daubs, const PatternDescription& description,
                                                   std::optional<int> patternIndex = std::nullopt);
// The corners codes when all 25 cells are daubed.
std::optional<std::vector<std::string>> checkBingoBlackout(const DaubVector& daubs);

const std::vector<std::string>& cornersLine();
std::vector<std::string> columnLine(int column);
std::vector<std::string> rowLine(int row);

// What a classification counts. Each callback may be empty.
struct BingoCounters {
    std::function<void()> center, corner, horizontal, diagonal;
    std::function<void(int column)> column;         // 1 to 5
    std::function<void(int thunderCells)> thunder;  // once per classified entry
    std::function<void()> save;                     // after each entry, when the save is service-backed
};

// Where a room's claims are counted in the player's achievements: the
// counters of a bingo's classified patterns, and the instant win of a
// daubed cell. Either may be empty (nothing counted).
struct ClaimAchievements {
    std::function<BingoCounters(int roomId)> counters;
    std::function<void(int roomId)> instantWin;
};

struct ClassifyContext {
    bool alwaysTwelve = false; // tutorial room, or the caterpillar or panda tutorial showing
    // The number of thunder cells of an entry's codes, for the thunder counter.
    std::function<int(const std::vector<std::string>& codes)> thunderCells;
};

// The kind code of a claimed list (each entry the codes joined by ",").
int classifyBingo(const std::vector<std::string>& patterns, const ClassifyContext& context,
                  const BingoCounters& counters = {});

} // namespace bingo::round
