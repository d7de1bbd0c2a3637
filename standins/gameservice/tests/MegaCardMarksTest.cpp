// The mega card the service keeps: the marks of the daubs it accepts in
// classic rooms once the player's level opens room 300, the reward of each
// completed card recorded as an item cause and told to the player, and the
// guest hand-over that carries the card to an account without one.
#include <algorithm>
#include <vector>

#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

const MegaCardRules kRules{4, {"megacard_1", "megacard_2", "megacard_3"}};

// Every number but these, marked on the player's current card.
void markAllBut(Database& db, const std::string& user, const std::vector<int>& left) {
    for (int n = 1; n <= 75; ++n)
        if (std::find(left.begin(), left.end(), n) == left.end()) markMegaCard(db, kRules, user, n, 1);
}

// Completes the player's current card.
void completeCard(Database& db, const std::string& user) { markAllBut(db, user, {}); }

class MegaCardMarks : public LedgerFlow {
protected:
    Database& db() { return service.ledger().database(); }
};

TEST_F(MegaCardMarks, EachNumberSetsItsBitAndTheCompletingOneRecordsTheCardsPlaceAmongTheRoomsItems) {
    struct Case {
        const char* what;
        int cardsBefore;              // cards completed first
        std::vector<int> left;        // numbers left unmarked before `numbers`
        std::vector<int> numbers;     // marked in this order
        std::vector<std::string> rewards; // what those marks gave
        MegaCardState after;
    };
    const std::vector<Case> cases = {
        {"the edges of the three bit sets", 0, {1, 2, 3}, {}, {}, {1, 0xFFFFFFF8u, 0xFFFFFFFFu, 0x7FFu}},
        {"a fresh card's first marks", 1, {}, {1, 32, 33, 64, 65, 75}, {}, {2, 0x80000001u, 0x80000001u, 0x401u}},
        {"numbers outside 1-75 mark nothing", 1, {}, {0, 76, -3}, {}, {2, 0, 0, 0}},
        {"the 75th number gives the card's reward and the next number marks the next card", 0, {40}, {40, 40}, {"megacard_1"},
         {2, 0, 0x80u, 0}},
        {"the second card gives the second item", 1, {7}, {7}, {"megacard_2"}, {3, 0, 0, 0}},
        {"the last card stays full and nothing after it pays", 2, {75}, {75, 3}, {"megacard_3"},
         {4, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFu}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string user = "mc" + std::to_string(n++);
        for (int c = 0; c < k.cardsBefore; ++c) completeCard(db(), user);
        if (!k.left.empty()) markAllBut(db(), user, k.left);
        std::vector<std::string> given;
        for (int number : k.numbers)
            if (auto reward = markMegaCard(db(), kRules, user, number, 5)) {
                given.push_back(reward->item);
                EXPECT_EQ(collectionItemOfCause(db(), user, "mega card " + std::to_string(reward->card)), reward->item)
                    << "recorded as the card's item cause";
            }
        EXPECT_EQ(given, k.rewards);
        const MegaCardState state = megaCardOf(db(), user);
        EXPECT_EQ(state.card, k.after.card);
        EXPECT_EQ(state.part1, k.after.part1);
        EXPECT_EQ(state.part2, k.after.part2);
        EXPECT_EQ(state.part3, k.after.part3);
        // Each item once per card, never more than the cards completed.
        std::int64_t items = 0;
        for (const auto& [key, count] : collectionItemsOf(db(), user)) items += count;
        EXPECT_EQ(items, std::min<std::int64_t>(state.card - 1, 3));
    }
}

TEST_F(MegaCardMarks, TheHandOverMovesAGuestsCardToAnAccountWithoutOne) {
    struct Case {
        const char* what;
        bool guestHasOne, accountHasOne;
        bool moved;
        std::int64_t accountCard, guestCard;
    };
    const std::vector<Case> cases = {
        {"an account without a card takes the guest's", true, false, true, 3, 1},
        {"an account with its own card keeps it", true, true, false, 2, 3},
        {"a guest without a card moves nothing", false, false, false, 1, 1},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string guest = "mcg" + std::to_string(n), account = "mca" + std::to_string(n++);
        if (k.guestHasOne) {
            completeCard(db(), guest);
            completeCard(db(), guest);
            markMegaCard(db(), kRules, guest, 9, 1);
        }
        if (k.accountHasOne) completeCard(db(), account);
        EXPECT_EQ(handOverMegaCard(db(), guest, account), k.moved);
        EXPECT_EQ(megaCardOf(db(), account).card, k.accountCard);
        EXPECT_EQ(megaCardOf(db(), guest).card, k.guestCard);
        if (k.moved) {
            EXPECT_EQ(megaCardOf(db(), account).part1, 1u << 8) << "the marks went with it";
            EXPECT_EQ(megaCardOf(db(), guest).part1, 0u) << "the guest keeps none";
        }
        EXPECT_FALSE(handOverMegaCard(db(), guest, account)) << "nothing moves twice";
    }
}

// Room 1 classic beside the mega card's room 300, which level 4 opens; the
// pattern room's daubs mark no mega card.
ServiceSettings megaCardSettings() {
    ServiceSettings s = ledgerSettings();
    s.roomsDocumentPath = (caseFolder("mega-card-rooms") / "rooms.xml").string();
    std::ofstream(s.roomsDocumentPath) << R"(<data><rooms chancesToEnterInGame="4">
      <room id="1" type="classic"><rewards xpPerNumber="2"/></room>
      <room id="300" level="4" type="megacard"/>
    </rooms></data>)";
    return s;
}

class MegaCardRound : public LedgerFlow {
protected:
    MegaCardRound() : LedgerFlow(megaCardSettings()) {}
    // A player whose stored record holds this much experience and tickets.
    BingoClient playerWith(const std::string& userId, std::int64_t xp) {
        storeTickets(userId, 20);
        service.objects().update(
            "PlayerObjects", userId, std::nullopt,
            [&](DbObject& props) { props.getObject("data")->set("xp", Value(Ledger::kCounterBias + xp)); },
            [](const DbObject&, const DbObject&) {});
        return join(userId, userId);
    }
};

// The room's accepted daubs mark the card of a player whose level opens it:
// the one that completes it tells the reward the service recorded, before
// its own answer; a player below the level marks nothing.
TEST_F(MegaCardRound, TheDaubThatCompletesTheCardTellsTheRewardTheServiceRecorded) {
    Database& db = service.ledger().database();
    BingoClient ann = playerWith("mbmcann", 1000); // past level 4
    BingoClient bob = playerWith("mbmcbob", 0);
    for (BingoClient* p : {&ann, &bob}) {
        ASSERT_EQ(p->of("megaCard").size(), 1u) << "told as it joins";
        EXPECT_EQ(p->lastInt("megaCard", 0), 1);
        EXPECT_EQ(p->last("megaCard")->uintAt(1), 0u);
        EXPECT_EQ(p->lastText("megaCard", 4), "");
    }
    buyAndStart({&ann, &bob});
    runBalls(15); // column B is out
    // Each mega card lacks only its player's column B.
    const std::vector<int> annB = ann.numbersAt(0, column(1)), bobB = bob.numbersAt(0, column(1));
    markAllBut(db, "mbmcann", annB);
    markAllBut(db, "mbmcbob", bobB);
    ann.inbox->messages.clear();
    select(ann, 0, {annB[0], annB[1], annB[2], annB[3]});
    EXPECT_TRUE(ann.of("megaCard").empty()) << "not complete yet";
    select(ann, 0, {annB[4]});
    ASSERT_EQ(ann.of("megaCard").size(), 1u);
    EXPECT_EQ(ann.lastInt("megaCard", 0), 1);
    EXPECT_EQ(ann.last("megaCard")->uintAt(3), 0x7FFu);
    EXPECT_EQ(ann.lastText("megaCard", 4), "megacard_1");
    EXPECT_EQ(collectionItemOfCause(db, "mbmcann", "mega card 1"), "megacard_1");
    EXPECT_EQ(megaCardOf(db, "mbmcann").card, 2);
    const auto& all = ann.inbox->messages;
    const auto told = std::find_if(all.begin(), all.end(), [](const Message& m) { return m.type() == "megaCard"; });
    const auto answered = std::find_if(told, all.end(), [](const Message& m) { return m.type() == "selectedCard"; });
    EXPECT_NE(answered, all.end()) << "the reward comes before the completing daub's answer";
    runBalls(15); // column I is out
    select(ann, 0, {ann.numbersAt(0, column(2))[0]});
    const MegaCardState next = megaCardOf(db, "mbmcann");
    EXPECT_EQ(next.part1 | next.part2 | next.part3, 0u) << "the next card takes marks from the next round on";

    select(bob, 0, bobB);
    EXPECT_TRUE(bob.of("megaCard").size() == 1u) << "below the level: nothing more is told";
    EXPECT_EQ(megaCardOf(db, "mbmcbob").card, 1);
    EXPECT_FALSE(collectionItemOfCause(db, "mbmcbob", "mega card 1"));
}

// The extra balls of a lost round mark the numbers they land on, as the
// client's cards take them as daubs.
TEST_F(MegaCardRound, TheExtraBallsMarkTheNumbersTheyLandOn) {
    Database& db = service.ledger().database();
    BingoClient ann = playerWith("mbmcextra", 1000);
    BingoClient bob = playerWith("mbmcwinner", 0);
    buyAndStart({&ann, &bob});
    runBalls(15);
    select(bob, 0, bob.numbersAt(0, column(1)));
    bob.send(Message("bingo").addUInt(0));
    run(kBallMs + 100);
    ASSERT_FALSE(ann.of("gameOver").empty());
    ASSERT_EQ(megaCardOf(db, "mbmcextra").part1, 0u) << "no daub of hers yet";
    ann.send(Message("extraBalls").addInt(5));
    run(50);
    ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
    MegaCardState expected;
    const std::vector<int>& card = ann.cards.at(0);
    for (const std::string& text : rt::splitText(ann.lastText("extraBalls", 1), ",")) {
        const int n = std::stoi(text);
        const auto at = std::find(card.begin(), card.end(), n);
        if (at == card.end() || at - card.begin() == kCentreCell) continue;
        (n > 64 ? expected.part3 : n > 32 ? expected.part2 : expected.part1) |= 1u << ((n - 1) % 32);
    }
    ASSERT_NE(expected.part1 | expected.part2 | expected.part3, 0u) << "some ball lands on her card";
    const MegaCardState marked = megaCardOf(db, "mbmcextra");
    EXPECT_EQ(marked.part1, expected.part1);
    EXPECT_EQ(marked.part2, expected.part2);
    EXPECT_EQ(marked.part3, expected.part3);
    EXPECT_EQ(megaCardOf(db, "mbmcwinner").part1 | megaCardOf(db, "mbmcwinner").part2, 0u) << "below the level";
}

} // namespace
} // namespace gs::test
