#pragma once
// The surprise room's quest, counted by the service from the rounds it runs
// in that room: the game data's "quest" names the room, the kind of event it
// counts, the target, the reward in bingo medals and the completions one quest
// version pays. Each event of today's kind adds to the player's count for the
// version; each target the count reaches, up to the playable count, records
// the reward as a medal cause, once, in the event's own transaction, so the
// client's save may raise its medals by exactly what the quest paid.
//
// The service counts every kind from its own records of the event: a bingo
// it confirmed ("AmountBingos"), that bingo's shape ("BingosB" .. "BingosO",
// "BingosHorizontal", "BingosCenter", "BingosCorner", "BingosDiagonal", see
// bingo/BingoShape), a first place in a round's winners ("1Place") and the
// cards of a round its client shows ("PlayCards"). A pro copy of the quest's
// room (its id plus the bootstraps' "proRoomIdPrefix") counts as the room,
// as the client counts it.
#include <cstdint>
#include <string>
#include <vector>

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
    // The offsets of the newbie rooms' pro copies, each a bootstrap's
    // "proRoomIdPrefix" above 0; none: only the room itself counts.
    std::vector<std::int64_t> proRoomOffsets;

    // The room is the quest's: its own id, or a pro copy's whose id less an
    // offset is the quest's room.
    bool isQuestRoom(const std::string& roomId) const;
};

// Adds `amount` events of `kind` in room `roomId` to the player's count when
// they are today's quest's in its room (or a pro copy of it), and records
// the medals of every completion they reach for the first time. Returns the
// medals recorded.
// Call inside the transaction that records the event.
std::int64_t countSurpriseQuest(Database& db, Ledger& ledger, const SurpriseQuest& quest, const std::string& userId,
                                const std::string& roomId, const std::string& kind, std::int64_t amount);

} // namespace gs
