/*
 * Reads a list of cell patterns from JSON and tells which of them a set of daubed cells completes.
 * load reads the file and hands its text to parse, which checks the size, depth and entry limits
 * and turns each entry's codes into cell indexes. complete and completeList then work on those
 * indexes. An entry that cannot be used still takes its position in the list.
 */
#include "standins/gameservice/service/bingo/PatternDescription.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/data/TextSplit.h"

namespace gs {

namespace {

constexpr int kMaxDepth = 4; // the list, an entry, a value inside it

} // namespace

std::optional<int> cellOfCode(const std::string& code) {
    if (code.size() != 2 || code[0] < '1' || code[0] > '5' || code[1] < '1' || code[1] > '5') return std::nullopt;
    // Column by column from 0: "24" gives 1 * 5 + 3 = 8 and "33" gives 12, the middle of the card.
    return (code[0] - '1') * 5 + (code[1] - '1');
}

std::optional<PatternDescription> PatternDescription::parse(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<PatternDescription> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes) return fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    bool tooDeep = false;
    // Called by the parser as it goes. Once the limit is passed it returns false for everything
    // that follows, so deeper values are not kept.
    auto depthGuard = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. tooDeep
    // is tested before that, so that the caller gets the more exact reason.
    nlohmann::json list = nlohmann::json::parse(text, depthGuard, false);
    if (tooDeep) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (list.is_discarded() || !list.is_array()) return fail("not a JSON list");
    if (list.size() > kMaxEntries) return fail("more than " + std::to_string(kMaxEntries) + " entries");
    PatternDescription out;
    for (const nlohmann::json& item : list) {
        PatternEntry entry;
        if (item.is_object()) {
            if (auto d = item.find("daubs"); d != item.end() && d->is_string()) entry.daubs = d->get<std::string>();
            if (auto n = item.find("name"); n != item.end() && n->is_string()) entry.name = n->get<std::string>();
        }
        entry.usable = !entry.daubs.empty();
        if (entry.usable) {
            for (const std::string& code : rt::splitText(entry.daubs, ",")) {
                auto cell = cellOfCode(code);
                if (!cell) {
                    // One bad code makes the whole entry unusable; keeping only the readable cells
                    // would make the pattern easier to complete.
                    entry.usable = false;
                    entry.cells.clear();
                    break;
                }
                entry.cells.push_back(*cell);
            }
        }
        out.m_entries.push_back(std::move(entry));
    }
    return out;
}

std::optional<PatternDescription> PatternDescription::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "no file " + path;
        return std::nullopt;
    }
    // One byte more than the limit is enough for parse to see that a file is too large, without
    // reading the rest of it.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text, error);
}

bool PatternDescription::complete(std::size_t entry, const std::bitset<25>& daubed) const {
    // Without the usable test, an entry with no cells would pass the loop below and count as
    // complete.
    if (entry >= m_entries.size() || !m_entries[entry].usable) return false;
    for (int cell : m_entries[entry].cells)
        if (!daubed.test(static_cast<std::size_t>(cell))) return false;
    return true;
}

std::string PatternDescription::completeList(const std::bitset<25>& daubed, std::optional<std::size_t> only) const {
    std::string out;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (only && *only != i) continue;
        // The entry's own text is repeated, not rebuilt from its cells, so its codes keep the
        // order that bingoShapeOf compares. An `only` past the end of the list matches nothing and
        // gives an empty text.
        if (complete(i, daubed)) out += m_entries[i].daubs + "|";
    }
    return out;
}

} // namespace gs
