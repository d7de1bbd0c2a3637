/*
 * Time questions are answered from a base set once and the loop's uptime, with the day, week and
 * look-back starts cached between calls. Every window query passes through refreshWindows(), which
 * requires a base and drops the caches once the day has ended. Zero marks both an unset base and a
 * window still to be worked out.
 */
#include "framework/time/TimeStamp.h"

#include <cmath>

#include "framework/context/AppContext.h"
#include "framework/util/ConversionUtil.h"
#include "framework/util/Errors.h"
#include "runtime/core/Loop.h"

namespace fw {

namespace {

double s_currentTime = 0;
double s_anchor = 0; // the time the cached windows were worked out from
double s_todayTime = 0;
double s_currentWeekTime = 0;
double s_currentXDaysTime = 0;

constexpr double kDay = ConversionUtil::daysToSeconds(1);
constexpr double kWeek = ConversionUtil::daysToSeconds(7);
constexpr double kMonth = ConversionUtil::daysToSeconds(30);

// 2.5 becomes 3 and -2.5 becomes -2.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

void requireBase() {
    if (s_currentTime == 0) throw IllegalStateError("You must set currentTime");
}

double dayStartOf(double t) {
    // Using floor keeps the remainder positive before 1970 too: -1 lies 86399 seconds into its
    // day, which starts at -86400.
    const double secondsIntoDay = t - std::floor(t / kDay) * kDay;
    return t - secondsIntoDay;
}

} // namespace

std::int64_t TimeStamp::uptimeMs() {
    return AppContext::current("TimeStamp::uptimeMs()").loop().uptimeMs();
}

double TimeStamp::currentTime() { return s_currentTime; }

void TimeStamp::setCurrentTime(double value) {
    s_currentTime = roundHalfUp(value);
    s_anchor = s_currentTime;
    s_todayTime = s_currentWeekTime = s_currentXDaysTime = 0;
}

// Uptime is rounded to whole seconds as well: 1499 ms adds 1, 1500 ms adds 2.
double TimeStamp::utcTime() { return s_currentTime + roundHalfUp(static_cast<double>(uptimeMs()) * 0.001); }

void TimeStamp::refreshWindows() {
    requireBase();
    if (s_todayTime == 0) s_todayTime = dayStartOf(s_anchor);
    // With a base of 86390 and 15 s of uptime, now is 86405; that is past the cached day's end at
    // 86400, so today moves from 0 to 86400.
    if (const double now = utcTime(); now >= s_todayTime + kDay) {
        s_anchor = now;
        s_currentWeekTime = s_currentXDaysTime = 0;
        s_todayTime = dayStartOf(s_anchor);
    }
}

double TimeStamp::todayTime() {
    refreshWindows();
    return s_todayTime;
}

double TimeStamp::yesterdayTime() { return todayTime() - kDay; }
double TimeStamp::tomorrowTime() { return todayTime() + kDay; }

double TimeStamp::currentWeekTime() {
    const double today = todayTime(); // also re-anchors after midnight
    if (s_currentWeekTime == 0) {
        // 1 January 1970 was a Thursday (weekday 4, Sunday = 0).
        const auto days = static_cast<std::int64_t>(std::floor(today / kDay));
        // The second modulo keeps days before 1970 in range: day -5 gives -1, then 6, a Saturday.
        const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
        // Sunday closes the week, so it goes back six days: day 3 (weekday 0) belongs to the
        // Monday at day -3.
        const int daysBack = weekday == 0 ? 6 : weekday - 1;
        s_currentWeekTime = today - daysBack * kDay;
    }
    return s_currentWeekTime;
}

double TimeStamp::prevWeekTime() { return currentWeekTime() - kWeek; }
double TimeStamp::nextWeekTime() { return currentWeekTime() + kWeek; }
// The month window is 30 days counted from this week's Monday, not a calendar month.
double TimeStamp::nextMonthTime() { return currentWeekTime() + kMonth; }

double TimeStamp::currentXDaysTime() {
    todayTime();
    // Counted from the anchor itself rather than from midnight, so it stays put until the day
    // rolls over.
    if (s_currentXDaysTime == 0) s_currentXDaysTime = s_anchor - kWeek;
    return s_currentXDaysTime;
}

bool TimeStamp::isInToday(double time) { return todayTime() <= time && time < tomorrowTime(); }
bool TimeStamp::isInWeek(double time) { return currentWeekTime() <= time && time < nextWeekTime(); }
bool TimeStamp::isInMonth(double time) { return currentWeekTime() <= time && time < nextMonthTime(); }

} // namespace fw
