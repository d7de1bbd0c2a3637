/*
 * Runs the reward arithmetic of the summary on small made-up tables: row lookup by position,
 * payout factor by player count, rounding, the lowest bingo reward, place suffixes and the XML
 * readers. Each test walks a table of cases and prints the failing case with its result. The tests
 * share just the constant sample rows, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "economy/summary/RankRewards.h"
#include "runtime/data/XmlDocument.h"

namespace eco::summary {
namespace {

// Rows ascend by position and leave gaps on purpose: row 4 serves places 4 to 10, row 11 places 11
// to 20, row 21 the rest.
const std::vector<RankRewardData> kSample = {{1, 10, 300, 60}, {2, 6, 225, 40}, {3, 4, 150, 30},
                                             {4, 2, 110, 20}, {11, 1, 90, 10}, {21, 0, 70, 5}};

TEST(RankRewards, APositionGetsTheLastRowNotAboveIt) {
    // Positions 0 and -3 lie below the first row and still get it, so the lookup has a lower bound
    // as well.
    const struct {
        int position, pos;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {10, 4}, {11, 11}, {15, 11}, {20, 11}, {21, 21}, {40, 21}, {-3, 1}};
    for (const auto& c : cases) EXPECT_EQ(getRewards(kSample, c.position).pos, c.pos) << "position " << c.position;
    const RankRewardData none = getRewards({}, 1);
    EXPECT_EQ(none.coins + none.xp + none.tickets + none.pos, 0) << "a room without rows pays nothing";
}

TEST(RankRewards, ThePayoutFactorFollowsThePlayerCount) {
    // A row holds from its player count up to the next one: 29 players still read the row of 10
    // (110 percent, factor 1.1), 30 move on to 1.25.
    const std::vector<PayoutRow> rows = {{0, 100}, {10, 110}, {30, 125}, {60, 150}};
    const struct {
        const char* type;
        int players;
        double factor;
    } cases[] = {{"classic", 1, 1.0},  {"classic", 10, 1.1},  {"classic", 29, 1.1},     {"classic", 30, 1.25},
                 {"classic", 99, 1.5}, {"tournament", 99, 1}, {"tutorial", 99, 1.0}, {"pattern", 45, 1.25}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(getPercent(c.type, c.players, rows), c.factor) << c.type << " " << c.players;
    EXPECT_DOUBLE_EQ(getPercent("classic", 5, {{10, 150}}), 1.0) << "no row for the player count: factor 1";
    EXPECT_DOUBLE_EQ(getPercent("classic", 5, {}), 1.0);
    EXPECT_EQ(scaled(300, 1.1), 330) << "float noise must not round up a whole product";
    // 225 * 1.1 is 247.5, and the fraction goes up to 248.
    EXPECT_EQ(scaled(225, 1.1), 248);
}

TEST(RankRewards, TheLowestBingoRewardReadsTheCardCountsBucket) {
    const struct {
        int cards, bucket;
    } cases[] = {{0, 1}, {3, 1}, {5, 1}, {10, 2}, {15, 3}, {23, 4}, {54, 4}, {55, 11}, {104, 11}, {105, 21}};
    for (const auto& c : cases) EXPECT_EQ(lowestBingoBucket(c.cards), c.bucket) << c.cards << " cards";
    EXPECT_EQ(getLowestBingoReward(3, kSample, 1.0), 150);
    // The reward is half the coins of the bucket's row: 23 cards read row 4, so 110 / 2 = 55; with
    // factor 1.1 it is 60.5, paid as 61.
    EXPECT_EQ(getLowestBingoReward(23, kSample, 1.0), 55);
    EXPECT_EQ(getLowestBingoReward(23, kSample, 1.1), 61);
}

TEST(RankRewards, OnlySixPositionsHaveTheirOwnSuffix) {
    const struct {
        int position;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                 {21, "st"}, {22, "nd"}, {23, "rd"}, {31, "th"}, {101, "th"}, {0, "th"}};
    for (const auto& c : cases) EXPECT_EQ(getPlace(c.position), c.suffix) << c.position;
}

TEST(RankRewards, RowsAreReadInDocumentOrderWithMissingValuesZero) {
    auto doc = rt::XmlDocument::parse(
                   "<game><rewards><rankRewards pos=\"1\" coins=\"300\" xp=\"60\"/><rankRewards pos=\"11\" tickets=\"x\"/>"
                   "</rewards><payoutPercent><payout players=\"0\" percent=\"100\"/><payout players=\"20\" "
                   "percent=\"120\"/></payoutPercent></game>")
                   .document;
    const auto rows = readRankRewards(doc->root().child("rewards"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].coins, 300);
    EXPECT_EQ(rows[0].tickets, 0);
    EXPECT_EQ(rows[1].pos, 11);
    EXPECT_EQ(rows[1].tickets, 0) << "a value that is not a number reads 0";
    const auto payout = readPayoutRows(doc->root().child("payoutPercent"));
    ASSERT_EQ(payout.size(), 2u);
    EXPECT_EQ(payout[1].percent, 120);
    // An empty node stands for a room without a rewards element; it has to give no rows.
    EXPECT_TRUE(readRankRewards(rt::XmlNode{}).empty());
}

} // namespace
} // namespace eco::summary
