#pragma once
// Calendar arithmetic of the bonuses: days begin at 00:00 UTC and weeks on
// Monday 00:00 UTC. Every figure is worked out from the time it is given, so
// a client left open past midnight on Sunday answers for the new week.
#include <cstdint>
#include <functional>
#include <string>

namespace bonus {

inline constexpr double kDaySeconds = 86400;
inline constexpr double kWeekSeconds = 7 * kDaySeconds;

// 00:00 UTC of the day holding `now` (seconds since the epoch).
double dayStart(double now);
// Monday 00:00 UTC at or before `now`.
double weekStart(double now);

// What the bonus stores need to know of time: now (seconds since the epoch,
// with its fraction) and the connection time of this run (whole seconds).
struct BonusClock {
    std::function<double()> now;
    std::function<double()> connectTime;
};

// The decimal text of a whole number of seconds ("1767571200").
std::string wholeSecondsText(double seconds);

} // namespace bonus
