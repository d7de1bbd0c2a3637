/*
 * Pins the behaviour of the array, display and conversion helpers through small literal inputs.
 * The array tests separate strict matching, where "0" and 0 differ, from the loose matching of the
 * key lookups, where "1" finds 1. Random results are checked by their contents or by counts over
 * many runs, after seeding the shared generator. Several tests change one list step by step, so
 * their lines depend on the order in which they stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "framework/util/ArrayUtil.h"
#include "framework/util/ConversionUtil.h"
#include "framework/util/Utils.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Random.h"

using fw::ArrayUtil;
using nlohmann::json;

TEST(FwArrayUtil, ShuffleKeepsTheElementsAndLeavesTheInput) {
    rt::Random::instance().seed(1);
    const std::vector<int> in{0, 1, 2, 3, 4};
    const std::vector<int> out = ArrayUtil::randomize(in);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(in, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(std::is_permutation(out.begin(), out.end(), in.begin()));

    // Start 16 and length 15 give 16 to 30; the shuffled column is sorted to compare its contents
    // with the ordered one.
    const auto column = ArrayUtil::fillArray(16, 15, true);
    std::vector<std::int32_t> sorted = column;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, ArrayUtil::fillArray(16, 15, false));
    EXPECT_EQ(ArrayUtil::fillArray(16, 15, false).front(), 16);
    EXPECT_EQ(ArrayUtil::fillArray(16, 15, false).back(), 30);
    EXPECT_NE(column, sorted); // 1 in 15! to fail with a fixed seed
}

TEST(FwArrayUtil, ShuffleIsUnbiasedOverPositions) {
    rt::Random::instance().seed(3);
    int firstCount[4] = {};
    for (int i = 0; i < 4000; ++i) ++firstCount[ArrayUtil::randomize(std::vector<int>{0, 1, 2, 3}).front()];
    // Each of the four values should come first about 1000 times in 4000 shuffles. The standard
    // deviation is about 27, so a margin of 150 lets an even shuffle pass but catches a clear
    // bias.
    for (int c : firstCount) {
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
}

TEST(FwArrayUtil, RandomSumAverage) {
    EXPECT_FALSE(ArrayUtil::random(std::vector<int>{}).has_value());
    EXPECT_EQ(*ArrayUtil::random(std::vector<int>{9}), 9);
    // An empty list averages to 0 instead of dividing by its zero length.
    EXPECT_EQ(ArrayUtil::average(std::vector<double>{}), 0);
    EXPECT_EQ(ArrayUtil::sum(std::vector<int>{1, 2, 3}), 6);
    EXPECT_EQ(ArrayUtil::average(std::vector<int>{1, 2, 3, 6}), 3);
}

TEST(FwArrayUtil, RemoveItemIsStrict) {
    ArrayUtil::Values list{"0", 5, "0", 0};
    // Both "0" texts go while the number 0 stays, and the result is the number of items removed.
    EXPECT_EQ(ArrayUtil::removeItem(list, json("0")), 2u);
    EXPECT_EQ(list, (ArrayUtil::Values{5, 0}));
    // Neighbouring equal items matter here: a loop that removes by index and then steps on would
    // miss the second 1.
    std::vector<int> ints{1, 1, 2, 1};
    EXPECT_EQ(ArrayUtil::removeItem(ints, 1), 3u);
    EXPECT_EQ(ints, std::vector<int>{2});
}

TEST(FwArrayUtil, SetOperations) {
    std::vector<int> a{1, 2, 3, 2};
    // The result is a new list; a still holds both 2s, which the count on the next line relies on.
    EXPECT_EQ(ArrayUtil::removeDuplicates(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayUtil::contains(a, 2), 2u);
    EXPECT_TRUE(ArrayUtil::containsAll(a, {1, 3}));
    EXPECT_FALSE(ArrayUtil::containsAll(a, {1, 4}));
    EXPECT_TRUE(ArrayUtil::containsAny(a, {4, 3}));
    // The add, remove and retain calls return whether the list changed, so adding nothing gives
    // false.
    EXPECT_FALSE(ArrayUtil::addItemsAt(a, {}));
    EXPECT_TRUE(ArrayUtil::addItemsAt(a, {8, 9}, 1));
    // From here on a carries over: the 7 is appended, then 8, 9 and 7 are removed, leaving 1, 2,
    // 3, 2, of which retainItems keeps the two 2s.
    EXPECT_EQ(a, (std::vector<int>{1, 8, 9, 2, 3, 2}));
    EXPECT_TRUE(ArrayUtil::addItemsAt(a, {7}));
    EXPECT_EQ(a.back(), 7);
    EXPECT_TRUE(ArrayUtil::removeItems(a, {8, 9, 7}));
    EXPECT_FALSE(ArrayUtil::removeItems(a, {42}));
    EXPECT_TRUE(ArrayUtil::retainItems(a, {2}));
    EXPECT_EQ(a, (std::vector<int>{2, 2}));
    EXPECT_EQ(*ArrayUtil::getLowestValue(std::vector<double>{3, -1, 2}), -1);
    EXPECT_EQ(*ArrayUtil::getHighestValue(std::vector<double>{3, -1, 2}), 3);
}

// Number texts compare by value: as text "10" sorts below "9".
TEST(FwArrayUtil, LowestAndHighestCompareAsNumbers) {
    // The "x" is no number and must be passed over, not read as 0.
    const std::vector<std::string> texts{"9", "10", "100", "-2", "x"};
    EXPECT_EQ(*ArrayUtil::getLowestValue(texts), "-2");
    EXPECT_EQ(*ArrayUtil::getHighestValue(texts), "100");
    const ArrayUtil::Values mixed{json("9"), json(10), json("2.5"), json("n/a")};
    // The winning item comes back in its own type, here still a text.
    EXPECT_EQ(*ArrayUtil::getLowestValue(mixed), json("2.5"));
    EXPECT_EQ(*ArrayUtil::getHighestValue(mixed), json(10));
    EXPECT_EQ(*ArrayUtil::getHighestValue(std::vector<std::string>{"a", "b"}), "a"); // no numbers: the first
    EXPECT_FALSE(ArrayUtil::getLowestValue(std::vector<std::string>{}).has_value());
}

// The ids mix numbers and texts on purpose, and the bare 7 at the end checks that an item without
// fields is passed over.
TEST(FwArrayUtil, LooseKeyLookups) {
    const ArrayUtil::Values rooms{json{{"id", 1}, {"type", "normal"}}, json{{"id", "2"}, {"type", "panda"}},
                                  json{{"id", 3}, {"type", "panda"}}, json(7)};
    EXPECT_EQ((*ArrayUtil::getItemByKey(rooms, "id", "1"))["type"], "normal");
    EXPECT_EQ(ArrayUtil::getItemsByKey(rooms, "type", "panda").size(), 2u);
    EXPECT_EQ((*ArrayUtil::getItemByKeys(rooms, json{{"id", 2}, {"type", "panda"}}))["id"], "2");
    EXPECT_FALSE(ArrayUtil::getItemByKeys(rooms, json{{"id", 1}, {"type", "panda"}}).has_value());
    // One matching field is enough here: room 1 matches by id and the two others by type, which
    // makes three.
    EXPECT_EQ(ArrayUtil::getItemsByAnyKey(rooms, json{{"id", 1}, {"type", "panda"}}).size(), 3u);
    EXPECT_EQ(ArrayUtil::getValuesByKey(rooms, "id"), (ArrayUtil::Values{1, "2", 3}));
    EXPECT_TRUE(ArrayUtil::equals({1, "2", true}, {"1", 2, 1}));
    EXPECT_FALSE(ArrayUtil::equals({1, 2}, {1, 2, 3}));
    // The 2 and "2" count as equal, so the first difference is 3 against 4 at index 2.
    EXPECT_EQ(ArrayUtil::getIndexOfDifference({1, 2, 3}, {1, "2", 4}), 2);
    EXPECT_EQ(ArrayUtil::getIndexOfDifference({1, 2}, {1, 2}), -1);
    // A text that is no number must not be converted to 0 and so match it.
    EXPECT_FALSE(ArrayUtil::looseEquals("a", 0));
}

TEST(FwUtils, TimeAsString) {
    // The first case is 86400 + 3600 + 60 + 1 seconds; once there are days, minutes and seconds
    // are dropped.
    struct Case { std::int32_t t; const char* text; };
    const Case cases[] = {{90061, "1d 1h"}, {864000, "10d 0h"}, {3700, "1h 1m"}, {3600, "1h 0m"},
                          {65, "1m 5s"},    {59, "59s"},         {0, "0s"},      {-65, "-5s"}};
    for (const auto& c : cases) EXPECT_EQ(fw::Utils::getTimeAsString(c.t), c.text) << c.t;
}

TEST(FwUtils, MergeAndDump) {
    const json a{{"a", 1}, {"b", 2}};
    const json b{{"b", 3}};
    EXPECT_EQ(fw::Utils::mergeObjects(a, b), (json{{"a", 1}, {"b", 3}}));
    EXPECT_EQ(a, (json{{"a", 1}, {"b", 2}}));
    // A nested record appears twice: as JSON on its own line, then field by field one tab deeper.
    EXPECT_EQ(fw::Utils::deepTraceStr(json{{"n", 1}, {"o", {{"s", "x"}}}}),
              "[n] -> 1\n[o] -> {\"s\":\"x\"}\n\t[s] -> x\n");

    json deep = 1;
    // Wraps the value 200 levels deep. Each level writes one line, so the line count shows where
    // the descent stopped.
    for (int i = 0; i < 200; ++i) deep = json{{"k", deep}};
    const std::string dump = fw::Utils::deepTraceStr(deep);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), fw::Utils::kMaxTraceDepth);

    std::vector<std::string> lines;
    auto old = rt::setDebugSink([&](std::string_view l) { lines.emplace_back(l); });
    fw::Utils::deepTrace(json{{"a", {1, 2}}});
    // The sink captures the local lines by reference, so the previous one must be back before this
    // test returns.
    rt::setDebugSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"[a] -> [1,2]", "\t[0] -> 1", "\t[1] -> 2"}));
    EXPECT_DOUBLE_EQ(fw::Utils::findValueTwoPoints({0, 100}, {10, 20}, 15), 50);
}

TEST(FwConversionUtil, ChainsAndAngles) {
    EXPECT_DOUBLE_EQ(fw::ConversionUtil::degreesToRadians(180), std::numbers::pi);
    EXPECT_EQ(fw::ConversionUtil::daysToSeconds(7), 7 * 86400);
    EXPECT_EQ(fw::ConversionUtil::millisecondsToDays(86400000), 1);
    // 256 bytes are 2048 bits, and 2048 / 1024 = 2.
    EXPECT_EQ(fw::ConversionUtil::bytesToKilobits(256), 2);
    EXPECT_EQ(fw::ConversionUtil::kilobytesToBits(1), 8192);
}
