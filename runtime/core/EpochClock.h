#pragma once
// Calendar time in milliseconds since 1970 (UTC), the one source that the
// client's server time, the embedded game service and the social-network
// stand-in all read. On a virtual loop it is a fixed start plus the loop's
// clock, so every dated rule (days, weeks, token expiry) agrees headless and
// a test can move them all by advancing the loop; otherwise it is the system
// clock.
#include <cstdint>
#include <functional>

namespace rt {

class EpochClock {
public:
    // 2026-03-07 12:00:00 UTC: the calendar time a virtual loop starts at.
    static constexpr std::int64_t kDefaultVirtualStartMs = 1772884800000;

    static std::int64_t nowMs();
    static double nowSeconds() { return static_cast<double>(nowMs()) / 1000.0; }

    // The calendar time a virtual loop's 0 ms stands for (tests).
    static void setVirtualStartMs(std::int64_t ms);
    static std::int64_t virtualStartMs();

    // nowMs as a callable, for settings that take a clock function.
    static std::function<std::int64_t()> source() { return &EpochClock::nowMs; }
};

} // namespace rt
