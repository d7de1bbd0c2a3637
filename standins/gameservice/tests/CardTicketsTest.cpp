// A bingo room charges its cards' tickets from the stored record when it
// accepts the purchase: a client that keeps its tickets plays no card for
// free, cards given back before their round (or lost with the connection in
// it) are owed back once, and cards that played (to the round's end, or to a
// bingo paid) are spent.
#include <gtest/gtest.h>

#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

class CardTickets : public BingoFixture {
protected:
    // A player of the priced room (1, 2, 3 and 4 tickets for one to four cards).
    BingoClient playerWith(const std::string& userId, std::int64_t tickets) {
        storeTickets(userId, tickets);
        return join(userId, userId, "2");
    }
    void buy(BingoClient& p, int cards) {
        p.send(Message("buy").addInt(cards));
        run(50);
    }
    std::int64_t owedBack(const std::string& userId) { return service.ledger().allowance(userId, Ledger::kTicketRefunds); }
    // A player of room 1 holding 20 tickets who buys four cards (4 tickets)
    // for the coming round.
    BingoClient withFourCards(const std::string& userId) {
        storeTickets(userId, 20);
        BingoClient p = join(userId, userId);
        buy(p, 4);
        EXPECT_EQ(storedTickets(userId), 16) << userId;
        return p;
    }
};

// Each step of a selection is charged as the difference of the prices, a
// smaller selection is owed back, and the played cards' price is spent.
TEST_F(CardTickets, APurchaseIsChargedInTheStoredRecordAndPlayedCardsStaySpent) {
    BingoClient ann = playerWith("mbcardann", 10);
    const std::int64_t owedAtStart = owedBack("mbcardann");
    struct Step {
        int change;
        std::int64_t stored, owed;
    } steps[] = {{1, 9, 0}, {2, 7, 0}, {-2, 7, 2}, {3, 4, 2}};
    for (const Step& s : steps) {
        buy(ann, s.change);
        EXPECT_EQ(storedTickets("mbcardann"), s.stored) << "after buy " << s.change;
        EXPECT_EQ(owedBack("mbcardann") - owedAtStart, s.owed) << "after buy " << s.change;
    }
    run(kCountdownMs + 100);
    fetchCards(ann, 4);
    EXPECT_EQ(ann.cards.size(), 4u);
    // A connection lost in the round: its client gives the round back, so
    // the service owes it, but never more than one round's purchases at a
    // time (the fixture's rooms: 7).
    ann.room->disconnect();
    run(50);
    EXPECT_EQ(storedTickets("mbcardann"), 4);
    EXPECT_EQ(owedBack("mbcardann") - owedAtStart, 6);
}

// Room 1's four cards cost 4 tickets ("cards4"), charged again for every
// round they are bought for.
TEST_F(CardTickets, FourCardsInRoomOneCostFourTicketsEachRound) {
    storeTickets("mbcardfay", 10);
    BingoClient fay = join("mbcardfay", "Fay");
    std::size_t rounds = 0;
    for (std::int64_t left : {6, 2}) {
        buy(fay, 4);
        EXPECT_EQ(storedTickets("mbcardfay"), left) << "round " << rounds + 1;
        run(kCountdownMs + 100);
        fay.cards.clear();
        fetchCards(fay, 4);
        EXPECT_EQ(fay.cards.size(), 4u);
        runBalls(76);
        ASSERT_EQ(fay.of("gameOver").size(), ++rounds);
        // On to the next round's countdown.
        for (int s = 0; s < 60 && fay.of("serverWaiting").size() < rounds; ++s) run(1000);
        ASSERT_EQ(fay.of("serverWaiting").size(), rounds);
    }
    buy(fay, 4);
    EXPECT_EQ(storedTickets("mbcardfay"), 2) << "a third round is beyond the record";
}

// A round that ends has spent its cards: leaving after it owes nothing.
TEST_F(CardTickets, ARoundPlayedToItsEndOwesNothingBack) {
    BingoClient eve = playerWith("mbcardeve", 10);
    const std::int64_t owedAtStart = owedBack("mbcardeve");
    buy(eve, 2);
    run(kCountdownMs + 100);
    runBalls(76);
    ASSERT_NE(eve.last("gameOver"), std::nullopt);
    eve.room->disconnect();
    run(50);
    EXPECT_EQ(storedTickets("mbcardeve"), 8);
    EXPECT_EQ(owedBack("mbcardeve") - owedAtStart, 0);
}

// A client that says it bought cards it cannot pay for gets none, whatever
// its own count says; one that pays joins a running round at the price of
// the added cards.
TEST_F(CardTickets, CardsTheRecordCannotPayForAreRefusedAndNeverDealt) {
    BingoClient bob = playerWith("mbcardbob", 2);
    const std::size_t before = errors();
    buy(bob, 4);
    EXPECT_EQ(storedTickets("mbcardbob"), 2) << "nothing charged";
    EXPECT_GT(errors(), before) << "the refusal is in the error log";
    buy(bob, 1);
    EXPECT_EQ(storedTickets("mbcardbob"), 1);
    run(kCountdownMs + 100);
    fetchCards(bob, 4);
    EXPECT_EQ(bob.cards.size(), 1u) << "only the card it paid for";
    // Into the running round: one more card costs the difference, 1.
    buy(bob, 1);
    EXPECT_EQ(storedTickets("mbcardbob"), 0);
    buy(bob, 1);
    EXPECT_EQ(storedTickets("mbcardbob"), 0) << "the third card is beyond the record";
    fetchCards(bob, 4);
    EXPECT_EQ(bob.cards.size(), 2u);
}

// Cards bought for a round that never started for the player are owed back
// when the player leaves (or loses its connection), once.
TEST_F(CardTickets, LeavingBeforeTheRoundOwesBackWhatTheCardsCost) {
    BingoClient cy = playerWith("mbcardcy", 10);
    const std::int64_t owedAtStart = owedBack("mbcardcy");
    buy(cy, 3);
    EXPECT_EQ(storedTickets("mbcardcy"), 7);
    cy.room->disconnect();
    run(kCountdownMs + 100);
    EXPECT_EQ(owedBack("mbcardcy") - owedAtStart, 3);
    EXPECT_EQ(storedTickets("mbcardcy"), 7) << "the client gives them back in its own count";
}

// Every purchase is answered with what the service did: accepted or not,
// the cards the player holds, what they cost and the stored tickets after
// it, so the client's count follows the service's charge.
TEST_F(CardTickets, EveryPurchaseIsAnsweredWithTheChargeAndTheStoredTickets) {
    struct Case {
        const char* name;
        std::int64_t stored;
        std::vector<int> buys; // the last one is answered below
        bool accepted;
        int cards, paid, left;
    } cases[] = {
        {"four cards", 10, {4}, true, 4, 4, 6},
        {"four cards beyond the record", 3, {4}, false, 0, 0, 3},
        {"one more beyond the record keeps the one held", 2, {1, 3}, false, 1, 1, 1},
        {"two given back of three", 10, {3, -2}, true, 1, 1, 7},
        {"all given back", 10, {2, -2}, true, 0, 0, 8},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "mbanswer" + std::to_string(++n);
        BingoClient p = playerWith(id, c.stored);
        for (int change : c.buys) buy(p, change);
        ASSERT_EQ(p.of("cardsBought").size(), c.buys.size()) << c.name << ": one answer a purchase";
        EXPECT_EQ(p.lastBool("cardsBought", 0), c.accepted) << c.name;
        EXPECT_EQ(p.lastInt("cardsBought", 1), c.cards) << c.name;
        EXPECT_EQ(p.lastInt("cardsBought", 2), c.paid) << c.name;
        EXPECT_EQ(p.lastInt("cardsBought", 3), c.left) << c.name;
        EXPECT_EQ(storedTickets(id), c.left) << c.name << ": the answer is the stored record";
        p.room->disconnect();
        run(50);
    }
}

// A purchase that joins a running round is answered with the round's cards
// and their whole price; one too late is refused and keeps what was held.
TEST_F(CardTickets, APurchaseIntoTheRunningRoundIsAnsweredWithTheRoundsCards) {
    BingoClient gil = playerWith("mbanswergil", 10);
    buy(gil, 1);
    run(kCountdownMs + 100);
    buy(gil, 2);
    EXPECT_EQ(gil.lastBool("cardsBought", 0), true);
    EXPECT_EQ(gil.lastInt("cardsBought", 1), 3);
    EXPECT_EQ(gil.lastInt("cardsBought", 2), 3);
    EXPECT_EQ(gil.lastInt("cardsBought", 3), 7);
    runBalls(5);
    buy(gil, 1);
    EXPECT_EQ(gil.lastBool("cardsBought", 0), false) << "too late for the round";
    EXPECT_EQ(gil.lastInt("cardsBought", 1), 3);
    EXPECT_EQ(storedTickets("mbanswergil"), 7);
}

// A player that leaves a running round (or loses its connection in it) is
// owed the round's cards back, unless its bingo of that round was confirmed
// and paid: the round played, and its cards stay spent.
TEST_F(CardTickets, LeavingARunningRoundOwesItsCardsBackUnlessItsBingoWasPaid) {
    struct Case {
        const char* name;
        bool daubed;    // the card's column B covered before the claim
        bool claimed;   // a bingo claimed
        std::int64_t owed;
    } cases[] = {
        {"no claim", false, false, 2},
        {"a claim refused", false, true, 2},
        {"a claim confirmed", true, true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "mbleaveround" + std::to_string(++n);
        BingoClient p = playerWith(id, 10);
        const std::int64_t owedAtStart = owedBack(id);
        buyAndStart({&p}, 2);
        ASSERT_EQ(storedTickets(id), 8) << c.name;
        runBalls(15); // column B of every card is called
        if (c.daubed) select(p, 0, p.numbersAt(0, column(1)));
        if (c.claimed) {
            p.send(Message("bingo").addUInt(0));
            run(50);
            ASSERT_EQ(p.lastBool("bingoConfirm", 1), c.daubed) << c.name;
        }
        ASSERT_EQ(p.last("gameOver"), std::nullopt) << c.name << ": the round still runs";
        p.room->disconnect();
        run(50);
        EXPECT_EQ(owedBack(id) - owedAtStart, c.owed) << c.name;
        EXPECT_EQ(storedTickets(id), 8) << c.name;
    }
}

// A player that ends a round before asking for any of its cards' numbers
// (its client's demo cards stood in for the round) holds no cards in it: the
// price is owed back, and a card bought to join the round is one card, not a
// fifth. Cards whose numbers were asked played, and stay in the round.
TEST_F(CardTickets, CardsEndedBeforeTheirNumbersWereAskedLeaveTheRound) {
    struct Case {
        const char* name;
        bool numbersAsked;
        std::int64_t owed;
        bool joined;        // the one card bought afterwards joins the round
        std::int64_t left;  // stored tickets after it
    } cases[] = {
        {"never shown", false, 4, true, 5},
        {"shown", true, 0, false, 6},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string id = "mbunplayed" + std::to_string(++n);
        BingoClient p = playerWith(id, 10);
        buy(p, 4);
        run(kCountdownMs + 100);
        ASSERT_EQ(storedTickets(id), 6) << c.name;
        if (c.numbersAsked) fetchCards(p, 4);
        const std::int64_t owedAtStart = owedBack(id);
        p.send(Message("userEnds"));
        run(50);
        EXPECT_EQ(owedBack(id) - owedAtStart, c.owed) << c.name;
        buy(p, 1);
        EXPECT_EQ(p.lastBool("cardsBought", 0), c.joined) << c.name;
        EXPECT_EQ(p.lastInt("cardsBought", 1), c.joined ? 1 : 4) << c.name;
        EXPECT_EQ(storedTickets(id), c.left) << c.name;
        p.room->disconnect();
        run(50);
    }
}

// The tutorial room's cards cost nothing.
TEST_F(CardTickets, TheTutorialRoomsCardsAreFree) {
    storeTickets("mbcarddee", 0);
    BingoClient dee = join("mbcarddee", "Dee", "200", "mbcarddee");
    buy(dee, 1);
    run(kCountdownMs + 100);
    fetchCards(dee, 1);
    EXPECT_EQ(dee.cards.size(), 1u);
}

// A player joining an instance it is already in (a second device, or a
// connection the service has not seen drop yet) takes the place of its
// earlier membership there: that one ends as a leave does, its cards for the
// coming round owed back, so one player never holds two memberships' cards
// (and two consolations, two gift-box allowances) in one round.
TEST_F(CardTickets, ASecondJoinOfAnInstanceEndsThePlayersFirstMembershipThere) {
    const std::string id = "mbcardtwice";
    BingoClient first = withFourCards(id);
    const std::int64_t owedAtStart = owedBack(id);
    BingoClient second = join(id, "Second");
    EXPECT_EQ(owedBack(id) - owedAtStart, 4) << "the first membership's cards were given back";
    buy(second, 4);
    EXPECT_EQ(storedTickets(id), 12);
    buy(first, -4);
    EXPECT_EQ(owedBack(id) - owedAtStart, 4) << "the ended membership gives nothing back again";
    run(kCountdownMs + 100);
    fetchCards(second, 4);
    fetchCards(first, 4);
    EXPECT_EQ(second.cards.size(), 4u);
    EXPECT_TRUE(first.cards.empty()) << "only one membership of the player plays the round";
}

// A player's cards play in one bingo instance at a time, as its client plays
// one room: while it holds cards for a coming round or in a running one,
// cards bought in another instance of the room (one of its own making too)
// or of another room are refused; once it has left, they are sold.
TEST_F(CardTickets, APlayersCardsPlayInOneInstanceAtATime) {
    const std::string id = "mbcardoneroom";
    BingoClient playing = withFourCards(id);
    BingoClient ownInstance = join(id, "Own", "1", "its own instance");
    buy(ownInstance, 1);
    EXPECT_EQ(ownInstance.lastBool("cardsBought", 0), false) << "cards bought for the coming round elsewhere";
    run(kCountdownMs + 100);
    fetchCards(playing, 4);
    ASSERT_EQ(playing.cards.size(), 4u);
    BingoClient otherRoom = join(id, "Other", "2");
    buy(otherRoom, 1);
    EXPECT_EQ(otherRoom.lastBool("cardsBought", 0), false) << "cards playing a running round elsewhere";
    EXPECT_EQ(storedTickets(id), 16) << "nothing charged";
    playing.room->disconnect();
    run(50);
    buy(otherRoom, 1);
    EXPECT_EQ(otherRoom.lastBool("cardsBought", 0), true) << "once it left the other room";
    EXPECT_EQ(storedTickets(id), 15);
}

} // namespace
} // namespace gs::test
