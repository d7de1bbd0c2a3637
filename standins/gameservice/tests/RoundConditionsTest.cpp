// The summary's conditions as the service judges them from its own rounds:
// each case plays rounds in order for a fresh player and expects, round by
// round, whether the one candidate's conditions hold.
#include <gtest/gtest.h>

#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs::test {
namespace {

struct Round {
    std::int64_t room;
    std::int64_t coins;
    std::int64_t xp;
    std::vector<std::size_t> places;
    bool holds;
};

void play(Database& db, const std::string& user, const std::string& condition, const std::vector<Round>& rounds) {
    int n = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE("round " + std::to_string(++n));
        const RoundOutcome round{r.room, r.coins, r.xp, r.places};
        countRound(db, user, round);
        countFirstPlace(db, user, round);
        const auto held = heldConditionItems(db, user, round, {{"it", condition}});
        EXPECT_EQ(!held.empty(), r.holds);
    }
}

TEST(RoundConditions, EachKindTheServiceCountsHoldsOnTheRoundsThatMeetIt) {
    const struct {
        const char* condition;
        std::vector<Round> rounds;
    } cases[] = {
        {"EarnCoins,500&BingosInOneRound,2",
         {{1, 600, 0, {1, 2}, true}, {1, 600, 0, {1}, false}, {1, 400, 0, {1, 2}, false}}},
        {"EarnXP,90", {{1, 0, 89, {1}, false}, {1, 0, 90, {}, true}}},
        {"EarnXP,0", {{1, 0, 0, {}, true}}},
        {"1Place,2", {{1, 0, 0, {1}, false}, {1, 0, 0, {2}, false}, {2, 0, 0, {1}, false}, {1, 0, 0, {1, 2}, true}}},
        {"GatherExperience,100", {{1, 0, 60, {}, false}, {2, 0, 60, {}, false}, {1, 0, 40, {}, true}}},
        {"GatherCoins,500", {{1, 300, 0, {}, false}, {1, 200, 0, {}, true}}},
        {"JoinedCEarnBingoInBetweenXPlace,2&JoinedCAndXPlace,3",
         {{1, 0, 0, {1}, false}, {1, 0, 0, {4}, false}, {1, 0, 0, {1, 3}, true}}},
        // The streak of three rounds reaches 900 and starts again with its
        // third; the two after it and that one gather 1,100.
        {"JoinedCGatherXCoins,1000&JoinedCInXConsecutiveGames,3",
         {{1, 300, 0, {}, false}, {1, 300, 0, {}, false}, {1, 300, 0, {}, false}, {1, 500, 0, {}, false},
          {1, 300, 0, {}, true}}},
        // Another room played breaks the streak.
        {"JoinedCGatherXCoins,1000&JoinedCInXConsecutiveGames,3",
         {{1, 600, 0, {}, false}, {2, 300, 0, {}, false}, {1, 600, 0, {}, false}}},
        {"JoinedCGatherXExperience,100&JoinedCInXConsecutiveGames,2", {{1, 0, 50, {}, false}, {1, 0, 50, {}, true}}},
        // The service's own counters hold a value of 0 from nothing.
        {"InstantWin,0", {{1, 900, 90, {1}, true}}},
        {"EarnCoins,0&WinXBingosMondays,0", {{1, 900, 90, {1}, true}}},
        {"BingosCenter,0", {{1, 900, 90, {1}, true}}},
        {"EarnCoins,0&BingoWithoutPowerUp,0", {{1, 900, 90, {1}, true}}},
        // A joined pair out of its order, and no condition, are never judged
        // here, even where they would hold from nothing.
        {"JoinedCEarnBingoInBetweenXPlace,1&JoinedCInXConsecutiveGames,1", {{1, 900, 90, {1}, false}}},
        {"", {{1, 900, 90, {1}, false}}},
    };
    Database db(":memory:");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        play(db, "player" + std::to_string(n++), c.condition, c.rounds);
    }
}

TEST(RoundConditions, TheSummarysCountersFollowTheRoomsPlayed) {
    Database db(":memory:");
    const std::vector<RoundOutcome> rounds = {{3, 100, 10, {}}, {3, 50, 5, {1}}, {4, 7, 1, {}}, {3, 20, 2, {}}};
    for (const RoundOutcome& r : rounds) countRound(db, "p", r);
    const struct {
        const char* key;
        std::int64_t value;
    } expected[] = {
        {"coinsGained_3", 170},          {"experienceGained_3", 17},      {"coinsGained_4", 7},
        {"consecutiveGamesCoinsGained_3", 1}, {"consecutiveCoinsGained_3", 20}, {"consecutiveExperienceGained_3", 2},
        {"consecutiveGamesCoinsGained_4", 1}, {"lastRoomPlayed", 3},
    };
    for (const auto& e : expected) EXPECT_EQ(roundCounter(db, "p", e.key), e.value) << e.key;
    EXPECT_EQ(roundCounter(db, "another", "coinsGained_3"), 0) << "each player's own";
}

} // namespace
} // namespace gs::test
