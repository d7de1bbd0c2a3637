#pragma once
// The levels whose branches a player's client may take either way. A web
// guest or a site account tests the level table's conditions with a number
// it draws at random (0 to 999) at each connection, so the service cannot
// know its branch. Of such a level it pays at once what every branch pays
// (the common part); the rest is a choice between the branches' remainders,
// taken once: by a "levelup" credit of one remainder's coins, or by a save
// whose tickets or power-ups rise beyond every other cause and one remainder
// pays them. The taken remainder is recorded like any level reward, and the
// others are never paid.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "standins/gameservice/service/LevelRewards.h"

namespace gs {

class Ledger;
struct GrantRules;

// The common part of each level for a player whose number is unknown: of
// every kind and id, the least any of its client's numbers pays.
std::vector<LevelReward> levelCommonRewards(const std::shared_ptr<const LevelTable>& table);

// The remainders each level's branches pay beyond the common part, for this
// player (none for a level every branch pays alike, and for a player whose
// number the service knows).
std::vector<std::vector<LevelReward>> levelChoicesOf(const GrantRules& rules, const std::string& userId);

// Takes, of the levels up to `reached` whose choice is still open, the first
// remainder that pays exactly these coins; its coins are then recorded as
// that level's (Ledger::kLevelCoins, cause "level N") and its other parts as
// allowances. The level taken; 0 when none.
std::size_t chooseLevelByCoins(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::size_t reached,
                        std::int64_t coins);
// The same for a save short of tickets (`id` empty) or of one power-up id:
// the first open remainder that pays at least `wanted` of it.
bool chooseLevelByRise(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::size_t reached,
                       const std::string& id, std::int64_t wanted);
// Closes the choice of a level a record had reached before the ledger knew it.
void closeLevelChoice(Ledger& ledger, const std::string& userId, std::size_t level);

} // namespace gs
