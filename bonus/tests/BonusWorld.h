#pragma once
// The bonus stores over the economy's test world (a save whose outcome the
// test decides, the real journal and guarded-save machinery) and a clock the
// test sets.
#include <string>

#include "bonus/BonusTime.h"
#include "economy/tests/EconomyWorld.h"

namespace bonus::testing {

struct BonusWorld : eco::testing::EconomyWorld {
    explicit BonusWorld(const char* suite = "bonus") : eco::testing::EconomyWorld(true, suite) {
        clock.now = [this] { return now; };
        clock.connectTime = [this] { return connected; };
    }
    nlohmann::json& bonusRecord() { return save.getAttribute("bonus", nlohmann::json::object()); }

    double now = 0;
    double connected = 0;
    BonusClock clock;
};

// Monday 2027-01-04 00:00:00 UTC.
inline constexpr double kMonday = 1799020800;

} // namespace bonus::testing
