#pragma once
// The shared table "StatisticsRooms" that the client's capacity rule reads:
// one object per weekday, hour and room, whose "average" is the number of
// players a round of that room had at that hour, over this week and the last.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/ObjectStore.h"

namespace gs {

// The UTC weekday of a time, 0 for Sunday to 6 for Saturday.
int weekDayOf(std::int64_t nowMs);

// "monday_14_r3" for room 3 on a Monday between 14:00 and 15:00 UTC.
std::string statisticsKey(const std::string& roomId, std::int64_t nowMs);

// Counts a round that started with `players` players. Throws on storage
// errors.
void recordRoundStatistics(ObjectStore& objects, const std::string& roomId, int players, std::int64_t nowMs);

} // namespace gs
