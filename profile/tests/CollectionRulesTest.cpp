// The collection rules of the profile: progress of the three kinds of
// collection, the ticket bonus, a tile's state and its expiry message.
#include <gtest/gtest.h>

#include "profile/CollectionRules.h"
#include "runtime/data/XmlDocument.h"

namespace profile {
namespace {

TEST(CollectionProgress, OrdinaryAndJewelRooms) {
    struct Case {
        std::vector<std::int64_t> counts;
        bool jewels;
        std::string text;
        bool complete;
    };
    // Ordinary rooms count the items owned at least once: 1, 0, 3, 0, 0, 0, 0, 1 gives 3 of 8.
    // Jewel rooms want five of each: 9, 0, 5 gives 5 + 0 + 5 = 10 of 15, and a negative count adds
    // nothing, so 5, 5, -3 is 10 as well.
    const std::vector<Case> cases = {
        {{}, false, "0/0", true},  // a room with no items is complete
        {{1, 0, 3, 0, 0, 0, 0, 1}, false, "3/8", false},
        {{1, 2, 1}, false, "3/3", true},
        {{9, 0, 5}, true, "10/15", false},  // at most five of a jewel count
        {std::vector<std::int64_t>(12, 5), true, "60/60", true},
        {{5, 5, -3}, true, "10/15", false},
    };
    for (const Case& c : cases) {
        const Progress p = c.jewels ? jewelProgress(c.counts) : ordinaryProgress(c.counts);
        EXPECT_EQ(p.text(), c.text);
        EXPECT_EQ(p.complete(), c.complete) << c.text;
    }
    // The number is read after the underscore up to the first character that is not a digit, and
    // is 0 when there is none.
    EXPECT_EQ(jewelNumber("pattern_12"), 12);
    EXPECT_EQ(jewelNumber("pattern_7x"), 7);
    EXPECT_EQ(jewelNumber("pattern"), 0);
}

TEST(CollectionProgress, PetsAreFourItemsEachKittensFirst) {
    struct Case {
        int items;
        std::vector<int> missing;  // item positions not owned
        std::int32_t kittenGoal, puppyGoal, kittens, puppies;
        bool complete;
    };
    // Four items make a pet and leftovers make none, so 3 items give no pets, goals of 0 and a
    // complete collection. Twelve items make pets 0, 1 and 2. Item 4 is the first of pet 1, the
    // only puppy, so missing it leaves 0 puppies; items 0 and 7 spoil one pet of each kind.
    const std::vector<Case> cases = {
        {10, {}, 1, 1, 1, 1, true},   // items 8 and 9 belong to no pet
        {12, {}, 1, 1, 2, 1, true},   // three pets: two kittens, one puppy, yet a goal of one each
        {12, {4}, 1, 1, 2, 0, false}, // a pet missing only its first item is not complete
        {8, {0, 7}, 1, 1, 0, 0, false},
        {3, {}, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<PetItem> items;
        for (int i = 0; i < c.items; ++i) {
            const bool missing = std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end();
            // Only the first item of each four carries a reward, and the pet takes the part after
            // the comma: item 8 holds "x,108", which is 100 + 4 * 2 for pet 2.
            items.push_back({missing ? 0 : 1, i % 4 == 0 ? "x," + std::to_string(100 + i) : ""});
        }
        const PetsProgress p = petsProgress(items);
        EXPECT_EQ(p.kittenGoal, c.kittenGoal) << c.items;
        EXPECT_EQ(p.puppyGoal, c.puppyGoal) << c.items;
        EXPECT_EQ(p.completeKittens, c.kittens) << c.items;
        EXPECT_EQ(p.completePuppies, c.puppies) << c.items;
        EXPECT_EQ(p.complete(), c.complete) << c.items;
        for (const Pet& pet : p.pets) {
            EXPECT_EQ(pet.ticketReward, std::to_string(100 + 4 * pet.index)) << "the first item's reward";
            // Kinds alternate and each is numbered on its own: index 0 is kitten 1, index 1 puppy
            // 1, index 2 kitten 2.
            EXPECT_EQ(pet.kitten, pet.index % 2 == 0);
            EXPECT_EQ(pet.number, pet.index / 2 + 1);
        }
    }
}

TEST(CollectionProgress, TheTicketBonusIsOnceOrDaily) {
    struct Case {
        std::int64_t g, d;
        std::string text;
        bool daily;
    };
    // With 40 and 5 the first number is shown bare and the second ignored. Only a first number of
    // 0 lets the second through, with a plus sign, even when that is 0 too.
    for (const Case& c : {Case{40, 5, "40", false}, Case{0, 5, "+5", true}, Case{0, 0, "+0", true}}) {
        const TicketBonus b = ticketBonus(c.g, c.d);
        EXPECT_EQ(b.text, c.text);
        EXPECT_EQ(b.dailyLabel, c.daily);
    }
}

TEST(RoomTile, StateInOrderCompleteLockedExpiredActive) {
    // The current time is passed in milliseconds, while the rooms' dates are in seconds.
    const double nowMs = 1799020800.0 * 1000;
    const double day = 86400;
    struct Case {
        std::string room;
        bool complete;
        bool wheelEnded;
        RoomState state;
        // Kept apart from the state: the ended wheel room is expected Active and yet shown as
        // expired.
        bool isNew, shownExpired;
    };
    const std::string started = std::to_string(static_cast<long long>(1799020800 - 3 * day));
    // The first room is above the level and not enabled as well as complete, so it proves that
    // Complete is decided first. A start three days back makes a room new; a start of 1000
    // seconds, in 1970, does not. The negative start with changeSign has to read as the same date
    // as the positive one.
    const std::vector<Case> cases = {
        {R"(<room id="4" level="30" enabled="false"/>)", true, false, RoomState::Complete, false, false},
        {R"(<room id="4" level="30" enabled="true"/>)", false, false, RoomState::Locked, false, false},
        {R"(<room id="4" level="3" enabled="false"/>)", false, false, RoomState::Expired, false, true},
        {R"(<room id="4" level="3" enabled="true"><dates starts=")" + started + R"("/></room>)", false, false,
         RoomState::Active, true, false},
        {R"(<room id="4" level="3" enabled="true"><dates starts="-)" + started + R"(" changeSign="true"/></room>)", false,
         false, RoomState::Active, true, false},
        {R"(<room id="4" level="3" enabled="true"><dates starts="1000"/></room>)", false, false, RoomState::Active, false, false},
        {R"(<room id="4" level="3" enabled="true"/>)", false, false, RoomState::Active, false, false},
        {R"(<room id="9" level="3" enabled="true" type="wheelCollection"/>)", false, true, RoomState::Active, false, true},
        // The weekly collection: level 1, dates from 1970, never locked, expired or new.
        {R"(<room id="0" level="1" enabled="true" name="Weekly Bonus"><dates starts="1" ends="9999999999"/></room>)", false,
         false, RoomState::Active, false, false},
    };
    for (const Case& c : cases) {
        auto doc = rt::XmlDocument::parse(c.room);
        // Stops the test on a parse failure, because the next step uses the document's root.
        ASSERT_TRUE(doc.ok()) << c.room;
        const TileState t = tileState(RoomFacts::of(doc.document->root()), c.complete, 5, nowMs, 7, c.wheelEnded);
        EXPECT_EQ(t.state, c.state) << c.room;
        EXPECT_EQ(t.isNew, c.isNew) << c.room;
        EXPECT_EQ(t.shownExpired, c.shownExpired) << c.room;
    }
}

TEST(RoomTile, TheExpiryMessage) {
    struct Case {
        std::string type;
        std::int64_t left;
        std::int32_t days;
        std::string text;
    };
    // The time left is in seconds, and days is the whole days left plus one: 8553600 is exactly 99
    // days, hence 100, and gives no message, while one second less gives 99. The classic text from
    // a day upwards takes days as passed, so 86400 reads "2 days". The wheel's text is worked out
    // from the seconds instead and has no such upper limit: 65 gives 1m 5s.
    const std::vector<Case> cases = {
        {"classic", 8553600, 100, ""},
        {"classic", 8553599, 99, "Room Expires in 99 days"},
        {"classic", 86399, 1, "Room Expires in 23h 59m"},
        {"classic", 86400, 2, "Room Expires in 2 days"},
        {"classic", 0, 1, ""},
        {"wheelCollection", 200 * 86400, 201, "Expires in 200d 0h"},
        {"wheelCollection", 65, 1, "Expires in 1m 5s"},
        {"wheelCollection", -5, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(expiryMessage(c.type, c.left, c.days), c.text) << c.type << " " << c.left;
}

} // namespace
} // namespace profile
