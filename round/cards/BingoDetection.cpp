/*
 * Tests daubed cells against a room's patterns and turns a claimed list of patterns into one kind
 * code. checkBingo() and checkBingoBlackout() work on the daubs and return cell codes.
 * classifyBingo() works on the claimed codes alone, comparing them with the lines built here and
 * calling the counters as it goes.
 */
#include "round/cards/BingoDetection.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {
// Every code names a daubed cell (a code naming no cell never completes).
bool complete(const DaubVector& daubs, const PatternEntry& entry) {
    // Differing sizes mean the cell indices cannot be relied on, so the codes are translated one
    // by one instead.
    if (entry.cells.size() != entry.codes.size()) {
        // An entry built by hand rather than parsed: read its codes.
        for (const std::string& code : entry.codes) {
            auto i = cellIndex(code);
            if (!i || daubs[static_cast<std::size_t>(*i)] != 1) return false;
        }
        return true;
    }
    for (int i : entry.cells)
        if (i < 0 || daubs[static_cast<std::size_t>(i)] != 1) return false;
    return true;
}

// Equal when the first five codes are the line's, in order.
bool equalsLine(const std::vector<std::string>& codes, const std::vector<std::string>& line) {
    if (codes.size() < line.size()) return false;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (codes[i] != line[i]) return false;
    return true;
}

void call(const std::function<void()>& f) {
    if (f) f();
}
} // namespace

const std::vector<std::string>& cornersLine() {
    // A code is the column digit followed by the row digit, so "15" is column 1, row 5. The centre
    // "33" belongs to this line too.
    static const std::vector<std::string> line = {"11", "15", "33", "51", "55"};
    return line;
}

// Column 2 gives 21, 22, 23, 24, 25.
std::vector<std::string> columnLine(int column) {
    std::vector<std::string> out;
    for (int r = 1; r <= 5; ++r) out.push_back(std::to_string(column) + std::to_string(r));
    return out;
}

// Row 2 gives 12, 22, 32, 42, 52.
std::vector<std::string> rowLine(int row) {
    std::vector<std::string> out;
    for (int c = 1; c <= 5; ++c) out.push_back(std::to_string(c) + std::to_string(row));
    return out;
}

std::optional<std::vector<std::string>> checkBingo(const DaubVector& daubs, const PatternDescription& description,
                                                   std::optional<int> patternIndex) {
    const auto& entries = description.entries();
    std::optional<std::vector<std::string>> result;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An index outside the list matches no entry, so the result is then nothing.
        if (patternIndex && static_cast<int>(i) != *patternIndex) continue;
        if (complete(daubs, entries[i])) result = entries[i].codes;
    }
    return result;
}

std::optional<std::vector<std::string>> checkBingoBlackout(const DaubVector& daubs) {
    for (int d : daubs)
        if (d == 0) return std::nullopt;
    return cornersLine();
}

int classifyBingo(const std::vector<std::string>& patterns, const ClassifyContext& context,
                  const BingoCounters& counters) {
    // Returns before any counter is called, so these claims add nothing to the achievements.
    if (context.alwaysTwelve || patterns.size() == 1) return kind::kDiagonalTopRight;
    static const std::vector<std::string> diagonalTopLeft = {"11", "22", "33", "44", "55"};
    static const std::vector<std::string> diagonalTopRight = {"15", "24", "33", "42", "51"};
    int result = kind::kNone;
    // Runs from the last entry to the first, and the first kind found stays, because later entries
    // are named only while the result is still none. Corners are the exception: they overwrite it
    // wherever they stand in the list. Counters run for every entry that is not empty, whichever
    // one decides the result.
    for (auto it = patterns.rbegin(); it != patterns.rend(); ++it) {
        if (it->empty()) continue;
        const std::vector<std::string> codes = rt::splitText(*it, ",");
        if (std::find(codes.begin(), codes.end(), "33") != codes.end()) call(counters.center);
        if (equalsLine(codes, cornersLine())) {
            result = kind::kCorners;
            call(counters.corner);
        }
        for (int c = 1; c <= 5; ++c)
            if (equalsLine(codes, columnLine(c)) && counters.column) counters.column(c);
        for (int r = 1; r <= 5; ++r)
            if (equalsLine(codes, rowLine(r))) call(counters.horizontal);
        if (equalsLine(codes, diagonalTopLeft) || equalsLine(codes, diagonalTopRight)) call(counters.diagonal);
        // Reports 0 when no cell counter is given, so the thunder counter still hears of the
        // entry.
        if (counters.thunder) counters.thunder(context.thunderCells ? context.thunderCells(codes) : 0);
        call(counters.save);
        if (result == kind::kNone) {
            if (equalsLine(codes, diagonalTopRight)) result = kind::kDiagonalTopRight;
            else if (equalsLine(codes, diagonalTopLeft)) result = kind::kDiagonalTopLeft;
            else {
                for (int c = 5; c >= 1 && result == kind::kNone; --c)
                    if (equalsLine(codes, columnLine(c))) result = c;
                // For "13,23,33,43,53" no diagonal or column matches, row 3 does, and the result
                // is 8; the centre and horizontal counters have been called by then.
                for (int r = 5; r >= 1 && result == kind::kNone; --r)
                    if (equalsLine(codes, rowLine(r))) result = 5 + r;
            }
        }
    }
    return result;
}

} // namespace bingo::round
