#pragma once
// The power-up packs the service draws itself: a pack bought with coins
// pays the ids the service drew from the game data's chances, each for its
// own id, and the client is told them (it adds those and no others).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/Ledger.h"

namespace gs {

// Draws `amount` power-ups (in the manner of a round when `inRound`: a kind
// usable once per game at most once), records each drawn id under `cause`
// for that id alone and returns the ids in the order drawn. Nothing is
// drawn or recorded for a non-positive amount or when the game data names
// no kind.
std::vector<std::string> payPowerUpPack(Ledger& ledger, const GrantRules& rules, std::mt19937_64& random,
                                        const std::string& userId, const std::string& cause, std::int64_t amount,
                                        bool inRound);

} // namespace gs
