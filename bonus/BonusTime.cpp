/*
 * Rounds times down to day and week starts by counting whole days since the epoch.
 */
#include "bonus/BonusTime.h"

#include <cmath>
#include <string>

namespace bonus {

double dayStart(double now) { return std::floor(now / kDaySeconds) * kDaySeconds; }

double weekStart(double now) {
    // Floor keeps times before 1970 in their own day. Day 3, a Sunday, gives sinceMonday 6 and so
    // day -3.
    const auto day = static_cast<std::int64_t>(std::floor(now / kDaySeconds));
    // 1970-01-01 was a Thursday: three days after a Monday.
    const std::int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
    return static_cast<double>(day - sinceMonday) * kDaySeconds;
}

std::string wholeSecondsText(double seconds) { return std::to_string(static_cast<std::int64_t>(std::floor(seconds))); }

} // namespace bonus
