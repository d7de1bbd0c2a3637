/*
 * Checks the functions that turn the room service's messages and packed text fields into values,
 * and the builders that write the client's requests. No room, connection or clock is involved:
 * each test makes its own input and looks only at the result. Readers of a fixed shape, such as a
 * card or a winner, give a result that tests false when the input does not fit. Readers of open
 * lists give an empty list for empty text, and a listed instance falls back to 0 for a number it
 * cannot read.
 */
#include <gtest/gtest.h>

#include "round/engine/RoomProtocol.h"
#include "round/engine/StatisticsRoom.h"

using namespace bingo::round;

TEST(RoomProtocolTest, NamesOfRoomTypesAndNewInstances) {
    EXPECT_EQ(roomTypeName(2), "Bingo_R2_v4");
    EXPECT_EQ(roomTypeName(1002), "Bingo_R1002_v4");
    EXPECT_EQ(newInstanceId(3, 1700000000), "Bingo_R3_1700000000");
}

TEST(RoomProtocolTest, JoinReadsItsFieldsAndToleratesTheMissingRoundId) {
    gs::Message seven("join");
    // The state comes first and the player count sixth, so this join has state 1 and 5 players. In
    // the ball list the zeros and the empty end after the last comma are dropped, which leaves 5
    // and 17.
    seven.addInt(1).addInt(30).addInt(8).addInt(12).addInt(2).addInt(5).addString("0,5,0,17,");
    auto s = readJoin(seven);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->state, 1);
    EXPECT_EQ(s->players, 5);
    EXPECT_EQ(s->calledBalls, (std::vector<std::string>{"5", "17"}));
    EXPECT_EQ(s->roundId, "");

    gs::Message eight = seven;
    eight.addString("1700_3");
    EXPECT_EQ(readJoin(eight)->roundId, "1700_3");

    // Unsigned counters read the same as signed ones.
    gs::Message unsignedJoin("join");
    unsignedJoin.addUInt(0).addUInt(30).addUInt(0).addUInt(1).addUInt(1).addUInt(2).addString("");
    EXPECT_EQ(readJoin(unsignedJoin)->players, 2);

    // Two fields are too few for a join. Of the fields used here, only the eighth, the round id,
    // may be absent.
    gs::Message shortJoin("join");
    shortJoin.addInt(0).addInt(30);
    EXPECT_FALSE(readJoin(shortJoin));
}

TEST(RoomProtocolTest, CardNumbersTextWithOrWithoutTrailingComma) {
    const std::string plain = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65";
    auto a = readCardNumbers(plain);
    auto b = readCardNumbers(plain + ",");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->size(), 25u);
    // Index 12 is the thirteenth number, the middle one of the third group of five (31 to 35),
    // hence 33.
    EXPECT_EQ((*a)[12], 33);
    // Writing puts a comma after the last number too, so text read without one does not come back
    // unchanged.
    EXPECT_EQ(writeCardNumbers(*a), plain + ",");

    const struct {
        const char* name;
        std::string text;
    } bad[] = {{"24 numbers", "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64"},
               {"number 76", "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,76"},
               {"junk", "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,6x"},
               {"empty", ""}};
    // One bad entry refuses the whole card. "6x" shows that a number followed by other characters
    // is not cut down to 6.
    for (const auto& c : bad) EXPECT_FALSE(readCardNumbers(c.text)) << c.name;
}

TEST(RoomProtocolTest, PowerUpResultsKeepOneEntryPerCard) {
    // "0" means no effect on that card; dropping it would move the third
    // card's number onto the second card.
    EXPECT_EQ(readPowerUpResults("12,0,40"), (std::vector<std::string>{"12", "0", "40"}));
    EXPECT_TRUE(readPowerUpResults("").empty());
    // A single cover takes the first number of a dashed pair, while a double cover needs both and
    // refuses "70".
    EXPECT_EQ(singleCoverNumber("12-30"), 12);
    EXPECT_EQ(singleCoverNumber("7"), 7);
    EXPECT_EQ(doubleCoverNumbers("70-52"), (std::pair<int, int>{70, 52}));
    EXPECT_FALSE(doubleCoverNumbers("70"));
    // Builds "0-1-2" and so on up to 24, which is 25 values with 0 among them. Fewer values are
    // refused.
    std::string randomizer = "0";
    for (int i = 1; i < 25; ++i) randomizer += "-" + std::to_string(i);
    ASSERT_TRUE(randomizerValues(randomizer));
    EXPECT_EQ((*randomizerValues(randomizer))[0], 0);
    EXPECT_FALSE(randomizerValues("1-2-3"));
}

TEST(RoomProtocolTest, WinnersAndPatternLists) {
    // Commas separate winners and "&" separates the four fields of one: an id, the name, the card
    // and the bot flag.
    auto winners = splitWinners("fb1&Ana&0&0,bot1_42&Maria_42&3&1");
    ASSERT_EQ(winners.size(), 2u);
    auto w = readWinner(winners[1]);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "Maria_42");
    EXPECT_EQ(w->card, 3);
    EXPECT_TRUE(w->bot);
    // Card 9 is refused, and so is a winner with only three fields.
    EXPECT_FALSE(readWinner("fb1&Ana&9&0"));
    EXPECT_FALSE(readWinner("fb1&Ana&0"));
    EXPECT_TRUE(splitWinners("").empty());

    gs::Message confirm("bingoConfirm");
    confirm.addInt(1).addBool(true).addString("11,12,13,14,15|11,21,31,41,51|");
    auto c = readBingoConfirm(confirm);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->patterns.size(), 3u); // the trailing "|" leaves an empty last entry
    EXPECT_EQ(c->patterns[1], "11,21,31,41,51");
}

TEST(RoomProtocolTest, RequestsCarryTheirFieldsInOrder) {
    // Position and integer type both matter to the receiver: card and number are read as unsigned
    // here, the turn as signed.
    auto select = msg::cardNumberSelect(2, 45, "thunder", 7);
    EXPECT_EQ(select.type(), "cardNumberSelect");
    EXPECT_EQ(select.uintAt(0), 2u);
    EXPECT_EQ(select.uintAt(1), 45u);
    EXPECT_EQ(select.stringAt(2), "thunder");
    EXPECT_EQ(select.intAt(3), 7);
    auto power = msg::activePowerUp("extra_color", -1, 3);
    // Values that can be negative travel as signed integers, so -1 arrives as -1.
    EXPECT_EQ(power.intAt(1), -1);
    EXPECT_EQ(power.intAt(2), 3);
    EXPECT_EQ(msg::buy(-2).intAt(0), -2);
    EXPECT_EQ(msg::changeCardNumber(0, 5, 1, 70).uintAt(1), 5u);
    EXPECT_EQ(msg::startEndPath(1).boolAt(1), false);
}

TEST(RoomProtocolTest, ListedInstancesAndPetPaths) {
    gs::RoomInfo info{"Bingo_R2_17", "Bingo_R2_v4", 12, {{"state", "waiting"}, {"waitTime", "6"}, {"bingosLeft", "x"}}};
    auto i = readListedInstance(info);
    EXPECT_EQ(i.id, "Bingo_R2_17");
    EXPECT_EQ(i.waitTime, 6);
    EXPECT_EQ(i.bingosLeft, 0);
    auto p = readPetPath("0,0,4,4");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->endColumn, 4);
    // Column 4 is accepted and 5 is not.
    EXPECT_FALSE(readPetPath("0,0,5,4"));
}

TEST(RoomProtocolTest, AListedInstanceReadsTheWholeNumberItsWaitTimeBeginsWith) {
    // Leading spaces are skipped and a fraction is cut off, so 5.99 gives 5. Text that does not
    // begin with a whole number gives 0, and a value too large for an int stops at 2147483647.
    const struct {
        const char* text;
        int waitTime;
    } cases[] = {{"6.9", 6}, {"6", 6}, {" 12.5", 12}, {"-3", -3}, {"5.99", 5}, {"", 0}, {"x6", 0}, {".5", 0},
                 {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        gs::RoomInfo info{"Bingo_R2_1", "Bingo_R2_v4", 3, {{"state", "waiting"}, {"waitTime", c.text}}};
        EXPECT_EQ(readListedInstance(info).waitTime, c.waitTime) << '"' << c.text << '"';
    }
    // The instance choice joins a waiting instance whose fractional time is above 5.
    gs::RoomInfo info{"Bingo_R2_2", "Bingo_R2_v4", 3, {{"state", "waiting"}, {"waitTime", "6.9"}}};
    EXPECT_EQ(StatisticsRoom::chooseWaiting({readListedInstance(info)}), "Bingo_R2_2");
}
