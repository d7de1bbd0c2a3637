/*
 * Turns a clock and one stored record into the player's weekly state: bingo counts filed under a
 * key made from the week's start, a last-played time and reward markers. Each key and marker is
 * worked out from the current time on every call, so a new week starts by itself with a fresh key
 * and no reset step. Setters write the record and save it at once. Totals shown to the team prefer
 * the week the service reports and fall back to the local counter, and friends' counts pass
 * through the same bounded decoding.
 */
#include "bonus/WeeklyBonus.h"

#include <algorithm>
#include <cmath>

#include "framework/dev/Dev.h"
#include "service/FriendLists.h"
#include "service/StoredCounter.h"

namespace bonus {

// A friend without "data" or "bonus" gives an empty week, which friendWeekBingos later reads as 0.
// Counts are copied still biased; the bias comes off only there.
FriendWeek friendWeekOf(const svc::Friend& friendRecord) {
    FriendWeek week;
    const gs::DbObject* data = friendRecord.object().getObject("data");
    const gs::DbObject* record = data ? data->getObject("bonus") : nullptr;
    if (!record) return week;
    week.weeklyTime = record->getNumber("weeklyTime");
    for (const std::string& name : record->names())
        if (name.rfind(WeeklyBonus::WEEK_PREFIX, 0) == 0) week.weeks[name] = record->getNumber(name);
    return week;
}

WeeklyBonus::WeeklyBonus(svc::Save& save, WeeklyContext context) : m_record(save), m_ctx(std::move(context)) {}

double WeeklyBonus::currentWeekTime() const { return weekStart(now()); }

std::string WeeklyBonus::currentWeekKey() const { return WEEK_PREFIX + wholeSecondsText(currentWeekTime()); }

double WeeklyBonus::weeklyTime() { return m_record.number("weeklyTime", 0); }

void WeeklyBonus::saveWeeklyTime() {
    const double connected = m_ctx.clock.connectTime ? m_ctx.clock.connectTime() : now();
    m_record.set("weeklyTime", std::ceil(connected));
    m_record.save();
}

// Also true when the last play was in the current week, since only a lower bound is tested. 0
// stands for no recorded play.
bool WeeklyBonus::hasPlayedPrevWeek() {
    const double t = weeklyTime();
    return t != 0 && t >= prevWeekTime();
}

bool WeeklyBonus::isInXDays(double time) const { return time >= now() - kWeekSeconds; }

std::int64_t WeeklyBonus::currentWeekBingos() {
    // A week without a key falls back to the bias itself, the stored form of zero bingos.
    return svc::counterValue(m_record.number(currentWeekKey(), static_cast<double>(svc::kStoredCounterBias)));
}

void WeeklyBonus::setCurrentWeekBingos(std::int64_t count) {
    m_record.set(currentWeekKey(), svc::storedCounter(count));
    m_record.save();
}

std::int64_t WeeklyBonus::friendWeekBingos(const FriendWeek& friendWeek, const std::string& weekKey) {
    auto it = friendWeek.weeks.find(weekKey);
    // A NaN would pass through the clamp below and make the cast to an integer undefined, so it is
    // stopped here.
    if (it == friendWeek.weeks.end() || !std::isfinite(it->second)) return 0;
    // Summed in whole numbers: a stored value below the bias reads 0 and a
    // huge one reads as the most a week can hold.
    const double count = std::floor(it->second) - static_cast<double>(svc::kStoredCounterBias);
    // Clamped while still a double, because casting one outside the integer's range is undefined.
    // A stored bias plus 12.7 gives 12.
    return static_cast<std::int64_t>(std::clamp(count, 0.0, static_cast<double>(kMaxWeekBingos)));
}

std::int64_t WeeklyBonus::currentFriendWeekBingos(const FriendWeek& friendWeek) const {
    return friendWeekBingos(friendWeek, currentWeekKey());
}

std::vector<FriendWeek> WeeklyBonus::friends() const {
    // Calling an empty std::function throws, so an unset source is answered with an empty list.
    return m_ctx.friends ? m_ctx.friends() : std::vector<FriendWeek>{};
}

std::optional<FriendWeek> WeeklyBonus::serviceWeek() const {
    return m_ctx.ownServiceWeek ? m_ctx.ownServiceWeek() : std::nullopt;
}

std::int64_t WeeklyBonus::boardWeekBingos() {
    if (const auto told = serviceWeek()) return currentFriendWeekBingos(*told);
    return currentWeekBingos();
}

std::int64_t WeeklyBonus::currentWeekTeamBingos() {
    // The total the service pays on: the player's week as it told it (the
    // player's own counter only until then) and the friends' as told.
    std::int64_t total = std::clamp<std::int64_t>(boardWeekBingos(), 0, kMaxWeekBingos);
    // Friends' counts arrive already bounded, while the player's own may come from the unbounded
    // local counter and is clamped above. An own count of 100500 and one friend's 3 make 100003.
    for (const FriendWeek& f : friends()) total += currentFriendWeekBingos(f);
    return total;
}

const char* WeeklyBonus::markerKey(WeeklyReward reward) {
    switch (reward) {
    case WeeklyReward::Coins: return "lastReceivedCoins";
    case WeeklyReward::PowerUps: return "lastReceivedPowerUps";
    case WeeklyReward::Tickets: return "lastReceivedTickets";
    case WeeklyReward::Collections: return "lastReceivedCollections";
    }
    return "";
}

// The match is exact, including case; on false, `reward` keeps the value the caller gave it.
bool WeeklyBonus::rewardNamed(const std::string& name, WeeklyReward& reward) {
    static const std::pair<const char*, WeeklyReward> names[] = {{"Coins", WeeklyReward::Coins},
                                                                 {"PowerUps", WeeklyReward::PowerUps},
                                                                 {"Tickets", WeeklyReward::Tickets},
                                                                 {"Collections", WeeklyReward::Collections}};
    for (const auto& [n, r] : names)
        if (name == n) {
            reward = r;
            return true;
        }
    return false;
}

double WeeklyBonus::lastReceived(WeeklyReward reward) { return m_record.number(markerKey(reward), 0); }

void WeeklyBonus::saveLastReceived(WeeklyReward reward) {
    m_record.set(markerKey(reward), prevWeekTime());
    m_record.save();
}

void WeeklyBonus::deleteLastReceived(WeeklyReward reward) {
    m_record.remove(markerKey(reward));
    m_record.save();
}

// The marker holds the previous week's start, so it goes stale by itself: a marker saved in the
// week starting at W is W minus seven days, and a week later it is compared with W and no longer
// matches.
bool WeeklyBonus::hasReceivedPrev(WeeklyReward reward) { return lastReceived(reward) == prevWeekTime(); }

void WeeklyBonus::deleteOldWeeks() {
    const std::string current = wholeSecondsText(currentWeekTime());
    const std::string previous = wholeSecondsText(prevWeekTime());
    nlohmann::json& obj = m_record.object();
    std::vector<std::string> old;
    for (const auto& [key, value] : obj.items())
        if (key.rfind(WEEK_PREFIX, 0) == 0) {
            // The 2 is the length of WEEK_PREFIX and must change with it.
            const std::string week = key.substr(2);
            if (week != current && week != previous) old.push_back(key);
        }
    // Erased in a second pass, since erasing from the object while iterating over it would
    // invalidate the iterator.
    for (const std::string& key : old) obj.erase(key);
    if (!old.empty()) m_record.save();
}

std::string WeeklyBonus::timeLeft() const {
    // Counted to the week change itself, Monday 00:00 UTC, whatever the
    // device's time zone: the bar's rewards turn over then, not at local
    // midnight. Whole seconds, so no unit loses one to rounding.
    const auto left = static_cast<std::int64_t>(std::max(0.0, std::floor(nextWeekTime() - now())));
    const auto day = static_cast<std::int64_t>(kDaySeconds);
    const int size = m_ctx.mobile ? 20 : 13;
    std::string text;
    // Each remainder feeds the next smaller unit: 93784 seconds give 1 Day, 2 Hours, 3 Minutes and
    // 4 Seconds.
    const std::pair<std::int64_t, const char*> pieces[] = {
        {left / day, "Day"}, {left % day / 3600, "Hour"}, {left % 3600 / 60, "Minute"}, {left % 60, "Second"}};
    for (const auto& [whole, unit] : pieces) {
        if (!text.empty()) text += " ";
        text += "<font size='" + std::to_string(size) + "'>" + std::to_string(whole) + "</font> " + unit +
                (whole == 1 ? "" : "s");
    }
    return text + " LEFT";
}

} // namespace bonus
