#pragma once
// The slot machine's two configuration files: the pay lines
// ("content/slotmachine/paylines.xml", loader "paylines") and the pay table
// ("content/slotmachine/paytable.xml", loader "paytables", read after its
// conditional blocks are resolved): the symbols with their prizes per level
// band and their weights, the band limits, the win chances and the switch
// that decides which players are offered the machine.
//
// Both are checked at load: a line that does not cross three rows of 1 to 3
// is left out, and a pay table without the ten symbols, with a weight that
// is not a whole non-negative number, or whose symbols weigh nothing, is
// refused with one reason (the machine then offers no spin).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace bonus {

inline constexpr int kLevelBands = 5;
inline constexpr int kWildId = 9;

struct PayTable {
    std::int32_t id = 0;
    // For every symbol but the wild, the running total of the weights up to
    // and including it; for the wild, its own chance in percent.
    std::int32_t percent = 0;
    std::string symbol;
    std::string type;
    std::array<std::string, kLevelBands> amount;
};

struct PayLine {
    std::int32_t id = 0;
    std::array<std::int32_t, kLevelBands> price{};
    // The row (1 top to 3 bottom) on reel 1, 2 and 3.
    std::array<std::int32_t, 3> sequence{};
};

struct SlotTables {
    std::vector<PayTable> symbols;  // file order
    std::map<std::string, std::size_t> bySymbol;
    std::int32_t totalPercent = 0;  // the non-wild weights summed
    std::array<std::int32_t, kLevelBands> levels{};
    std::array<std::int32_t, kLevelBands> winPercent{};
    bool subsetActive = false;
    std::int32_t subsetPercent = 0;

    // The processed pay table, or the reason it is refused.
    static std::optional<SlotTables> readPayTable(const rt::XmlNode& root, std::string* reason);
    // The usable lines in file order; each line left out adds a sentence
    // saying so to `skipped` (when given), for the caller to log.
    static std::vector<PayLine> readPayLines(const rt::XmlNode& root, std::vector<std::string>* skipped = nullptr);

    const PayTable* symbol(const std::string& name) const;
    const PayTable* symbolById(std::int32_t id) const;
    // The smallest band k (1 to 5) whose limit the level is not above; none above every limit.
    std::optional<int> band(std::int32_t level) const;
    // A line's coins for the level (25 outside every band).
    std::int32_t linePrice(const PayLine& line, std::int32_t level) const;
    // A symbol's prize text for the level ("0" outside every band).
    std::string amount(const PayTable& symbol, std::int32_t level) const;
};

// The whole-number reading of an attribute: absent is 0, anything else that
// is not a whole number is none.
std::optional<std::int32_t> wholeNumber(const std::string& text);

} // namespace bonus
