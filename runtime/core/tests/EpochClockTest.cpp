/*
 * Checks the calendar clock against both kinds of loop: with a virtual one it reads the start time
 * plus the time advanced, with a real one the system's time.
 */
#include <gtest/gtest.h>

#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"

namespace {

TEST(EpochClock, AVirtualLoopDrivesTheCalendarTime) {
    rt::Loop loop(true);
    rt::EpochClock::setVirtualStartMs(rt::EpochClock::kDefaultVirtualStartMs);
    EXPECT_EQ(rt::EpochClock::nowMs(), rt::EpochClock::kDefaultVirtualStartMs);
    loop.advanceMs(90'000);
    EXPECT_EQ(rt::EpochClock::nowMs(), rt::EpochClock::kDefaultVirtualStartMs + 90'000);
    // Moving the start keeps the 90'000 ms already advanced, hence 1'090'000.
    rt::EpochClock::setVirtualStartMs(1'000'000);
    EXPECT_EQ(rt::EpochClock::source()(), 1'090'000) << "the callable reads the same clock";
    // The start is static, so put it back for later tests.
    rt::EpochClock::setVirtualStartMs(rt::EpochClock::kDefaultVirtualStartMs);
}

TEST(EpochClock, ARealLoopReadsTheSystemClock) {
    rt::Loop loop(false);
    const std::int64_t before = rt::EpochClock::nowMs();
    EXPECT_GT(before, 1577836800000) << "after 2020-01-01";
}

} // namespace
