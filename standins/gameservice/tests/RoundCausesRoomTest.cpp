// Over the room's protocol: the thunder cells a card carries are the room's
// draw, told with its numbers, and a confirmed bingo through one counts for
// the summary's thunder bingos as its shape counts for its column; the extra
// balls a player bought count the instant win whose cell they cover, and
// the bingos they win count as the extra balls' bingos of a round the
// player had no place in.
#include <algorithm>
#include <set>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class RoundCausesRoom : public LedgerFlow {};

// Room 2 of the test's rooms: three thunder cells and two double thunders a card.
TEST_F(RoundCausesRoom, TheRoomsThunderCellsAreToldAndABingoThroughOneCountsAsAThunderBingo) {
    const std::string user = "mbthunder";
    storeTickets(user, 10);
    BingoClient ann = join(user, "Ann", "2");
    buyAndStart({&ann}, 1);
    ASSERT_EQ(ann.of("serverCardNumbers").size(), 1u);
    const Message told = *ann.last("serverCardNumbers");
    const std::vector<std::string> thunder = rt::splitText(told.stringAt(3).value_or(""), ",");
    const std::vector<std::string> doubleThunder = rt::splitText(told.stringAt(4).value_or(""), ",");
    ASSERT_EQ(thunder.size(), 3u) << "the room's thunder cells";
    ASSERT_EQ(doubleThunder.size(), 2u) << "the room's double thunders";
    std::set<std::string> cells(thunder.begin(), thunder.end());
    cells.insert(doubleThunder.begin(), doubleThunder.end());
    EXPECT_EQ(cells.size(), 5u) << "each a cell of its own";
    EXPECT_EQ(cells.count("33"), 0u) << "not the free centre";
    ann.send(Message("cardNumbers").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastText("serverCardNumbers", 3), told.stringAt(3).value_or("")) << "the same when asked again";
    EXPECT_EQ(ann.lastText("serverCardNumbers", 4), told.stringAt(4).value_or(""));

    // A column through a thunder cell and one through none, when the card
    // has one; never B with O, whose daubs would complete the corners too.
    int through = 0, clear = 0;
    for (int c = 1; c <= 5; ++c) {
        bool any = false;
        for (const std::string& code : column(c)) any = any || cells.count(code) != 0;
        if (any && through == 0) through = c;
    }
    for (int c = 1; c <= 5; ++c) {
        bool any = false;
        for (const std::string& code : column(c)) any = any || cells.count(code) != 0;
        if (!any && clear == 0 && through + c != 6) clear = c;
    }
    ASSERT_NE(through, 0);
    std::vector<int> numbers = ann.numbersAt(0, column(through));
    if (clear != 0)
        for (int number : ann.numbersAt(0, column(clear))) numbers.push_back(number);
    runBalls(*std::max_element(numbers.begin(), numbers.end()));
    select(ann, 0, numbers);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    Database& db = service.ledger().database();
    static const char* const kColumns[] = {"bingosB_2", "bingosI_2", "bingosN_2", "bingosG_2", "bingosO_2"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(roundCounter(db, user, kColumns[c - 1]), c == through || c == clear ? 1 : 0) << kColumns[c - 1];
    EXPECT_EQ(roundCounter(db, user, "bingosThunder_2"), 1) << "the column through a thunder cell alone";
    EXPECT_EQ(roundCounter(db, user, "bingosCenter_2"), through == 3 || clear == 3 ? 1 : 0);
    EXPECT_EQ(roundCounter(db, user, "bingosWithoutPowerUp_2"), 1) << "a bingo of a round without power-ups";
}

// Room 1, balls in order: Ann daubs every number of her four cards the
// first 70 balls called, so her instant win can only fall on a cell of a
// number the round leaves; Bob's bingo ends the round, and her five extra
// balls are the five numbers left.
TEST_F(RoundCausesRoom, TheExtraBallsCountTheInstantWinTheyCoverAndTheBingosTheyWin) {
    const std::string user = "mbextrawin";
    storeTickets("mbextrabob", 20);
    BingoClient ann = join(user, "Ann", "1", "extra-causes");
    BingoClient bob = join("mbextrabob", "Bob", "1", "extra-causes");
    ASSERT_FALSE(giveStock(*ann.client, user, 6, "instant_win"));
    DbObject tickets;
    tickets.set("tickets", Value(Ledger::kCounterBias + 20));
    ASSERT_FALSE(saveData(*ann.client, "tickets", Value(tickets)));
    buyAndStart({&ann, &bob}, 4);
    ASSERT_EQ(ann.cards.size(), 4u);
    runBalls(70);
    std::set<int> called;
    for (const Message& m : ann.of("bingoBall"))
        if (auto n = m.intAt(0)) called.insert(*n);
    for (int card = 0; card < 4; ++card) {
        std::vector<int> daubs;
        for (int number : ann.cards.at(card))
            if (called.count(number)) daubs.push_back(number);
        select(ann, card, daubs);
    }
    ann.send(Message("requestPowerUp").addInt(1));
    run(50);
    ASSERT_EQ(ann.lastText("requestPowerUp", 0), "instant_win");
    ann.send(Message("activePowerUp").addString("instant_win").addInt(0).addInt(2));
    run(50);
    ASSERT_EQ(ann.lastBool("activePowerUp", 2), true);
    int wins = 0;
    for (const std::string& cell : rt::splitText(ann.lastText("activePowerUp", 1), ","))
        if (!cell.empty() && cell != "0" && !called.count(std::stoi(cell))) ++wins;
    ASSERT_GT(wins, 0) << "a card keeps a number the round did not call";
    select(bob, 0, bob.numbersAt(0, column(1)));
    bob.send(Message("bingo").addUInt(0));
    run(kBallMs + 100);
    ASSERT_EQ(bob.lastBool("bingoConfirm", 1), true);
    ASSERT_FALSE(ann.of("gameOver").empty()) << "Bob's bingo ended the round";
    Database& db = service.ledger().database();
    EXPECT_EQ(roundCounter(db, user, "gamesWithoutBingo_1"), 1) << "Ann's round had no place";
    EXPECT_EQ(roundCounter(db, user, "consecutiveGames4Cards_1"), 1);
    EXPECT_EQ(roundCounter(db, user, "instantWin_1"), 0) << "not daubed yet";

    ann.send(Message("extraBalls").addInt(5));
    run(50);
    ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
    EXPECT_EQ(roundCounter(db, user, "instantWin_1"), wins) << "each instant win the balls covered";
    EXPECT_EQ(roundCounter(db, user, "bingosLottery_1"), 4) << "each card the balls won";
    EXPECT_EQ(roundCounter(db, user, "bingosWithoutPowerUp_1"), 0) << "the round used its instant win";
    EXPECT_EQ(roundCounter(db, user, "gamesWithoutBingo_1"), 1);
}

} // namespace
} // namespace gs::test
