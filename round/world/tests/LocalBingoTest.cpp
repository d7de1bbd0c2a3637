// The bingos that no claim reaches the room with (after the extra balls, from
// the console): the local line check, the blackout check and the instant-win
// cell of an extra ball, with what each counts or shows.
#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Calls the world's local checks directly and reads what they leave behind: the bingo counter, the
// winners board and the pattern on the card. Each round is started by hand, without connecting to
// the service, and numbers are then daubed on the one card at index 0. Column c and row r, both
// from 0, hold c * 15 + 1 + r, so 1 to 5 fill the first column. A check that finds no bingo also
// changes state, because it ends the card.
class LocalBingo : public WorldFixture {
protected:
    void SetUp() override {
        room.roomId = 2;
        room.type = Room::TYPE_CLASSIC;
        room.allPrices = {2, 4, 6, 8};
        WorldServices s = services();
        // Stands for the client's bingo count, so a check that books a win twice would show.
        s.addBingo = [this] { ++bingos; };
        makeWorld(std::move(s));
    }
    // One card on show.
    Card& play() {
        world->options().optionBuyClick(1);
        // These calls take the place of the room's messages: start the game, give card 0 its
        // numbers, then let the start run out on the clock.
        world->preStartGame();
        world->setNumbers(0, cardText());
        loop.advanceMs(2500);
        EXPECT_TRUE(world->gameStarted());
        return *world->fourCards()->cards()[0];
    }
    void daub(Card& card, const std::vector<int>& numbers) {
        for (int n : numbers) {
            // The ball is called before the click, and the room's answer follows. A cell that is
            // missing or already daubed is not clicked, but the answer is still given.
            world->updateBingoBall(n);
            if (CardNumber* cell = card.getCardNumberByNumber(n); cell && !cell->selected()) cell->onClick();
            world->selectCardNumber(card.cardIndex(), n, true); // the room's answer
        }
    }
    int bingos = 0;
};

} // namespace

TEST_F(LocalBingo, WithoutACardHolderNothingIsCounted) {
    // No card was bought, so the check returns false without even noting a bad bingo.
    EXPECT_FALSE(world->checkBingo(0));
    EXPECT_FALSE(world->checkBingoBlackout(0));
    EXPECT_TRUE(world->winners().badBingos().empty());
    EXPECT_EQ(bingos, 0);
}

TEST_F(LocalBingo, ACompletedLineCountsOnceAndShowsItsPattern) {
    Card& card = play();
    int callbacks = 0;
    world->bingoCallBack = [&] { ++callbacks; };
    world->updateBingoBall(70); // not on the card
    daub(card, {1, 2, 3, 4, 5});
    EXPECT_TRUE(world->checkBingo(0));
    EXPECT_EQ(bingos, 1);
    // The 70 that is not on the card plus the five daubed numbers: 1 + 5 = 6.
    EXPECT_EQ(world->lineBalls().ballsBeforeBingo(), 6) << "the balls called before the bingo are noted";
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(world->holderHasBingo()) << "the card shows the won pattern";
    EXPECT_TRUE(world->wasLastBingoWithExtraBall());
    EXPECT_FALSE(world->winners().myPos().empty()) << "the board books the player's win";
    EXPECT_TRUE(world->winners().badBingos().empty());
    EXPECT_FALSE(world->bingoCallBack) << "the callback runs once";
}

TEST_F(LocalBingo, AnUnfinishedLineIsABadBingoAndCountsNothing) {
    Card& card = play();
    daub(card, {1, 2, 3, 4});
    EXPECT_FALSE(world->checkBingo(0));
    // The board counts cards from 1, so index 0 appears as 1.
    EXPECT_EQ(world->winners().badBingos(), std::vector<int>{1}) << "the board shows the bad bingo of card 1";
    EXPECT_TRUE(card.isDone()) << "the card takes no more claims";
    EXPECT_EQ(bingos, 0);
    EXPECT_FALSE(world->wasLastBingoWithExtraBall());
    EXPECT_TRUE(world->winners().myPos().empty());
}

TEST_F(LocalBingo, TheBlackoutCheckWantsEveryCell) {
    Card& card = play();
    std::vector<int> all;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (c != 2 || r != 2) all.push_back(c * 15 + 1 + r); // the centre is free
    // The list holds 24 numbers, 25 cells less the centre. All but the last are daubed, which
    // leaves 65 open.
    daub(card, std::vector<int>(all.begin(), all.end() - 1));
    // Asked of the holder and not of the world: the holder only answers, while the world's check
    // would book a win and spoil the count of one below.
    ASSERT_TRUE(world->fourCards()->checkBingo(0)) << "lines are complete";
    ASSERT_FALSE(world->fourCards()->checkBingoBlackout(0)) << "one cell is still open";
    daub(card, {all.back()});
    EXPECT_TRUE(world->checkBingoBlackout(0));
    EXPECT_EQ(bingos, 1);
    EXPECT_TRUE(world->holderHasBingo());
}

TEST_F(LocalBingo, AnInstantWinCellMakesTheNextCheckABingoWithoutAPattern) {
    // Nothing is daubed, so only the instant-win flag can make the check succeed.
    play();
    world->lotterySpecialWin(0);
    EXPECT_TRUE(world->checkBingo(0));
    EXPECT_EQ(bingos, 1);
    EXPECT_FALSE(world->holderHasBingo()) << "no pattern to show";
    EXPECT_TRUE(world->winners().badBingos().empty());

    // The flag lives until the reset; the extra-ball flags until the next start.
    world->usedExtraBalls(true);
    world->reset();
    play();
    EXPECT_FALSE(world->hasUsedExtraBalls());
    EXPECT_FALSE(world->wasLastBingoWithExtraBall());
    // The same bare card now fails, which shows that the reset dropped the instant-win flag.
    EXPECT_FALSE(world->checkBingo(0));
}
