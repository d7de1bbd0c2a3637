#pragma once
// The daily spinner's prizes and one spin's draw. The wheel holds the game
// data's "dailySpinner" prizes in document order; a spin lands on each of
// them with the same chance, but the player's first spin ever lands on the
// prize marked for it. The game service draws every spin that pays; the
// client turns its wheel to the prize it was told.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/WheelDraw.h"
#include "runtime/data/XmlNode.h"

namespace bonus {

// One prize of the game data's "dailySpinner" element, in wheel order.
struct DailyPrize {
    std::int32_t amount = 0;
    bool firstTimeSpin = false;
    bool operator==(const DailyPrize&) const = default;
};

// The "prize" children; an attribute that is absent or not a whole number
// counts as 0 (a line in `notes` says which).
std::vector<DailyPrize> readDailyPrizes(const rt::XmlNode& dailySpinner, std::vector<std::string>* notes);

// The prize a first spin lands on: the last one marked, none when no prize is.
std::optional<std::size_t> firstSpinPrize(const std::vector<DailyPrize>& prizes);

// The prize (its position on the wheel) one spin lands on; none for a wheel
// without prizes.
std::optional<std::size_t> drawDailyPrize(const std::vector<DailyPrize>& prizes, bool firstSpin,
                                          const WholeDraw& between);

} // namespace bonus
