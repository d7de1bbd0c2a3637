/*
 * Orders the smileys for the panel's grid, places them in cells, picks the look of a clip from its
 * mode, and writes prices as text. The functions share no state, so each result depends on its
 * arguments, and for the grid order also on the count callback.
 */
#include "round/chat/ChatSmileys.h"

#include <cstdlib>

namespace bingo::round {

std::vector<SmileyEntry> smileyGridOrder(const std::vector<SmileyEntry>& all,
                                         const std::function<int(const std::string&)>& count) {
    std::vector<SmileyEntry> owned, others;
    // Both groups keep the incoming order. Without a count callback, everything lands in the
    // second group, so the list comes back unchanged.
    for (const auto& e : all) (count && count(e.key) != 0 ? owned : others).push_back(e);
    owned.insert(owned.end(), others.begin(), others.end());
    return owned;
}

SmileyCell smileyCell(int index) {
    SmileyCell c;
    // Index 4 gives column 1 and row 1, so x is 35 and y is 40.
    c.column = index % 3;
    c.row = index / 3;
    c.x = 35.0 * c.column;
    c.y = 40.0 * c.row;
    return c;
}

SmileLook smileLook(std::string_view mode) {
    SmileLook look;
    if (mode == ChatSmileMode::TOOLTIP_IMPUT) look.scale = 0.25;
    else if (mode == ChatSmileMode::TOOLTIP_CELL) look.scale = 0.4;
    else if (mode == ChatSmileMode::TOOLTIP_PANEL) {
        look.alpha = 0.3;
        look.hoverShowsTooltip = true;
    } else if (mode == ChatSmileMode::TOOLTIP_PROFILE) look.handCursor = false;
    else {
        look.clickIntoInput = true;
        look.hoverHidesTooltip = true;
    }
    return look;
}

std::string groupedNumber(long long value) {
    std::string digits = std::to_string(std::llabs(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1500", three digits are left at i = 1, so the comma goes before the 5.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string smileyPriceText(const SmileyEntry& entry, bool standaloneWeb) {
    if (!entry.premium) return groupedNumber(entry.price);
    // Premium prices are whole tenths of a dollar; show them as the dollars they are.
    std::string dollars = groupedNumber(entry.price / 10);
    if (entry.price % 10 != 0) dollars += "." + std::to_string(std::abs(entry.price % 10));
    return standaloneWeb ? "$ " + dollars : dollars + " USD";
}

} // namespace bingo::round
