// The level-up coins are paid level by level, exactly: each credit is one
// reachable level's coins, once; a sum of levels, a part of one or a level
// out of reach is refused whole.
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class LevelUpCoins : public LedgerFlow {};

TEST_F(LevelUpCoins, EachCreditIsOneReachedLevelsCoinsOnce) {
    const GrantRules& rules = service.grants();
    ASSERT_GE(rules.levelCoins.size(), 6u);
    ASSERT_EQ(rules.levelCoins[1], 500) << "level 2";
    ASSERT_EQ(rules.levelCoins[3], 1000) << "level 4";
    ASSERT_EQ(rules.levelCoins[5], 1500) << "level 6";
    ClientPtr c = guest("mblevels");
    ASSERT_TRUE(loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_levels");
    ASSERT_TRUE(session);
    // Rounds played take the tutorial's level 2 up to level 6, short of 7.
    service.ledger().record("mblevels", "tutorial top-up", Ledger::kXp, 90);
    service.ledger().record("mblevels", "rounds played", Ledger::kXp, 600);
    std::int64_t stamp = 11000;
    struct Step {
        const char* what;
        std::int64_t amount;
        bool paid;
    };
    const Step steps[] = {
        {"every level's coins at once", 3000, false},
        {"a part of a level's", 250, false},
        {"a level out of reach", 2000, false},
        {"level 6", 1500, true},
        {"level 6 again", 1500, false},
        {"level 4", 1000, true},
        {"level 2", 500, true},
        {"level 2 again", 500, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::int64_t before = service.vault().coins("mblevels");
        const std::size_t logged = service.errorLog().entries().size();
        changeCoins(*session, s.amount, "levelup", ++stamp);
        EXPECT_EQ(service.vault().coins("mblevels") - before, s.paid ? s.amount : 0);
        EXPECT_EQ(service.errorLog().entries().size(), logged + (s.paid ? 0 : 1)) << "a refusal is logged";
    }
}

} // namespace
} // namespace gs::test
