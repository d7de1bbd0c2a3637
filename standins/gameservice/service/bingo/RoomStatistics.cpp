/*
 * Keeps, for each weekday, hour and room, the largest number of players a round had in the current
 * week and in the one before, and an average made from both. recordRoundStatistics derives the key
 * from the time and does its reading and writing inside one update callback.
 */
#include "standins/gameservice/service/bingo/RoomStatistics.h"

#include <algorithm>

namespace gs {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kWeekSeconds = 7 * 86'400;
constexpr const char* kDays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

} // namespace

namespace {
// Division rounds toward zero, so negative times are shifted first to round down: -1 ms gives day
// -1, not day 0.
std::int64_t dayOf(std::int64_t nowMs) { return nowMs >= 0 ? nowMs / kDayMs : (nowMs - kDayMs + 1) / kDayMs; }
} // namespace

int weekDayOf(std::int64_t nowMs) {
    // 1 January 1970 was a Thursday.
    return static_cast<int>(((dayOf(nowMs) + 4) % 7 + 7) % 7);
}

std::string statisticsKey(const std::string& roomId, std::int64_t nowMs) {
    const std::int64_t hour = (nowMs - dayOf(nowMs) * kDayMs) / 3'600'000;
    return std::string(kDays[weekDayOf(nowMs)]) + "_" + std::to_string(hour) + "_r" + roomId;
}

void recordRoundStatistics(ObjectStore& objects, const std::string& roomId, int players, std::int64_t nowMs) {
    const std::string key = statisticsKey(roomId, nowMs);
    const std::int64_t now = nowMs / 1000;
    objects.loadOrCreate("StatisticsRooms", key);
    objects.update(
        "StatisticsRooms", key, std::nullopt,
        [&](DbObject& o) {
            double last = o.getNumber("lastWeekPlayers");
            double current = o.has("currentWeekPlayers") ? o.getNumber("currentWeekPlayers") : 0;
            std::int64_t since = o.has("lastWeek") ? o.getInt("lastWeek") : now;
            // After seven days the current figure becomes last week's and a new week starts at
            // this round.
            if (now - since >= kWeekSeconds) {
                last = current;
                current = 0;
                since = now;
            }
            current = std::max(current, static_cast<double>(players));
            o.set("lastWeekPlayers", Value(last));
            o.set("currentWeekPlayers", Value(current));
            // Without a figure for last week the current one stands alone; 40 and then 20 give 30.
            o.set("average", Value(last > 0 ? (last + current) / 2 : current));
            o.set("lastWeek", Value(static_cast<std::uint64_t>(std::max<std::int64_t>(since, 0))));
        },
        [](const DbObject&, const DbObject&) {});
}

} // namespace gs
