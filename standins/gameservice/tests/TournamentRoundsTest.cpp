// The tournament's rounds as the service keeps them: the day from 08:00 UTC,
// one entry per round started with cards, coins only for those rounds, and
// the day score over the day's first rounds.
#include <gtest/gtest.h>

#include "standins/gameservice/service/TournamentRounds.h"

namespace gs {
namespace {

constexpr std::int64_t kHour = 3600 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
// 2027-01-04 00:00 UTC, a Monday.
constexpr std::int64_t kMonday = 1'799'020'800'000LL;

TEST(TournamentRounds, TheDayStartsAtEightUtc) {
    const struct {
        const char* name;
        std::int64_t nowMs;
        std::int64_t dayStartMs;
    } cases[] = {
        {"before 08:00 belongs to the day before", kMonday + 7 * kHour + 59 * 60 * 1000, kMonday - 16 * kHour},
        {"08:00 starts the day", kMonday + 8 * kHour, kMonday + 8 * kHour},
        {"after 08:00", kMonday + 23 * kHour, kMonday + 8 * kHour},
        {"a week on", kMonday + 7 * kDay + 9 * kHour, kMonday + 7 * kDay + 8 * kHour},
    };
    for (const auto& c : cases) EXPECT_EQ(TournamentRounds::dayOf(c.nowMs) * 1000, c.dayStartMs) << c.name;
}

TEST(TournamentRounds, TheDayScoreSumsTheRoundsTheServiceStartedAndNoMore) {
    Database db(":memory:");
    TournamentRounds rounds(db);
    const std::int64_t now = kMonday + 10 * kHour;
    const std::int64_t day = TournamentRounds::dayOf(now);
    rounds.addCoins("p", "101/never", 5000); // no such round started: nothing
    for (int r = 1; r <= 8; ++r) {
        const std::string id = "101/" + std::to_string(r);
        rounds.roundStarted("p", id, now + r * 60000);
        rounds.roundStarted("p", id, now + r * 60000); // once
        rounds.addCoins("p", id, 10 * r);
        rounds.addCoins("p", id, -100);                // never lowers
    }
    EXPECT_EQ(rounds.roundsOf("p", day), 8);
    // Five rounds a day without a paid extra round: 10 + 20 + ... + 50.
    EXPECT_EQ(rounds.roundsAllowed("p", day), 5);
    EXPECT_EQ(rounds.dayScore("p", day), 150);
    EXPECT_EQ(rounds.dayScore("p", day, 2), 30);
    // A paid extra round counts the sixth; its receipt pays it once, and an
    // extra round of another day or player adds nothing here.
    EXPECT_TRUE(rounds.grantExtraRound("p", "store t1", now));
    EXPECT_FALSE(rounds.grantExtraRound("p", "store t1", now + kHour));
    EXPECT_TRUE(rounds.grantExtraRound("p", "store t2", now + kDay));
    EXPECT_TRUE(rounds.grantExtraRound("other", "store t3", now));
    EXPECT_EQ(rounds.roundsAllowed("p", day), 6);
    EXPECT_EQ(rounds.dayScore("p", day), 210);
    // Consumed vault units have no cause of their own: each is one round.
    EXPECT_TRUE(rounds.grantExtraRound("q", "", now));
    EXPECT_TRUE(rounds.grantExtraRound("q", "", now));
    EXPECT_EQ(rounds.roundsAllowed("q", day), 7);
    EXPECT_EQ(rounds.dayScore("other", day), 0);
    // The next day starts from nothing.
    EXPECT_EQ(rounds.dayScore("p", day + 24 * 3600), 0);
    rounds.roundStarted("p", "101/9", now + kDay);
    rounds.addCoins("p", "101/9", 7);
    EXPECT_EQ(rounds.dayScore("p", day + 24 * 3600), 7);
    EXPECT_EQ(rounds.roundsAllowed("p", day + 24 * 3600), 6);
    EXPECT_EQ(rounds.dayScore("p", day), 210);
}

} // namespace
} // namespace gs
