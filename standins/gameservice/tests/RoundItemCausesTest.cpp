// The collection items a round's own rules give with a bingo, over the
// service's protocol, each recorded with the bingo and told as the last
// field of "bingoConfirm". A bingo of the jewel room gives a jewel of the
// round's pattern (its item of the collections document at the pattern's
// place); a board holds five jewels of a pattern: a player holding five gets
// none; the web's board takes every bingo of the round past four, a
// device's only its free sockets. The panda room's special panda is drawn
// by the service among the room's items its record lacks, told with the
// board of the card that carries it and given when that card's pandas are
// free. The summary's conditions that read the round's coins, experience
// and places are judged by the service when the round ends, recorded and
// told in "roundItems".
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

constexpr const char* kJewelRoom = "13";

// A room's items of the game's collections document, in its order.
std::vector<std::string> itemsOfTheDocument(std::int64_t room) {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/collections.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> out;
    for (const CatalogueItem& item : readCatalogueItems(text.str()))
        if (item.room == room) out.push_back(item.key);
    return out;
}

class RoundItems : public BingoFixture {
protected:
    std::map<std::string, std::int64_t> recorded(const std::string& user) {
        return collectionItemsOf(service.ledger().database(), user);
    }
};

TEST_F(RoundItems, EachJewelRoomBingoGivesTheRoundsJewelUntilTheBoardHoldsFive) {
    const std::vector<std::string> jewels = itemsOfTheDocument(13);
    ASSERT_EQ(jewels.size(), 12u) << "a jewel a pattern";
    const struct {
        const char* what;
        const char* device;
        int held;   // jewels of the round's pattern held before it
        int bingos; // cards the round confirms
        int given;
    } cases[] = {
        {"the web, none held, two bingos", "web", 0, 2, 2},
        {"the web, four held: every bingo still", "web", 4, 2, 2},
        {"the web, five held", "web", 5, 1, 0},
        {"a phone, four held: its one free socket", "phone", 4, 2, 1},
        {"a tablet, none held, three bingos", "tablet", 0, 3, 3},
        {"a phone, five held", "phone", 5, 2, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbjewel" + std::to_string(n++);
        storeTickets(user, 20);
        BingoClient p = join(user, "Jo", kJewelRoom, "$service-room$", {{"cardDevice", c.device}});
        buyAndStart({&p}, c.bingos);
        const std::string pattern = rt::splitText(p.lastText("sendPattern", 0), ",").front();
        const std::string key = jewels.at(static_cast<std::size_t>(std::stoi(pattern)));
        for (int k = 0; k < c.held; ++k)
            recordCollectionItem(service.ledger().database(), user, key, "gift " + std::to_string(k), 0);
        runBalls(75);
        for (int card = 0; card < c.bingos; ++card) {
            std::vector<int> all;
            for (int column = 1; column <= 5; ++column)
                for (int number : p.numbersAt(card, gs::test::column(column))) all.push_back(number);
            select(p, card, all);
            p.send(Message("bingo").addUInt(static_cast<std::uint32_t>(card)));
        }
        run(50);
        int told = 0;
        for (const Message& m : p.of("bingoConfirm")) {
            ASSERT_EQ(m.size(), 4u) << "the card, its verdict, its patterns and the item it gave";
            EXPECT_EQ(m.boolAt(1), true);
            if (const std::string item = m.stringAt(3).value_or("-"); !item.empty()) {
                EXPECT_EQ(item, key);
                ++told;
            }
        }
        EXPECT_EQ(told, c.given);
        std::map<std::string, std::int64_t> expected;
        if (c.held + c.given > 0) expected[key] = c.held + c.given;
        EXPECT_EQ(recorded(user), expected) << "the jewels told, and no card's item";
        p.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

TEST_F(RoundItems, TheSpecialPandaIsOneTheRecordLacksToldOnItsCardAndGivenByItsPandas) {
    const std::vector<std::string> pandas = itemsOfTheDocument(19);
    ASSERT_GT(pandas.size(), 2u);
    const std::vector<std::string> allButLast(pandas.begin(), pandas.end() - 1);
    const struct {
        const char* what;
        std::vector<std::string> held;
        bool claimTheCarrier; // else another card frees its pandas
    } cases[] = {
        {"none held, the carrying card's pandas freed", {}, true},
        {"all but one held, another card's pandas freed", allButLast, false},
        {"every panda held", pandas, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbpanda" + std::to_string(n++);
        storeTickets(user, 20);
        for (const std::string& key : c.held) recordCollectionItem(service.ledger().database(), user, key, "gift " + key, 0);
        BingoClient p = join(user, "Pam", "19");
        buyAndStart({&p}, 4);
        std::map<int, Message> boards; // the last of each card
        for (const Message& m : p.of("pandaBoard")) boards.insert_or_assign(*m.intAt(0), m);
        ASSERT_EQ(boards.size(), 4u);
        int carrier = -1;
        std::string panda;
        for (const auto& [card, board] : boards) {
            ASSERT_EQ(board.size(), 8u);
            if (const std::string told = board.stringAt(7).value_or(""); !told.empty()) {
                EXPECT_EQ(carrier, -1) << "one card carries it";
                carrier = card;
                panda = told;
            }
        }
        std::map<std::string, std::int64_t> expected;
        for (const std::string& key : c.held) expected[key] = 1;
        if (c.held.size() == pandas.size()) {
            EXPECT_EQ(carrier, -1) << "no panda is left to carry";
        } else {
            ASSERT_NE(carrier, -1) << "a round of four cards carries one";
            EXPECT_TRUE(std::find(pandas.begin(), pandas.end(), panda) != pandas.end()) << panda;
            EXPECT_FALSE(expected.count(panda)) << "one the record lacks";
            if (c.claimTheCarrier) expected[panda] = 1;
        }
        const int claimed = c.claimTheCarrier ? std::max(carrier, 0) : (carrier + 1) % 4;
        for (int i = 0; i < 600 && p.of("bingoBall").size() < 75; ++i) run(500);
        const Message& board = boards.at(claimed);
        select(p, claimed, p.numbersAt(claimed, column(*board.intAt(2) + 1)));
        select(p, claimed, p.numbersAt(claimed, column(*board.intAt(4) + 1)));
        p.send(Message("bingo").addUInt(static_cast<std::uint32_t>(claimed)));
        run(50);
        ASSERT_EQ(p.lastBool("bingoConfirm", 1), true);
        EXPECT_EQ(p.lastText("bingoConfirm", 3), claimed == carrier ? panda : std::string()) << "told with the bingo";
        EXPECT_EQ(recorded(user), expected);
        p.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

// A round the player lost, ended by another's bingo after 70 balls: the
// extra balls are daubs of the cards' boards, and the card carrying the
// special panda gives it once its pandas are free (every number of the
// card but the five left is daubed, so the balls clear its last blocks).
TEST_F(RoundItems, TheSpecialPandaIsGivenWhenTheExtraBallsFreeItsCardsPandas) {
    storeTickets("mbpandaann", 20);
    storeTickets("mbpandabob", 20);
    BingoClient ann = join("mbpandaann", "Ann", "19", "panda-extra");
    BingoClient bob = join("mbpandabob", "Bob", "19", "panda-extra");
    buyAndStart({&ann, &bob}, 4);
    int carrier = -1;
    std::string panda;
    for (const Message& m : ann.of("pandaBoard"))
        if (const std::string told = m.stringAt(7).value_or(""); !told.empty()) {
            carrier = *m.intAt(0);
            panda = told;
        }
    ASSERT_NE(carrier, -1) << "a round of four cards carries one";
    runBalls(70);
    std::vector<int> called;
    for (int column = 1; column <= 5; ++column)
        for (int number : ann.numbersAt(carrier, gs::test::column(column)))
            if (number <= 70) called.push_back(number);
    select(ann, carrier, called);
    // Bob frees a card's pandas whose columns hold no number left (the O column does).
    int bobsCard = -1;
    for (const Message& m : bob.of("pandaBoard"))
        if (bobsCard < 0 && *m.intAt(2) != 4 && *m.intAt(4) != 4) {
            bobsCard = *m.intAt(0);
            select(bob, bobsCard, bob.numbersAt(bobsCard, column(*m.intAt(2) + 1)));
            select(bob, bobsCard, bob.numbersAt(bobsCard, column(*m.intAt(4) + 1)));
        }
    ASSERT_NE(bobsCard, -1) << "one of Bob's four boards keeps its pandas off the O column";
    bob.send(Message("bingo").addUInt(static_cast<std::uint32_t>(bobsCard)));
    run(kBallMs + 100);
    ASSERT_EQ(bob.lastBool("bingoConfirm", 1), true);
    ASSERT_FALSE(ann.of("gameOver").empty()) << "Bob's bingo ended the round";
    EXPECT_TRUE(recorded("mbpandaann").empty()) << "nothing is given unclaimed";
    ann.send(Message("extraBalls").addInt(5));
    run(50);
    ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
    EXPECT_EQ(recorded("mbpandaann"), (std::map<std::string, std::int64_t>{{panda, 1}}));
    ann.send(Message("extraBalls").addInt(5));
    run(50);
    EXPECT_EQ(recorded("mbpandaann").size(), 1u) << "given once";
}

// Room 1 alone: a bingo's place pays 300 coins, two pay enough for the
// item of "EarnCoins,500&BingosInOneRound,2", and the second place gives
// the one of a bingo from the second to the fourth place; "AmountBingos,3"
// is judged on the service's own count of the bingos and not met.
TEST_F(RoundItems, TheSummarysConditionsOnTheRoundsCoinsAndBingosGiveTheirItemOnce) {
    const struct {
        const char* what;
        int bingos;
        bool held; // the record holds the item before the round
        std::string told;
    } cases[] = {
        {"two bingos", 2, false, "r1_item3,r1_premium2"},
        {"one bingo, the first place", 1, false, ""},
        {"two bingos, the first item held", 2, true, "r1_premium2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbcond" + std::to_string(n++);
        storeTickets(user, 20);
        if (c.held) recordCollectionItem(service.ledger().database(), user, "r1_item3", "gift held", 0);
        BingoClient p = join(user, "Cy", "1", "$service-room$");
        buyAndStart({&p}, 2);
        runBalls(75);
        for (int card = 0; card < c.bingos; ++card) {
            std::vector<int> all;
            for (int column = 1; column <= 5; ++column)
                for (int number : p.numbersAt(card, gs::test::column(column))) all.push_back(number);
            select(p, card, all);
            p.send(Message("bingo").addUInt(static_cast<std::uint32_t>(card)));
        }
        run(kBallMs + 100);
        ASSERT_FALSE(p.of("gameOver").empty());
        ASSERT_EQ(p.of("roundItems").size(), 1u) << "told once, as the round ends";
        EXPECT_EQ(p.lastText("roundItems", 0), c.told);
        const std::vector<std::string> judged = rt::splitText(p.lastText("roundItems", 1), ",");
        EXPECT_EQ(std::count(judged.begin(), judged.end(), "r1_item3"), c.held ? 0 : 1) << "judged unless held";
        EXPECT_EQ(std::count(judged.begin(), judged.end(), "r1_item1"), 1) << "\"AmountBingos\" is the service's";
        std::map<std::string, std::int64_t> expected;
        if (c.held) expected["r1_item3"] = 1;
        for (const std::string& key : rt::splitText(c.told, ","))
            if (!key.empty()) expected[key] = 1;
        EXPECT_EQ(recorded(user), expected) << "the told, and the held";
        p.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

} // namespace
} // namespace gs::test
