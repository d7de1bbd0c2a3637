/*
 * Checks the plain state of a 25-cell card: its numbers, the player's selections and the confirmed
 * daubs. A selection without a daub counts as a bad daub until the daub arrives, and changing a
 * number to 0 daubs the cell instead.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "round/cards/CardState.h"

using namespace bingo::round;

namespace {
// Cells run down each column: index c * 5 + r holds c * 15 + r + 1. Index 5 is therefore 16, with
// code "21", and the centre, index 12, is 33.
std::vector<int> numbers() {
    std::vector<int> n(25);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) n[static_cast<std::size_t>(c * 5 + r)] = c * 15 + r + 1;
    return n;
}
} // namespace

TEST(CardStateTest, FreeCentreSelectionsAndDaubs) {
    CardState card(numbers(), true);
    EXPECT_TRUE(card.daubed(12));
    EXPECT_EQ(card.daubCount(), 1);
    ASSERT_TRUE(card.cellOf(16));
    const int cell = *card.cellOf(16);
    EXPECT_EQ(CardState::code(cell), "21");
    EXPECT_TRUE(card.select(cell));
    // select returns true only for a new selection, so a repeat can be told apart.
    EXPECT_FALSE(card.select(cell));
    EXPECT_EQ(card.getBadDaubs()[static_cast<std::size_t>(cell)], 1) << "selected, not yet confirmed";
    card.daub(cell);
    EXPECT_EQ(card.getBadDaubs()[static_cast<std::size_t>(cell)], 0);
    EXPECT_EQ(card.getDaubs()[static_cast<std::size_t>(cell)], 1);

    CardState panda(numbers(), false);
    EXPECT_EQ(panda.daubCount(), 0);
    EXPECT_THROW(CardState(std::vector<int>(24, 1), true), std::invalid_argument);
}

TEST(CardStateTest, RandomizerChangesNumbersOrCovers) {
    CardState card(numbers(), true);
    card.changeNumber(0, 9);
    EXPECT_EQ(card.number(0), 9);
    EXPECT_FALSE(card.daubed(0));
    card.changeNumber(1, 0);
    EXPECT_TRUE(card.daubed(1));
    // Cells 1 and 12 are daubed already; daubing them again must do no harm.
    for (int i = 0; i < 25; ++i) card.daub(i);
    EXPECT_TRUE(card.allDaubed());
}
