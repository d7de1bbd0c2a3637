// A bingo room's pattern description, as the service reads it from the data
// folder: reading never throws or crashes, limits hold, every cell read is
// on the card, and a usable entry is complete exactly when all its cells
// are daubed.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

#include "standins/gameservice/service/bingo/PatternDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto description = gs::PatternDescription::parse(text, &error);
    if (!description) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const auto& entries = description->entries();
    if (entries.size() > gs::PatternDescription::kMaxEntries) __builtin_trap();
    std::bitset<25> all;
    all.set();
    std::size_t usable = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const gs::PatternEntry& e = entries[i];
        if (e.usable != !e.cells.empty()) __builtin_trap();
        for (int cell : e.cells)
            if (cell < 0 || cell >= 25) __builtin_trap();
        if (description->complete(i, all) != e.usable) __builtin_trap();
        if (e.usable) {
            ++usable;
            std::bitset<25> missingOne = all;
            missingOne.reset(static_cast<std::size_t>(e.cells.front()));
            if (description->complete(i, missingOne)) __builtin_trap();
        }
    }
    const std::string list = description->completeList(all);
    std::size_t bars = 0;
    for (char c : list) bars += c == '|';
    if (bars != usable) __builtin_trap();
    return 0;
}
