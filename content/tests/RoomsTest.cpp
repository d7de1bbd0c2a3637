/*
 * Runs the room catalogue on small XML documents and checks opening by dates, role ids, room
 * removal, countdowns, counts and the saved update time. The fixture hands the catalogue a loop, a
 * role table, in-memory neighbours, a memory save and two clocks. A test fills these, builds a
 * document, calls the catalogue and reads the results from it or from the objects around it.
 * Neighbour data must be in place before processRooms, which acts on it.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/Rooms.h"
#include "runtime/data/XmlDocument.h"

namespace {

using content::Rooms;

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kHour = 3600;

struct Neighbours : content::CatalogueNeighbours {
    std::vector<std::int32_t> items;
    std::map<std::pair<int, int>, LevelReward> rewards;
    std::vector<std::int32_t> whatsNew;
    std::vector<std::int32_t> removedLinks;
    bool slotValid = true;
    bool rendered = true;
    int doorUpdates = 0;
    int level = 1;

    std::vector<std::int32_t> collectionItemRooms() const override { return items; }
    // Order and duplicates survive the filter: {1, 7, 0, 1} with 7 refused becomes {1, 0, 1}.
    void keepCollectionItems(const std::function<bool(std::int32_t)>& keep) override {
        std::vector<std::int32_t> kept;
        for (auto r : items)
            if (keep(r)) kept.push_back(r);
        items = kept;
    }
    bool slotMachineUserValid() const override { return slotValid; }
    int maxLevel() const override { return 3; }
    LevelReward levelReward(int l, int w) const override {
        auto it = rewards.find({l, w});
        return it == rewards.end() ? LevelReward{} : it->second;
    }
    void clearLevelReward(int l, int w) override { rewards.erase({l, w}); }
    bool whatsNewLoaded() const override { return true; }
    std::vector<std::int32_t> whatsNewRoomIds() const override { return whatsNew; }
    void removeWhatsNewRoom(std::int32_t id) override { removedLinks.push_back(id); }
    bool lobbyRendered() const override { return rendered; }
    void updateDoors() override { ++doorUpdates; }
    int playerLevel() const override { return level; }
};

// The catalogue is declared last because it is built from the members above it and, being
// destroyed first, is gone before they are. Both clocks read fixture fields through this, so a
// test moves time by assigning to them.
struct RoomsFixture : ::testing::Test {
    rt::Loop loop{true};
    content::RoomRoles roles;
    Neighbours neighbours;
    content::MemorySaveAttributes save;
    std::int64_t now = kNow;
    double deviceMs = kNow * 1000.0;
    Rooms rooms{loop, roles, neighbours, save,
                content::CatalogueClocks{[this] { return now; }, [this] { return deviceMs; }}};

    // When ASSERT_TRUE fails it leaves only this helper; the calling test goes on.
    void build(const std::string& rooms_, const std::string& special = "") {
        rooms.init(rt::XmlDocument::parseOrThrow("<data><rooms chancesToEnterInGame=\"4\">" + rooms_ +
                                                 "</rooms><specialRooms>" + special + "</specialRooms></data>"));
        ASSERT_TRUE(rooms.built());
    }
    static std::string dated(int id, std::int64_t s, std::int64_t e, const std::string& extra = "",
                             const char* type = "classic") {
        return "<room id=\"" + std::to_string(id) + "\" type=\"" + type + "\" " + extra + "><dates starts=\"" +
               std::to_string(s) + "\" ends=\"" + std::to_string(e) + "\"/></room>";
    }
    std::string attr(int id, const char* name) { return rooms.room(id).attribute(name); }
};

// A room is open at exactly its start and exactly its end. moredate is false only while the start
// is still ahead, so an expired room keeps it true. changeSign negates both dates first: a start
// of -(now - 10) and an end of -(now + 10) give an open span, while positive dates turn negative
// and close the room.
TEST_F(RoomsFixture, AvailabilityByDates) {
    struct Case {
        const char* what;
        std::string xml;
        const char* enabled;
        const char* moredate;
    } cases[] = {
        {"no dates", R"(<room id="1" type="classic"/>)", "true", "true"},
        {"start 0", dated(2, 0, kNow + 10), "false", "true"},
        {"now at start", dated(3, kNow, kNow + 10), "true", "true"},
        {"now at end", dated(4, kNow - 10, kNow), "true", "true"},
        {"expired", dated(5, kNow - 20, kNow - 10), "false", "true"},
        {"upcoming", dated(6, kNow + 10, kNow + 20), "false", "false"},
        {"changeSign over positive dates",
         R"(<room id="7"><dates starts=")" + std::to_string(kNow - 10) + R"(" ends=")" + std::to_string(kNow + 10) +
             R"(" changeSign="true"/></room>)",
         "false", "true"},
        {"changeSign over negative dates",
         R"(<room id="8"><dates starts="-)" + std::to_string(kNow - 10) + R"(" ends="-)" + std::to_string(kNow + 10) +
             R"(" changeSign="true"/></room>)",
         "true", "true"},
    };
    std::string all;
    for (const auto& c : cases) all += c.xml;
    build(all);
    // Ids are counted here, not read from the XML, so a new case must carry the id that matches
    // its place in the table.
    int id = 1;
    for (const auto& c : cases) {
        EXPECT_EQ(attr(id, "enabled"), c.enabled) << c.what;
        EXPECT_EQ(attr(id, "moredate"), c.moredate) << c.what;
        EXPECT_EQ(rooms.roomsData().at(id).enabled, std::string(c.enabled) == "true") << c.what;
        ++id;
    }
}

// blackOutIds gathers the three blackout rooms in document order, while blackOutId takes the last
// of them that is not a special mystery room. Room 11 starts 100 seconds from now, so its role
// stays at -1. Room 6 fills two roles, one by its type and one by isNew.
TEST_F(RoomsFixture, RoleIdsFollowDocumentOrder) {
    build(R"(<room id="1" type="blackout"/><room id="2" type="blackout"/>
             <room id="3" type="blackout" mysteryRoom="yes" isSpecial="true"/>
             <room id="4" type="disco"/><room id="5" type="pattern"/>)",
          R"(<room id="6" type="puppies" isNew="true"/><room id="9" type="caterpillar"/><room id="10" type="pandaJam"/>
             )" + dated(11, kNow + 100, kNow + 200, "", "specialPattern"));
    EXPECT_EQ(roles.blackOutIds, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(roles.blackOutId, 2); // 3 is a special mystery room; 11 is not open
    EXPECT_EQ(roles.specialPatternId, -1);
    EXPECT_EQ(roles.discoRoomId, 4);
    EXPECT_EQ(roles.patternRoomId, 5);
    EXPECT_EQ(roles.puppyRoomId, 6);
    EXPECT_EQ(roles.specialNewRoomId, 6);
    EXPECT_EQ(roles.caterpillarRoomId, 9);
    EXPECT_EQ(roles.pandaJamId, 10);
    EXPECT_EQ(attr(3, "mysteryRoom"), "true");
    EXPECT_EQ(attr(1, "mysteryRoom"), "false");
    EXPECT_EQ(attr(1, "isSpecial"), "false");
}

// Rooms 21 and 22 share dates that are long past at kNow, so a vintage room need not be open. Room
// 21 still counts as vintage although the lookup returns 22.
TEST_F(RoomsFixture, RescueAndVintageRooms) {
    build(R"(<room id="1" isRescue="Yes"/><room id="2" isRescue="t"/>)",
          R"(<room id="20" isRescue="TRUE"/>
             <room id="21"><roomSet>1,2</roomSet><dates starts="1" ends="500"/></room>
             <room id="22"><roomSet>3</roomSet><dates starts="1" ends="500"/></room>
             <room id="23"><roomSet>4</roomSet></room>)");
    ASSERT_NE(rooms.rescueRoomData(), nullptr);
    EXPECT_EQ(rooms.rescueRoomData()->id, 20);
    EXPECT_TRUE(rooms.roomsData().at(2).isRescueRoom);
    ASSERT_NE(rooms.vintageRoomData(), nullptr);
    EXPECT_EQ(rooms.vintageRoomData()->id, 22); // a tie goes to the later one; 23 has no dates
    EXPECT_TRUE(rooms.isVintageRoom(21));
    EXPECT_FALSE(rooms.isVintageRoom(1));
}

// What pointed to the removed room 7 goes with it: its collection item, its Room reward and its
// What's New link. The Coins reward carrying the same 7 stays, because only the Room kind refers
// to a room. The item 0 is kept too.
TEST_F(RoomsFixture, ServiceListRemovesRoomsButKeepsRecords) {
    build(R"(<room id="1"/><room id="7"/><room id="8"/><room id="400"/>)");
    neighbours.items = {1, 7, 0, 1};
    neighbours.rewards[{2, 1}] = {"Room", 7};
    neighbours.rewards[{3, 2}] = {"Room", 8};
    neighbours.rewards[{3, 1}] = {"Coins", 7};
    neighbours.whatsNew = {7, 8, 1};
    neighbours.slotValid = false;

    rooms.removeRoom(7);
    rooms.processRooms({"1", "8", "400"});

    EXPECT_FALSE(rooms.room(7));
    EXPECT_TRUE(rooms.roomsData().count(7));
    EXPECT_FALSE(rooms.room(400)); // the slot-machine user test failed
    EXPECT_EQ(neighbours.items, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_FALSE(neighbours.rewards.count({2, 1}));
    // Room 8 has no collection items but is enabled: its reward and its
    // What's New link stay.
    EXPECT_TRUE(neighbours.rewards.count({3, 2}));
    EXPECT_TRUE(neighbours.rewards.count({3, 1}));
    EXPECT_EQ(neighbours.removedLinks, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(neighbours.doorUpdates, 1);
}

// While the lobby is not rendered the doors are left alone; once the flag turns, one update must
// come within the next 1000 ms.
TEST_F(RoomsFixture, DoorRefreshWaitsForTheLobby) {
    build(R"(<room id="1"/>)");
    neighbours.rendered = false;
    rooms.processRooms({"1"});
    loop.advanceMs(2500);
    EXPECT_EQ(neighbours.doorUpdates, 0);
    neighbours.rendered = true;
    loop.advanceMs(1000);
    EXPECT_EQ(neighbours.doorUpdates, 1);
}

// Day counts drop the fraction toward zero: a start 36 hours ahead is 1.5 days and reads 1. The
// end count then adds one, so 12 hours left and 12 hours past both give 0 + 1, 36 hours past gives
// -1 + 1 = 0 and 60 hours past gives -2 + 1 = -1.
TEST_F(RoomsFixture, DateFunctions) {
    build(dated(1, kNow + 36 * kHour, kNow + 12 * kHour) + dated(2, kNow + 12 * kHour, kNow - 12 * kHour) +
              dated(3, kNow, kNow - 36 * kHour) + dated(4, kNow, kNow - 60 * kHour) + dated(5, 1, kNow) +
              R"(<room id="6"><dates starts=")" + std::to_string(-(kNow + 36 * kHour)) +
              R"(" ends="5" changeSign="true"/></room>)");
    EXPECT_EQ(rooms.dayLeftStartBlackOut(1), 1);
    EXPECT_EQ(rooms.dayLeftStartBlackOut(2), 0);
    EXPECT_EQ(rooms.dayLeftStartBlackOut(6), 1); // negated start
    EXPECT_EQ(rooms.timeSinceStart(6), kNow + kNow + 36 * kHour); // as written
    EXPECT_EQ(rooms.dayLeftEndBlackOut(1), 1);
    EXPECT_EQ(rooms.dayLeftEndBlackOut(2), 1);
    EXPECT_EQ(rooms.dayLeftEndBlackOut(3), 0);
    EXPECT_EQ(rooms.dayLeftEndBlackOut(4), -1);
    // At the very second of its end a room is already expired here, though AvailabilityByDates
    // still has it enabled. An unknown id reads as expired with a start of 0.
    EXPECT_TRUE(rooms.isRoomExpired(5));
    EXPECT_EQ(rooms.timeLeftBeforeExpiry(5), 0);
    EXPECT_TRUE(rooms.isRoomExpired(99));
    EXPECT_EQ(rooms.timeSinceStart(99), kNow);
    EXPECT_LT(rooms.timeLeftBeforeExpiry(99), 0);
}

// With exactly 86400 seconds left the count is 1 + 1 = 2; a millisecond later 86399 are left and
// it is 0 + 1 = 1. now stays fixed, so the count follows the device clock.
TEST_F(RoomsFixture, DeviceClockRoundsUp) {
    build(dated(1, 1, kNow + 86400));
    deviceMs = kNow * 1000.0 + 1; // one millisecond past: the next second
    EXPECT_EQ(rooms.dayLeftEndBlackOut(1), 1);
    deviceMs = kNow * 1000.0;
    EXPECT_EQ(rooms.dayLeftEndBlackOut(1), 2);
}

// At level 6 room 2 wins over room 1 by its higher level, and room 4 is not classic. At level 1
// only room 400 is within reach, yet it is passed over and the answer falls back to room 1.
TEST_F(RoomsFixture, HighestUnlockedRoom) {
    build(R"(<room id="1" level="3" type="classic"/><room id="2" level="5" type="classic"/>
             <room id="3" level="9" type="classic"/><room id="4" level="6" type="blackout"/>
             <room id="400" level="1" type="classic"/>)");
    neighbours.level = 6;
    EXPECT_EQ(rooms.highestClassicRoomUnlocked().attribute("id"), "2");
    neighbours.level = 1;
    EXPECT_EQ(rooms.highestClassicRoomUnlocked().attribute("id"), "1");
}

// The pro test, which rules out 1001, has to be set before the first count, because a result above
// zero is kept. Rooms 400 and 500 are left out as well.
TEST_F(RoomsFixture, RoomCountIsKeptOnceAboveZero) {
    build(R"(<room id="1"/><room id="2"/><room id="500"/><room id="400"/><room id="1001"/>)",
          R"(<room id="30" type="blackout"/>)" + dated(31, kNow - 100, kNow - 10));
    rooms.setProRoomTest([](std::int32_t id) { return id >= 1000; });
    EXPECT_EQ(rooms.countRooms(), 4); // 1, 2, 30 and the closed but started 31
    EXPECT_EQ(rooms.countRooms(true), 4);
}

// Removing a room does not clear its role: blackOutId is still 30, while the count drops from 2 to
// 1.
TEST_F(RoomsFixture, RemovedBlackoutRoomIsNotCounted) {
    build(R"(<room id="1"/>)", R"(<room id="30" type="blackout"/>)");
    rooms.setProRoomTest([](std::int32_t id) { return id >= 1000; });
    EXPECT_EQ(rooms.countRooms(true), 2);
    // Counted rooms are kept for the run, so start a second catalogue.
    Rooms again{loop, roles, neighbours, save, content::CatalogueClocks{[this] { return now; }, [] { return 0.0; }}};
    again.init(rt::XmlDocument::parseOrThrow(rooms.data()->toString()));
    again.setProRoomTest([](std::int32_t id) { return id >= 1000; });
    again.removeRoom(30);
    again.processRooms({"1"});
    EXPECT_EQ(roles.blackOutId, 30);
    EXPECT_EQ(again.countRooms(), 1);
}

// Nothing stored reads as 0. Setting saves at once and reading does not, so one save is counted.
TEST_F(RoomsFixture, CheckUpdateLivesInTheSave) {
    build(R"(<room id="1"/>)");
    EXPECT_EQ(rooms.checkUpdate(), 0);
    rooms.setCheckUpdate(kNow);
    EXPECT_EQ(rooms.checkUpdate(), kNow);
    EXPECT_EQ(save.saves(), 1);
}

// init does not throw on a condition it cannot evaluate but leaves built() false. The same object
// must then accept a valid document, which the assertion inside build checks.
TEST_F(RoomsFixture, BadConditionLeavesCatalogueEmpty) {
    rooms.init(rt::XmlDocument::parseOrThrow(
        R"(<data><rooms><if cond="nonsense"><room id="1"/></if></rooms></data>)"));
    EXPECT_FALSE(rooms.built());
    build(R"(<room id="1"/>)");
}

} // namespace
