#pragma once
// The weekly team-bingo bar's rewards, paid by the service. Each Monday week
// (from 00:00 UTC, the client's week) pays each of its three paying rewards
// once: exactly the game data's "weeklyBonus" coins ("coinsReward"), through
// the client's "weekly" coin change, and its power-ups ("powerupsReward")
// and tickets ("ticketsReward"), collected from the session room, as what
// the client's next save may add to its record. A reward of this week paid
// before is refused, unless it is asked again under the request id that was
// paid: then it is answered from its record, paying nothing. A reward is
// paid only once the team's bingos of its week, as the service's rounds
// judged them (see WeeklyBingos), reach the game data's threshold for it
// ("coinsBingos", "powerupsBingos", "ticketsBingos", "collectionBingos"):
// what the client shows on its bar pays nothing. The week's collection item
// ("collectionReward") is the service's draw, as the power-ups are.
//
// The client keeps the week its run started in, so a run that goes on past
// Monday 00:00 collects the week it earned: a claim names its week, and the
// current week or the one before it is paid (each once); a claim that names
// none is of the current week.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct WeeklyRewardResult {
    bool paid = false;
    // Why nothing was paid.
    std::string refusal;
    // The reward's kind ("coins", "powerUps", "tickets", "collections") and
    // what it paid (a collection: 1 with an item, else 0).
    std::string kind;
    std::int64_t amount = 0;
    // The power-up ids of a "powerUps" reward: the service's draw, kept with
    // the week and told again when the claim is asked again.
    std::vector<std::string> powerUps;
    // The item of a "collections" reward: the service's draw of the weekly
    // collection's premium items the player's record lacks, recorded to it
    // with the week as its cause; "" when it lacks none.
    std::string item;
    // Paid before under the same request id: nothing paid now.
    bool replayed = false;
};

// The week (from Monday 00:00 UTC) of a time.
std::int64_t mondayWeekOf(std::int64_t nowMs);
// The week that starts at a time in seconds (a Monday 00:00 UTC), or none.
std::optional<std::int64_t> mondayWeekStartingAt(std::int64_t seconds);
// The Monday 00:00 UTC a week starts at, in whole seconds: the week's key in
// a player's record ("w_" and this number).
std::int64_t mondayWeekStartSeconds(std::int64_t week);

// The reward's amount in the game data ("coins", "powerUps", "tickets",
// "collections"); 0 for an unknown kind.
std::int64_t weeklyRewardAmount(const GrantRules& rules, std::string_view kind);

// The team bingos of a week the reward needs ("coins", "powerUps",
// "tickets", "collections"); 0 for another kind.
std::int64_t weeklyRewardBingos(const GrantRules& rules, std::string_view kind);

// The power-ups, the tickets or the collection item of this week. Never throws for the player's
// state: another kind, a reward the game data pays nothing for, or one paid
// this week is refused and changes nothing.
// `weekStart` is the claim's week as the client names it (its Monday 00:00
// UTC in seconds): the current week or the one before; another is refused.
WeeklyRewardResult collectWeeklyReward(ServiceContext& context, const std::string& userId, const std::string& kind,
                                       const std::string& request,
                                       std::optional<std::int64_t> weekStart = std::nullopt);

// A "weekly" coin credit: exactly the week's coins, the first time in the
// week; otherwise throws ServiceError InvalidRequest ("Refused: …"). The
// week is the one of the change's stamp (the client's clock when it made
// the change) when that is this week or the last, else this week. Runs
// inside the coin change's transaction.
void matchWeeklyCoins(ServiceContext& context, const std::string& userId, std::int64_t amount,
                      std::int64_t stampMs = 0);

} // namespace gs
