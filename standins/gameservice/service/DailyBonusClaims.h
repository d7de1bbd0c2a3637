#pragma once
// The daily tickets bonus, paid by the service. A player collects it at
// most once in 23 hours (82,800 s after the last collection the service
// recorded); the service pays, in one transaction, the game data's base of
// the player's build, the daily tickets of the collections the player's
// stored record completes (those the client names count for nothing), and the
// tickets of the team-mate tier its own count earns: the player when one of
// the service's rooms started a round with its cards in the last seven days,
// and each named friend of the social network of whom the same holds (the
// "weeklyTime" a client writes into its record is its own, and counts for
// nothing here). What it paid is
// what the client's next save may add. A claim asked again under the
// request id that was paid is answered from its record, paying nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct DailyBonusClaim {
    std::string request;
    // The player's build: devices pay "ticketsByPlayMobile", the web "ticketsByPlay".
    bool device = false;
    // False while the client's tutorial runs: no team-mate tickets.
    bool withTeam = true;
    // The completed collections' daily tickets, as the client counts them:
    // a claim naming fewer than none or more than the game data pays is
    // refused; the service pays its own count.
    std::int64_t collectionTickets = 0;
    // The social ids of the player's friends; the first 100 are counted.
    std::vector<std::string> friendIds;
};

struct DailyBonusResult {
    bool paid = false;
    // Why nothing was paid.
    std::string refusal;
    std::int64_t tickets = 0;
    // Paid before under the same request id: nothing paid now.
    bool replayed = false;
};

inline constexpr std::int64_t kDailyBonusWaitMs = 82'800'000;
inline constexpr std::size_t kDailyBonusFriendsMost = 100;

// Notes that a round started with the player's cards at `timeMs`: the
// service's own record of who played when.
void recordRoundStarted(Database& db, const std::string& userId, std::int64_t timeMs);
// Whether one of the service's rooms started a round with the player's cards
// since `sinceMs`.
bool startedARoundSince(Database& db, const std::string& userId, std::int64_t sinceMs);
// When one of the service's rooms last started a round with the player's
// cards; none when it never did.
std::optional<std::int64_t> lastRoundStartedMs(Database& db, const std::string& userId);

// The team mates the service counts for the player now (see above).
std::int64_t activeTeamMates(ServiceContext& context, const std::string& userId,
                             const std::vector<std::string>& friendIds);
// The daily tickets ("dailyTicketsCollections" of each room's rewards, a
// room listed twice paying twice, as the client sums them) of the rooms
// whose collection the player's stored record completes: it holds a copy
// of every item of the room in the collections document, premium or not;
// a room without items is complete. 0 when the service has no collections
// document that reads.
std::int64_t completedCollectionTickets(ServiceContext& context, const std::string& userId);
// The tickets of the tier a count earns: the qualifying tier with the most
// team mates, the later among equals; 0 when none qualifies.
std::int64_t teamMateTickets(const DailyBonusRules& rules, std::int64_t teamMates);

// Never throws for the player's state: a claim within 23 hours of the last,
// or naming more collection tickets than the game data pays, is refused and
// changes nothing.
DailyBonusResult collectDailyBonus(ServiceContext& context, const std::string& userId, const DailyBonusClaim& claim);

} // namespace gs
