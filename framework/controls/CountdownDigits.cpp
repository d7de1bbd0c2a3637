/*
 * Writes a remaining time into pairs of text fields and tells which units a view has. Both jobs go
 * by the first field of a pair: without it the unit is left out, while a missing second field only
 * drops the low digit.
 */
#include "framework/controls/CountdownDigits.h"

#include <algorithm>

#include "runtime/display/TextField.h"

namespace fw {

std::pair<std::string, std::string> countdownDigitPair(std::int64_t value) {
    // A negative value is raised to 0 and shows as "0" and "0"; 7 gives "0" and "7", 123 gives "1"
    // and "2".
    std::string digits = std::to_string(std::max<std::int64_t>(0, value));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return {digits.substr(0, 1), digits.substr(1, 1)};
}

std::string countdownUnits(const rt::DisplayObjectContainer& view) {
    std::string units;
    if (view.getChildByName("days1")) units += "d";
    if (view.getChildByName("hrs1")) units += "h";
    if (view.getChildByName("mins1")) units += "m";
    return units;
}

void writeCountdownDigits(rt::DisplayObjectContainer& view, const Countdown::Remaining& left) {
    const auto write = [&view](const char* first, const char* second, std::int64_t value) {
        auto a = view.getChildByNameAs<rt::TextField>(first);
        if (!a) return;
        const auto [high, low] = countdownDigitPair(value);
        a->setText(high);
        if (auto b = view.getChildByNameAs<rt::TextField>(second)) b->setText(low);
    };
    write("days1", "days2", left.d);
    write("hrs1", "hrs2", left.h);
    write("mins1", "mins2", left.m);
}

} // namespace fw
