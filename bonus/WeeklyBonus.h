#pragma once
// The player's week: bingos won in each calendar week (Monday 00:00 UTC to
// Monday 00:00 UTC), when a round was last started, and which of the four
// weekly team rewards were collected this week. Also the friends' and the
// team's week bingos and the countdown to the next week.
//
// The values live in the "bonus" record: "weeklyTime", "w_<week start>"
// (the count plus the common counter bias) and the four reward markers,
// each the previous week's start when the reward was collected.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bonus/BonusRecord.h"
#include "bonus/BonusTime.h"

namespace svc {
class Friend;
}

namespace bonus {

// One friend's week data as their stored record carries it.
struct FriendWeek {
    double weeklyTime = 0;
    std::map<std::string, double> weeks;  // "w_<week start>" -> stored (biased) count
};

// A friend's week data from their stored player object ("data"."bonus").
FriendWeek friendWeekOf(const svc::Friend& friendRecord);

enum class WeeklyReward { Coins, PowerUps, Tickets, Collections };

struct WeeklyContext {
    BonusClock clock;
    // The friends who play, as their records stand; none when unset.
    std::function<std::vector<FriendWeek>()> friends;
    // The player's own week as the service counts it, the way its friends
    // are told it; none until told (or when unset).
    std::function<std::optional<FriendWeek>()> ownServiceWeek;
    bool mobile = false;
};

class WeeklyBonus {
public:
    static constexpr const char* WEEK_PREFIX = "w_";
    // No player wins more bingos in one week than this; a friend's stored
    // counter above it is damaged and counts as this many.
    static constexpr std::int64_t kMaxWeekBingos = 100000;

    WeeklyBonus(svc::Save& save, WeeklyContext context);

    // The start-up's call: prunes old weeks.
    void init() { deleteOldWeeks(); }

    double currentWeekTime() const;
    double prevWeekTime() const { return currentWeekTime() - kWeekSeconds; }
    double nextWeekTime() const { return currentWeekTime() + kWeekSeconds; }
    std::string currentWeekKey() const;

    double weeklyTime();
    // The connection time, rounded up to a whole second, as the last run with a round started.
    void saveWeeklyTime();
    bool hasPlayedPrevWeek();
    // At or after the start of the seven days before now.
    bool isInXDays(double time) const;

    std::int64_t currentWeekBingos();
    void setCurrentWeekBingos(std::int64_t count);
    void addCurrentWeekBingos(std::int64_t count) { setCurrentWeekBingos(currentWeekBingos() + count); }
    // A friend's count this week: 0 below the bias, at most kMaxWeekBingos.
    static std::int64_t friendWeekBingos(const FriendWeek& friendWeek, const std::string& weekKey);
    std::int64_t currentFriendWeekBingos(const FriendWeek& friendWeek) const;
    // The team's bingos this week, the weekly bar's total: the player's as
    // its own slot shows them and the friends' as the service told them.
    std::int64_t currentWeekTeamBingos();
    // The player's own week as the service counts it; none until told.
    std::optional<FriendWeek> serviceWeek() const;
    // The player's bingos this week as the team board's own slot, the bar
    // and the profile show them: the service's count, the one its friends
    // see, once told; the player's own counter until then.
    std::int64_t boardWeekBingos();
    std::vector<FriendWeek> friends() const;

    double lastReceived(WeeklyReward reward);
    void saveLastReceived(WeeklyReward reward);
    void deleteLastReceived(WeeklyReward reward);
    bool hasReceivedPrev(WeeklyReward reward);
    static const char* markerKey(WeeklyReward reward);
    // "Coins", "PowerUps", "Tickets", "Collections" (the guest merge's names).
    static bool rewardNamed(const std::string& name, WeeklyReward& reward);

    // Removes every "w_" key but the current and the previous week's; saves
    // once when one was removed.
    void deleteOldWeeks();
    // "<font size='13'>2</font> Days ... LEFT" to Monday 00:00 UTC.
    std::string timeLeft() const;

private:
    double now() const { return m_ctx.clock.now ? m_ctx.clock.now() : 0; }

    BonusRecord m_record;
    WeeklyContext m_ctx;
};

} // namespace bonus
