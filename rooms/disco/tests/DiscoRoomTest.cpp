/*
 * Checks the disco mode at two levels: a table of moments and day lists goes straight through the
 * static day test, and whole rooms run on a loop that the test advances itself. Time comes from
 * two separate sources. The loop decides when a check fires, while the `now` function decides
 * which day that check sees, so a test has to move both.
 */
#include <string>

#include <gtest/gtest.h>

#include "rooms/disco/DiscoRoom.h"
#include "runtime/core/Loop.h"

namespace {

// Friday 2027-01-01 00:00 UTC.
constexpr double kFriday = 1798761600;
constexpr double kDay = 86400;

struct DayCase {
    double at;
    const char* days;
    bool disco;
};

class DiscoDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(DiscoDays, TheModeFollowsTheUtcWeekDay) {
    const DayCase c = GetParam();
    EXPECT_EQ(rooms::DiscoRoom::isDiscoDay(c.at, c.days), c.disco) << c.at << " " << c.days;
}

// Rows sit in pairs around midnight: kFriday + kDay - 60 is 1798847940, still Friday, and 60
// seconds later Saturday begins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscoDays,
    ::testing::Values(DayCase{kFriday, "6", false},                     // Friday
                      DayCase{kFriday + kDay - 60, "6", false},         // 23:59 on Friday
                      DayCase{kFriday + kDay, "6", true},               // Saturday midnight
                      DayCase{kFriday + 2 * kDay - 1, "6", true},       // the last second of Saturday
                      DayCase{kFriday + 2 * kDay, "6", false},          // Sunday
                      DayCase{kFriday + 2 * kDay, "0,6", true},         // Sunday in "0,6"
                      DayCase{kFriday + kDay, "0,6", true},             // Saturday in "0,6"
                      DayCase{kFriday + 3 * kDay, "0,6", false},        // Monday
                      DayCase{kFriday, "", false},                      // no disco days
                      DayCase{kFriday, "x, 5", true},                   // a stray entry, then Friday
                      DayCase{kFriday, "five", false}));

TEST(DiscoRoom, TheCheckEveryTenMinutesChangesTheModeAtMidnight) {
    rt::Loop loop(true);
    // Five minutes before midnight, so that a single ten-minute step crosses into Saturday.
    double now = kFriday + kDay - 5 * 60;  // Friday 23:55
    rooms::DiscoServices s;
    s.loop = &loop;
    s.roomId = [] { return 30; };
    s.now = [&now] { return now; };
    s.discoDays = [] { return std::string("6"); };
    rooms::DiscoRoom disco(s);
    disco.init();
    EXPECT_TRUE(disco.running());
    EXPECT_EQ(disco.getDayWeek(), "week");
    EXPECT_EQ(disco.getBackground(), "week.jpg");
    // The console's override lasts until the next check.
    disco.setShowToday(true);
    EXPECT_EQ(disco.getDayWeek(), "saturday");
    // The lambda holds `now` by reference, so the room sees the change. It moves before the loop
    // does, because the check reads the clock as it fires.
    now += 10 * 60;  // Saturday 00:05
    loop.advanceMs(rooms::DiscoRoom::NEXT_TIME);
    EXPECT_EQ(disco.getDayWeek(), "saturday");
    EXPECT_EQ(disco.getBackground(), "saturday.jpg");
    // Now Sunday 00:05, day 0, which the list "6" does not hold.
    now += kDay;  // Sunday
    loop.advanceMs(rooms::DiscoRoom::NEXT_TIME);
    EXPECT_EQ(disco.getDayWeek(), "week");
}

TEST(DiscoRoom, WithoutADiscoRoomThereIsNoTimerAndTheModeStaysWeek) {
    rt::Loop loop(true);
    rooms::DiscoServices s;
    s.loop = &loop;
    s.roomId = [] { return -1; };
    // The clock says Saturday and the list names it, so a check would give "saturday"; "week"
    // therefore shows that init() made none.
    s.now = [] { return kFriday + kDay; };
    s.discoDays = [] { return std::string("6"); };
    rooms::DiscoRoom disco(s);
    disco.init();
    EXPECT_FALSE(disco.running());
    EXPECT_EQ(disco.getDayWeek(), "week");
}

} // namespace
