// The collection items a round's cards hide, over the service's protocol:
// the service draws each card's item as it deals the card, tells it as the
// last field of the card's "serverCardNumbers", and records it to the
// player only when its own round confirms that card's bingo, or when the
// extra balls it draws after a lost round give the card one.
#include <filesystem>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

std::string dropRoomsDocument() {
    const std::string path =
        std::string(BINGO_TEST_OUTPUT_DIR) + "/item-drop-rooms-" + std::to_string(::getpid()) + ".xml";
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::ofstream(path) << R"(<data><rooms chancesToEnterInGame="4">
    <room id="1" type="classic" achievementsRarity="1"><rarity rare="5" uncommon="20"/><prices cards4="4" lottery="3"/></room>
    <room id="2" type="classic" achievementsRarity="0"/>
    <room id="3" type="pattern" achievementsRarity="1"/>
    <room id="200" type="tutorial" achievementsRarity="1"/>
  </rooms></data>)";
    return path;
}

ServiceSettings dropSettings(double chance) {
    ServiceSettings s = bingoSettings();
    s.roomsDocumentPath = dropRoomsDocument();
    s.bingo.achievementOnCardProbability = chance;
    s.bingo.collectiblesAvailable = 4;
    return s;
}

// The items the game's collections document gives the room.
std::set<std::string> itemsOfRoom(int room) {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/collections.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> out;
    for (const eco::DropItem& item : readDropItems(text.str()))
        if (item.room == room) out.insert(item.key);
    return out;
}

// The item told with each card, by card index.
std::map<int, std::string> toldItems(const BingoClient& p) {
    std::map<int, std::string> out;
    for (const Message& m : p.of("serverCardNumbers")) {
        EXPECT_TRUE(m.size() == 3u || m.size() == 5u)
            << "the card's index, its numbers, its item and, where the room draws them, its thunder cells";
        out[*m.intAt(0)] = m.stringAt(2).value_or("(not a text)");
    }
    return out;
}

class EveryCardDrops : public BingoFixture {
protected:
    EveryCardDrops() : BingoFixture(dropSettings(1)) {}
    std::map<std::string, std::int64_t> recorded(const std::string& user) {
        return collectionItemsOf(service.ledger().database(), user);
    }
};

TEST_F(EveryCardDrops, EachCardsItemIsToldAndRecordedOnlyWhenThatCardsBingoIsConfirmed) {
    storeTickets("mbann", 20);
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann}, 4);
    const std::map<int, std::string> told = toldItems(ann);
    ASSERT_EQ(told.size(), 4u);
    const std::set<std::string> goldItems = itemsOfRoom(1);
    ASSERT_FALSE(goldItems.empty());
    for (const auto& [card, item] : told) EXPECT_TRUE(goldItems.count(item)) << "card " << card << ": '" << item << "'";
    for (int card = 1; card < 4; ++card)
        EXPECT_NE(told.at(card), told.at(card - 1)) << "the round's last item is drawn again";

    // Asking again tells the same items: a client cannot draw anew.
    ann.inbox->messages.clear();
    fetchCards(ann, 4);
    EXPECT_EQ(toldItems(ann), told);
    EXPECT_TRUE(recorded("mbann").empty()) << "nothing is won at the deal";

    runBalls(15);
    // A claim the round refuses wins no item.
    ann.send(Message("bingo").addUInt(1));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), false);
    EXPECT_TRUE(recorded("mbann").empty());

    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(recorded("mbann"), (std::map<std::string, std::int64_t>{{told.at(0), 1}}))
        << "the won card's item, once, and none of the cards that did not win";
    ann.send(Message("userEnds"));
    run(80 * kBallMs);
    EXPECT_EQ(recorded("mbann").size(), 1u) << "the round's end gives the other cards' items to nobody";
}

TEST_F(EveryCardDrops, ACardThatHidesNoItemWinsNone) {
    // A pattern room tells its drops but its cards show none; the tutorial
    // room's first round and a room without collectibles drop nothing.
    const struct {
        const char* room;
        const char* instance;
        bool told;
    } rooms[] = {{"2", "$service-room$", false}, {"200", "mbbob", false}, {"3", "$service-room$", true}};
    for (const auto& r : rooms) {
        storeTickets("mbbob", 20);
        BingoClient bob = join("mbbob", "Bob", r.room, r.instance);
        buyAndStart({&bob}, 1);
        const auto told = toldItems(bob);
        ASSERT_EQ(told.size(), 1u) << r.room;
        EXPECT_EQ(!told.at(0).empty(), r.told) << r.room;
        runBalls(75);
        for (int column = 1; column <= 5; ++column) select(bob, 0, bob.numbersAt(0, gs::test::column(column)));
        bob.send(Message("bingo").addUInt(0));
        run(50);
        // The tutorial's scripted round calls no balls of the service's.
        if (std::string(r.room) != "200") {
            EXPECT_EQ(bob.lastBool("bingoConfirm", 1), true) << r.room;
        }
        // The pattern room's bingo gives the jewel of its pattern, told with
        // the confirmation, and nothing for the item told with the card.
        const std::string jewel = r.told ? bob.lastText("bingoConfirm", 3) : std::string();
        std::map<std::string, std::int64_t> expected;
        if (!jewel.empty()) expected[jewel] = 1;
        EXPECT_EQ(recorded("mbbob"), expected) << r.room;
        bob.room->disconnect();
        run(100);
    }
}

// A round the player did not win, ended by another's bingo after 70 balls:
// the extra balls are drawn among the five numbers left (71 to 75, column
// O). A card whose O column the balls complete wins its item as a bingo in
// the round does; a card they leave without a bingo, or whose bingo was
// claimed, wins none. The balls are charged once, at the room's price.
TEST_F(EveryCardDrops, ABingoMadeOnTheExtraBallsWinsTheCardsItem) {
    const struct {
        const char* what;
        int balls;
    } cases[] = {{"five balls, every number left", 5}, {"three balls", 3}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbextra" + std::to_string(n), winner = "mbwinner" + std::to_string(n++);
        storeTickets(user, 20);
        storeTickets(winner, 20);
        const std::string instance = "extra-balls-" + std::to_string(n);
        BingoClient ann = join(user, "Ann", "1", instance);
        BingoClient bob = join(winner, "Bob", "1", instance);
        buyAndStart({&ann, &bob}, 4);
        const std::map<int, std::string> told = toldItems(ann);
        ASSERT_EQ(told.size(), 4u);
        ann.send(Message("extraBalls").addInt(5));
        run(50);
        EXPECT_EQ(ann.lastBool("extraBalls", 0), false) << "no extra balls while the round runs";
        runBalls(70);
        // Card 0: its O column daubed as far as called; card 1: nothing
        // daubed; card 2: as card 0, its bingo claimed (and refused); card 3:
        // its O column but for one called cell.
        std::map<int, std::set<int>> daubed;
        const auto daubO = [&](int card, bool skipOne) {
            std::vector<int> numbers;
            for (int number : ann.numbersAt(card, column(5)))
                if (number <= 70) numbers.push_back(number);
            if (skipOne && !numbers.empty()) numbers.erase(numbers.begin());
            daubed[card].insert(numbers.begin(), numbers.end());
            select(ann, card, numbers);
        };
        int closedByBalls = 0;
        for (int number : ann.numbersAt(1, column(5))) closedByBalls += number > 70;
        ASSERT_LT(closedByBalls, 5) << "card 1's O column is not the five numbers left";
        daubO(0, false);
        daubO(2, false);
        daubO(3, true);
        ann.send(Message("bingo").addUInt(2));
        run(50);
        EXPECT_EQ(ann.lastBool("bingoConfirm", 1), false);
        select(bob, 0, bob.numbersAt(0, column(1)));
        bob.send(Message("bingo").addUInt(0));
        run(kBallMs + 100);
        ASSERT_EQ(bob.lastBool("bingoConfirm", 1), true);
        ASSERT_FALSE(ann.of("gameOver").empty()) << "the round ended with 70 balls";
        EXPECT_TRUE(recorded(user).empty());
        const std::int64_t tickets = storedTickets(user);

        for (int wrong : {0, 4, 6}) ann.send(Message("extraBalls").addInt(wrong));
        bob.send(Message("extraBalls").addInt(c.balls));
        run(50);
        EXPECT_EQ(bob.lastBool("extraBalls", 0), false) << "the round's winner is offered none";
        EXPECT_EQ(ann.of("extraBalls").size(), 4u);
        EXPECT_EQ(storedTickets(user), tickets) << "a refused request charges nothing";
        ann.send(Message("extraBalls").addInt(c.balls));
        run(50);
        ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
        std::set<int> drawn;
        for (const std::string& number : rt::splitText(ann.lastText("extraBalls", 1), ",")) drawn.insert(std::stoi(number));
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.balls)) << "distinct balls, as many as bought";
        for (int number : drawn) EXPECT_TRUE(number >= 71 && number <= 75) << number << " was called in the round";
        EXPECT_EQ(storedTickets(user), tickets - 3) << "the room's price, charged by the service";
        EXPECT_EQ(ann.lastInt("extraBalls", 2), tickets - 3) << "told with the balls";

        // A card wins when every O cell not daubed in the round got a ball.
        const auto completes = [&](int card) {
            for (int number : ann.numbersAt(card, column(5)))
                if (!daubed[card].count(number) && !drawn.count(number)) return false;
            return true;
        };
        std::map<std::string, std::int64_t> expected;
        for (int card : {0, 1, 3})
            if (completes(card)) ++expected[told.at(card)];
        if (c.balls == 5) {
            EXPECT_TRUE(completes(0)) << "every number left was drawn";
        }
        EXPECT_EQ(recorded(user), expected) << "the items of the cards the balls completed, and no other";
        ann.send(Message("extraBalls").addInt(c.balls));
        run(50);
        EXPECT_EQ(ann.lastBool("extraBalls", 0), false) << "the round's extra balls are bought once";
        EXPECT_EQ(storedTickets(user), tickets - 3);
        EXPECT_EQ(recorded(user), expected);
        ann.room->disconnect();
        bob.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

class NoChanceDrops : public BingoFixture {
protected:
    NoChanceDrops() : BingoFixture(dropSettings(0)) {}
};

TEST_F(NoChanceDrops, TheDevicesRulesGiveTheCardsWithoutADraw) {
    // With no chance per card only the rules' own cards get one: the web's
    // fourth, a phone's or tablet's second, as the client names its kind of
    // device when it joins (the web's rules when it says nothing).
    const struct {
        const char* device;
        std::vector<bool> told;
    } cases[] = {{"web", {false, false, false, true}},
                 {"phone", {false, true, false, false}},
                 {"tablet", {false, true, false, false}},
                 {"", {false, false, false, true}}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "mbdev" + std::to_string(n++);
        storeTickets(user, 20);
        TextMap data;
        if (*c.device) data["cardDevice"] = c.device;
        BingoClient p = join(user, "Dee", "1", "$service-room$", data);
        buyAndStart({&p}, 4);
        std::vector<bool> told;
        for (const auto& [card, item] : toldItems(p)) told.push_back(!item.empty());
        EXPECT_EQ(told, c.told) << c.device;
        p.room->disconnect();
        run(100);
    }
}

} // namespace
} // namespace gs::test
