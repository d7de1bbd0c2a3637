#pragma once
// The bingos the service's own rounds judged, counted per player and Monday
// week (from 00:00 UTC): the weekly bar's team total as the service knows
// it, which its rewards are paid from. The client's own week counter
// ("w_" in its record's "bonus") is its display and pays nothing; its
// friends' team boards are told this count instead.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// One bingo the service confirmed to the player now, in the week of nowMs.
void recordWeekBingo(Database& db, const std::string& userId, std::int64_t nowMs);

// The player's confirmed bingos of a week (see mondayWeekOf).
std::int64_t weekBingos(Database& db, const std::string& userId, std::int64_t week);

// The player's confirmed bingos of the week before nowMs's and of its own,
// in that order, as week start (see mondayWeekStartSeconds) and count: what a
// friend's team board is told, the weeks a claim may name.
std::vector<std::pair<std::int64_t, std::int64_t>> recentWeekBingos(Database& db, const std::string& userId,
                                                                    std::int64_t nowMs);

// A player's week as the team boards are told it: when the player last
// played (the last round one of the service's rooms started with its cards,
// in whole seconds rounded up; 0 when none), which makes a team mate active,
// and recentWeekBingos. Both are the service's own: the play time and the
// week counters a client writes into its record are its display.
struct BoardWeek {
    std::int64_t playedSeconds = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> weeks;
};
BoardWeek boardWeek(Database& db, const std::string& userId, std::int64_t nowMs);

// The team's bingos of a week: the player's and those of each player of the
// social network the network says is the player's friend. Only a player of
// the social network ("fb" ids) has friends; a guest's team is itself.
std::int64_t teamWeekBingos(ServiceContext& context, const std::string& userId, std::int64_t week);

} // namespace gs
