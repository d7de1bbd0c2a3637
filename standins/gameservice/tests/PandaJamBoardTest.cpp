// The service's own panda boards: two pandas never in one column, the same
// board from the same draw, and freedom judged from the daubs it was told.
#include <gtest/gtest.h>

#include <random>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/PandaJamBoard.h"

namespace gs {
namespace {

TEST(PandaJamBoard, EveryDrawPutsThePandasInTwoColumnsAndRepeats) {
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        std::mt19937_64 a(seed), b(seed);
        const PandaJamBoard board = PandaJamBoard::draw(a);
        EXPECT_NE(board.pandaColumn(0), board.pandaColumn(1)) << seed;
        for (int p = 0; p < 2; ++p) {
            EXPECT_GE(board.pandaColumn(p), 0);
            EXPECT_LE(board.pandaColumn(p), 4);
        }
        const auto colours = rt::splitText(board.coloursText(), ",");
        ASSERT_EQ(colours.size(), 25u);
        for (const auto& c : colours) EXPECT_TRUE(c == "0" || c == "1" || c == "2" || c == "3") << c;
        EXPECT_EQ(PandaJamBoard::draw(b).coloursText(), board.coloursText());
    }
}

TEST(PandaJamBoard, APandaIsFreeOnlyOnceItsColumnIsEmpty) {
    std::mt19937_64 rng(42);
    PandaJamBoard board = PandaJamBoard::draw(rng);
    const int x1 = board.pandaColumn(0), x2 = board.pandaColumn(1);
    EXPECT_FALSE(board.pandasFree());
    for (int row = 0; row < 5; ++row) board.daub(x1 * 5 + row);
    EXPECT_TRUE(board.columnEmpty(x1)) << "each daub takes at least its own block";
    for (int row = 0; row < 5; ++row) board.daub(x2 * 5 + row);
    EXPECT_TRUE(board.pandasFree());
    board.daub(x1 * 5); // a block already gone changes nothing
    EXPECT_TRUE(board.pandasFree());
}

} // namespace
} // namespace gs
