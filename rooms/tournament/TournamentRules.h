#pragma once
// The game data's `tournament` element: the rounds of a day, the player
// counts that choose the prize band ("rangePlayers"), the prize rows
// (`rankRewards` with "reward0", "reward1", ... as "Coins,N" or
// "Tickets,N") and the extra round's store item (`extraround`).
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace rooms {

struct TournamentPrize {
    std::int64_t coins = 0;
    std::int64_t tickets = 0;
    bool none() const { return coins <= 0 && tickets <= 0; }
    bool operator==(const TournamentPrize&) const = default;
};

struct TournamentRules {
    struct PrizeRow {
        std::int64_t pos = 0;
        std::vector<std::string> rewards; // by band: reward0, reward1, ... ("" where absent)
    };
    // 0 when the element lacks it (then no rounds are offered).
    int totalRounds = 0;
    std::vector<std::int64_t> rangePlayers;
    std::vector<PrizeRow> prizeRows; // document order
    std::string extraRoundItem = "extra_Round_Tourney";
    std::string extraRoundProduct;   // the device store's product id (after the store's prefix)

    // Missing or malformed parts read as none, each with one log line.
    static TournamentRules fromGameData(const rt::XmlNode& tournament);

    // The prize band of a participant count: one plus the index of the
    // first threshold the count exceeds, 0 when it exceeds none.
    int band(std::int64_t participants) const;
    // The prize of a position among that many participants: the row with
    // the largest pos not above the position, read in the count's band.
    TournamentPrize prize(std::int64_t position, std::int64_t participants) const;
};

} // namespace rooms
