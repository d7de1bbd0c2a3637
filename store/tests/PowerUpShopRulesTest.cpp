// The power-up shop's rules: the placement asked for by the coin balance,
// the request button's text by its cool-down, and the packs of the game data.
#include <gtest/gtest.h>

#include "runtime/data/XmlDocument.h"
#include "store/PowerUpShop.h"

namespace {

TEST(PowerUpShopRules, TheSmallestThresholdAboveTheBalanceNamesThePlacement) {
    // The comparison is strict: 499 is still below 500, but a balance of exactly 500 moves on to
    // the 800 placement. From 1200 on no threshold is left and the name is empty.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "coins_lessthan500"}, {499, "coins_lessthan500"}, {500, "coins_lessthan800"}, {799, "coins_lessthan800"},
        {800, "coins_lessthan1200"}, {1199, "coins_lessthan1200"}, {1200, ""}, {50000, ""},
    };
    for (const auto& [coins, placement] : cases) EXPECT_EQ(store::coinsPlacement(coins), placement) << coins;
}

TEST(PowerUpShopRules, TheRequestTextTellsTheHoursLeftAndLosesItsPluralAtOneHour) {
    const std::string ask = "Ask your friends", again = "Ask again in $X hours";
    // Either flag alone is enough for the plain request text, and the hours are then ignored.
    // Otherwise $X is replaced by the hours, and at 1 or 0 the plural "hours" becomes "hour".
    struct Case { bool enabled; bool standalone; int hours; const char* text; };
    const Case cases[] = {
        {true, false, 5, "Ask your friends"},
        {false, true, 5, "Ask your friends"},   // the standalone page always asks
        {false, false, 5, "Ask again in 5 hours"},
        {false, false, 2, "Ask again in 2 hours"},
        {false, false, 1, "Ask again in 1 hour"},
        {false, false, 0, "Ask again in 0 hour"},
    };
    for (const Case& c : cases) EXPECT_EQ(store::requestText(ask, again, c.enabled, c.standalone, c.hours), c.text);
}

TEST(PowerUpShopRules, ThreeCoinPacksAndTheFirstPremiumPackAreRead) {
    // The fourth ordinary pack and the second premium pack are surplus. Position decides, not
    // price: "p" is taken at 4.99 although "q" costs less.
    auto doc = rt::XmlDocument::parseOrThrow(R"(<game><powerUpPackages>
        <powerUpPackage id="a" amount="5" price_coins="500"/><powerUpPackage id="b" amount="12" price_coins="1100"/>
        <powerUpPackage id="c" amount="30" price_coins="2500"/><powerUpPackage id="d" amount="90" price_coins="6000"/>
        <powerUpPackagePremium id="p" id_ios="app.p" amount="80" price_usd="4.99"/>
        <powerUpPackagePremium id="q" id_ios="app.q" amount="10" price_usd="0.99"/></powerUpPackages></game>)");
    const store::PowerUpPacks packs = store::readPowerUpPacks(doc->root());
    // Stops the test on a wrong count, since the lines below index up to the third pack.
    ASSERT_EQ(packs.packs.size(), 3u);
    EXPECT_EQ(packs.packs[2].id, "c");
    EXPECT_EQ(packs.packs[1].priceCoins, 1100);
    ASSERT_TRUE(packs.premium);
    EXPECT_EQ(packs.premium->id, "p");
    EXPECT_EQ(packs.premium->amount, 80);
    // The dollar price stays text as written in the data, whereas the coin price is read as a
    // number.
    EXPECT_EQ(packs.premium->priceUsd, "4.99");
    // An empty node stands for game data that is not there: the reader answers without a premium
    // pack instead of failing.
    EXPECT_FALSE(store::readPowerUpPacks(rt::XmlNode()).premium);
}

} // namespace
