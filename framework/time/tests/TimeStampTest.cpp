/*
 * Checks that TimeStamp derives UTC day, week and 30-day month boundaries from a base time plus
 * the loop's uptime. The base is static state shared by the tests, so the fixture sets it to 0,
 * which counts as no base, before and after each one. Tests move uptime by hand with advanceMs,
 * which keeps the expected values exact.
 */
#include <gtest/gtest.h>

#include "framework/context/AppContext.h"
#include "framework/time/TimeStamp.h"
#include "framework/util/Errors.h"
#include "runtime/core/Loop.h"

using fw::TimeStamp;

namespace {

constexpr double kDay = 86400;
constexpr double kMonday = 1704067200;                  // 2024-01-01 00:00:00 UTC, a Monday
constexpr double kTuesday = kMonday + kDay;
constexpr double kTuesdayAfternoon = kTuesday + 60800;  // 16:53:20
constexpr double kSundayMorning = kMonday + 6 * kDay + 21600;

class FwTimeStampTest : public ::testing::Test {
protected:
    void SetUp() override { TimeStamp::setCurrentTime(0); }
    void TearDown() override { TimeStamp::setCurrentTime(0); }
    rt::Loop m_loop{true};
    fw::AppContext m_context{m_loop};
};

} // namespace

TEST_F(FwTimeStampTest, WindowsOfABase) {
    // The last case is one second before Monday: today is then Sunday 31 December, and its week
    // began on Monday 25 December.
    struct Case { double base; double today; double week; };
    const Case cases[] = {
        {kTuesdayAfternoon, kTuesday, kMonday},
        {kSundayMorning, kMonday + 6 * kDay, kMonday}, // Sunday belongs to the week before
        {kMonday, kMonday, kMonday},
        {kMonday - 1, kMonday - kDay, kMonday - 7 * kDay},
    };
    for (const auto& c : cases) {
        TimeStamp::setCurrentTime(c.base);
        EXPECT_EQ(TimeStamp::todayTime(), c.today) << c.base;
        EXPECT_EQ(TimeStamp::currentWeekTime(), c.week) << c.base;
        EXPECT_EQ(TimeStamp::yesterdayTime(), c.today - kDay);
        EXPECT_EQ(TimeStamp::nextWeekTime(), c.week + 7 * kDay);
        EXPECT_EQ(TimeStamp::prevWeekTime(), c.week - 7 * kDay);
        // Not aligned to midnight: it lies exactly seven days before the clock and keeps the time
        // of day.
        EXPECT_EQ(TimeStamp::currentXDaysTime(), c.base - 7 * kDay);
    }
}

TEST_F(FwTimeStampTest, HalfOpenWindows) {
    TimeStamp::setCurrentTime(kTuesdayAfternoon);
    EXPECT_TRUE(TimeStamp::isInToday(TimeStamp::todayTime()));
    EXPECT_FALSE(TimeStamp::isInToday(TimeStamp::tomorrowTime()));
    EXPECT_TRUE(TimeStamp::isInWeek(kMonday));
    EXPECT_FALSE(TimeStamp::isInWeek(kMonday + 7 * kDay));
    EXPECT_FALSE(TimeStamp::isInWeek(kMonday - 1));
    // The month is 30 days counted from the Monday of the current week, not from today or the
    // calendar: 30 January is inside, 31 January is already outside.
    EXPECT_TRUE(TimeStamp::isInMonth(kMonday + 29 * kDay));
    EXPECT_FALSE(TimeStamp::isInMonth(kMonday + 30 * kDay));
}

TEST_F(FwTimeStampTest, BaseRoundsAndUptimeAdds) {
    TimeStamp::setCurrentTime(100.5);
    EXPECT_EQ(TimeStamp::currentTime(), 101);
    TimeStamp::setCurrentTime(100.4);
    EXPECT_EQ(TimeStamp::currentTime(), 100);

    m_loop.advanceMs(20000);
    TimeStamp::setCurrentTime(kTuesdayAfternoon);
    m_loop.advanceMs(1500);
    // 21.5 s of uptime round to 22. Counting from the moment the base was set would give 1.5 s,
    // and so 2.
    EXPECT_EQ(TimeStamp::utcTime(), kTuesdayAfternoon + 22); // uptime counts from program start
}

TEST_F(FwTimeStampTest, NoBaseFailsOnWindowsOnly) {
    m_loop.advanceMs(3400);
    EXPECT_EQ(TimeStamp::utcTime(), 3);
    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // list one element type.
    for (auto read : {+[] { TimeStamp::prevWeekTime(); }, +[] { TimeStamp::isInWeek(1); },
                      +[] { TimeStamp::todayTime(); }, +[] { TimeStamp::currentXDaysTime(); }}) {
        try {
            read();
            ADD_FAILURE() << "expected an error";
        } catch (const fw::IllegalStateError& e) {
            EXPECT_STREQ(e.what(), "You must set currentTime");
        }
    }
}

TEST_F(FwTimeStampTest, NewBaseClearsTheCache) {
    TimeStamp::setCurrentTime(kTuesdayAfternoon);
    // Read once before the base moves, so that a value kept from the old base would show up as
    // Tuesday below.
    EXPECT_EQ(TimeStamp::todayTime(), kTuesday);
    TimeStamp::setCurrentTime(kTuesdayAfternoon + 3 * kDay);
    EXPECT_EQ(TimeStamp::todayTime(), kTuesday + 3 * kDay);
}

TEST_F(FwTimeStampTest, WindowsFollowTheClockPastMidnight) {
    const double sundayLate = kMonday + 7 * kDay - 30; // Sunday 23:59:30
    TimeStamp::setCurrentTime(sundayLate);
    EXPECT_EQ(TimeStamp::todayTime(), kMonday + 6 * kDay);
    EXPECT_EQ(TimeStamp::currentWeekTime(), kMonday);
    EXPECT_TRUE(TimeStamp::isInToday(TimeStamp::utcTime()));

    m_loop.advanceMs(29000);
    EXPECT_EQ(TimeStamp::todayTime(), kMonday + 6 * kDay); // still Sunday

    m_loop.advanceMs(2000); // now Monday 00:00:01
    const double nextMonday = kMonday + 7 * kDay;
    EXPECT_TRUE(TimeStamp::isInToday(TimeStamp::utcTime()));
    // No new base was set: crossing midnight by uptime alone has to move day, week and month
    // together.
    EXPECT_EQ(TimeStamp::todayTime(), nextMonday);
    EXPECT_EQ(TimeStamp::currentWeekTime(), nextMonday);
    EXPECT_TRUE(TimeStamp::isInWeek(TimeStamp::utcTime()));
    EXPECT_EQ(TimeStamp::nextMonthTime(), nextMonday + 30 * kDay);
    EXPECT_EQ(TimeStamp::currentXDaysTime(), TimeStamp::utcTime() - 7 * kDay);
    EXPECT_EQ(TimeStamp::currentTime(), sundayLate); // the base itself stays
}
