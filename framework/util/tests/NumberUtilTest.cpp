/*
 * Checks number formatting, range tests, random integers, small arithmetic, ordinal suffixes and
 * the limiting of counts. Most tests are tables or single calls with literal results, picked at
 * the edges: reversed bounds, NaN, negative input and values too large for an exact integer. The
 * random test seeds the shared generator first, so its draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/util/NumberUtil.h"
#include "runtime/core/Random.h"

using fw::NumberUtil;

TEST(FwNumberUtil, FormatGroupsAndFills) {
    // The minLength field is a minimum number of digits. Without a fill the missing places take
    // zeros, so 7 at length 3 gives "007"; a longer fill is repeated whole for each missing digit,
    // so 12 at length 4 with "ab" gives "abab12".
    struct Case { double value; std::uint32_t minLength; std::optional<std::string_view> delim; std::optional<std::string_view> fill; const char* expected; };
    const Case cases[] = {
        {1234567, 1, ",", std::nullopt, "1,234,567"},
        {123456, 1, ",", std::nullopt, "123,456"},
        {1000, 0, ",", std::nullopt, "1,000"},
        {999, 0, ",", std::nullopt, "999"},
        {0, 1, ",", std::nullopt, "0"},
        {5, 2, "", "0", "05"},
        {0, 2, "", "0", "00"},
        {123, 2, "", "0", "123"},
        {1234, 6, ",", std::nullopt, "001,234"}, // fill counts digits, not the grouped text
        {7, 3, std::nullopt, std::nullopt, "007"},
        {3, 0, "", "0", "3"},
        {12, 4, std::nullopt, "ab", "abab12"},
        {-1234, 0, ",", std::nullopt, "-1,234"},
        {1234.5, 0, ",", std::nullopt, "1,234.5"},
        // Round large counts: the shortest text would be "1e+05", "1e+06".
        {100000, 0, ",", std::nullopt, "100,000"},
        {1000000, 0, ",", std::nullopt, "1,000,000"},
        {1000000, 0, std::nullopt, std::nullopt, "1000000"},
        {-20000000, 0, ".", std::nullopt, "-20.000.000"},
        {1e20, 0, std::nullopt, std::nullopt, "100000000000000000000"},
        {1500000.25, 0, ",", std::nullopt, "1,500,000.25"},
        {0.000001, 0, std::nullopt, std::nullopt, "0.000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberUtil::format(c.value, c.minLength, c.delim, c.fill), c.expected) << c.value;
}

TEST(FwNumberUtil, IsBetweenTakesBoundsInEitherOrder) {
    EXPECT_TRUE(NumberUtil::isBetween(5, 10, 1));
    EXPECT_TRUE(NumberUtil::isBetween(10, 1, 10));
    EXPECT_TRUE(NumberUtil::isBetween(1, 1, 10));
    EXPECT_FALSE(NumberUtil::isBetween(10.5, 1, 10));
    EXPECT_FALSE(NumberUtil::isBetween(0, 10, 1));
    // NaN is neither below nor above a bound, so a check that rejects outside values lets it
    // through, while one that asks for inside values would not.
    EXPECT_TRUE(NumberUtil::isBetween(std::nan(""), 1, 10));
}

TEST(FwNumberUtil, RandomIntegerCoversBothEnds) {
    rt::Random::instance().seed(42);
    int ones = 0;
    for (int i = 0; i < 2000; ++i) {
        const int v = NumberUtil::randomIntegerWithinRange(0, 1);
        // An assertion that ends the test is used because a value other than 0 or 1 would make the
        // sum below meaningless.
        ASSERT_TRUE(v == 0 || v == 1);
        ones += v;
    }
    // About 1000 ones are expected in 2000 draws, with a standard deviation near 22, so the bounds
    // leave ample room for chance.
    EXPECT_GT(ones, 850);
    EXPECT_LT(ones, 1150);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(NumberUtil::randomIntegerWithinRange(3, 3), 3);
    for (int i = 0; i < 200; ++i) {
        const int v = NumberUtil::randomIntegerWithinRange(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
    }
}

TEST(FwNumberUtil, SmallArithmetic) {
    EXPECT_TRUE(NumberUtil::isEqual(1.0, 1.05, 0.1));
    EXPECT_FALSE(NumberUtil::isEqual(1.0, 1.2, -0.1));
    // A missing or NaN side yields the other one; with neither usable the result is NaN.
    EXPECT_EQ(NumberUtil::min(std::nullopt, 3.0), 3.0);
    EXPECT_EQ(NumberUtil::max(std::nan(""), 3.0), 3.0);
    EXPECT_TRUE(std::isnan(NumberUtil::min(std::nullopt, std::nan(""))));
    EXPECT_EQ(NumberUtil::min(2.0, 3.0), 2.0);
    EXPECT_TRUE(NumberUtil::isEven(-4));
    // The fraction is dropped before the test, so 7.9 counts as 7.
    EXPECT_TRUE(NumberUtil::isOdd(7.9));
    EXPECT_TRUE(NumberUtil::isInteger(3));
    EXPECT_FALSE(NumberUtil::isInteger(3.5));
    for (double p : {1.0, 2.0, 3.0, 5.0, 7.0, 13.0, 97.0}) EXPECT_TRUE(NumberUtil::isPrime(p)) << p;
    // The odd composites matter: 91 = 7 * 13 passes a check that tries just 2, 3 and 5.
    for (double c : {4.0, 9.0, 15.0, 91.0}) EXPECT_FALSE(NumberUtil::isPrime(c)) << c;
    EXPECT_DOUBLE_EQ(NumberUtil::roundDecimalToPlace(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(NumberUtil::roundDecimalToPlace(2.5, 0), 3);
    // The index wraps at both ends: -1 is the last of five, 7 - 5 = 2, and -5 lands on 0, not on
    // 5. A plain % would keep the negative sign.
    EXPECT_EQ(NumberUtil::loopIndex(-1, 5), 4);
    EXPECT_EQ(NumberUtil::loopIndex(7, 5), 2);
    EXPECT_EQ(NumberUtil::loopIndex(-5, 5), 0);
    EXPECT_EQ(NumberUtil::constrain(12, 10, 0), 10);
    // Four steps split the span into five gaps of 2, and the two ends are left out.
    EXPECT_EQ(NumberUtil::createStepsBetween(0, 10, 4), (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(NumberUtil::map(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(NumberUtil::addLeadingZero(7), "07");
    EXPECT_EQ(NumberUtil::addLeadingZero(12), "12");
}

TEST(FwNumberUtil, OrdinalSuffix) {
    struct Case { double v; const char* suffix; };
    // 11 and 13 take "th" despite their last digit, while 21, 22 and 103 follow it.
    const Case cases[] = {{0, ""}, {1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {10, "th"}, {11, "th"},
                          {13, "th"}, {20, "th"}, {21, "st"}, {22, "nd"}, {103, "rd"}};
    for (const auto& c : cases) EXPECT_EQ(NumberUtil::getOrdinalSuffix(c.v), c.suffix) << c.v;
}

TEST(FwNumberUtil, WholeCountsAreHeldWithinTheExactRange) {
    constexpr std::int64_t top = fw::NumberUtil::MAX_WHOLE_COUNT;
    struct Case {
        double in;
        // Fractions are cut toward zero, NaN gives 0, and values beyond the range take the nearer
        // end. Casting a double that int64 cannot hold is undefined, so the limit has to be
        // applied before the cast.
        std::int64_t out;
    } cases[] = {{0, 0}, {41.9, 41}, {-41.9, -41}, {1.18447e20, top}, {-1e300, -top}, {NAN, 0},
                 {INFINITY, top}, {-INFINITY, -top}, {9007199254740992.0, top}};
    for (const Case& c : cases) EXPECT_EQ(fw::NumberUtil::toWholeCount(c.in), c.out) << c.in;
    // The negation of INT64_MIN does not fit in 64 bits, so a limit that goes through the absolute
    // value would overflow here.
    EXPECT_EQ(fw::NumberUtil::toWholeCount(INT64_MIN), -top);
    EXPECT_EQ(fw::NumberUtil::toWholeCount(std::int64_t{12}), 12);
}
