#pragma once
// A countdown drawn as digit pairs ("days1"/"days2", "hrs1"/"hrs2",
// "mins1"/"mins2", any pair may be absent): the units a view can show and
// the writing of one report into it.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/controls/Countdown.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

// The two characters of a pair: padded to two with "0", only the first two
// of a longer number.
std::pair<std::string, std::string> countdownDigitPair(std::int64_t value);
// "d", "h" and "m" for the first digit of each pair the view has, in that order.
std::string countdownUnits(const rt::DisplayObjectContainer& view);
void writeCountdownDigits(rt::DisplayObjectContainer& view, const Countdown::Remaining& left);

} // namespace fw
