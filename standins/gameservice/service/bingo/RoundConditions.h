#pragma once
// The collection items a round's summary gives when their conditions hold,
// judged by the service from its own rounds. The service keeps the per-room
// counters those conditions read (the coins and experience its rounds paid,
// the room last played, the streaks of consecutive rounds in a room, the
// first places), under the client's own key names, in its table
// "round_counters"; PlayCounters.h keeps those of the cards, bingos, days,
// instant wins, rounds and power-ups it saw, and countBingoShape those of
// the confirmed bingos' shapes. An item whose conditions name a kind the
// service does not count is not judged here: its conditions read counters
// only the client keeps.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/bingo/BingoShape.h"

namespace gs {

// The round just ended, as the service paid it.
struct RoundOutcome {
    std::int64_t room = 0;
    // Before any doubling of coins; the experience as paid.
    std::int64_t coins = 0;
    std::int64_t xp = 0;
    // The player's places among the round's winners, in the order won, from 1.
    std::vector<std::size_t> places;
    // What the player used and found: the power-ups used in all and their
    // kinds, and the gift boxes its daubs found.
    std::int64_t powerUps = 0;
    std::int64_t powerUpKinds = 0;
    std::int64_t giftBoxes = 0;
    // The round's winners as it ended.
    std::size_t winners = 0;
    // The cards the player held as it ended.
    std::int64_t cards = 0;
    // The balls called when the player's first bingo was confirmed; 0 for
    // a round without one.
    std::int64_t ballsBeforeBingo = 0;
    // The player's level with the round's experience; none when the service
    // has no level table, and then no condition on the level is judged.
    std::optional<std::int64_t> level;
};

// A candidate of the room: an item of the collections document the record
// lacks, shown today and without a rarity; its "condition" as written.
struct ConditionItem {
    std::string key;
    std::string condition;
};

// The counter of this key ("coinsGained_3", "lastRoomPlayed"); 0 when none.
std::int64_t roundCounter(Database& db, const std::string& userId, const std::string& key);
void setRoundCounter(Database& db, const std::string& userId, const std::string& key, std::int64_t value);

// A guest's hand-over moves its counters to the account, as the client's
// merge of the guest's "achievements" does: each key takes the larger of the
// two values, and the guest keeps none, so no counter is held twice. Run in
// the hand-over's transaction.
void handOverRoundCounters(Database& db, const std::string& guestId, const std::string& accountId);

// The summary's counters of a round with cards: the consecutive rounds of
// the room and their coins and experience (restarted when another room was
// played last), the room's lifetime sums and the room last played.
void countRound(Database& db, const std::string& userId, const RoundOutcome& round);

// A confirmed bingo's shape in the room's counters, one for each entry of
// it: "bingosCenter_" (through the centre), "bingosCorner_", "bingosB_" ..
// "bingosO_" (a whole column), "bingosHorizontal_" (a whole row) and
// "bingosThunder_" (through a thunder cell). The conditions of those shapes
// ("BingosCenter", "BingosCorner", "BingosB" .. "BingosO",
// "BingosHorizontal", "BingosThunder") are judged here.
void countBingoShape(Database& db, const std::string& userId, std::int64_t room, const BingoShape& shape);

// The first place the round's check records before it tests the items.
void countFirstPlace(Database& db, const std::string& userId, const RoundOutcome& round);

// The candidates whose conditions hold, in their order, each judged only
// when the service counts every kind it names; the joined streak tests move
// their streaks as the client's do.
std::vector<std::string> heldConditionItems(Database& db, const std::string& userId, const RoundOutcome& round,
                                            const std::vector<ConditionItem>& candidates);

// Whether the service judges a condition text: every kind it names is one
// it counts.
bool judgedCondition(const std::string& condition);
// ... and for this round: one on the level only when the level is known.
bool judgedCondition(const std::string& condition, const RoundOutcome& round);

} // namespace gs
