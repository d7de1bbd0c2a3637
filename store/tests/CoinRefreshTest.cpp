// The coin-refresh delays after a coin payment left "initiated", read from
// their setting text: whole seconds joined by "-", bad pieces left out.
#include <gtest/gtest.h>

#include "store/Purchases.h"

TEST(CoinRefreshDelays, WholeSecondsJoinedByDashesAndBadPiecesLeftOut) {
    struct Case {
        const char* text;
        std::vector<int> delays;
    };
    const Case cases[] = {
        {"", {}},
        {"10", {10}},
        {"10-60", {10, 60}},
        {"10-30-60", {10, 30, 60}},
        {"10-x-60", {10, 60}},
        {"10--60", {10, 60}},
        {"1.5-20", {20}},
        {"-5", {5}},
        {"99999999999-7", {7}},
        {"0", {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(store::coinRefreshDelays(c.text), c.delays) << c.text;
}
