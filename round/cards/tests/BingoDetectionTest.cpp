/*
 * Builds cards as 25 daub flags, checks which pattern they complete, then sorts claimed patterns
 * into a numeric kind. Cells travel as two-digit codes, column then row, so "33" is the centre at
 * index 12. Detection yields a list of codes; joined with commas, such a list becomes one entry
 * for the classifier, which also reports lines through counter callbacks. Detection ignores the
 * order of codes within an entry, while classification depends on it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "round/cards/BingoDetection.h"

using namespace bingo::round;

namespace {
// Codes must name real cells, because the result of cellIndex is dereferenced without a test. The
// centre is daubed by default, as on a card with a free centre.
DaubVector daubsOf(const std::vector<std::string>& codes, bool centre = true) {
    DaubVector d{};
    if (centre) d[12] = 1;
    for (const auto& c : codes) d[static_cast<std::size_t>(*cellIndex(c))] = 1;
    return d;
}
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The comma goes in front of each code after the first, so {"11","12"} gives "11,12" with no
// trailing comma.
std::string joined(const std::vector<std::string>& codes) {
    std::string out;
    for (const auto& c : codes) out += (out.empty() ? "" : ",") + c;
    return out;
}
// A file that cannot be opened gives parse an empty text, so a wrong BINGO_DATA_DIR shows up in
// the parse or in the checks after it.
PatternDescription standard() {
    std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, "patterns_2"));
    std::stringstream ss;
    ss << in.rdbuf();
    return PatternDescription::parse(ss.str());
}
} // namespace

TEST(BingoDetectionTest, LocalCheckTakesTheLastCompleteEntry) {
    const PatternDescription d = standard();
    // Column 1 and row 1 both complete: row 1 comes later in the list.
    auto result = checkBingo(daubsOf(join(columnLine(1), rowLine(1))), d);
    // ASSERT stops the test here, since the next line dereferences the result.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, rowLine(1));
    // Only the centre: no standard line.
    EXPECT_FALSE(checkBingo(daubsOf({}), d));
    // A description entry of the centre alone is complete at once.
    EXPECT_TRUE(checkBingo(daubsOf({}), PatternDescription::parse(R"([{"daubs":"33"}])")));
    // An empty entry never is, even on a full card.
    DaubVector full{};
    full.fill(1);
    EXPECT_FALSE(checkBingo(full, PatternDescription::parse(R"([{"daubs":""}])")));
    // A reversed column is complete too.
    auto reversed = PatternDescription::parse(R"([{"daubs":"15,14,13,12,11"}])");
    EXPECT_TRUE(checkBingo(daubsOf(columnLine(1)), reversed));
}

// The third argument is the zero-based entry that counts. Cells 11 and 12 complete entry 0, so
// asking for entry 1 fails although another entry is complete.
TEST(BingoDetectionTest, PatternRoomsCountOnlyTheRoundsPattern) {
    auto d = PatternDescription::parse(R"([{"daubs":"11,12"},{"daubs":"21,22"}])");
    const DaubVector first = daubsOf({"11", "12"});
    EXPECT_TRUE(checkBingo(first, d, 0));
    EXPECT_FALSE(checkBingo(first, d, 1));
}

// A full card answers with the corner codes, not with its 25 cells. Clearing index 7, which is
// column 2, row 3 (1 * 5 + 2), is enough to lose the blackout.
TEST(BingoDetectionTest, BlackoutNeedsEveryCell) {
    DaubVector full{};
    full.fill(1);
    EXPECT_EQ(checkBingoBlackout(full), cornersLine());
    full[7] = 0;
    EXPECT_FALSE(checkBingoBlackout(full));
}

// Column n gives kind n and row n gives 5 + n, so row 5 is 10. The diagonals give 11 and 12,
// corners 13 and no match 0. The trailing "" entries count nothing, but they lift the list above
// one entry, which would be kind 12 whatever it holds.
TEST(BingoDetectionTest, Classification) {
    const struct {
        const char* name;
        std::vector<std::string> patterns;
        bool alwaysTwelve;
        int kind;
        int centre, corner, horizontal;
        std::vector<int> columns;
    } cases[] = {
        {"one entry is twelve and counts nothing", {joined(columnLine(2))}, false, 12, 0, 0, 0, {}},
        {"a tutorial is twelve", {joined(columnLine(2)), ""}, true, 12, 0, 0, 0, {}},
        {"a local claim of column 2", {joined(columnLine(2)), ""}, false, 2, 0, 0, 0, {2}},
        {"column 3 holds the centre", {joined(columnLine(3)), ""}, false, 3, 1, 0, 0, {3}},
        {"corners win after a column", {joined(columnLine(1)), joined(cornersLine())}, false, 13, 1, 1, 0, {1}},
        {"corners win before a column", {joined(cornersLine()), joined(columnLine(1))}, false, 13, 1, 1, 0, {1}},
        {"reversed column equals no line", {"15,14,13,12,11", ""}, false, 0, 0, 0, 0, {}},
        {"two rows count twice; the last entry's kind", {joined(rowLine(1)), joined(rowLine(5)), ""}, false, 10, 0, 0, 2, {}},
        {"top-right diagonal", {"15,24,33,42,51", ""}, false, 12, 1, 0, 0, {}},
        {"top-left diagonal", {"11,22,33,44,55", ""}, false, 11, 1, 0, 0, {}},
        {"more than five codes compare their first five", {joined(rowLine(2)) + ",33", ""}, false, 7, 1, 0, 1, {}},
        {"fewer than five codes equal nothing", {"11,12,13,14", ""}, false, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        // Counts start afresh for each case, so one case cannot hide a missing or double call in
        // another.
        int centre = 0, corner = 0, horizontal = 0;
        std::vector<int> columns;
        BingoCounters counters;
        counters.center = [&] { ++centre; };
        counters.corner = [&] { ++corner; };
        counters.horizontal = [&] { ++horizontal; };
        counters.column = [&](int col) { columns.push_back(col); };
        ClassifyContext context;
        context.alwaysTwelve = c.alwaysTwelve;
        EXPECT_EQ(classifyBingo(c.patterns, context, counters), c.kind) << c.name;
        EXPECT_EQ(centre, c.centre) << c.name;
        EXPECT_EQ(corner, c.corner) << c.name;
        EXPECT_EQ(horizontal, c.horizontal) << c.name;
        EXPECT_EQ(columns, c.columns) << c.name;
    }
}

TEST(BingoDetectionTest, ALocalBlackoutClaimCountsAsCornersAndCentre) {
    DaubVector full{};
    full.fill(1);
    auto codes = checkBingoBlackout(full);
    ASSERT_TRUE(codes);
    int centre = 0, corner = 0;
    BingoCounters counters;
    counters.center = [&] { ++centre; };
    counters.corner = [&] { ++corner; };
    // The empty second entry keeps the claim from being taken as a single entry, which would give
    // 12 and count nothing.
    EXPECT_EQ(classifyBingo({joined(*codes), ""}, {}, counters), 13);
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(corner, 1);
}
