// Whole rounds of the bingo rooms on the virtual clock: the loop, claims,
// wins, late purchases and the room data that listings read.
#include <regex>

#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {
namespace {

// Keeps the numbers in arrival order, so comparing two clients' results compares the draw order as
// well as the numbers. A bingoBall message has to start with an integer, since the field is
// dereferenced unchecked.
std::vector<int> balls(const BingoClient& p) {
    std::vector<int> out;
    for (const Message& m : p.of("bingoBall")) out.push_back(*m.intAt(0));
    return out;
}

class BingoRoundWithBots : public BingoFixture {
protected:
    BingoRoundWithBots() : BingoFixture(bingoSettings(3)) {}
};

TEST_F(BingoRoundWithBots, TwoClientsAndThreeBotsPlayARoundToItsEnd) {
    BingoClient ann = join("mbann", "Ann");
    BingoClient bob = join("mbbob", "Bob");
    ASSERT_TRUE(ann.room && bob.room);

    auto joinMessage = ann.last("join");
    ASSERT_TRUE(joinMessage);
    ASSERT_EQ(joinMessage->size(), 8u);
    EXPECT_EQ(*joinMessage->intAt(0), 0);  // waiting
    EXPECT_EQ(*joinMessage->intAt(1), 30); // the countdown
    EXPECT_EQ(bob.lastInt("playersCount", 0), 5);

    buyAndStart({&ann, &bob}, 2);
    ASSERT_EQ(ann.of("gameStart").size(), 1u);
    EXPECT_EQ(ann.cards.size(), 2u);
    EXPECT_GT(ann.lastInt("cardsCount", 0), 4); // the bots bought too

    // Nobody human claims: the bots finish the round once column B is out.
    run(75 * kBallMs + 10000);
    ASSERT_EQ(ann.of("gameOver").size(), 1u);
    EXPECT_EQ(balls(ann), balls(bob));
    // Column B holds 1 to 15 and those balls come out first, so a bot's claim can end the round
    // soon after ball 15; 25 leaves some slack.
    EXPECT_LT(balls(ann).size(), 25u);
    auto winners = ann.last("bingo");
    ASSERT_TRUE(winners);
    // An entry is user, name, card index and a last field that is 1 for a bot and 0 for a client.
    // The whole entry has to match, so a client's mbann&Ann&0&0 would fail.
    std::regex botEntry("bot[0-9]+_[0-9]+&[A-Za-z0-9_-]+_[0-9]+&[0-3]&1");
    for (const std::string& entry : rt::splitText(*winners->stringAt(0), ","))
        EXPECT_TRUE(std::regex_match(entry, botEntry)) << entry;
    // The zero is looked for in the whole history because the next round is already waiting, and
    // the latest message may carry that round's count.
    auto left = ann.of("bingosLeft");
    EXPECT_TRUE(std::any_of(left.begin(), left.end(), [](const Message& m) { return *m.intAt(0) == 0; }));

    auto waiting = ann.last("serverWaiting");
    ASSERT_TRUE(waiting);
    EXPECT_NE(*waiting->stringAt(0), *joinMessage->stringAt(7)); // the next round's id
    EXPECT_EQ(ann.of("serverWaiting").size(), bob.of("serverWaiting").size());
}

class BingoRound : public BingoFixture {};

TEST_F(BingoRound, BallsKeepTheirCadenceWhateverFrameRunsThem) {
    // The loop's frames do not land on the ball interval, so each ball runs
    // on the first frame after it is due; the next is timed from when it was
    // due, so the lateness never adds up.
    BingoClient ann = join("mbann", "Ann");
    ASSERT_TRUE(ann.room);
    std::vector<double> arrivals;
    // Declared after arrivals and so destroyed before it: the handler registered with this
    // lifetime writes to arrivals by reference.
    rt::Lifetime life;
    ann.room->addMessageHandler(life, "bingoBall", [&](const Message&) { arrivals.push_back(loop.nowMs()); });
    buyAndStart({&ann}, 1);
    run(40 * kBallMs);
    ASSERT_GE(arrivals.size(), 40u);
    // The first ball and the n-th may each be late by up to a frame, so their distance stays
    // within one frame of n intervals. Lateness that added up would show at 39 balls even if it
    // passed at 1.
    for (std::size_t n : {1u, 10u, 39u})
        EXPECT_NEAR(arrivals[n] - arrivals[0], static_cast<double>(n) * kBallMs, loop.frameMs()) << n << " balls on";
}

TEST_F(BingoRound, NoPurchaseRestartsTheCountdown) {
    BingoClient ann = join("mbann", "Ann");
    run(kCountdownMs + 100);
    EXPECT_EQ(ann.of("gameTimeRes").size(), 1u);
    EXPECT_TRUE(ann.of("gameStart").empty());
    ann.send(Message("checkTimeLeft"));
    run(1000);
    // About 1.1 s of the new 30 s countdown has gone, which leaves 28.9; the tolerance covers
    // rounding and the moment at which the question is answered.
    EXPECT_NEAR(ann.lastInt("timeLeft", 0), 29, 1);
}

TEST_F(BingoRound, AFalseClaimIsRefusedAndTheCardMayClaimAgain) {
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann});
    // After 15 balls column B is out, so the first claim fails for its missing daubs and not for
    // missing balls.
    runBalls(15);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    auto refused = ann.last("bingoConfirm");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused->boolAt(1));
    EXPECT_EQ(*refused->stringAt(2), "");
    EXPECT_TRUE(ann.of("bingo").empty());

    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), true);
}

// Daubs only the given cells once every ball is out, then claims.
struct ClaimCase {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    std::string roomId;
    std::vector<std::vector<std::string>> cellSets;
    std::string expected; // "" for a refused claim
};

class BingoClaims : public BingoFixture, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(BingoClaims, AreCheckedOnTheServiceCopyOfTheDaubs) {
    const ClaimCase& c = GetParam();
    BingoClient ann = join("mbann", "Ann", c.roomId);
    buyAndStart({&ann});
    // With the 75 balls out, no number is still to be drawn and the verdict turns on the daubs
    // alone.
    runBalls(75);
    // Sets are daubed in the order given, which the answer need not follow: the case that daubs
    // row 1 before column 1 expects the column first.
    for (const auto& cells : c.cellSets) select(ann, 0, ann.numbersAt(0, cells));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    auto verdict = ann.last("bingoConfirm");
    ASSERT_TRUE(verdict);
    EXPECT_EQ(*verdict->boolAt(1), !c.expected.empty());
    EXPECT_EQ(*verdict->stringAt(2), c.expected);
}

// A code is the column digit, then the row digit, so 15 is the bottom of the first column. The
// confirmed list has 33 as well, because the free centre counts as daubed without a select.
const std::vector<std::string> kCorners{"11", "15", "51", "55"};
std::vector<std::string> allCells() {
    std::vector<std::string> out;
    for (int c = 1; c <= 5; ++c)
        for (const std::string& code : column(c)) out.push_back(code);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, BingoClaims,
    ::testing::Values(
        ClaimCase{"Column", "1", {column(1)}, "11,12,13,14,15|"},
        ClaimCase{"Row", "1", {row(2)}, "12,22,32,42,52|"},
        ClaimCase{"ColumnAndRowInDescriptionOrder", "1", {row(1), column(1)}, "11,12,13,14,15|11,21,31,41,51|"},
        ClaimCase{"Corners", "1", {kCorners}, "11,15,33,51,55|"},
        ClaimCase{"CentreAloneIsNoBingo", "1", {}, ""},
        ClaimCase{"ReversedHalfLineIsNoBingo", "1", {{"11", "12", "14"}}, ""},
        ClaimCase{"Blackout", "30", {allCells()},
                  "11,15,33,51,55,12,13,14,21,22,23,24,25,31,32,34,35,41,42,43,44,45,52,53,54|"},
        ClaimCase{"BlackoutRoomTakesNoLine", "30", {column(1)}, ""},
        // The pattern room's round plays one pattern of its description; a
        // full card holds every pattern, a column alone is none of them.
        ClaimCase{"PatternRoomOnlyItsPattern", "13", {column(1)}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BingoRound, APatternRoomConfirmsTheCardsPatternAlone) {
    BingoClient ann = join("mbann", "Ann", "13");
    buyAndStart({&ann});
    auto patterns = ann.last("sendPattern");
    ASSERT_TRUE(patterns);
    int id = std::stoi(*patterns->stringAt(0));
    auto description = PatternDescription::load(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_13.html", nullptr);
    ASSERT_TRUE(description);
    const PatternEntry& entry = description->entries().at(static_cast<std::size_t>(id));
    runBalls(75);
    select(ann, 0, ann.numbersAt(0, allCells()));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastText("bingoConfirm", 2), entry.daubs + "|");
}

TEST_F(BingoRound, TwoWinsOnOneBallSendTwoWinnerLists) {
    BingoClient ann = join("mbann", "Ann");
    BingoClient bob = join("mbbob", "Bob");
    buyAndStart({&ann, &bob});
    EXPECT_EQ(ann.lastInt("join", 4), 1); // bingos left: one for two cards
    runBalls(15);
    select(ann, 0, ann.numbersAt(0, column(1)));
    select(bob, 0, bob.numbersAt(0, column(1)));
    // Both claims arrive before the next ball. The first takes the last bingo left, yet the second
    // is still confirmed, because the round closes at the ball and not at the claim.
    ann.send(Message("bingo").addUInt(0));
    bob.send(Message("bingo").addUInt(0));
    run(50);
    auto lists = bob.of("bingo");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(*lists[0].stringAt(0), "mbann&Ann&0&0");
    EXPECT_EQ(*lists[1].stringAt(0), "mbann&Ann&0&0,mbbob&Bob&0&0");
    EXPECT_EQ(bob.lastBool("bingoConfirm", 1), true);

    // A card wins once; the round ends at the next ball.
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(ann.lastBool("bingoConfirm", 1), false);
    run(kBallMs);
    EXPECT_EQ(ann.of("gameOver").size(), 1u);
    // When ball 16 falls due the round ends in place of drawing it, so the count stays at 15.
    EXPECT_EQ(balls(ann).size(), 15u);
}

TEST_F(BingoRound, APurchaseJoinsARunningRoundOnlyWhileFewBallsAreOut) {
    BingoClient ann = join("mbann", "Ann");
    BingoClient bob = join("mbbob", "Bob");
    buyAndStart({&ann});
    // Four balls out still admit a purchase, and the fifth closes the round to it. Ann's 1 card
    // and Bob's 2 make the 3 counted.
    runBalls(4);
    bob.send(Message("buy").addInt(2));
    run(50);
    EXPECT_EQ(ann.lastInt("cardsCount", 0), 3);
    fetchCards(bob, 2);
    EXPECT_EQ(bob.cards.size(), 2u);

    runBalls(1);
    std::size_t before = errors();
    bob.send(Message("buy").addInt(1));
    run(50);
    EXPECT_EQ(ann.lastInt("cardsCount", 0), 3);
    EXPECT_EQ(errors(), before + 1);
    // Index 2 would be Bob's third card; no numbers come for it, so the replies stay at two.
    bob.send(Message("cardNumbers").addUInt(2));
    run(50);
    EXPECT_EQ(bob.of("serverCardNumbers").size(), 2u);
}

TEST_F(BingoRound, PurchasesSumToZeroToFourCards) {
    BingoClient ann = join("mbann", "Ann");
    std::size_t before = errors();
    // Each message is a change to the total, and one that would leave 0 to 4 is refused whole.
    // From 0: 3 gives 3; 2 would give 5; -4 would give -1; the two extremes are far outside, and 3
    // + INT32_MAX does not even fit in 32 bits; -1 gives 2. That makes four errors.
    for (int change : {3, 2, -4, INT32_MAX, INT32_MIN, -1}) ann.send(Message("buy").addInt(change));
    run(50);
    EXPECT_EQ(ann.lastInt("cardsCount", 0), 2);
    EXPECT_EQ(errors(), before + 4);
    run(kCountdownMs);
    fetchCards(ann, 2);
    EXPECT_EQ(ann.cards.size(), 2u);
}

TEST_F(BingoRound, CardNumbersAreDealtOncePerCardAndRound) {
    storeTickets("mbann", 10);
    BingoClient ann = join("mbann", "Ann");
    buyAndStart({&ann}, 4);
    ASSERT_EQ(ann.cards.size(), 4u);
    for (const auto& [index, numbers] : ann.cards) {
        ASSERT_EQ(numbers.size(), 25u);
        for (int c = 0; c < 5; ++c) {
            // The numbers lie column by column, five to a column. A set drops duplicates and
            // sorts, so its size proves the five distinct and its ends are the lowest and highest.
            // For c = 2 the range is 31 to 45, and the centre cell has to hold such a number too.
            std::set<int> column(numbers.begin() + c * 5, numbers.begin() + c * 5 + 5);
            EXPECT_EQ(column.size(), 5u);
            EXPECT_GE(*column.begin(), c * 15 + 1);
            EXPECT_LE(*column.rbegin(), c * 15 + 15);
        }
    }
    auto first = ann.cards;
    fetchCards(ann, 4);
    EXPECT_EQ(ann.cards, first);
}

TEST_F(BingoRound, RoomDataAndStatisticsFollowTheRound) {
    BingoClient ann = join("mbann", "Ann");
    // Lists afresh at each call, so a check sees the data of that moment. With no room listed the
    // map is empty and a looked-up key reads as "", which fails the comparison.
    auto data = [this] {
        auto listed = service.rooms().list("Bingo_R1_v4", {}, 100, 0);
        return listed.empty() ? TextMap{} : listed[0].roomData;
    };
    // Hidden instances are not listed; a visible one is.
    EXPECT_TRUE(service.rooms().list("Bingo_R1_v4", {}, 100, 0).empty());
    BingoClient cy = join("mbcy", "Cy", "1", "Bingo_R1_1700000000");
    run(10000);
    EXPECT_EQ(data()["state"], "waiting");
    EXPECT_NEAR(std::stoi(data()["waitTime"]), 20, 1);
    EXPECT_EQ(data()["bingosLeft"], "1");

    cy.send(Message("buy").addInt(1));
    run(kCountdownMs);
    fetchCards(cy, 1);
    EXPECT_EQ(data()["state"], "playing");
    // The record's key is made of the weekday and hour on the service's clock and the room number.
    auto stats = service.objects().load("StatisticsRooms", "tuesday_22_r1");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->props.getNumber("average"), 1);
    EXPECT_TRUE(stats->props.has("lastWeek"));

    runBalls(15);
    select(cy, 0, cy.numbersAt(0, column(1)));
    cy.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(data()["bingosLeft"], "0");
    run(kBallMs + 100);
    EXPECT_EQ(data()["state"], "playing"); // after game over, before the next round
    run(5000);
    EXPECT_EQ(data()["state"], "waiting");
    (void)ann;
}

class SmallBingoRooms : public BingoFixture {
protected:
    // Static because it runs before the base is constructed, when no member of this object may be
    // used yet.
    static ServiceSettings small() {
        ServiceSettings s = bingoSettings();
        s.bingo.capacity = 2;
        return s;
    }
    SmallBingoRooms() : BingoFixture(small()) {}
};

TEST_F(SmallBingoRooms, AFullInstanceIsPassedOverOrRefused) {
    BingoClient a = join("mba", "A", "1", "Bingo_R1_5");
    BingoClient b = join("mbb", "B", "1", "Bingo_R1_5");
    ClientPtr c = guest("mbc");
    Result<RoomPtr> refused;
    c->multiplayer().createJoinRoom(life, "Bingo_R1_5", "Bingo_R1_v4", true, {}, {{"firstName", "C"}}, refused.ok(),
                                    refused.failed());
    await(refused);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, ErrorCode::RoomJoinRefused);
    EXPECT_NE(refused.error->message.find("full"), std::string::npos);

    // The service's own choice fills one hidden instance, then opens another.
    BingoClient d = join("mbd", "D");
    BingoClient e = join("mbe", "E");
    BingoClient f = join("mbf", "F");
    // The three are the visible instance filled by a and b, the hidden one shared by d and e, and
    // the one opened for f.
    EXPECT_EQ(service.rooms().idsOfType("Bingo_R1_v4").size(), 3u);
    EXPECT_EQ(e.lastInt("playersCount", 0), 2);
    EXPECT_EQ(f.lastInt("playersCount", 0), 1);
}

TEST_F(BingoRound, TheTutorialRoomIsItsPlayersOwn) {
    BingoClient ann = join("mbann", "Ann", "200", "mbann");
    ASSERT_TRUE(ann.room);
    EXPECT_EQ(ann.lastInt("playersCount", 0), 1); // no bots
    ClientPtr other = guest("mbother");
    Result<RoomPtr> refused;
    other->multiplayer().createJoinRoom(life, "mbann", "Bingo_R200_v4", false, {}, {}, refused.ok(), refused.failed());
    await(refused);
    EXPECT_TRUE(refused.error);
}

} // namespace
} // namespace gs::test
