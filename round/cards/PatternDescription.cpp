/*
 * Turns a downloaded JSON list into pattern entries, each with its cell codes translated to board
 * indexes by cellIndex(). Parsing is lenient: unusable JSON gives an empty description, and a bad
 * element or field costs only itself.
 */
#include "round/cards/PatternDescription.h"

#include "runtime/core/DebugOut.h"
#include "runtime/data/Json.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

std::optional<int> cellIndex(const std::string& code) {
    if (code.size() != 2) return std::nullopt;
    const int c = code[0] - '0', r = code[1] - '0';
    if (c < 1 || c > 5 || r < 1 || r > 5) return std::nullopt;
    // The first digit picks a block of five and the second the place in it: "32" gives 2 * 5 + 1 =
    // 11, and "55" gives 24.
    return (c - 1) * 5 + (r - 1);
}

std::string PatternDescription::assetName(int roomId, bool blackout) {
    return blackout ? std::string("patterns_blackout") : "patterns_" + std::to_string(roomId);
}

std::string PatternDescription::filePath(const std::string& dataDir, const std::string& name) {
    return dataDir + "/content/patterns/" + name + ".html";
}

PatternDescription PatternDescription::parse(const std::string& json, const std::string& sourceName) {
    PatternDescription out;
    // Descriptions are a few kilobytes; the depth bound keeps a hostile
    // download from nesting its way into a crash.
    rt::JsonParseResult r = rt::parseJson(json, sourceName, 8);
    if (!r.ok() || !r.value.is_array()) {
        rt::debugOut("PatternDescription: " + (r.ok() ? sourceName + " is not a list" : r.error));
        return out;
    }
    for (const auto& e : r.value) {
        if (!e.is_object()) continue;
        PatternEntry entry;
        // A missing or wrongly typed field leaves the entry's default in place.
        if (auto it = e.find("name"); it != e.end() && it->is_string()) entry.name = it->get<std::string>();
        if (auto it = e.find("daubs"); it != e.end() && it->is_string()) entry.daubs = it->get<std::string>();
        if (auto it = e.find("isNew"); it != e.end() && it->is_number()) entry.isNew = it->get<double>() == 1;
        entry.codes = rt::splitText(entry.daubs, ",");
        entry.cells.reserve(entry.codes.size());
        // An invalid code becomes -1 instead of being dropped, so cells and codes stay parallel:
        // "11,99" gives 0 and -1. Check for -1 before using a cell as an index.
        for (const std::string& code : entry.codes) entry.cells.push_back(cellIndex(code).value_or(-1));
        out.m_entries.push_back(std::move(entry));
    }
    return out;
}

// The pointer refers into this description's own list, so it must not outlive it. It is null when
// no entry is new.
const PatternEntry* PatternDescription::firstNew() const {
    for (const PatternEntry& e : m_entries)
        if (e.isNew) return &e;
    return nullptr;
}

} // namespace bingo::round
