/*
 * Turns the two XML documents into checked tables and answers lookups by symbol, id and level.
 * readPayTable collects the icons one by one through readSymbol, which builds the running weight
 * totals, then checks the set as a whole before it reads the bands, and gives up at the first
 * fault. readPayLines is lenient instead: it drops a bad line and keeps the rest. Numbers in both
 * go through wholeNumber, where an absent attribute counts as 0, so range checks must decide
 * whether 0 is acceptable.
 */
#include "bonus/draws/SlotTables.h"

#include <climits>

namespace bonus {

namespace {

// The order is part of the check: each symbol's id must be its position here plus one, which puts
// "wild" at 9, the value of kWildId. The spelling must match the document's exactly, "tikets1"
// included.
const std::array<const char*, 10> kSymbols{"coins1", "coins2", "coins3", "tikets1", "tickets2",
                                           "pups1",  "tickets3", "coins5", "wild",    "coins4"};

std::string indexed(const char* name, int k) { return name + std::to_string(k); }

bool refuse(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

bool readBands(const rt::XmlNode& node, const char* prefix, std::array<std::int32_t, kLevelBands>& out,
               std::string* reason) {
    for (int k = 1; k <= kLevelBands; ++k) {
        // An absent attribute reads as 0 and passes, so a missing band limit becomes a limit of 0
        // rather than a refusal.
        const auto v = wholeNumber(node.attribute(indexed(prefix, k)));
        if (!v || *v < 0) return refuse(reason, node.name() + "@" + indexed(prefix, k) + " is not a whole number");
        out[static_cast<std::size_t>(k - 1)] = *v;
    }
    return true;
}

bool readSymbol(const rt::XmlNode& node, SlotTables& t, std::string* reason) {
    PayTable p;
    p.symbol = node.attribute("symbol");
    p.type = node.attribute("type");
    const auto id = wholeNumber(node.attribute("id"));
    const auto weight = wholeNumber(node.attribute("percent"));
    if (!id || !weight || *weight < 0) return refuse(reason, "icon \"" + p.symbol + "\": id or percent is not a whole number");
    p.id = *id;
    for (int k = 1; k <= kLevelBands; ++k) p.amount[static_cast<std::size_t>(k - 1)] = node.attribute(indexed("amount", k));
    if (t.bySymbol.count(p.symbol)) return refuse(reason, "icon \"" + p.symbol + "\" appears twice");
    // The wild stays out of the running total because its percent is a chance of its own. With
    // weights 10, wild 5, then 20, the stored percents are 10, 5 and 30, and totalPercent ends at
    // 30.
    if (p.symbol == "wild") {
        if (*weight > 100) return refuse(reason, "the wild's percent is above 100");
        p.percent = *weight;
    } else {
        t.totalPercent += *weight;
        p.percent = t.totalPercent;
    }
    // The map keeps an index, not a pointer, so it stays right when the vector grows or the whole
    // table is copied or moved. It must be taken before the push_back.
    t.bySymbol[p.symbol] = t.symbols.size();
    t.symbols.push_back(std::move(p));
    return true;
}

} // namespace

// stoll stops at the first character it can't use, so the used count catches trailing text: "12x"
// uses 2 of 3 characters and gives none. Text without a number, or beyond long long, makes stoll
// throw, which also ends as none.
std::optional<std::int32_t> wholeNumber(const std::string& text) {
    if (text.empty()) return 0;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<SlotTables> SlotTables::readPayTable(const rt::XmlNode& root, std::string* reason) {
    SlotTables t;
    if (!root) {
        refuse(reason, "no pay table");
        return std::nullopt;
    }
    for (const rt::XmlNode& node : root.elements())
        if (node.name() == "icon" && !readSymbol(node, t, reason)) return std::nullopt;
    // Every expected name must be present under its own id. As readSymbol has refused duplicates,
    // the size check that follows then proves there is no other icon.
    for (std::size_t i = 0; i < kSymbols.size(); ++i) {
        const PayTable* s = t.symbol(kSymbols[i]);
        if (!s || s->id != static_cast<std::int32_t>(i + 1)) {
            refuse(reason, std::string("icon \"") + kSymbols[i] + "\" is missing or not frame " + std::to_string(i + 1));
            return std::nullopt;
        }
    }
    if (t.symbols.size() != kSymbols.size()) {
        refuse(reason, "the pay table has icons besides the ten symbols");
        return std::nullopt;
    }
    if (t.totalPercent <= 0) {
        refuse(reason, "the symbols' percents add up to nothing");
        return std::nullopt;
    }
    const rt::XmlNode levels = root.child("levels"), win = root.child("winpercent"), subset = root.child("subset");
    if (!levels || !win || !readBands(levels, "level", t.levels, reason) || !readBands(win, "amount", t.winPercent, reason))
        return std::nullopt;
    for (std::int32_t w : t.winPercent)
        if (w > 100) {
            refuse(reason, "a win percent is above 100");
            return std::nullopt;
        }
    // Without a subset element the switch is off and its percent is 0; a percent that can't be
    // read is also 0 and does not refuse the table.
    t.subsetActive = subset && subset.attribute("active") == "true";
    t.subsetPercent = subset ? wholeNumber(subset.attribute("percent")).value_or(0) : 0;
    return t;
}

std::vector<PayLine> SlotTables::readPayLines(const rt::XmlNode& root, std::vector<std::string>* skipped) {
    std::vector<PayLine> lines;
    if (!root) return lines;
    for (const rt::XmlNode& node : root.elements()) {
        if (node.name() != "line") continue;
        PayLine line;
        bool ok = true;
        line.id = wholeNumber(node.attribute("id")).value_or(0);
        for (int k = 1; k <= kLevelBands; ++k) {
            const auto price = wholeNumber(node.attribute(indexed("price", k)));
            // One bad price marks the line as unusable, but the loop goes on; ok never turns true
            // again.
            ok = ok && price && *price >= 0;
            if (price) line.price[static_cast<std::size_t>(k - 1)] = *price;
        }
        const std::string sequence = node.attribute("sequence");
        std::vector<std::string> parts;
        // Splitting keeps empty parts, so "1,,3" yields three parts. The empty one reads as 0 and
        // fails the 1 to 3 test below, and a trailing comma fails in the same way or by the count
        // of parts.
        for (std::size_t at = 0;;) {
            const std::size_t comma = sequence.find(',', at);
            parts.push_back(sequence.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        ok = ok && parts.size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const auto row = wholeNumber(parts[i]);
            ok = row && *row >= 1 && *row <= 3;
            if (ok) line.sequence[i] = *row;
        }
        if (!ok) {
            if (skipped)
                skipped->push_back("paylines: line " + std::to_string(lines.size() + skipped->size() + 1) + " (\"" +
                                   sequence + "\") is left out");
            continue;
        }
        lines.push_back(line);
    }
    return lines;
}

// The pointer leads into symbols, so it is good only while this table lives and its vector is
// unchanged. An unknown name gives null.
const PayTable* SlotTables::symbol(const std::string& name) const {
    auto it = bySymbol.find(name);
    return it == bySymbol.end() ? nullptr : &symbols[it->second];
}

const PayTable* SlotTables::symbolById(std::int32_t id) const {
    for (const PayTable& p : symbols)
        if (p.id == id) return &p;
    return nullptr;
}

std::optional<int> SlotTables::band(std::int32_t level) const {
    std::optional<int> found;
    // Going from the top band down lets the lowest match overwrite the others. With limits 10, 20,
    // 30, 40, 50, level 15 matches bands 5 to 2 and ends at 2, level 20 is still in band 2, and
    // level 51 finds none.
    for (int k = kLevelBands; k >= 1; --k)
        if (level <= levels[static_cast<std::size_t>(k - 1)]) found = k;
    return found;
}

std::int32_t SlotTables::linePrice(const PayLine& line, std::int32_t level) const {
    const auto k = band(level);
    return k ? line.price[static_cast<std::size_t>(*k - 1)] : 25;
}

std::string SlotTables::amount(const PayTable& s, std::int32_t level) const {
    const auto k = band(level);
    return k ? s.amount[static_cast<std::size_t>(*k - 1)] : "0";
}

} // namespace bonus
