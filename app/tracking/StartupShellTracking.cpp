// The shell's side of tracking: the once-a-day user report (the tracking
// module makes the facades themselves).
#include <cmath>
#include "app/startup/StartupModule.h"

#include "app/StartupShell.h"
#include "framework/time/TimeStamp.h"
#include "framework/dev/Dev.h"
#include "tracking/Analytics.h"

namespace bingo {

void StartupShell::dailyUserReport() {
    if (!m_startupModule->save || !m_startupModule->save->loadedData()) return fw::Dev::log("tracking: the daily report waits for the player object");
    const double now = fw::TimeStamp::utcTime();
    const double day = std::floor(now / 86400.0) * 86400.0;
    if (!tracking::dailyReportDue(m_startupModule->save->getAttribute("KontagentMb", nlohmann::json::object()), day)) return;
    m_startupModule->save->save();
    // The user and device information go to the platform's entries, which
    // keep nothing; the log records that the report ran.
    track("daily_user_report", nlohmann::json::object());
}

} // namespace bingo
