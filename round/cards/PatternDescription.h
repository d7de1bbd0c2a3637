#pragma once
// A room's pattern description: the list of cell sets of a 5 x 5 card that
// count as a bingo there, in a significant order. Cells are named by two
// digits, column then row ("33" is the centre); a card keeps its cells
// column by column, so "cr" is index (c - 1) * 5 + (r - 1).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bingo::round {

struct PatternEntry {
    std::string name;
    std::string daubs;                // the codes joined by ","
    std::vector<std::string> codes;   // daubs split at ","
    std::vector<int> cells;           // the card index of each code; -1 for a code naming no cell
    bool isNew = false;
};

using DaubVector = std::array<int, 25>;

class PatternDescription {
public:
    // Reads the JSON text; entries that are not objects are skipped and a
    // text that is no JSON array gives an empty description (logged).
    static PatternDescription parse(const std::string& json, const std::string& sourceName = "patterns");
    // "patterns_blackout" or "patterns_" + id.
    static std::string assetName(int roomId, bool blackout);
    // "content/patterns/" + name + ".html" under the data folder.
    static std::string filePath(const std::string& dataDir, const std::string& assetName);

    const std::vector<PatternEntry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    // The first entry marked new, when there is one.
    const PatternEntry* firstNew() const;

private:
    std::vector<PatternEntry> m_entries;
};

// The index of a cell code, or nothing for a code that names no cell.
std::optional<int> cellIndex(const std::string& code);

} // namespace bingo::round
