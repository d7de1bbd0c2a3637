// The panda card on the virtual clock: daub spacing, falling blocks and
// pandas, the claim after the room's word, the extra balls' special panda,
// rewards paid once and a destroyed card's own steps.
#include <gtest/gtest.h>

#include "rooms/panda/tests/PandaFakes.h"

using namespace rooms::panda;
using namespace rooms::panda::test;

namespace {

// Panda 1 over column 0 (all 0s), panda 2 over column 4 (all 3s); the
// middle columns mixed so nothing else joins them.
const std::vector<std::string> kTwoColumns = {"01213", "02123", "01213", "02123", "01213"};

// The first daub runs at 1000 ms. The second arrives at 1100, too close behind, and runs at 1400,
// three tenths after its own arrival rather than after the first daub.
TEST(CardPanda, ADaubTooSoonAfterAnotherWaitsThreeTenthsOfASecond) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    b.loop.advanceMs(1000);
    card->selectNumber(numberAt(0, 1), true);
    EXPECT_EQ(card->daubsProcessed(), 1);
    b.loop.advanceMs(100);
    card->selectNumber(numberAt(0, 2), true);
    EXPECT_EQ(card->daubsProcessed(), 1) << "100 ms after the last: it waits";
    b.loop.advanceMs(299);
    EXPECT_EQ(card->daubsProcessed(), 1);
    b.loop.advanceMs(1);
    EXPECT_EQ(card->daubsProcessed(), 2) << "0.3 s after its arrival";
    // A daub behind a waiting one never overtakes it.
    b.loop.advanceMs(100);
    // Arrives at 1500 ms, 100 ms after the second daub ran, so it is due at 1800.
    card->selectNumber(numberAt(1, 1), true);
    b.loop.advanceMs(250);
    // Arrives at 1750 ms, while the third is still waiting for 1800, so it has to queue behind it.
    card->selectNumber(numberAt(1, 2), true);
    EXPECT_EQ(card->daubsWaiting(), 2u) << "both wait, in the order they came";
    b.loop.advanceMs(1000);
    EXPECT_EQ(card->daubsProcessed(), 4);
    EXPECT_EQ(card->daubsWaiting(), 0u);
}

// The clock never moves here, so all three daubs have to be processed inside their own
// `selectNumber` calls.
TEST(CardPanda, TheTutorialSpacesNoDaubs) {
    CardBench b;
    b.tutorialShows = true;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    for (int n : {numberAt(0, 1), numberAt(0, 2), numberAt(1, 1)}) card->selectNumber(n, true);
    EXPECT_EQ(card->daubsProcessed(), 3);
}

// One board with the daubs made on it and where panda 1 should then stand. Rows count down from
// the top, so 0 is the top row and 5 lies just below the board.
struct DropCase {
    std::string name;
    std::vector<std::string> board;
    // A number keeps belonging to the block that started at that position, so later daubs are
    // written with the starting row even if the block has fallen since.
    std::vector<std::pair<int, int>> daubs; // start positions
    double pandaRow;                        // panda 1 over column 0
    bool free;
};

class PandaDrop : public ::testing::TestWithParam<DropCase> {};

// The panda's row follows the height of its column: with one of five blocks gone the topmost is in
// row 1, with two gone in row 2. An empty column gives row 5, which is also when the panda becomes
// free.
TEST_P(PandaDrop, PandaStandsOnTheTopmostBlockOfItsColumn) {
    const DropCase& c = GetParam();
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(c.board), "0,0,4,0", nullptr);
    for (auto [row, column] : c.daubs) {
        card->selectNumber(numberAt(row, column), true);
        // Longer than the 300 ms between daubs, so no daub of a case is left waiting when the next
        // one comes.
        b.loop.advanceMs(400);
    }
    EXPECT_DOUBLE_EQ(card->panda(0).row, c.pandaRow);
    EXPECT_EQ(card->panda(0).free, c.free);
    // Panda 2 stands over column 4, which no case daubs.
    EXPECT_FALSE(card->panda(1).free);
}

// In the second case the daubed 2 has no neighbour of its colour and goes alone, while in the
// third it is a 3 with another 3 below it, so one daub takes two blocks. The last case removes the
// whole column of 0s with one daub.
INSTANTIATE_TEST_SUITE_P(
    FixedBoards, PandaDrop,
    ::testing::Values(
        DropCase{"AFullColumnKeepsItAboveTheTop", {"01213", "12123", "01213", "12123", "01213"}, {}, CardPanda::START_ROW, false},
        DropCase{"OneBlockGoneDropsItOneRow", {"01213", "12123", "21213", "02123", "11213"}, {{2, 0}}, 1, false},
        DropCase{"TwoBlocksGoneDropItTwoRows", {"01213", "12123", "31213", "32123", "11213"}, {{2, 0}}, 2, false},
        DropCase{"ABlockGoneFromElsewhereLeavesIt", {"01213", "12123", "21213", "02123", "11213"}, {{0, 2}}, CardPanda::START_ROW, false},
        DropCase{"TheLastBlockGoneFreesIt", kTwoColumns, {{0, 0}}, 5, true}),
    [](const auto& c) { return c.param.name; });

// Freeing both pandas is not enough for a claim: the room must confirm it as well, and the card
// looks for that word once a second.
TEST(CardPanda, BothPandasFreeClaimOnlyOnceTheRoomSaysSo) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    card->selectNumber(numberAt(0, 0), true);
    b.loop.advanceMs(400);
    EXPECT_TRUE(card->panda(0).free);
    EXPECT_FALSE(card->arePandasFree());
    // Any block of column 4 would do, since its five 3s form one group.
    card->selectNumber(numberAt(2, 4), true);
    EXPECT_TRUE(card->arePandasFree());
    EXPECT_EQ(card->getPandasPatternStr(), "0,4");
    EXPECT_EQ(b.collection.stored[PandaManager::SAVED_PANDAS], 2) << "two regular pandas freed";
    b.loop.advanceMs(3000);
    EXPECT_TRUE(b.claims.empty()) << "no word from the room yet";
    card->updatePandaBingo(true);
    // The second panda came free at 400 ms, so the checks fall at 1400, 2400, 3400 and 4400. The
    // word arrives at 3400, just after that check, and the claim goes out at 4400.
    b.loop.advanceMs(999);
    EXPECT_TRUE(b.claims.empty()) << "the next one-second check takes it up";
    b.loop.advanceMs(1);
    EXPECT_EQ(b.claims, std::vector<int>{0});
    b.loop.advanceMs(5000);
    EXPECT_EQ(b.claims, std::vector<int>{0}) << "one claim";
}

// The panel is charged per group and not per block: the five 0s of column 0 give one release, the
// lone 1 gives none.
TEST(CardPanda, AGroupOfTwoOrMoreChargesThePanelOnceASingleBlockNot) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    card->selectNumber(numberAt(0, 1), true); // a lone 1
    EXPECT_EQ(b.releases, 0);
    b.loop.advanceMs(400);
    card->selectNumber(numberAt(0, 0), true); // the column of five 0s
    EXPECT_EQ(b.releases, 1);
}

// The 2 in the middle has no neighbour of its colour, so the gift is the only special thing about
// this daub.
TEST(CardPanda, AGiftBlockPaysItsRewardOnce) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    card->activetePowerUp(bingo::round::CardNumber::GIFT_BOX, numberAt(2, 2), false);
    card->selectNumber(numberAt(2, 2), true);
    EXPECT_EQ(b.rewards, std::vector<std::string>{"gift_Box"}) << "one pop-up with the gift and the daub's points";
}

// In the extra balls the special panda is credited directly and the usual claim stays away,
// although the room has said yes and both pandas are free.
TEST(CardPanda, TheExtraBallsCreditTheSpecialPandaOnceAndClaimNothing) {
    CardBench b;
    auto special = b.collection.make("panda_1_1", 1);
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", special);
    b.manager.specialPandaItem = special;
    b.lottery = true;
    // In an ordinary round this word together with two free pandas leads to a claim, so the empty
    // list below shows that the extra balls hold it back.
    card->updatePandaBingo(true);
    card->selectNumber(numberAt(0, 0), true);
    b.loop.advanceMs(400);
    card->selectNumber(numberAt(0, 4), true);
    b.loop.advanceMs(400);
    // One more daub after both pandas are free; the lists below must still hold a single entry.
    card->selectNumber(numberAt(1, 2), true);
    b.loop.advanceMs(3000);
    EXPECT_TRUE(b.manager.won());
    EXPECT_EQ(b.roundItems, std::vector<std::string>{"panda_1_1"});
    EXPECT_EQ(b.collection.added, std::vector<std::string>{"panda_1_1"});
    EXPECT_EQ(b.collection.stored[PandaManager::PENDING_VIEW], "panda_1_1;");
    EXPECT_TRUE(b.claims.empty());
    // Two pandas were freed, but the special one goes to the collections instead of this count,
    // which leaves 1.
    EXPECT_EQ(b.collection.stored[PandaManager::SAVED_PANDAS], 1) << "only the regular panda counts as saved";
}

// The first and third entries are the pandas' columns, both 2 here, and two pandas may not share a
// column. The card then still marks daubed numbers, but their blocks stay and no panda can come
// free.
TEST(CardPanda, ABoardWithoutTwoColumnsIsRefusedAndTheCardOnlyMarks) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "2,0,2,3", nullptr);
    EXPECT_FALSE(card->boardSet());
    card->selectNumber(numberAt(0, 0), true);
    EXPECT_TRUE(card->getCardNumberByNumber(numberAt(0, 0))->selected());
    EXPECT_TRUE(card->getCardNumberByNumber(numberAt(0, 0))->blockShown());
    EXPECT_FALSE(card->arePandasFree());
}

// Both cards run their timed checks on the same loop, so a card that is destroyed may cancel only
// what it scheduled itself.
TEST(CardPanda, DestroyingACardEndsOnlyItsOwnSteps) {
    CardBench b;
    auto first = b.card(1);
    auto second = b.card(2);
    for (auto* card : {first.get(), second.get()}) {
        card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
        // Frees panda 1 of each card; the daubs on column 4 below free panda 2 and start the claim
        // checks.
        card->selectNumber(numberAt(0, 0), true);
    }
    b.loop.advanceMs(400);
    for (auto* card : {first.get(), second.get()}) card->selectNumber(numberAt(0, 4), true);
    bool othersTimer = false;
    // Belongs to neither card, and must fire although the first card is destroyed before it is
    // due.
    b.loop.setTimeout(1500, [&] { othersTimer = true; });
    first->updatePandaBingo(true);
    second->updatePandaBingo(true);
    first->destroy();
    b.loop.advanceMs(2000);
    // Claims carry the card's index, counted from 0, so the card made with `b.card(2)` appears as
    // 1.
    EXPECT_EQ(b.claims, std::vector<int>{1}) << "the other card's check still runs";
    EXPECT_TRUE(othersTimer);
}

// A cover reports the number it really hit. In the tutorial that differs from the number asked
// for: (0, 1) is requested and (4, 4) is reported.
TEST(CardPanda, ACoverTellsTheRoomAndRemovesItsBlock) {
    CardBench b;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", nullptr);
    card->coverRandomly(numberAt(3, 2));
    EXPECT_EQ(b.covers, std::vector<int>{numberAt(3, 2)});
    EXPECT_FALSE(card->getCardNumberByNumber(numberAt(3, 2))->blockShown());
    b.tutorialShows = true;
    card->coverRandomly(numberAt(0, 1));
    EXPECT_EQ(b.covers.back(), numberAt(4, 4)) << "the tutorial's cover hits the bottom-right block";
}

// The win and the done state take effect at once, while `isBingo` turns true only later, within
// 1500 ms.
TEST(CardPanda, ABingoWinsTheSpecialPandaAndShowsItsMessageLater) {
    CardBench b;
    auto special = b.collection.make("panda_2_1", 2);
    // The item is given twice: to the manager, which is asked about the win, and with the board,
    // which marks the panda.
    b.manager.specialPandaItem = special;
    auto card = b.card();
    card->setPandaBoard(coloursByRows(kTwoColumns), "0,0,4,0", special);
    // Counted from 1, while `panda()` counts from 0, so number 1 is `panda(0)`.
    EXPECT_EQ(card->specialPandaNum(), 1);
    EXPECT_TRUE(card->panda(0).special);
    card->realBingo({"0,4", ""});
    EXPECT_TRUE(b.manager.won());
    EXPECT_EQ(b.bingos, 1);
    EXPECT_TRUE(card->isDone());
    EXPECT_FALSE(card->isBingo());
    b.loop.advanceMs(1500);
    EXPECT_TRUE(card->isBingo());
}

} // namespace
