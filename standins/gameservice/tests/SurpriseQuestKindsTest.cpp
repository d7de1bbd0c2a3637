// The surprise quest's kinds over real rounds of the service: a player's
// bingo of each shape, a first place and the cards of its rounds pay the
// medals of today's kind, which a save may then hold, and not one more; a
// pro copy of the quest's room counts as the room.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

Value medalsHeld(std::int64_t count) {
    DbObject holder;
    holder.set("bingoMedals", Value(count));
    return Value(holder);
}

// The shipped game document with today's quest replaced, in the case's
// folder ("content/game.xml"); the ledger's settings read it.
ServiceSettings withQuest(const std::string& kind, int target, int reward) {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/game.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string quest = "<quest id=\"" + kind + "\" desc=\"today\" target=\"" + std::to_string(target) +
                              "\" reward=\"" + std::to_string(reward) +
                              "\" questVersion=\"7\" quest_playable_count=\"5\" quest_room_id=\"1\" quest_room_name=\"Gold Room\"/>";
    const std::string game = std::regex_replace(text.str(), std::regex("<quest [^>]*/>"), quest);
    EXPECT_NE(game, text.str()) << "the game document holds a quest";
    const auto folder = caseFolder("surprise-quest-kinds") / "content";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "game.xml", std::ios::binary) << game;
    ServiceSettings s = ledgerSettings();
    s.gameDocumentPath = (folder / "game.xml").string();
    return s;
}

class QuestRounds : public LedgerFlow {
protected:
    using LedgerFlow::LedgerFlow;

    // One round of the player's single card: the cells daubed, as the balls
    // call them, then the claim, which the service confirms; then on to
    // the next round's countdown.
    void playABingo(BingoClient& p, const std::vector<std::string>& cells) {
        p.inbox->messages.clear();
        p.cards.clear();
        buyAndStart({&p});
        const std::vector<int> numbers = p.numbersAt(0, cells);
        runBalls(*std::max_element(numbers.begin(), numbers.end()));
        select(p, 0, numbers);
        p.send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(p.lastBool("bingoConfirm", 1), true);
        run(75 * kBallMs + 10000);
    }
    // The save holds what the quest paid, and not one medal more.
    void expectSavesHold(BingoClient& p, std::int64_t paid) {
        EXPECT_TRUE(refusedAsStale(saveData(*p.client, "bingoMedals", medalsHeld(paid + 1)))) << "one over the quest's";
        if (paid > 0) {
            EXPECT_FALSE(saveData(*p.client, "bingoMedals", medalsHeld(paid))) << "the quest's medals";
        }
    }
};

std::vector<std::string> without(std::vector<std::string> cells, const std::string& cell) {
    cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
    return cells;
}

struct ShapeCase {
    const char* kind;
    const char* what;
    std::vector<std::string> cells; // the free centre is daubed already
    std::int64_t medals;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.kind << " after " << c.what; }

class QuestShapes : public QuestRounds, public ::testing::WithParamInterface<ShapeCase> {
protected:
    QuestShapes() : QuestRounds(withQuest(GetParam().kind, 1, 3)) {}
};

TEST_P(QuestShapes, ABingoOfTheKindsShapePaysItsMedals) {
    const ShapeCase& c = GetParam();
    const std::string user = "mbshape";
    storeTickets(user, 50);
    BingoClient ann = join(user, "Ann");
    ASSERT_TRUE(ann.room);
    ASSERT_NO_FATAL_FAILURE(playABingo(ann, c.cells));
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), c.medals);
    expectSavesHold(ann, c.medals);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestShapes,
    ::testing::Values(ShapeCase{"BingosB", "column B", column(1), 3}, ShapeCase{"BingosI", "column I", column(2), 3},
                      ShapeCase{"BingosN", "column N", without(column(3), "33"), 3},
                      ShapeCase{"BingosG", "column G", column(4), 3}, ShapeCase{"BingosO", "column O", column(5), 3},
                      ShapeCase{"BingosB", "column I", column(2), 0},
                      ShapeCase{"BingosHorizontal", "row 1", row(1), 3},
                      ShapeCase{"BingosHorizontal", "column B", column(1), 0},
                      ShapeCase{"BingosCenter", "row 3", without(row(3), "33"), 3},
                      ShapeCase{"BingosCenter", "row 5", row(5), 0},
                      ShapeCase{"BingosCorner", "the corners", {"11", "15", "51", "55"}, 3},
                      ShapeCase{"BingosCorner", "a diagonal", {"11", "22", "44", "55"}, 0},
                      ShapeCase{"BingosDiagonal", "the rising diagonal", {"15", "24", "42", "51"}, 3},
                      ShapeCase{"BingosDiagonal", "row 2", row(2), 0}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) {
        std::string name = std::string(param.param.kind) + "_" + param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// "PlayCards": the cards a round's player shows (asks the numbers of),
// two a round; the target is three. Cards a client stands in for a round
// and gives back unseen ("userEnds" before any numbers) count nothing.
class QuestCards : public QuestRounds {
protected:
    QuestCards() : QuestRounds(withQuest("PlayCards", 3, 2)) {}
};

TEST_F(QuestCards, TheCardsShownInEachRoundCountTowardsTheTarget) {
    const std::string user = "mbcards";
    storeTickets(user, 50);
    BingoClient ann = join(user, "Ann");
    ASSERT_TRUE(ann.room);
    const auto medals = [&] { return service.ledger().allowance(user, Ledger::kMedals); };
    const auto toTheNextCountdown = [&] { run(76 * kBallMs + 10000); };
    buyAndStart({&ann}, 2);
    EXPECT_EQ(medals(), 0) << "two cards";
    toTheNextCountdown();
    ann.send(Message("buy").addInt(2));
    run(kCountdownMs + 100);
    ann.send(Message("userEnds"));
    run(50);
    EXPECT_EQ(medals(), 0) << "two cards given back unseen";
    toTheNextCountdown();
    buyAndStart({&ann}, 2);
    EXPECT_EQ(medals(), 2) << "four cards shown";
    toTheNextCountdown();
    // Joining a running round (another player's cards start it): its cards
    // count as they are shown, and one added to them at once.
    storeTickets("mbstarter", 50);
    BingoClient bob = join("mbstarter", "Bob");
    ASSERT_TRUE(bob.room);
    bob.send(Message("buy").addInt(1));
    for (int second = 0; second < 40 && bob.of("gameStart").empty(); ++second) run(1000);
    ASSERT_FALSE(bob.of("gameStart").empty());
    run(kBallMs);
    ann.send(Message("buy").addInt(1));
    run(50);
    fetchCards(ann, 1);
    ann.send(Message("buy").addInt(1));
    run(50);
    EXPECT_EQ(medals(), 4) << "six cards shown";
    expectSavesHold(ann, 4);
}

// "1Place": the first bingo of the round, not the second on the same ball.
class QuestFirstPlace : public QuestRounds {
protected:
    QuestFirstPlace() : QuestRounds(withQuest("1Place", 1, 3)) {}
};

TEST_F(QuestFirstPlace, OnlyTheRoundsFirstBingoPays) {
    storeTickets("mbfirst", 50);
    storeTickets("mbsecond", 50);
    BingoClient ann = join("mbfirst", "Ann");
    BingoClient bob = join("mbsecond", "Bob");
    ASSERT_TRUE(ann.room && bob.room);
    buyAndStart({&ann, &bob});
    runBalls(15);
    for (BingoClient* p : {&ann, &bob}) {
        select(*p, 0, p->numbersAt(0, column(1)));
        p->send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(p->lastBool("bingoConfirm", 1), true);
    }
    EXPECT_EQ(service.ledger().allowance("mbfirst", Ledger::kMedals), 0) << "paid as the round ends";
    run(75 * kBallMs);
    EXPECT_EQ(service.ledger().allowance("mbfirst", Ledger::kMedals), 3);
    EXPECT_EQ(service.ledger().allowance("mbsecond", Ledger::kMedals), 0);
    expectSavesHold(ann, 3);
    expectSavesHold(bob, 0);
}

// The shipped game data (five bingos in room 1 pay 2 medals) and the
// bootstraps beside it (pro copies at 1000 and up): room 1's pro copy
// counts as room 1, another room does not.
std::string roomsWithProCopy() {
    const auto path = caseFolder("surprise-quest-kinds") / "rooms.xml";
    std::ofstream(path) << R"(<data><rooms chancesToEnterInGame="4">
    <room id="1" type="classic"/><room id="1001" type="classic"/><room id="2" type="classic"/>
  </rooms></data>)";
    return path.string();
}

class QuestProCopy : public QuestRounds {
protected:
    QuestProCopy() : QuestRounds([] {
        ServiceSettings s = ledgerSettings();
        s.roomsDocumentPath = roomsWithProCopy();
        return s;
    }()) {}
};

TEST_F(QuestProCopy, BingosInTheRoomAndItsProCopyCountTogether) {
    ASSERT_EQ(service.grants().surpriseQuest.roomId, "1");
    const std::string user = "mbpro", other = "mbelsewhere";
    storeTickets(user, 50);
    storeTickets(other, 50);
    {
        BingoClient ann = join(user, "Ann", "1");
        ASSERT_TRUE(ann.room);
        for (int round = 0; round < 3; ++round) ASSERT_NO_FATAL_FAILURE(playABingo(ann, column(1)));
    }
    BingoClient ann = join(user, "Ann", "1001");
    ASSERT_TRUE(ann.room);
    ASSERT_NO_FATAL_FAILURE(playABingo(ann, column(1)));
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 0) << "four of five";
    ASSERT_NO_FATAL_FAILURE(playABingo(ann, column(1)));
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 2) << "the fifth in the pro copy";
    expectSavesHold(ann, 2);

    BingoClient bob = join(other, "Bob", "2");
    ASSERT_TRUE(bob.room);
    for (int round = 0; round < 5; ++round) ASSERT_NO_FATAL_FAILURE(playABingo(bob, column(1)));
    EXPECT_EQ(service.ledger().allowance(other, Ledger::kMedals), 0) << "room 2 is no copy of room 1";
}

} // namespace
} // namespace gs::test
