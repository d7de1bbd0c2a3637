#pragma once
// The surprise room's quest, counted by the service from the rounds it runs
// in that room: the game data's "quest" names the room, the kind of event it
// counts, the target, the reward in bingo medals and the completions one quest
// version pays. Each event of today's kind adds to the player's count for the
// version; each target the count reaches, up to the playable count, records
// the reward as a medal cause, once, in the event's own transaction, so the
// client's save may raise its medals by exactly what the quest paid.
//
// The service counts the kind its round records name, "AmountBingos" (a
// bingo it confirmed); other kinds count nothing here and pay no medals.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/Database.h"

namespace gs {

class Ledger;

// The game data's "quest" element as the service reads it (the client's own
// defaults and bounds: a target below 1 is 1, a negative playable count or
// reward is 0).
struct SurpriseQuest {
    std::string kind;
    std::string version;
    std::string roomId;
    std::int64_t target = 1;
    std::int64_t reward = 0;
    std::int64_t playableCount = 5;
};

// Adds `amount` events of `kind` in room `roomId` to the player's count when
// they are today's quest's in its room, and records the medals of every
// completion they reach for the first time. Returns the medals recorded.
// Call inside the transaction that records the event.
std::int64_t countSurpriseQuest(Database& db, Ledger& ledger, const SurpriseQuest& quest, const std::string& userId,
                                const std::string& roomId, const std::string& kind, std::int64_t amount);

} // namespace gs
