#pragma once
// A room's pattern description: the cell sets of a 5 x 5 card that count as
// a bingo, read from the JSON file the client loads ("content/patterns/" +
// asset name + ".html"). The file is outside input: its size, entry count
// and nesting are bounded, and an entry with an unreadable cell code is kept
// (pattern ids are list positions) but never complete.
#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace gs {

struct PatternEntry {
    std::string daubs;      // cell codes separated by ","
    std::string name;
    std::vector<int> cells; // cell indexes (column - 1) * 5 + (row - 1)
    bool usable = false;    // every code read and at least one
};

class PatternDescription {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxEntries = 256;

    // nullopt with the reason in *error.
    static std::optional<PatternDescription> parse(const std::string& json, std::string* error);
    static std::optional<PatternDescription> load(const std::string& path, std::string* error);

    const std::vector<PatternEntry>& entries() const { return m_entries; }
    bool complete(std::size_t entry, const std::bitset<25>& daubed) const;
    // The "daubs" text of every complete entry in list order, each followed
    // by "|"; with `only`, that entry alone is a candidate. Empty: no bingo.
    std::string completeList(const std::bitset<25>& daubed, std::optional<std::size_t> only = std::nullopt) const;

private:
    std::vector<PatternEntry> m_entries;
};

// The cell index of a two-character code such as "33", or nullopt.
std::optional<int> cellOfCode(const std::string& code);

} // namespace gs
