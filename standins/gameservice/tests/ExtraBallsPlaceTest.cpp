// What a card the extra balls won earns on the service: the prize of its
// place after the round's winners (room 1 of the test's rooms: place 1 pays
// 300 coins, 60 experience and 4 tickets, every later place 200 coins and 45
// experience; two players pay 100 percent), and no consolation, as the
// client's winners board and summary count them. The client's "win_bingo"
// credit of that is paid; more is not, nor the consolation as well when the
// client took it before it bought the balls.
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class ExtraBallsPlace : public LedgerFlow {};

TEST_F(ExtraBallsPlace, EachCardTheExtraBallsWinTakesTheNextPlacesPrizeAndTheConsolationGoes) {
    const struct {
        const char* what;
        int completeCards; // of the player's two cards, complete and never claimed
        std::int64_t coins, xp;
        std::int64_t takenFirst; // the consolation credited before the balls
    } cases[] = {
        {"no card complete: the consolation stays", 0, 25, 0, 0},
        {"one card: place 2", 1, 200, 45, 0},
        {"both cards: places 2 and 3", 2, 400, 90, 0},
        {"one card after the consolation was taken: the rest of place 2", 1, 175, 45, 25},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbplace" + std::to_string(n), winner = "mbfirst" + std::to_string(n);
        const std::string instance = "extra-place-" + std::to_string(n++);
        storeTickets(user, 20);
        storeTickets(winner, 20);
        BingoClient ann = join(user, "Ann", "1", instance);
        BingoClient bob = join(winner, "Bob", "1", instance);
        ASSERT_TRUE(loadMine(*ann.client));
        RoomPtr session = joinSession(*ann.client, "ss_" + user);
        ASSERT_TRUE(session);
        buyAndStart({&ann, &bob}, 2);
        runBalls(15); // the B column's numbers, 1 to 15, are called first
        for (int card = 0; card < c.completeCards; ++card) select(ann, card, ann.numbersAt(card, column(1)));
        select(bob, 0, bob.numbersAt(0, column(1)));
        bob.send(Message("bingo").addUInt(0));
        run(kBallMs + 100);
        ASSERT_EQ(bob.lastBool("bingoConfirm", 1), true);
        ASSERT_FALSE(ann.of("gameOver").empty());
        const std::int64_t xpBefore = service.ledger().allowance(user, Ledger::kXp);
        ASSERT_EQ(service.ledger().allowance(user, Ledger::kRoundCoins), 25) << "the lost round's consolation";
        if (c.takenFirst > 0) changeCoins(*session, c.takenFirst, "win_bingo", 9000 + n);
        ASSERT_EQ(service.vault().coins(user), c.takenFirst);

        ann.send(Message("extraBalls").addInt(3));
        run(50);
        ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kRoundCoins), c.coins);
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kXp) - xpBefore, c.xp);
        changeCoins(*session, c.coins + 1, "win_bingo", 9100 + n);
        EXPECT_EQ(service.vault().coins(user), c.takenFirst) << "more than the round earned";
        changeCoins(*session, c.coins, "win_bingo", 9200 + n);
        EXPECT_EQ(service.vault().coins(user), c.takenFirst + c.coins) << "what the client's summary credits";
        ann.room->disconnect();
        bob.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

} // namespace
} // namespace gs::test
