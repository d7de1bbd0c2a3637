/*
 * Checks the door carousel's choice of centre, its wrapping and its room sorting, and the time
 * limit of the new-room flag. The carousel cases build two lists of the same rooms in opposite
 * orders, since the device counts its centre in the door list and the web in the sorted one. The
 * same door can therefore have a different index on each. The flag test runs on a fake save and a
 * clock it sets itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/tests/FakeSave.h"
#include "lobby/DoorCarousel.h"
#include "lobby/NewFlag.h"

namespace {

using lobby::DoorEntry;
using lobby::SortedRoom;
using Rooms = std::array<std::int32_t, lobby::kDoors>;

// Door list (highest level first) and the sorted list (lowest first) of
// rooms whose id is ten times their level plus one.
struct Lists {
    std::vector<DoorEntry> doors;
    std::vector<SortedRoom> data;
};

// Levels {30, 1} give doors 301 and 11, all active, and sorted rooms 11 and 301. The levels must
// be passed highest first, as nothing here sorts them.
Lists listOfLevels(std::vector<int> levelsHighFirst) {
    Lists l;
    for (int level : levelsHighFirst) l.doors.push_back({level * 10 + 1, true, level});
    for (auto it = levelsHighFirst.rbegin(); it != levelsHighFirst.rend(); ++it)
        l.data.push_back({"room" + std::to_string(*it), *it * 10 + 1, *it});
    return l;
}

TEST(Carousel, CentreAndDoorsByPlayerLevelAndListLength) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        int playerLevel;
        bool device;
        int centre;
        Rooms rooms;
    };
    // The fourth of the seven expected rooms is the centre. In the first case that is 11, with
    // 101, 201 and 301 rising to its right; to its left the list wraps, so 301 stands nearest and
    // 101 farthest. With eight doors one room does not fit: 401 is left out when 801 is the
    // centre.
    const std::vector<Case> cases = {
        {"level 1: centre is the level-1 door; higher levels right, the left wraps", {30, 20, 10, 1}, 1, true, 3,
         {101, 201, 301, 11, 101, 201, 301}},
        {"same on the web, from the sorted list", {30, 20, 10, 1}, 1, false, 0, {101, 201, 301, 11, 101, 201, 301}},
        {"level 25 unlocks the level-20 door", {30, 20, 10, 1}, 25, true, 1, {301, 11, 101, 201, 301, 11, 101}},
        {"one door repeats everywhere", {5}, 9, true, 0, {51, 51, 51, 51, 51, 51, 51}},
        {"three doors repeat, wrapped", {9, 6, 3}, 7, true, 1, {61, 91, 31, 61, 91, 31, 61}},
        {"three doors on the web", {9, 6, 3}, 7, false, 1, {61, 91, 31, 61, 91, 31, 61}},
        {"seven doors, player above them all", {70, 60, 50, 40, 30, 20, 10}, 99, true, 0,
         {401, 501, 601, 701, 101, 201, 301}},
        {"eight doors, the top one centred, wrapping at the top end", {80, 70, 60, 50, 40, 30, 20, 10}, 80, false, 7,
         {501, 601, 701, 801, 101, 201, 301}},
        {"eight doors, the bottom one centred, wrapping at the bottom end", {80, 70, 60, 50, 40, 30, 20, 10}, 10,
         true, 7, {601, 701, 801, 101, 201, 301, 401}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lists l = listOfLevels(c.levels);
        const int centre = c.device ? lobby::regularCentre(l.doors, l.data, c.playerLevel)
                                    : lobby::webCentre(l.data, c.playerLevel);
        EXPECT_EQ(centre, c.centre);
        // The centre index is valid only for the id order of the same platform, so both calls take
        // the same device flag.
        EXPECT_EQ(lobby::doorRooms(lobby::carouselIds(l.doors, l.data, c.device), centre, c.device), c.rooms);
    }
}

TEST(Carousel, ArrowAndSwipeSteps) {
    struct Case {
        int centre, n;
        lobby::Arrow arrow;
        bool device;
        int after;
    };
    using lobby::Arrow;
    // The left arrow goes to the next lower level on both platforms. The device's list runs from
    // high to low, so its index rises (0 to 1); the web's runs from low to high, so its index
    // falls, here from 0 round to 6.
    for (const Case c : {Case{0, 7, Arrow::Left, true, 1}, Case{6, 7, Arrow::Left, true, 0},
                         Case{0, 7, Arrow::Right, true, 6}, Case{0, 7, Arrow::Left, false, 6},
                         Case{6, 7, Arrow::Right, false, 0}, Case{0, 1, Arrow::Left, true, 0},
                         Case{2, 3, Arrow::Left, true, 0}, Case{0, 3, Arrow::Left, false, 2}}) {
        SCOPED_TRACE(std::to_string(c.centre) + "/" + std::to_string(c.n) + (c.device ? " device" : " web"));
        EXPECT_EQ(lobby::afterArrow(c.centre, c.n, c.arrow, c.device), c.after);
    }
    // The last argument is a signed step, and the result wraps at both ends of the list.
    EXPECT_EQ(lobby::afterSwipe(0, 4, -1), 3);
    EXPECT_EQ(lobby::afterSwipe(3, 4, 1), 0);
    EXPECT_EQ(lobby::afterSwipe(2, 4, 0), 2);
}

TEST(Carousel, InactiveAndUnknownDoorsNeverStartAsCentre) {
    Lists l = listOfLevels({30, 20, 10});
    l.doors[2].active = false;  // the only unlocked one
    // At level 15 the doors of levels 30 and 20 are locked and the level-10 door is inactive, so
    // index 1, the level-20 door, is the answer.
    EXPECT_EQ(lobby::regularCentre(l.doors, l.data, 15), 1);  // the last active door stays
    Lists dropped = listOfLevels({30, 20, 10});
    dropped.data.erase(dropped.data.begin());  // sortRooms dropped the level-10 room: level 0
    EXPECT_EQ(lobby::regularCentre(dropped.doors, dropped.data, 15), 2);
    EXPECT_EQ(lobby::regularCentre({}, {}, 5), -1);
    EXPECT_EQ(lobby::specialCentre(l.doors, 201), 1);
    // An id that no door has still gives a usable index rather than -1.
    EXPECT_EQ(lobby::specialCentre(l.doors, 999), 1);
    EXPECT_EQ(lobby::doorRooms({}, 0, true), (Rooms{-1, -1, -1, -1, -1, -1, -1}));
    // Level 0 is below every room, and the web then starts at the lowest one.
    EXPECT_EQ(lobby::webCentre(l.data, 0), 0);
    EXPECT_EQ(lobby::indexIn(l.data, 201), 1);
    EXPECT_EQ(lobby::indexIn(l.data, 5), -1);
}

TEST(Carousel, SortRoomsLeavesOutByTypeAndState) {
    std::map<std::int32_t, content::RoomData> rooms;
    auto add = [&](int id, int level, const char* type, bool enabled, bool mystery = false, bool special = false) {
        content::RoomData r;
        r.id = id;
        r.level = level;
        r.type = type;
        r.enabled = enabled;
        r.mysteryRoom = mystery;
        r.isSpecial = special;
        r.name = "r" + std::to_string(id);
        rooms[id] = r;
    };
    // Ids and levels run in different orders, so the result shows which one sorts: room 1 has
    // level 9 and comes last, although the map holds it first.
    add(1, 9, "classic", true);
    add(2, 3, "classic", true);
    add(3, 1, "tournament", true);
    add(4, 2, "classic", false);
    add(5, 4, "classic", true, true, false);  // mystery, not special
    add(6, 5, "seasonal", true, false, true);  // special seasonal stays
    add(7, 6, "blackout", true, true, true);   // special mystery stays
    add(8, 7, "blackout", true);
    std::vector<int> regular, special;
    for (const auto& r : lobby::sortRooms(rooms, lobby::regularLeftOut())) regular.push_back(r.id);
    for (const auto& r : lobby::sortRooms(rooms, lobby::specialLeftOut())) special.push_back(r.id);
    EXPECT_EQ(regular, (std::vector<int>{2, 6, 7, 8, 1}));
    // Room 8 is the only difference from the regular list: the special list drops a blackout room
    // unless it is marked special, as room 7 is.
    EXPECT_EQ(special, (std::vector<int>{2, 6, 7, 1}));
}

TEST(Carousel, ComparisonRoom) {
    const std::vector<std::int32_t> ids{301, 201, 101};
    EXPECT_EQ(lobby::comparisonRoom(ids, 1), 101);
    EXPECT_EQ(lobby::comparisonRoom(ids, 0), 0);
    // The list does not wrap here: after the last id the answer is 0, not 301.
    EXPECT_EQ(lobby::comparisonRoom(ids, 2), 0);
}

TEST(NewRoomFlag, NewUntil46HoursAfterTheFirstShowing) {
    fwtest::FakeSave save;
    double now = 1'000'000.4;
    lobby::NewFlag::setClock([&] { return now; });
    EXPECT_EQ(lobby::NewFlag::getRoom("Paris"), 0);
    // Asking about a room must not request a save; only saveRoom does.
    EXPECT_EQ(save.saveRequests, 0);
    EXPECT_TRUE(lobby::NewFlag::isNew("Paris"));
    lobby::NewFlag::saveRoom("Paris");
    EXPECT_EQ(save.saveRequests, 1);
    // The stamp is kept in whole seconds, so the .4 of the clock is gone.
    EXPECT_EQ(lobby::NewFlag::getRoom("Paris"), 1'000'000);
    struct Case {
        double at;
        bool isNew;
    };
    // 46 hours are 165600 seconds. The limit itself still counts as new, and half a second more
    // does not.
    for (const Case c : {Case{1'000'000, true}, Case{1'000'000 + 165600, true}, Case{1'000'000 + 165600.5, false},
                         Case{1'000'000 + 400000, false}}) {
        SCOPED_TRACE(c.at);
        now = c.at;
        EXPECT_EQ(lobby::NewFlag::isNew("Paris"), c.isNew);
    }
    // The clock now stands far past the limit for Paris, but a name never saved has no stamp to
    // expire.
    EXPECT_TRUE(lobby::NewFlag::isNew("jewelRooms"));
    save.m_attributes["newflag"] = "garbage";
    // A stored value that cannot be read counts as no stamp, so the room is new again.
    EXPECT_TRUE(lobby::NewFlag::isNew("Paris"));
    // The clock function refers to a local variable of this test and would outlive it if it stayed
    // set.
    lobby::NewFlag::setClock({});
}

} // namespace
