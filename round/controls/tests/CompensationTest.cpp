/*
 * Checks how position prizes turn into coins, xp and tickets, and how the gift counter and reset
 * behave. PrizeRules holds plain values and hands them to Compensation through callbacks, so a
 * table row sets the values, runs the three calculations and compares totals and tracked payouts.
 */
#include <gtest/gtest.h>

#include "round/controls/Compensation.h"

using namespace bingo::round;

namespace {
struct PrizeRules {
    RankReward reward;
    double fraction = 1;
    bool doublePayout = false;
    std::vector<std::string> tracked;
    // The callbacks capture this, so the PrizeRules object must stay in place and outlive the
    // Compensation made from it.
    Compensation make() {
        CompensationRules r;
        // The position is ignored: whatever position is asked for gets the same reward.
        r.rewardFor = [this](int) { return reward; };
        r.payoutFraction = [this] { return fraction; };
        r.doublePayout = [this] { return doublePayout; };
        r.track = [this](const std::string&, const std::map<std::string, std::string>& f) {
            // Joins currency and amount into one string, such as "CN13" for 25 coins at 0.5, where
            // 12.5 rounds up. A missing key makes at() throw.
            tracked.push_back(f.at("currency_cd") + f.at("amount"));
        };
        return Compensation(r);
    }
};
} // namespace

TEST(CompensationTest, PositionPrizes) {
    const struct {
        const char* name;
        RankReward reward;
        double fraction;
        bool doublePayout;
        int money, xp, tickets;
        std::vector<std::string> tracked;
    } cases[] = {
        {"coins round up", {25, 0, 0}, 0.5, false, 13, 0, 0, {"CN13"}},
        {"tickets are whole whatever the fraction", {0, 0, 3}, 0.25, false, 0, 0, 3, {"TK3"}},
        {"double payout doubles only the xp", {10, 10, 2}, 1, true, 10, 20, 2, {"CN10", "TK2"}},
        {"no coins: nothing tracked for coins", {0, 7, 1}, 1, false, 0, 7, 1, {"TK1"}},
        {"an exact product stays exact", {30, 30, 0}, 0.1, false, 3, 3, 0, {"CN3"}},
    };
    for (const auto& c : cases) {
        PrizeRules s;
        s.reward = c.reward;
        s.fraction = c.fraction;
        s.doublePayout = c.doublePayout;
        Compensation comp = s.make();
        comp.calculateCoinsReward(1);
        comp.calculateXPReward(1);
        comp.calculateTickets(1);
        EXPECT_EQ(comp.money, c.money) << c.name;
        EXPECT_EQ(comp.xp, c.xp) << c.name;
        EXPECT_EQ(comp.tickets, c.tickets) << c.name;
        EXPECT_EQ(s.tracked, c.tracked) << c.name;
    }
}

TEST(CompensationTest, GiftsStopAtEightAndResetZeroesAll) {
    Compensation comp;
    // The ninth pass asks for 9, and the count must still read 8.
    for (int i = 0; i < 9; ++i) comp.setGifts(comp.gifts() + 1);
    EXPECT_EQ(comp.gifts(), 8);
    comp.money = 5;
    comp.xp = 4;
    comp.reset();
    EXPECT_EQ(comp.gifts(), 0);
    EXPECT_EQ(comp.money, 0);
    EXPECT_EQ(comp.xp, 0);
}
