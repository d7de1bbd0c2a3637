// The daily spinner's figures: where the wheel stops and how long it turns
// for each prize, the prizes read from the game data, and the texts of the
// countdown, the amounts and the spin-again price.
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/DailyGifts.h"
#include "runtime/data/XmlDocument.h"

namespace {

struct SpinCase {
    int prize;
    double target;
    double duration;
    double resting;
};

TEST(DailySpin, EachPrizeHasItsTargetDurationAndRestingAngle) {
    // The prizes 2, 3, 7 and 8 turn half a turn more: their segments lie
    // opposite the place the rule of the others would give them.
    const SpinCase cases[] = {
        {0, -1512, 2.31, 288},  {1, -1476, 2.352, 324}, {2, -1620, 2.394, 180}, {3, -1584, 2.436, 216},
        {4, -1368, 2.478, 72},  {5, -1332, 2.52, 108},  {6, -1296, 2.562, 144}, {7, -1440, 2.604, 0},
        {8, -1404, 2.646, 36},  {9, -1188, 2.688, 252},
    };
    for (const SpinCase& c : cases) {
        const bonus::SpinPlan plan = bonus::spinPlan(c.prize);
        EXPECT_DOUBLE_EQ(plan.targetAngle, c.target) << "prize " << c.prize;
        EXPECT_NEAR(plan.duration, c.duration, 1e-9) << "prize " << c.prize;
        EXPECT_NEAR(plan.restingAngle(), c.resting, 1e-9) << "prize " << c.prize;
        // The wheel comes to rest at -72 + 36 i - h, its prize under the pointer.
        const double expected = std::fmod(-72 + 36.0 * c.prize - plan.halfTurn + 720, 360);
        EXPECT_NEAR(plan.restingAngle(), expected, 1e-9) << "prize " << c.prize;
    }
}

TEST(DailySpin, PrizesComeFromTheGameDataInWheelOrder) {
    const auto doc = rt::XmlDocument::parseOrThrow(
        "<dailySpinner><prize amount=\"100\"/><prize amount=\"2500\" firstTimeSpin=\"1\"/>"
        "<prize amount=\"lots\"/><prize/><prize amount=\"50\" firstTimeSpin=\"0\"/></dailySpinner>");
    const std::vector<bonus::DailyPrize> expected = {
        {100, false}, {2500, true}, {0, false}, {0, false}, {50, false}};
    EXPECT_EQ(bonus::readDailyPrizes(doc->root()), expected);
    EXPECT_TRUE(bonus::readDailyPrizes(rt::XmlNode()).empty());
}

TEST(DailySpin, TextsOfAmountsCountdownsAndPrices) {
    const std::pair<std::int64_t, const char*> amounts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {12500, "12,500"}, {1234567, "1,234,567"}, {-2500, "-2,500"}};
    for (const auto& [n, text] : amounts) EXPECT_EQ(bonus::groupedDigits(n), text) << n;

    const std::pair<double, const char*> clocks[] = {
        {3661, "1:01:01"}, {1, "0:00:01"}, {0.5, "0:00:00"}, {0, "0:00:00"}, {-30, "0:00:00"},
        {82799, "22:59:59"}, {90000, "1:00:00"}, {NAN, "0:00:00"}};
    for (const auto& [s, text] : clocks) EXPECT_EQ(bonus::countdownClock(s), text) << s;

    // The web price is kept in credits of 10 cents and shown in dollars
    // with their cents, as the web's store shows money.
    const std::pair<std::int64_t, const char*> prices[] = {
        {20, "2.00 USD"}, {25, "2.50 USD"}, {200, "20.00 USD"}, {199, "19.90 USD"}, {1, "0.10 USD"}, {0, "0.00 USD"}};
    for (const auto& [credits, text] : prices) EXPECT_EQ(bonus::spinAgainLabel(false, credits), text) << credits;
    EXPECT_EQ(bonus::spinAgainLabel(true, 200), "200 coins");
    EXPECT_STREQ(bonus::spinAgainItem(true), "spin_again_Mb");
    EXPECT_STREQ(bonus::spinAgainItem(false), "spin_again");
}

} // namespace
