// The summary's gift boxes drawn one activation at a time (as the game
// service draws them, a few cells at a time) are the boxes drawn at once
// (as a popup draws them), and a shuffled table keeps its entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "bonus/draws/GiftBoxDraw.h"
#include "runtime/data/XmlDocument.h"

namespace bonus {
namespace {

TEST(GiftBoxDraw, BoxesDrawnAFewAtATimeAreTheBoxesDrawnAtOnce) {
    const std::vector<std::string> pool = {"smiley", "powerup", "tickets", "powerup", "smiley", "coins", "tickets"};
    for (int limit : {0, 1, 3}) {
        for (bool owns : {false, true}) {
            GiftRules rules;
            rules.giftPowerUp = limit;
            rules.roomType = "classic";
            rules.lastRowTickets = limit == 3 ? 0 : 2;
            rules.lastRowCoins = 70;
            rules.ownsSmiley = owns;
            SCOPED_TRACE(testing::Message() << "limit " << limit << ", owns a smiley " << owns);
            // The same picks in both: each draw takes the next of one sequence.
            const auto picks = [] {
                auto engine = std::make_shared<std::mt19937>(11);
                return [engine](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(*engine); };
            };
            int ids = 0;
            const auto powerUp = [&ids] { return "id" + std::to_string(ids++); };
            const GiftDraw atOnce = drawGifts(8, pool, rules, picks(), {}, powerUp);
            ids = 0;
            GiftDraw bySteps;
            const auto pick = picks();
            for (int step : {1, 4, 3})
                for (int n = 0; n < step; ++n) drawGift(bySteps, pool, rules, pick, {}, powerUp);
            EXPECT_EQ(bySteps.prizes, atOnce.prizes);
            EXPECT_EQ(bySteps.coins, atOnce.coins);
            EXPECT_EQ(bySteps.tickets, atOnce.tickets);
            EXPECT_LE(atOnce.powerUps, limit);
            // (A power-up past its limit may be drawn again as a second
            // smiley, but never as one the player owns none of.)
            if (!owns) {
                EXPECT_EQ(atOnce.smileys, 0);
            }
            for (const GiftPrize& prize : atOnce.prizes) {
                EXPECT_TRUE(isGiftKind(prize.kind)) << prize.kind;
                EXPECT_GT(prize.amount, 0) << prize.kind;
            }
        }
    }
}

TEST(GiftBoxDraw, TheTableIsItsEntriesByTheirChancesAndAShuffleKeepsThem) {
    auto doc = rt::XmlDocument::parseOrThrow(R"(<giftBox><reward id="coins" chances="2"/><reward id="powerup" chances="0"/>
        <reward chances="4"/><reward id="tickets" chances="x"/><reward id="smiley" chances="1"/></giftBox>)");
    std::vector<std::string> pool = giftPool(doc->root());
    EXPECT_EQ(pool, (std::vector<std::string>{"coins", "coins", "smiley"}));
    std::mt19937 engine(3);
    std::vector<std::string> shuffled = pool;
    bool moved = false;
    for (int n = 0; n < 20; ++n) {
        shuffleGiftPool(shuffled, [&](std::size_t k) { return std::uniform_int_distribution<std::size_t>(0, k - 1)(engine); });
        moved = moved || shuffled != pool;
        std::vector<std::string> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, pool);
    }
    EXPECT_TRUE(moved) << "twenty shuffles moved the smiley";
}

// The smiley a box gives is one the player owns, every one as likely: 3,000
// picks over three owned smileys give each about a third, never another.
TEST(GiftBoxDraw, ASmileyBoxGivesOneOfThePlayersOwnEachAsLikely) {
    std::mt19937 engine(5);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine); };
    EXPECT_EQ(giftSmiley({}, pick), "") << "none owned, none given";
    const std::vector<std::string> owned = {"smile", "wink", "laugh"};
    std::map<std::string, int> given;
    for (int n = 0; n < 3000; ++n) ++given[giftSmiley(owned, pick)];
    ASSERT_EQ(given.size(), owned.size());
    for (const std::string& key : owned) {
        EXPECT_GT(given[key], 850) << key;
        EXPECT_LT(given[key], 1150) << key;
    }
    // A pick past the list (a source that ignores its bound) still names an owned one.
    EXPECT_EQ(giftSmiley(owned, [](std::size_t) { return std::size_t{7}; }), "wink");
}

} // namespace
} // namespace bonus
