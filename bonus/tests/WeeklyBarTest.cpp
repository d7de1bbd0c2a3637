// The weekly team-bingo bar's figures: the game data's thresholds and
// amounts, and the bar's frame for each team total.
#include <gtest/gtest.h>

#include "bonus/Weekly.h"
#include "runtime/data/XmlDocument.h"

namespace {

// Reads a weeklyBonus element into a WeeklyTable and checks the bar frame, 0 to 100, that
// weeklyProgressFrame derives from it for a team total. Both tests share this table, with its
// thresholds at 10, 20, 30 and 40 bingos.
bonus::WeeklyTable table() {
    const auto doc = rt::XmlDocument::parseOrThrow(
        R"(<weeklyBonus coinsBingos="10" coinsReward="500" powerupsBingos="20" powerupsReward="3" ticketsBingos="30"
                        ticketsReward="015" collectionBingos="40" collectionReward="5"/>)");
    return bonus::readWeeklyTable(doc->root());
}

TEST(WeeklyBar, TheBarFillsInFourStretchesAndJumpsToFullAtTheLastThreshold) {
    const bonus::WeeklyTable t = table();
    // The first three stretches are 25 frames each, rounded down: 19 is 25 + 9 x 25 / 10 = 47.5,
    // so 47. The last one climbs more slowly, 39 giving 93 where 25 frames would give 97, and 40
    // then jumps to 100.
    const std::vector<std::pair<std::int64_t, int>> cases = {
        {0, 0},  {5, 12},  {9, 22},  {10, 25}, {15, 37}, {19, 47}, {20, 50},
        {29, 72}, {30, 75}, {39, 93}, {40, 100}, {250, 100},
    };
    for (const auto& [total, frame] : cases) EXPECT_EQ(bonus::weeklyProgressFrame(total, t), frame) << total;
}

TEST(WeeklyBar, TheElementGivesThresholdsAndAmountsAndAbsentAttributesAreZero) {
    const bonus::WeeklyTable t = table();
    EXPECT_EQ(t.coinsReward, 500);
    EXPECT_EQ(t.ticketsReward, 15);
    EXPECT_EQ(t.ticketsText, "015") << "the tooltips show the amount as written";
    EXPECT_EQ(t.collectionReward, 5);
    const auto bare = rt::XmlDocument::parseOrThrow(R"(<weeklyBonus collectionBingos="10"/>)");
    const bonus::WeeklyTable b = bonus::readWeeklyTable(bare->root());
    EXPECT_EQ(b.collectionBingos, 10);
    EXPECT_EQ(b.coinsBingos + b.coinsReward + b.ticketsReward, 0);
    EXPECT_EQ(bonus::weeklyProgressFrame(0, bonus::readWeeklyTable(rt::XmlNode())), 100)
        << "no element: nothing to reach, the bar is full";
}

} // namespace
