/*
 * Splits each level of a level table into what the drawn numbers 0 to 999 pay alike and the
 * distinct remainders beyond it, and lets a player take one remainder per level. The split is
 * cached per table and shared between players, while a player's taken choices live in the ledger
 * as one-time marks. A coin credit or a rise in a save walks the reached levels from the lowest,
 * and the first match is marked and recorded. Taking only adds allowance: spending it is left to
 * the caller.
 */
#include "standins/gameservice/service/LevelChoices.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/Ledger.h"

namespace gs {

namespace {

// The numbers a web client draws from.
constexpr int kDrawnNumbers = 1000;

struct TableChoices {
    // Weak, so the cache does not keep a replaced table alive and can tell when its address has
    // been reused.
    std::weak_ptr<const LevelTable> table;
    std::vector<LevelReward> common;
    std::vector<std::vector<LevelReward>> remainders;
};

// An id missing on either side counts as zero and is left out: instant_win 2 with randomizer 1
// against instant_win 1 gives instant_win 1 alone.
LevelReward leastOf(const LevelReward& a, const LevelReward& b) {
    LevelReward out;
    for (const auto& [id, n] : a.powerUps)
        if (auto it = b.powerUps.find(id); it != b.powerUps.end()) out.powerUps[id] = std::min(n, it->second);
    out.tickets = std::min(a.tickets, b.tickets);
    out.coins = std::min(a.coins, b.coins);
    return out;
}

// Tickets and coins are subtracted with no floor, so `part` must not exceed `whole`. Zero counts
// are left out, so that equal remainders compare equal.
LevelReward withoutPart(const LevelReward& whole, const LevelReward& part) {
    LevelReward out;
    for (const auto& [id, n] : whole.powerUps) {
        const auto it = part.powerUps.find(id);
        if (const std::int64_t left = n - (it == part.powerUps.end() ? 0 : it->second); left > 0) out.powerUps[id] = left;
    }
    out.tickets = whole.tickets - part.tickets;
    out.coins = whole.coins - part.coins;
    return out;
}

TableChoices choicesOf(const std::shared_ptr<const LevelTable>& table) {
    TableChoices out;
    out.table = table;
    std::vector<std::vector<LevelReward>> tables;
    std::size_t levels = 0;
    for (int number = 0; number < kDrawnNumbers; ++number) {
        tables.push_back(table->rewards(static_cast<double>(number)));
        levels = std::max(levels, tables.back().size());
    }
    // Numbers may lead to branches of different lengths. Shorter results are padded with empty
    // rewards, so a level that some number lacks has nothing in common.
    for (auto& t : tables) t.resize(levels);
    out.common.resize(levels);
    out.remainders.resize(levels);
    for (std::size_t i = 0; i < levels; ++i) {
        LevelReward common = tables[0][i];
        for (const auto& t : tables) common = leastOf(common, t[i]);
        out.common[i] = common;
        std::vector<LevelReward> distinct;
        for (const auto& t : tables) {
            LevelReward rest = withoutPart(t[i], common);
            if (std::find(distinct.begin(), distinct.end(), rest) == distinct.end()) distinct.push_back(std::move(rest));
        }
        // Branches of 100 and 150 coins have 100 in common and leave remainders of 0 and 50. A
        // single distinct remainder means there is no choice, and the entry stays empty.
        if (distinct.size() > 1) out.remainders[i] = std::move(distinct);
    }
    return out;
}

// Worked out once per table: a thousand expansions of it.
const TableChoices& cachedChoices(const std::shared_ptr<const LevelTable>& table) {
    static std::mutex lock;
    static std::map<const LevelTable*, TableChoices> cache;
    std::lock_guard<std::mutex> hold(lock);
    auto it = cache.find(table.get());
    if (it == cache.end() || it->second.table.lock() != table) {
        // A table of the same address that is gone is another one.
        std::erase_if(cache, [](const auto& entry) { return entry.second.table.expired(); });
        it = cache.insert_or_assign(table.get(), choicesOf(table)).first;
    }
    // The reference outlives the lock: map entries do not move, and this one is dropped only after
    // its table is gone, so the caller must hold the table while reading.
    return it->second;
}

// The cause a level's rewards are recorded under ("level 7"), as the ledger records them.
std::string choiceCause(std::size_t level) { return "level " + std::to_string(level); }

// The one-time mark of a level's taken (or closed) choice.
constexpr std::string_view kChoiceMark = "branch";

bool choiceOpen(Ledger& ledger, const std::string& userId, std::size_t level) {
    return !ledger.recordedOnce(userId, choiceCause(level), kChoiceMark);
}

// Call only while the choice is open: the mark's result is not checked, and the record calls below
// would add the amounts again.
void takeRemainder(Ledger& ledger, const std::string& userId, std::size_t level, const LevelReward& remainder) {
    ledger.recordOnce(userId, choiceCause(level), kChoiceMark, 0);
    for (const auto& [id, n] : remainder.powerUps) ledger.record(userId, choiceCause(level), Ledger::powerUp(id), n);
    ledger.record(userId, choiceCause(level), Ledger::kTickets, remainder.tickets);
    ledger.record(userId, choiceCause(level), Ledger::kLevelCoins, remainder.coins);
}

template <class Pays>
std::size_t chooseFirst(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::size_t reached, Pays pays) {
    const auto choices = levelChoicesOf(rules, userId);
    for (std::size_t level = 1; level <= std::min(reached, choices.size()); ++level) {
        if (choices[level - 1].empty() || !choiceOpen(ledger, userId, level)) continue;
        for (const LevelReward& remainder : choices[level - 1])
            if (pays(remainder)) {
                takeRemainder(ledger, userId, level, remainder);
                return level;
            }
    }
    return 0;
}

} // namespace

std::vector<LevelReward> levelCommonRewards(const std::shared_ptr<const LevelTable>& table) {
    return table ? cachedChoices(table).common : std::vector<LevelReward>{};
}

std::vector<std::vector<LevelReward>> levelChoicesOf(const GrantRules& rules, const std::string& userId) {
    // A NaN number still counts as known here, so such a player gets no choice.
    if (!rules.levelTable || levelConditionNumber(userId)) return {};
    return cachedChoices(rules.levelTable).remainders;
}

std::size_t chooseLevelByCoins(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::size_t reached,
                        std::int64_t coins) {
    // Without the test for positive coins, a credit of 0 would use up a choice on a remainder that
    // pays no coins.
    return chooseFirst(ledger, rules, userId, reached,
                       [coins](const LevelReward& r) { return coins > 0 && r.coins == coins; });
}

bool chooseLevelByRise(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::size_t reached,
                       const std::string& id, std::int64_t wanted) {
    return chooseFirst(ledger, rules, userId, reached, [&](const LevelReward& r) {
        // One remainder must cover `wanted` alone; shortfalls are not summed over levels.
        if (id.empty()) return r.tickets >= wanted && r.tickets > 0;
        const auto it = r.powerUps.find(id);
        return it != r.powerUps.end() && it->second >= wanted;
    }) != 0;
}

void closeLevelChoice(Ledger& ledger, const std::string& userId, std::size_t level) {
    ledger.recordOnce(userId, choiceCause(level), kChoiceMark, 0);
}

} // namespace gs
