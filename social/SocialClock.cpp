/*
 * Builds the social clock from fw::TimeStamp, with now rounded to whole seconds, and hands the
 * caller's bootstrap-time function through as it is.
 */
#include "social/SocialClock.h"

#include <cmath>

#include "framework/time/TimeStamp.h"

namespace social {

SocialClock serviceClock(std::function<double()> lastTimeStamp) {
    return {[] { return std::round(fw::TimeStamp::utcTime()); }, [] { return fw::TimeStamp::todayTime(); },
            [] { return fw::TimeStamp::currentWeekTime(); }, std::move(lastTimeStamp)};
}

} // namespace social
