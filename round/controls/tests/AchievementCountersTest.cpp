// The per-room achievement counters: their names, the date rules read in
// UTC with an injected clock and offset, and the three moments of a round.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "round/controls/AchievementCounters.h"

using namespace bingo::round;

namespace {

// The day constants below are noon, so subtracting this gives the midnight that starts the same
// UTC day.
constexpr long long kNoon = 12 * 3600;
// Noon UTC of days in August 2026 (31 days; the 1st is a Saturday).
constexpr long long kAug01 = 1785585600, kAug02 = 1785672000, kAug03 = 1785758400, kAug05 = 1785931200,
                    kAug06 = 1786017600, kAug24 = 1787572800, kAug25 = 1787659200, kAug26 = 1787745600,
                    kAug31 = 1788177600;

// Runs the counters on maps instead of real storage. A name never written reads as 0 for the
// counters, and the clock and the offset are plain fields that a test can change between calls.
class Counters : public ::testing::Test {
protected:
    AchievementCounters counters{
        {[this](const std::string& n) { return values.count(n) ? values.at(n) : 0; },
         [this](const std::string& n, long long v) {
             values[n] = v;
             written.push_back(n);
         },
         [this](const std::string& n, bool v) {
             // A flag goes into both maps: at() can read it as 1, and a test can still tell it
             // from a stored number.
             values[n] = v ? 1 : 0;
             flags[n] = v;
             written.push_back(n);
         }},
        {[this] { return now; }, [this] { return offset; }}};
    // Room 7 is fixed here, so tests that check through this helper must play in room 7.
    long long at(const std::string& stem) const {
        const std::string n = AchievementCounters::name(stem, 7);
        return values.count(n) ? values.at(n) : -1; // -1: never written
    }
    std::map<std::string, long long> values;
    std::map<std::string, bool> flags; // the values stored as flags
    std::vector<std::string> written;
    // August 6 is a Thursday that matches none of the date rules, so a test starts on a day
    // without day stems.
    long long now = kAug06;
    int offset = 0;
};

} // namespace

TEST(AchievementCounterNames, TheTwoDayCountersHaveNoUnderscore) {
    EXPECT_EQ(AchievementCounters::name("playCards", 12), "playCards_12");
    EXPECT_EQ(AchievementCounters::name("playRoomDays", 12), "playRoomDays12");
    EXPECT_EQ(AchievementCounters::name("playRoomSaturdays", 12), "playRoomSaturdays12");
}

TEST(AchievementDayRules, DatesCountByTheirUtcDayAndTheMonthsEnd) {
    struct Case {
        long long utc;
        int offset;
        std::vector<std::string> stems;
    };
    // August 3, 5, 25, 26 and 31 fall on a Monday, Tuesday or Wednesday and so carry
    // "First3DaysW". The last two cases lie one second apart: midnight starts Sunday the 2nd, and
    // the second before still belongs to Saturday.
    const Case cases[] = {
        {kAug01, 0, {"Saturdays"}},
        {kAug02, 0, {"Sundays"}},
        {kAug03, 0, {"Mondays", "First3DaysW"}}, // a Monday counts twice
        {kAug05, 0, {"First3DaysW"}},
        {kAug06, 0, {}},
        // The last six days of a 31-day month where local time is not ahead of UTC ...
        {kAug25, 0, {"First3DaysW"}},
        {kAug25, -5 * 3600, {"First3DaysW"}},
        {kAug26, 0, {"Last5DaysM", "First3DaysW"}},
        {kAug31, 0, {"Mondays", "Last5DaysM", "First3DaysW"}},
        // ... and one day earlier where it is ahead.
        {kAug25, 2 * 3600, {"Last5DaysM", "First3DaysW"}},
        {kAug24, 2 * 3600, {"Mondays", "First3DaysW"}},
        // The UTC day decides, whatever the hour.
        {kAug02 - kNoon, 0, {"Sundays"}},
        {kAug02 - kNoon - 1, 0, {"Saturdays"}},
    };
    // Whole vectors are compared, so the order of the stems matters as well as their presence.
    for (const Case& c : cases)
        EXPECT_EQ(AchievementCounters::dayStems(c.utc, c.offset), c.stems) << c.utc << " offset " << c.offset;
}

TEST_F(Counters, ShowingTheCardsCountsTheDayOnceAndSaturdaysOnlyInTheDisco) {
    counters.cardsShown(7, 3, false);
    // One hour later is still the same UTC day: the cards add up to 3 + 4 = 7, while the day count
    // stays at 1.
    now += 3600;
    counters.cardsShown(7, 4, false);
    EXPECT_EQ(at("playCards"), 7);
    EXPECT_EQ(at("playRoomDays"), 1) << "two rounds on one day";
    EXPECT_EQ(at("playedLastDay"), kAug06 - kNoon);
    EXPECT_EQ(at("playRoomSaturdays"), -1);

    // The clock goes back from the 6th to the 1st. Any day other than the stored one counts, even
    // an earlier one, which makes this the second day.
    now = kAug01;
    counters.cardsShown(7, 1, false);
    EXPECT_EQ(at("playRoomSaturdays"), -1) << "not the disco room";
    // Seven days on is Saturday the 8th, the third day counted and the first Saturday in the disco
    // room.
    now = kAug01 + 7 * 86400;
    counters.cardsShown(7, 1, true);
    EXPECT_EQ(at("playRoomDays"), 3);
    EXPECT_EQ(at("playRoomSaturdays"), 1);
}

TEST_F(Counters, FourCardRoundsInARowSurviveAThreeCardRound) {
    // This name has no room suffix. It is set by hand so that the rounds below count as played in
    // the same room as before.
    values["lastRoomPlayed"] = 7;
    counters.roundEnded(7, 4, false, 2);
    EXPECT_EQ(at("wasLastGame4Cards"), 1);
    EXPECT_TRUE(flags.at(AchievementCounters::name("wasLastGame4Cards", 7))) << "stored as a flag, not a number";
    EXPECT_EQ(at("consecutiveGames4Cards"), 1);
    EXPECT_EQ(at("gamesWithoutBingo"), 1);
    EXPECT_EQ(at("lastGamePowerupsAmount"), 2);
    // A three-card round leaves the flag and the run alone, so the next four-card round brings the
    // run to 2.
    counters.roundEnded(7, 3, true, 0);
    EXPECT_EQ(at("wasLastGame4Cards"), 1) << "only ever set to true";
    counters.roundEnded(7, 4, true, 1);
    EXPECT_EQ(at("consecutiveGames4Cards"), 2);
    EXPECT_EQ(at("gamesWithoutBingo"), 1) << "won rounds do not count";
    EXPECT_EQ(at("consecutiveGamesWithPowerups"), -1) << "untouched in the last room played";

    // Another room than the last one played starts the runs again.
    values["lastRoomPlayed"] = 3;
    // Starting from 5 shows that the change of room really writes 0; an untouched counter would
    // still read 5.
    values[AchievementCounters::name("consecutiveGamesWithPowerups", 7)] = 5;
    counters.roundEnded(7, 4, true, 0);
    // The run starts again at 1 and not 0, because this round was itself played with four cards.
    EXPECT_EQ(at("consecutiveGames4Cards"), 1);
    EXPECT_EQ(at("consecutiveGamesWithPowerups"), 0);
    EXPECT_EQ(at("lastGamePowerupsAmount"), 0);
}

TEST_F(Counters, ABingoCountsByTheRoundsPowerUpsAndTheDate) {
    now = kAug31; // a Monday among the month's last days
    counters.bingo(7, {});
    EXPECT_EQ(at("bingos"), 1);
    EXPECT_EQ(at("bingosWithoutPowerUp"), 1);
    EXPECT_EQ(at("bingosMondays"), 1);
    EXPECT_EQ(at("bingosLast5DaysM"), 1);
    EXPECT_EQ(at("bingosFirst3DaysW"), 1);
    // A result of 0 differs from -1 here: the counter was written although no power-up was used.
    for (const char* stem : {"powerUpsMondays", "powerUpsLast5DaysM", "powerUpsFirst3DaysW"})
        EXPECT_EQ(at(stem), 0) << stem << " is written with 0 added";
    EXPECT_EQ(at("bingosSingleDaub"), -1);
    EXPECT_EQ(at("bingosSaturdays"), -1);

    now = kAug01;
    // The 3 is the number of power-ups: it is added whole to powerUpsSaturdays, while
    // bingosSaturdays goes up by one.
    counters.bingo(7, {true, true, 3, true});
    EXPECT_EQ(at("bingos"), 2);
    EXPECT_EQ(at("bingosSingleDaub"), 1);
    EXPECT_EQ(at("bingosDoubleDaub"), 1);
    EXPECT_EQ(at("bingosLottery"), 1);
    // Still 1 from the first bingo, as the second came in a round with power-ups.
    EXPECT_EQ(at("bingosWithoutPowerUp"), 1);
    EXPECT_EQ(at("bingosSaturdays"), 1);
    EXPECT_EQ(at("powerUpsSaturdays"), 3);
}
