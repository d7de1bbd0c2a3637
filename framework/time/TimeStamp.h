#pragma once
// The client's one calendar clock. A base time (seconds since the epoch) is
// set at start-up; the current time is the base plus the program's uptime.
// Days start at 00:00 UTC, weeks on Monday 00:00 UTC; windows are half-open.
//
// The day, week, seven-day look-back and thirty-day windows are worked out
// from an anchor: the base, or the current time once the current time has
// passed the end of the cached day (a client left open past midnight then
// answers for the new day rather than the day it was started on).
#include <cstdint>

namespace fw {

class TimeStamp {
public:
    static double currentTime();
    // Rounded to the nearest whole second, halves up; clears the windows.
    static void setCurrentTime(double value);
    static double utcTime();

    static double todayTime();
    static double yesterdayTime();
    static double tomorrowTime();
    static double currentWeekTime();
    static double prevWeekTime();
    static double nextWeekTime();
    static double nextMonthTime();
    static double currentXDaysTime();

    static bool isInToday(double time);
    static bool isInWeek(double time);
    static bool isInMonth(double time);

    // Milliseconds since the program started, from the application
    // context's loop (ContextError without a context).
    static std::int64_t uptimeMs();

private:
    static void refreshWindows();
};

} // namespace fw
