/*
 * Checks how LevelSegregation decides whether a player is still a newbie and which room id they
 * enter. A test loads a configuration through setData, may report play through registerEvent, then
 * asks isNewbie or roomToEnter. Level and room name arrive through callbacks, and the record of
 * reported events is kept in the in-memory save.
 */
#include <gtest/gtest.h>

#include "content/LevelSegregation.h"
#include "runtime/data/XmlDocument.h"

namespace {

using content::LevelSegregation;

struct SegregationFixture : ::testing::Test {
    content::MemorySaveAttributes save;
    int level = 1;
    std::string roomName = "Gold Room";
    // The callbacks read the fields when asked, so a test changes the player by plain assignment.
    // seg has to stay below the fields it is built from.
    LevelSegregation seg{save, [this] { return level; }, [this] { return roomName; }};

    void configure(const std::string& inner) {
        auto doc = rt::XmlDocument::parseOrThrow("<levelSegregation>" + inner +
                                                 "<proRoomIdPrefix>1000</proRoomIdPrefix></levelSegregation>");
        seg.setData(doc->root());
    }
};

TEST_F(SegregationFixture, NoChecksMeansEveryoneIsANewbie) {
    configure("<newbieRooms>Gold Room</newbieRooms>");
    // Level 90 and a bingo outside the tutorial would each fail a check, had one been configured.
    level = 90;
    seg.registerEvent(LevelSegregation::CALLED_BINGO_OUTSIDE_TUTORIAL);
    EXPECT_TRUE(seg.isNewbie());
    EXPECT_EQ(seg.roomToEnter(1, "Gold Room"), 1);
}

TEST_F(SegregationFixture, LevelCheck) {
    configure("<levelRequiredCheck>true</levelRequiredCheck><levelRequiredToBeNewbie>5</levelRequiredToBeNewbie>");
    level = 4;
    EXPECT_TRUE(seg.isNewbie());
    level = 5;
    EXPECT_FALSE(seg.isNewbie());
}

TEST_F(SegregationFixture, RoomsPlayedCheck) {
    configure("<playedOnNewbieRoomsCheck>true</playedOnNewbieRoomsCheck><newbieRooms>Gold Room-Ruby Room</newbieRooms>");
    EXPECT_TRUE(seg.isNewbie()); // no record yet
    seg.registerEvent(LevelSegregation::ROOM_ID);
    // A repeat of the same room adds nothing: the record stays a single name, without a dash.
    seg.registerEvent(LevelSegregation::ROOM_ID);
    EXPECT_EQ(save.get(LevelSegregation::kSaveKey)["rooms_played"], "Gold Room");
    EXPECT_TRUE(seg.isNewbie());
    roomName = "Jade Room";
    // Jade Room is not in the dash-separated list, and one such room is enough to end newbie
    // status.
    seg.registerEvent(LevelSegregation::ROOM_ID);
    EXPECT_EQ(save.get(LevelSegregation::kSaveKey)["rooms_played"], "Gold Room-Jade Room");
    EXPECT_FALSE(seg.isNewbie());
}

TEST_F(SegregationFixture, AStoredRecordOfTheWrongShapeIsReadAsNoRoomsPlayed) {
    configure("<playedOnNewbieRoomsCheck>true</playedOnNewbieRoomsCheck><newbieRooms>Gold Room</newbieRooms>");
    save.set(LevelSegregation::kSaveKey, {{"rooms_played", 42}, {"called_bingo_outside_tutorial", true}});
    EXPECT_TRUE(seg.isNewbie());
    roomName = "Jade Room";
    seg.registerEvent(LevelSegregation::ROOM_ID);
    EXPECT_EQ(save.get(LevelSegregation::kSaveKey)["rooms_played"], "Jade Room");
    EXPECT_EQ(save.get(LevelSegregation::kSaveKey)["called_bingo_outside_tutorial"], true) << "the rest is kept";
    EXPECT_FALSE(seg.isNewbie());
}

TEST_F(SegregationFixture, BingoCheckAndProCopy) {
    configure("<bingoCalledOutsideTutorialCheck>true</bingoCalledOutsideTutorialCheck><newbieRooms>Gold Room</newbieRooms>");
    EXPECT_TRUE(seg.isNewbie());
    EXPECT_EQ(seg.roomToEnter(0, "Gold Room"), 1);
    seg.registerEvent(LevelSegregation::CALLED_BINGO_OUTSIDE_TUTORIAL);
    EXPECT_FALSE(seg.isNewbie());
    // For a player past the newbie stage a listed room gets the prefix added, 1000 + 1 = 1001,
    // while Ruby Room is not listed and keeps id 2.
    EXPECT_EQ(seg.roomToEnter(1, "Gold Room"), 1001);
    EXPECT_EQ(seg.roomToEnter(2, "Ruby Room"), 2);
    EXPECT_TRUE(seg.isProRoom(1001));
    EXPECT_FALSE(seg.isProRoom(999));
    // Room names match whole, so part of one is not enough.
    EXPECT_FALSE(seg.isJoiningNewbieRoom("Gold"));
}

TEST_F(SegregationFixture, AbsentConfigurationSwitchesChecksOff) {
    seg.setData(rt::XmlNode());
    EXPECT_TRUE(seg.isNewbie());
    EXPECT_EQ(seg.proRoomIdPrefix(), 0);
}

} // namespace
