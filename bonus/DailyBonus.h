#pragma once
// When the player last took each of the two daily gifts (the daily tickets
// bonus and the daily spinner's free spin) and whether each is due again,
// the active team mates and the team-mate tier they earn, and the daily
// spinner's flags and extra-spin counters. Everything lives in the "bonus"
// record; the two stamps are mirrored in the local store "launch".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/BonusRecord.h"
#include "bonus/BonusTime.h"
#include "runtime/data/XmlNode.h"

namespace rt {
class LocalStore;
}

namespace bonus {

class WeeklyBonus;

// One team-mate tier of the game data's "dailyBonus" element.
struct DailyTier {
    std::int32_t teamMates = 0;
    std::int32_t tickets = 0;
    bool operator==(const DailyTier&) const = default;
};

// The "bonus" children in document order; an attribute that is absent or not
// a whole number counts as 0 (logged).
std::vector<DailyTier> readDailyTiers(const rt::XmlNode& dailyBonus);

struct DailyContext {
    BonusClock clock;
    // The local store "launch"; null keeps no mirror.
    rt::LocalStore* launch = nullptr;
    std::vector<DailyTier> tiers;
};

class DailyBonus {
public:
    static constexpr double BONUS_TIME = 82800;
    static constexpr double BONUS_DAILY_FREE_SPIN = 86400;
    static constexpr double BONUS_TIME_NOTIFICATION = 86400000;
    static constexpr double BONUS_TICKETS_TIME = 5400;
    // A free spin stamped this long ago is due at once and shows 225 s left of 24 h.
    static constexpr double DEDUCT_24_SECONDS = 86175;

    DailyBonus(svc::Save& save, const WeeklyBonus& weekly, DailyContext context);

    // A stamp's value in seconds: more than 10 decimal digits is milliseconds.
    static double stampSeconds(double stored);

    double lastReceivedBonus();
    void saveLastReceivedBonus();
    void deleteLastReceivedBonus();
    bool hasReceivedTodayBonus();
    double timeToNextBonus();

    double lastReceivedSpin();
    void saveLastReceivedSpin();
    // A new player's tutorial starts both daily clocks: the first daily
    // tickets and the first daily free spin are due a day later.
    void startDailyClocks();
    void deduct24LastReceivedSpin();
    void deleteLastReceivedSpin();
    bool hasReceivedTodaySpin();

    double last90MinTickets();
    void saveLast90MinTickets();
    void deleteLast90MinTickets();

    // Counted now: the player, when they started a round in the last seven
    // days, and each friend who did.
    std::int32_t activeTeamMates();
    void saveActiveTeamMates();
    std::int32_t getActiveTeamMates();
    std::optional<DailyTier> receivedBonus();
    std::optional<DailyTier> maxBonus() const;
    std::optional<DailyTier> nextBonus();
    const std::vector<DailyTier>& tiers() const { return m_ctx.tiers; }

    bool firstTimeSpin();
    void setFirstTimeSpin(bool on);
    double todayTime();
    void setTodayTime(double day);
    std::int32_t extraSpinMb();
    void setExtraSpinMb(std::int32_t count);
    std::int32_t extraSpinPremium();
    void setExtraSpinPremium(std::int32_t count);
    // Spins paid for on the web page whose unit the service granted but
    // that were not spun yet (the popup went before the payment settled);
    // the next spin again takes one before asking for a payment.
    std::int32_t paidSpins();
    void setPaidSpins(std::int32_t count);

private:
    double now() const { return m_ctx.clock.now ? m_ctx.clock.now() : 0; }
    double stamp(const char* key, bool waitForLoad);
    void writeStamp(const char* key, double value);
    void removeStamp(const char* key);
    bool receivedToday(double stamp) const;
    std::int32_t counter(const char* key);
    void setCounter(const char* key, std::int32_t count);

    BonusRecord m_record;
    const WeeklyBonus& m_weekly;
    DailyContext m_ctx;
};

} // namespace bonus
