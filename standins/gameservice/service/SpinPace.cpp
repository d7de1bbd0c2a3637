/*
 * Compares the player's newest recorded spin with the service clock; a zero or negative interval
 * answers false before any query runs.
 */
#include "standins/gameservice/service/SpinPace.h"

namespace gs {

bool lastSpinStillTurning(ServiceContext& context, const std::string& spinsTable, const std::string& userId) {
    const double floorMs = context.settings.spinIntervalMs;
    if (floorMs <= 0) return false;
    const std::string sql = "SELECT MAX(time_ms) FROM " + spinsTable + " WHERE user = ?";
    auto last = context.db.prepare(sql.c_str());
    last.bind(1, userId);
    // A spin exactly floorMs ago no longer blocks.
    return last.step() && static_cast<double>(context.nowMs() - last.integer(0)) < floorMs;
}

} // namespace gs
