// The shape of a confirmed bingo, read from the list the service confirms as
// the client reads it, and the summary's row and corner counters it feeds.
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "standins/gameservice/service/bingo/BingoShape.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

// Holds the expected counters, and a case may leave out its tail: {} expects zero throughout. The
// columns run from B at index 0 to O at index 4.
struct Shape {
    int centre, corners, rows, diagonals;
    std::array<int, 5> columns;
};

// An entry is judged by its first five codes in order, and the centre is counted beside the line
// that holds it: "11,22,33,44,55|15,24,33,42,51|" gives two diagonals and two centres. A column
// written backwards loses its column but keeps its centre.
TEST(BingoShape, EachClaimedEntryCountsTheLinesItIs) {
    const struct {
        const char* what;
        const char* list;
        bool tutorial;
        Shape shape;
    } cases[] = {
        {"column B", "11,12,13,14,15|", false, {0, 0, 0, 0, {1, 0, 0, 0, 0}}},
        {"column N holds the centre", "31,32,33,34,35|", false, {1, 0, 0, 0, {0, 0, 1, 0, 0}}},
        {"column O", "51,52,53,54,55|", false, {0, 0, 0, 0, {0, 0, 0, 0, 1}}},
        {"row 1", "11,21,31,41,51|", false, {0, 0, 1, 0, {}}},
        {"row 3 holds the centre", "13,23,33,43,53|", false, {1, 0, 1, 0, {}}},
        {"two rows count two", "11,21,31,41,51|15,25,35,45,55|", false, {0, 0, 2, 0, {}}},
        {"the corners hold the centre", "11,15,33,51,55|", false, {1, 1, 0, 0, {}}},
        {"either diagonal", "11,22,33,44,55|15,24,33,42,51|", false, {2, 0, 0, 2, {}}},
        {"a column and a row", "21,22,23,24,25|12,22,32,42,52|", false, {0, 0, 1, 0, {0, 1, 0, 0, 0}}},
        {"a column listed backwards is no column", "35,34,33,32,31|", false, {1, 0, 0, 0, {}}},
        {"more codes than the line: its first five", "41,42,43,44,45,11|", false, {0, 0, 0, 0, {0, 0, 0, 1, 0}}},
        {"fewer codes than a line", "11,12,13,14|", false, {0, 0, 0, 0, {}}},
        {"no separator after it: one entry counts nothing", "11,12,13,14,15", false, {}},
        {"a panda claim of two columns", "2,4", false, {}},
        {"empty entries are skipped", "|11,21,31,41,51||", false, {0, 0, 1, 0, {}}},
        {"a tutorial room's claim counts nothing", "11,15,33,51,55|", true, {}},
        {"nothing", "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BingoShape got = bingoShapeOf(c.list, c.tutorial);
        EXPECT_EQ(got.centre, c.shape.centre);
        EXPECT_EQ(got.corners, c.shape.corners);
        EXPECT_EQ(got.rows, c.shape.rows);
        EXPECT_EQ(got.diagonals, c.shape.diagonals);
        EXPECT_EQ(got.columns, c.shape.columns);
    }
}

TEST(BingoShape, TheQuestsKindsReadTheirPartOfTheShape) {
    // The entries are column B, column O, row 3, the corners and one diagonal. The last three
    // contain 33, hence the 3 for BingosCenter. Kinds are matched with their case, so bingosb
    // reads nothing.
    const BingoShape shape = bingoShapeOf("11,12,13,14,15|51,52,53,54,55|13,23,33,43,53|11,15,33,51,55|15,24,33,42,51|",
                                          false);
    const struct {
        const char* kind;
        int events;
    } cases[] = {{"BingosB", 1},       {"BingosI", 0},      {"BingosN", 0},          {"BingosG", 0},
                 {"BingosO", 1},       {"BingosHorizontal", 1}, {"BingosCenter", 3}, {"BingosCorner", 1},
                 {"BingosDiagonal", 1}, {"AmountBingos", 0}, {"PlayCards", 0},        {"1Place", 0},
                 {"bingosb", 0}};
    for (const auto& c : cases) EXPECT_EQ(shapeEvents(shape, c.kind), c.events) << c.kind;
}

// The bingos' rows and corners, counted per room, decide the summary's
// "BingosHorizontal" and "BingosCorner" at the round's end.
TEST(BingoShape, RowAndCornerBingosJudgeTheirConditionsInTheirRoom) {
    struct Bingo {
        std::int64_t room;
        const char* list;
        bool holdsAfter; // the condition in room 1 after this bingo's round
    };
    const struct {
        const char* condition;
        // Applied in order to counters that add up across rounds. In the first case the rows
        // counted for room 1 go 1, 1, 1, 2: the bingo in room 2 and the column add nothing, and
        // the fourth bingo reaches the required 2.
        std::vector<Bingo> bingos;
    } cases[] = {
        {"BingosHorizontal,2",
         {{1, "11,21,31,41,51|", false}, {2, "12,22,32,42,52|", false}, {1, "11,12,13,14,15|", false},
          {1, "13,23,33,43,53|", true}}},
        {"BingosHorizontal,2", {{1, "11,21,31,41,51|15,25,35,45,55|", true}}},
        {"BingosCorner,1", {{1, "11,22,33,44,55|", false}, {2, "11,15,33,51,55|", false}, {1, "11,15,33,51,55|", true}}},
        {"BingosCorner,1&EarnCoins,500", {{1, "11,15,33,51,55|", false}}},
        {"BingosCorner,1&BingosHorizontal,1", {{1, "11,15,33,51,55|", false}, {1, "14,24,34,44,54|", true}}},
    };
    Database db(":memory:");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_TRUE(judgedCondition(c.condition)) << "the service judges it";
        // The cases share one database, so a fresh user keeps one case's counters out of the next.
        const std::string user = "shape" + std::to_string(n++);
        for (const Bingo& b : c.bingos) {
            SCOPED_TRACE(b.list);
            const BingoShape shape = bingoShapeOf(b.list, false);
            countBingoShape(db, user, b.room, shape);
            const RoundOutcome round{1, 100, 10, {1}};
            // One item is offered, so a non-empty result means its condition holds. Parts joined
            // by & must hold together: a corners bingo alone leaves BingosCorner,1&EarnCoins,500
            // unmet.
            EXPECT_EQ(!heldConditionItems(db, user, round, {{"it", c.condition}}).empty(), b.holdsAfter);
        }
    }
}

// Over real rounds: room 1's item of "BingosCorner,1" (shown on Wednesdays,
// the service's day here) is given as the round of a corners bingo ends, and
// judged but not given after a column's.
class ShapeConditions : public BingoFixture {
protected:
    // The lambda is called on the spot because the settings have to be complete before the base is
    // constructed.
    ShapeConditions()
        : BingoFixture([] {
              ServiceSettings s = bingoSettings();
              // A constant, so the weekday stays the same however far the loop's virtual clock
              // runs.
              s.nowMs = [] { return std::int64_t{1'700'086'400'000}; }; // a Wednesday, 22:13 UTC
              return s;
          }()) {}
};

TEST_F(ShapeConditions, ACornersBingoGivesTheItemOfACornerBingoInTheRoom) {
    const struct {
        const char* what;
        std::vector<std::string> cells; // the free centre is daubed already
        bool given;
    } cases[] = {{"the corners", {"11", "15", "51", "55"}, true}, {"column B", column(1), false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new user per case: the corner count kept from the first case would otherwise still
        // satisfy BingosCorner,1 after the column bingo.
        const std::string user = "mbcorner" + std::to_string(n++);
        storeTickets(user, 20);
        BingoClient p = join(user, "Cy", "1", "$service-room$");
        buyAndStart({&p}, 1);
        const std::vector<int> numbers = p.numbersAt(0, c.cells);
        // Waiting for as many balls as the highest number works because the draw goes upwards from
        // 1. Column B needs at most 15 balls, while the corners reach into 61 to 75.
        runBalls(*std::max_element(numbers.begin(), numbers.end()));
        select(p, 0, numbers);
        p.send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(p.lastBool("bingoConfirm", 1), true);
        // The items are told when the round ends, which is at the ball after the winning claim.
        run(kBallMs + 100);
        ASSERT_FALSE(p.of("gameOver").empty());
        ASSERT_EQ(p.of("roundItems").size(), 1u);
        // Field 0 lists the items given, field 1 those judged. Whole keys are compared, so a
        // longer key that begins with r1_item4 does not count.
        const auto has = [&](std::size_t field) {
            const std::vector<std::string> keys = rt::splitText(p.lastText("roundItems", field), ",");
            return std::find(keys.begin(), keys.end(), "r1_item4") != keys.end();
        };
        EXPECT_EQ(has(0), c.given) << "given";
        EXPECT_TRUE(has(1)) << "the service judges it";
        p.room->disconnect();
        // A countdown and 80 ball intervals outlast a round of 75 balls, so the next case does not
        // start in the middle of one.
        run(kCountdownMs + 80 * kBallMs);
    }
}

} // namespace
} // namespace gs::test
