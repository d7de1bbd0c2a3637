// What a player sends during a round: daubs, power-ups, chat, and the
// messages the room refuses.
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

// Plays rounds through a connected client: a test joins a room, buys cards, lets the virtual clock
// pass the countdown and the balls, then compares the messages in the client's inbox. Refusals are
// mostly seen as growth of the service's error log, so tests note its size just before the message
// in question. Because the balls come in number order, column c is fully called at ball 15*c,
// which tells how long each test must run. Power-ups come from the stored player record, which
// tests write before joining. Two parameterised suites repeat one scenario for each power-up and
// each malformed message.
class BingoPlay : public BingoFixture {
protected:
    // Gives the player exactly one power-up in the stored stock.
    void stock(const std::string& userId, const std::string& id, int count = 1) {
        // The record nests as data, then powerUps, then id to count, so each level is filled
        // before it is wrapped in the next.
        DbObject powerUps;
        powerUps.set(id, Value(count));
        DbObject data;
        data.set("powerUps", Value(powerUps));
        DbObject props;
        props.set("data", Value(data));
        service.objects().create("PlayerObjects", userId, props);
    }
};

TEST_F(BingoPlay, ADaubIsAcceptedForACalledNumberOfTheCard) {
    stock("mbann", "single_cover", 3);
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann});
    runBalls(3);
    std::vector<int> b = ann.numbersAt(0, column(1));
    // With three balls out, the called numbers are 1, 2 and 3. The card's lowest B number should
    // be among them and its highest should not.
    int called = *std::min_element(b.begin(), b.end());
    int uncalled = *std::max_element(b.begin(), b.end());
    // Whether the lowest number is 3 or less depends on the seeded card, so the premise is
    // asserted before it is used.
    ASSERT_LE(called, 3);
    ASSERT_GT(uncalled, 3);
    // select raises the turn with each number, so the two messages carry turns 7 and 8.
    select(ann, 0, {called, uncalled}, 7);
    auto answers = ann.of("selectedCard");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(*answers[0].boolAt(2));
    EXPECT_EQ(*answers[0].intAt(3), 3); // the stored stock
    EXPECT_EQ(*answers[0].intAt(4), 7); // the turn comes back
    EXPECT_FALSE(*answers[1].boolAt(2));
    // A refused daub reports -1 in place of the stock, yet still returns its turn so the client
    // can match the answer.
    EXPECT_EQ(*answers[1].intAt(3), -1);
    EXPECT_EQ(*answers[1].intAt(4), 8);
}

// One row of the power-up table. The id also becomes the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct PowerUpCase {
    const char* id;
    // Checks one card's result entry against that card's numbers.
    std::function<void(const std::string& entry, const std::vector<int>& card)> check;
    bool covers; // the entry's numbers may be covered afterwards
};

bool onCard(const std::vector<int>& card, int n) { return std::find(card.begin(), card.end(), n) != card.end(); }

class BingoPowerUps : public BingoPlay, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(BingoPowerUps, GrantedOnesGiveTheirResultsAndCovers) {
    const PowerUpCase& c = GetParam();
    // One kind in stock leaves the later request a single possible answer.
    stock("mbann", c.id);
    BingoClient ann = join("mbann", "Ann");
    // Two cards are bought to show that the result has one comma-separated entry per card; inside
    // an entry, numbers are joined by "-".
    buyAndStart({&ann}, 2);
    runBalls(1);

    ann.send(Message("requestPowerUp").addInt(4));
    run(50);
    auto grant = ann.last("requestPowerUp");
    ASSERT_TRUE(grant);
    EXPECT_EQ(*grant->stringAt(0), c.id);
    // The number sent with the request comes back as the turn.
    EXPECT_EQ(*grant->intAt(1), 4);

    // The 2 is a column counted from 0, here N, which the extra_color case relies on. The 5 is the
    // turn.
    ann.send(Message("activePowerUp").addString(c.id).addInt(2).addInt(5));
    run(50);
    auto used = ann.last("activePowerUp");
    ASSERT_TRUE(used);
    // A refusal has an empty result text, so the entries below are worth splitting only after this
    // holds.
    ASSERT_TRUE(*used->boolAt(2));
    EXPECT_EQ(*used->intAt(3), 5);
    auto entries = rt::splitText(*used->stringAt(1), ",");
    ASSERT_EQ(entries.size(), 2u); // one per card
    for (std::size_t card = 0; card < 2; ++card) c.check(entries[card], ann.cards[static_cast<int>(card)]);

    // An accepted cover adds no log entry, so an unchanged log size is the sign that the room took
    // every number. Few of them can have been called this early in the round; the power-up's
    // result is what permits them.
    std::size_t before = errors();
    if (c.covers) {
        for (const std::string& n : rt::splitText(entries[0], "-"))
            ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(std::stoi(n))));
        run(50);
        EXPECT_EQ(errors(), before);
    }
    // Used once only.
    ann.send(Message("activePowerUp").addString(c.id).addInt(2).addInt(6));
    run(50);
    // If the second use went unanswered, the last message would still be the first one with its
    // true, and this would fail too.
    EXPECT_EQ(ann.lastBool("activePowerUp", 2), false);
}

void oneNumberOnCard(const std::string& entry, const std::vector<int>& card) {
    EXPECT_TRUE(onCard(card, std::stoi(entry))) << entry;
}
// For power-ups without a target number, each card's entry is a plain "0".
void notRead(const std::string& entry, const std::vector<int>&) { EXPECT_EQ(entry, "0"); }

INSTANTIATE_TEST_SUITE_P(
    EachPowerUp, BingoPowerUps,
    ::testing::Values(
        PowerUpCase{"single_cover", oneNumberOnCard, true},
        PowerUpCase{"double_cover",
                    [](const std::string& e, const std::vector<int>& card) {
                        auto ab = rt::splitText(e, "-");
                        // The assertion leaves only this lambda, not the whole test, but it does
                        // keep the indexing below from running on a short list.
                        ASSERT_EQ(ab.size(), 2u) << e;
                        EXPECT_NE(ab[0], ab[1]);
                        EXPECT_TRUE(onCard(card, std::stoi(ab[0])) && onCard(card, std::stoi(ab[1])));
                    },
                    true},
        PowerUpCase{"extra_color",
                    [](const std::string& e, const std::vector<int>& card) {
                        int n = std::stoi(e);
                        EXPECT_TRUE(onCard(card, n));
                        // Column index 2 spans 2*15+1 to 2*15+15.
                        EXPECT_TRUE(n >= 31 && n <= 45) << "column N was asked for: " << n;
                    },
                    true},
        PowerUpCase{"randomizer",
                    [](const std::string& e, const std::vector<int>& card) {
                        // The entry lists the whole card in cell order, with 0 for a cell that
                        // keeps its number.
                        auto cells = rt::splitText(e, "-");
                        ASSERT_EQ(cells.size(), 25u);
                        EXPECT_EQ(cells[12], "0"); // the covered centre stays
                        for (std::size_t i = 0; i < 25; ++i) {
                            int n = std::stoi(cells[i]);
                            if (n == 0) continue;
                            // Integer division gives the column: cell 7 is in column 1, whose
                            // numbers run from 16 to 30.
                            EXPECT_TRUE(n >= static_cast<int>(i / 5 * 15 + 1) && n <= static_cast<int>(i / 5 * 15 + 15));
                            EXPECT_FALSE(onCard(card, n)) << "a new number is not one the card holds";
                        }
                    },
                    false},
        PowerUpCase{"instant_win", oneNumberOnCard, false}, PowerUpCase{"gift_box", oneNumberOnCard, false},
        PowerUpCase{"coins_reward", oneNumberOnCard, false}, PowerUpCase{"double_payout", notRead, false},
        PowerUpCase{"double_xp", notRead, false}),
    [](const auto& p) { return std::string(p.param.id); });

TEST_F(BingoPlay, PowerUpsThatWereNotGrantedAreRefused) {
    BingoClient ann = join("mbann", "Ann"); // holds none
    buyAndStart({&ann});
    ann.send(Message("requestPowerUp").addInt(1));
    run(50);
    // Having no power-up to give is answered with an empty id, not with silence.
    EXPECT_EQ(ann.lastText("requestPowerUp", 0), "");

    // Noted after the empty grant, so only the three messages below count: a use that was not
    // granted, the cheat form of it, and an unearned cover.
    std::size_t before = errors();
    ann.send(Message("activePowerUp").addString("single_cover").addInt(-1).addInt(2));
    ann.send(Message("activePowerUpCheat").addString("single_cover").addInt(0).addInt(3));
    // A cover that no power-up named.
    ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(ann.cards[0][0])));
    run(50);
    auto refused = ann.last("activePowerUp");
    EXPECT_FALSE(*refused->boolAt(2));
    EXPECT_EQ(*refused->stringAt(1), "");
    // The cheat message is answered under its own type, separately from the ordinary one.
    EXPECT_EQ(ann.lastBool("activePowerUpCheat", 2), false);
    EXPECT_EQ(errors(), before + 3);

    // The centre is always coverable, and a cover daubs nothing else.
    ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(ann.cards[0][12])));
    // The log stays at the same three entries, which shows that covering the centre was accepted.
    run(50);
    EXPECT_EQ(errors(), before + 3);
}

TEST_F(BingoPlay, ARandomizerResultIsTheOnlyAcceptedNumberChange) {
    stock("mbann", "randomizer");
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann});
    ann.send(Message("requestPowerUp").addInt(1));
    ann.send(Message("activePowerUp").addString("randomizer").addInt(-1).addInt(2));
    run(50);
    // With one card bought the result has no comma, so it splits straight into the 25 cells.
    auto cells = rt::splitText(ann.lastText("activePowerUp", 1), "-");
    ASSERT_EQ(cells.size(), 25u);
    int newB1 = std::stoi(cells[0]);
    // A 0 would mean the top B cell was left alone, and there would be no new number to change it
    // to.
    ASSERT_NE(newB1, 0);
    std::size_t before = errors();
    // Sends a number that belongs in column B but is not the granted one: 15, or 14 when 15 was
    // granted. Column and row count from 1 here, so 1 and 1 are cell 0.
    ann.send(Message("changeCardNumber").addUInt(0).addUInt(1).addUInt(1).addUInt(newB1 == 15 ? 14u : 15u));
    run(50);
    EXPECT_EQ(errors(), before + 1);
    // The refused attempt does not use up the granted change; the right number is still accepted
    // afterwards.
    ann.send(Message("changeCardNumber").addUInt(0).addUInt(1).addUInt(1).addUInt(static_cast<std::uint32_t>(newB1)));
    run(50);
    EXPECT_EQ(errors(), before + 1);
    // The cell now holds the new number: once called it daubs.
    runBalls(15);
    // After 15 balls all of column B is out, whichever number was granted. It is passed directly
    // because ann.cards still holds the old one.
    select(ann, 0, {newB1});
    EXPECT_EQ(ann.lastBool("selectedCard", 2), true);
}

TEST_F(BingoPlay, ChatReachesEveryMemberTheSenderToo) {
    BingoClient ann = join("mbann", " Jo&hn,|\x01 ");
    BingoClient bob = join("mbbob", "Bob");
    ann.send(Message("chat").addString("  hello all \r\n"));
    run(50);
    // Follows the first line by only 50 ms, so it is dropped; after a further second the room
    // takes lines again.
    ann.send(Message("chat").addString("too soon"));
    run(1000);
    ann.send(Message("chat").addString(" \t "));
    bob.send(Message("chat").addString(std::string(300, 'x')));
    run(50);
    for (const BingoClient* p : {&ann, &bob}) {
        auto lines = p->of("chat");
        // Four lines were sent, but the early one and the blank one reach nobody.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], Message("chat").addString("chmbann").addString("John").addString("hello all").addString("-1"));
        // The 300 characters are cut to 200 instead of the line being refused.
        EXPECT_EQ(lines[1].stringAt(2)->size(), 200u);
    }
}

TEST_F(BingoPlay, ACleanedNameIsTheWinnersName) {
    BingoClient ann = join("mbann", "A&n,n|");
    buyAndStart({&ann});
    runBalls(15);
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    // The winner's fields are joined by "&", so one left in the name would shift those after it.
    EXPECT_EQ(ann.lastText("bingo", 0), "mbann&Ann&0&0");
}

TEST_F(BingoPlay, PandaRoomMessagesRepeatForTheirCard) {
    BingoClient ann = join("mbann", "Ann", "19");
    buyAndStart({&ann}, 2);
    auto boards = ann.of("pandaBoard");
    ASSERT_EQ(boards.size(), 2u);
    for (const Message& board : boards) {
        ASSERT_EQ(board.size(), 8u) << "the board, then the special panda the card carries";
        EXPECT_EQ(rt::splitText(*board.stringAt(1), ",").size(), 25u);
        // Fields 2 and 4 are the columns of the two pandas, counted from 0.
        EXPECT_NE(*board.intAt(2), *board.intAt(4)) << "two pandas in one column";
    }
    fetchCards(ann, 1);
    // Asking for the numbers again must return the same board; a fresh draw would move the pandas
    // the player already sees.
    EXPECT_EQ(ann.of("pandaBoard").back(), boards[0]);

    // Every ball out (the round ends three seconds after the last).
    for (int i = 0; i < 600 && ann.of("bingoBall").size() < 75; ++i) run(500);
    // The loop moves in half-second steps and stops soon after the last ball, while the round is
    // still open. Its 600 steps cover 300 seconds, enough for 75 balls at three seconds each.
    ASSERT_EQ(ann.of("bingoBall").size(), 75u);
    const int x1 = *boards[0].intAt(2), x2 = *boards[0].intAt(4);
    // Finds the lowest column without a panda. Two pandas can block at most two of columns 0 to 2,
    // so the search ends by 2.
    int other = 0;
    while (other == x1 || other == x2) ++other;
    // A complete column that holds no panda frees none.
    select(ann, 0, ann.numbersAt(0, column(other + 1)));
    EXPECT_TRUE(ann.of("pandaBingo").empty());
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), false) << "the claim is judged by the pandas";
    // Every block of both panda columns gone: the service says so, once.
    select(ann, 0, ann.numbersAt(0, column(x1 + 1)));
    select(ann, 0, ann.numbersAt(0, column(x2 + 1)));
    // One message covers both pandas; it comes when the second column is finished, not once per
    // panda.
    ASSERT_EQ(ann.of("pandaBingo").size(), 1u);
    EXPECT_EQ(ann.lastInt("pandaBingo", 0), 0);
    EXPECT_EQ(ann.lastBool("pandaBingo", 1), true);
    select(ann, 0, ann.numbersAt(0, column(other + 1)));
    // Further daubs on a card that has already freed its pandas do not announce it again.
    EXPECT_EQ(ann.of("pandaBingo").size(), 1u);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    // The earlier failed claim does not bar the card from a later valid one.
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), true);
    // The confirmation names the two panda columns from 0, in the order the board gave them.
    EXPECT_EQ(ann.lastText("bingoConfirm", 2), std::to_string(x1) + "," + std::to_string(x2));
}

TEST_F(BingoPlay, OnlyAFreeCentreCoversItself) {
    struct Case {
        const char* room;
        bool freeCentre;
    };
    for (const Case& c : {Case{"1", true}, Case{"19", false}}) {
        // Each room gets its own user id, so the second pass does not meet the first one's player.
        BingoClient ann = join(std::string("mbann") + c.room, "Ann", c.room);
        buyAndStart({&ann});
        // Column N is complete at ball 45; one more ball's time gives a margin.
        runBalls(46);
        ASSERT_GE(ann.of("bingoBall").size(), 45u) << "column N (31-45) is out";
        std::size_t before = errors();
        ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(ann.cards[0][12])));
        run(50);
        // Room 1 accepts the cover silently, while room 19 refuses it with one log entry.
        EXPECT_EQ(errors(), before + (c.freeCentre ? 0 : 1)) << c.room;
        // Column N without its centre daub is complete only where the centre is free.
        select(ann, 0, ann.numbersAt(0, {"31", "32", "34", "35"}));
        ann.send(Message("prebingo").addUInt(0));
        run(50);
        EXPECT_EQ(ann.lastBool("prebingoConfirm", 1), c.freeCentre) << c.room;
    }
}

TEST_F(BingoPlay, SeedAndPathsAreTheRoundsOwn) {
    BingoClient ann = join("mbann", "Ann", "15");
    buyAndStart({&ann});
    // Each question is asked twice, because the answers must stay fixed for the round instead of
    // being drawn anew.
    for (int i = 0; i < 2; ++i) {
        ann.send(Message("randomSeed"));
        ann.send(Message("startEndPath").addUInt(0).addBool(false));
    }
    run(50);
    auto seeds = ann.of("randomSeed");
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0], seeds[1]);
    auto paths = ann.of("startEndPath");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], paths[1]);
    // The path is start row, start column, end row, end column, all from 0, so it runs from the
    // first column to the last.
    auto path = rt::splitText(*paths[0].stringAt(1), ",");
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[1], "0");
    EXPECT_EQ(path[3], "4");
}

TEST_F(BingoPlay, APuppiesCardWinsByDaubsJoiningItsPetToItsHouse) {
    BingoClient ann = join("mbann", "Ann", "32");
    buyAndStart({&ann});
    ann.send(Message("startEndPath").addUInt(0).addBool(false));
    run(50);
    auto rows = rt::splitText(ann.lastText("startEndPath", 1), ",");
    ASSERT_EQ(rows.size(), 4u);
    const int pet = ann.lastInt("startEndPath", 2);
    EXPECT_GE(pet, 0);
    EXPECT_LE(pet, 11);
    const int start = std::stoi(rows[0]), end = std::stoi(rows[2]);
    ann.send(Message("prebingo").addUInt(0));
    // Asked before any daub, so the refusal and the empty path are the baseline for the win below.
    run(50);
    EXPECT_EQ(ann.lastBool("prebingoConfirm", 1), false);
    EXPECT_EQ(ann.lastText("prebingoConfirm", 2), "");

    // Along the pet's row to the last column, then down or up that column.
    std::vector<std::string> way;
    // With start 1 and end 3 this builds 22, 32, 42, 52, and the loop below adds 53 and 54. On
    // equal rows that loop does not run.
    for (int column = 2; column <= 5; ++column) way.push_back(std::to_string(column) + std::to_string(start + 1));
    for (int row = start; row != end;) {
        row += end > start ? 1 : -1;
        way.push_back("5" + std::to_string(row + 1));
    }
    std::vector<std::string> daubs;
    // The centre is free in this room, so it is not daubed, though it still appears in the
    // expected path when the way crosses it.
    for (const std::string& code : way)
        if (code != "33") daubs.push_back(code);
    // The way can cross numbers of columns 2 to 5, so the balls of all of them must be out.
    runBalls(75);
    select(ann, 0, ann.numbersAt(0, daubs));
    ann.send(Message("prebingo").addUInt(0));
    run(50);
    std::string expected;
    // Only these cells are daubed, so the room has no other way to report.
    for (const std::string& code : way) expected += (expected.empty() ? "" : ",") + code;
    EXPECT_EQ(ann.lastBool("prebingoConfirm", 1), true);
    EXPECT_EQ(ann.lastText("prebingoConfirm", 2), expected);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastText("bingo", 0), "mbann&Ann&0&0");
}

TEST_F(BingoPlay, AChangedPatternIsTheOneAClaimNeeds) {
    BingoClient ann = join("mbann", "Ann", "13");
    buyAndStart({&ann});
    // sendPattern carries the pattern as text, while changePattern carries it as an integer.
    int first = std::stoi(ann.lastText("sendPattern", 0));
    ann.send(Message("changePattern").addUInt(0));
    run(50);
    int changed = ann.lastInt("changePattern", 1);
    EXPECT_NE(changed, first);
    // Reads the description for room 13 from the data directory, so the pattern number can be
    // turned into the cells it needs.
    auto description =
        PatternDescription::load(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_13.html", nullptr);
    ASSERT_TRUE(description);
    // The number is used as an index just below, so it must lie within the list.
    ASSERT_LT(changed, static_cast<int>(description->entries().size()));
    const PatternEntry& entry = description->entries()[static_cast<std::size_t>(changed)];
    runBalls(75);
    std::vector<std::string> codes = rt::splitText(entry.daubs, ",");
    select(ann, 0, ann.numbersAt(0, codes));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    // The confirmation lists the completed pattern's codes followed by "|", so it shows which
    // pattern the claim was judged by.
    EXPECT_EQ(ann.lastText("bingoConfirm", 2), entry.daubs + "|");
}

TEST_F(BingoPlay, AFloodOfRefusedMessagesWritesOnlyTheConnectionsShareOfTheLog) {
    BingoClient ann = join("mbann", "Ann");
    std::size_t before = errors();
    const int share = service.settings().errorLogEntriesPerMinute;
    // Four times the share is sent within a moment of virtual time, so the allowance for one
    // minute must hold the log down.
    for (int i = 0; i < share * 4; ++i) ann.send(Message("daubEverything"));
    run(50);
    EXPECT_LE(errors(), before + static_cast<std::size_t>(share));
    // The limit must still let some entries through; an empty log would hide the flood altogether.
    EXPECT_GT(errors(), before);
    // The room still answers the flooding player.
    ann.send(Message("checkTimeLeft"));
    run(50);
    EXPECT_FALSE(ann.of("timeLeft").empty());
}

// One row of the malformed table. The answer's type is counted before and after the message, since
// a refused message must not be answered.
struct MalformedCase {
    const char* name;
    Message message;
    const char* answer; // the answer a well-formed message would get
};

class BingoMalformed : public BingoPlay, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(BingoMalformed, IsRefusedWithALogEntryAndNoChange) {
    // One card is bought, so card index 0 is the only valid one, and 15 balls complete column B
    // for the claim at the end.
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann});
    runBalls(15);
    std::size_t before = errors();
    std::size_t answers = ann.of(GetParam().answer).size();
    int cards = ann.lastInt("cardsCount", 0);
    ann.send(GetParam().message);
    run(50);
    // Exactly one entry: a silent drop would fail this, and so would logging the same message
    // twice.
    EXPECT_EQ(errors(), before + 1);
    auto entries = service.errorLog().entries();
    EXPECT_EQ(entries.back().error, "BingoMessageRejected");
    EXPECT_EQ(ann.of(GetParam().answer).size(), answers);
    // The purchase cases would show here if a refused message had still changed the number of
    // cards.
    EXPECT_EQ(ann.lastInt("cardsCount", 0), cards);
    // The room goes on: a proper claim still wins.
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), true);
}

// Each message departs from a valid one in a single way. Field types count as well as values:
// SignedCardIndex sends 0 as a signed integer where an unsigned one is expected. Several values
// lie just past a limit: card 1 when one was bought, number 76, row 6 and a fifth card. Card
// 4000000000 would turn negative in a signed 32-bit index, so it has to be refused before any such
// conversion.
INSTANTIATE_TEST_SUITE_P(
    EachKind, BingoMalformed,
    ::testing::Values(
        MalformedCase{"MissingField", Message("cardNumberSelect").addUInt(0).addUInt(1).addString(""), "selectedCard"},
        MalformedCase{"ExtraField", Message("bingo").addUInt(0).addUInt(0), "bingoConfirm"},
        MalformedCase{"SignedCardIndex", Message("bingo").addInt(0), "bingoConfirm"},
        MalformedCase{"TextNumber", Message("cardNumberSelect").addUInt(0).addString("1").addString("").addInt(1),
                      "selectedCard"},
        MalformedCase{"CardIndexOutOfRange", Message("cardNumbers").addUInt(1), "serverCardNumbers"},
        MalformedCase{"CardIndexFar", Message("bingo").addUInt(4000000000u), "bingoConfirm"},
        MalformedCase{"NumberZero", Message("cardNumberSelect").addUInt(0).addUInt(0).addString("").addInt(1),
                      "selectedCard"},
        MalformedCase{"Number76", Message("cardNumberCover").addUInt(0).addUInt(76), "selectedCard"},
        MalformedCase{"RowSix", Message("changeCardNumber").addUInt(0).addUInt(1).addUInt(6).addUInt(3), "selectedCard"},
        MalformedCase{"TooManyCards", Message("buy").addInt(5), "cardsCount"},
        MalformedCase{"HugePurchase", Message("buy").addInt(INT32_MAX), "cardsCount"},
        MalformedCase{"UnknownType", Message("daubEverything"), "selectedCard"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gs::test
