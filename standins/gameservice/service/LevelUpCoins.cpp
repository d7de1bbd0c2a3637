#include "standins/gameservice/service/LevelUpCoins.h"

#include "standins/gameservice/service/LevelChoices.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

// The ledger's cause of a level's rewards ("level 3"), as Ledger records them.
std::string levelRewardCause(std::size_t level) { return "level " + std::to_string(level); }
std::string levelPaidCause(std::size_t level) { return "levelup paid " + std::to_string(level); }

// Whether the ledger recorded the level's coins for the player: a level the
// record had reached at its first load is marked with none.
bool levelCoinsRecorded(Database& db, const std::string& userId, std::size_t level) {
    auto st = db.prepare("SELECT 1 FROM ledger_log WHERE user = ? AND cause = ? AND attribute = ? AND amount > 0 LIMIT 1");
    st.bind(1, userId).bind(2, levelRewardCause(level)).bind(3, std::string(Ledger::kLevelCoins));
    return st.step();
}

} // namespace

void matchLevelUpCredit(ServiceContext& context, const std::string& userId, std::int64_t amount) {
    Ledger& ledger = context.ledger;
    const GrantRules& rules = context.grants;
    auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    ledger.recordLevelCoins(userId, data, rules);
    const std::vector<LevelReward> rewards = rules.levelRewardsOf(userId);
    const std::size_t reached = std::min(ledger.reachableLevel(userId, data, rules), rewards.size());
    for (std::size_t level = 1; level <= reached; ++level) {
        if (rewards[level - 1].coins != amount) continue;
        if (ledger.recordedOnce(userId, levelPaidCause(level), Ledger::kLevelCoins)) continue;
        if (!levelCoinsRecorded(context.db, userId, level)) continue;
        if (!ledger.spend(userId, Ledger::kLevelCoins, amount)) break;
        ledger.recordOnce(userId, levelPaidCause(level), Ledger::kLevelCoins, 0);
        return;
    }
    // A level whose branch is the player's to take: these coins take it.
    if (const std::size_t level = chooseLevelByCoins(ledger, rules, userId, reached, amount);
        level > 0 && ledger.spend(userId, Ledger::kLevelCoins, amount)) {
        ledger.recordOnce(userId, levelPaidCause(level), Ledger::kLevelCoins, 0);
        return;
    }
    throw ServiceError(ErrorCode::InvalidRequest,
                       "Refused: no level reached and unpaid pays exactly " + std::to_string(amount) + " coins");
}

} // namespace gs
