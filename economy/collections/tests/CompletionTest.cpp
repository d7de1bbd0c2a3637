// Completed collections, the stored completed list, drops, the panda
// sub-collections and the pet sets.
#include <gtest/gtest.h>

#include "CollectionsWorld.h"

namespace eco::testing {
namespace {

// Keys are i, the room, an underscore and a number from 1, such as i7_2; ownRoom has to build the
// same ones.
std::string roomItems(int room, int n, const std::string& extra = "") {
    std::string out;
    for (int i = 1; i <= n; ++i)
        out += item("key=\"i" + std::to_string(room) + "_" + std::to_string(i) + "\" roomId=\"" + std::to_string(room) +
                    "\" " + extra);
    return out;
}

void ownRoom(CollectionsWorld& w, int room, int n, int times = 1) {
    for (int i = 1; i <= n; ++i) w.own("i" + std::to_string(room) + "_" + std::to_string(i), times);
}

// The list holds room ids joined by underscores with the newest in front, and a room already in it
// is not added again.
TEST(CollectionsCompletion, RoomsSpecialsAndTheFrontOfTheList) {
    CollectionsWorld w;
    // Room 0 gets an item here so that the specials start incomplete; with no such item they would
    // count as complete.
    w.collections->init(collectionsDocument(roomItems(1, 2) + roomItems(7, 2) + roomItems(0, 1)));
    auto& c = *w.collections;
    c.collectionObj()["lastRoomCompleted"] = "3_1";
    ownRoom(w, 1, 2);
    EXPECT_EQ(c.completedCollections(), 1);
    EXPECT_EQ(c.getLastRoomCompleted(), "3_1"); // already listed
    ownRoom(w, 7, 2);
    // The check also puts room 7 in the list, just as completedCollections does for room 0 below,
    // and it turns false once saveLastCompleted has stored the full count.
    EXPECT_TRUE(c.CheckForCompletedCollections());
    EXPECT_EQ(c.getLastRoomCompleted(), "7_3_1");
    ownRoom(w, 0, 1);
    EXPECT_EQ(c.completedCollections(), 3);
    EXPECT_EQ(c.getLastRoomCompleted(), "0_7_3_1");
    c.saveLastCompleted();
    EXPECT_EQ(c.getLastCompleted(), 3);
    EXPECT_FALSE(c.CheckForCompletedCollections());
}

TEST(CollectionsCompletion, RoomsNotAvailableOrDisabledAndFriends) {
    CollectionsWorld w;
    w.collections->init(collectionsDocument(roomItems(1, 2) + roomItems(50, 1) + roomItems(2, 1)));
    auto& c = *w.collections;
    ownRoom(w, 1, 2);
    ownRoom(w, 2, 1);
    w.rooms->room(2).setAttribute("enabled", "false");
    c.keepAvailableRooms({1, 2});
    // Room 50 is not available: never complete. Room 2 counts but is not listed.
    // No room-0 item in the catalogue: the specials count as complete.
    EXPECT_EQ(c.completedCollections(), 3);
    // The specials go in after room 1 and so stand before it; room 2, disabled, is left out.
    EXPECT_EQ(c.getLastRoomCompleted(), "0_1");

    CollectionsWorld f;
    f.collections->init(collectionsDocument(roomItems(1, 1) + roomItems(0, 1)));
    nlohmann::json friendObj{{"i1_1", 1}, {"i0_1", 1}};
    // Counts from the friend's object, with room 1 and the specials making 2, and leaves the
    // player's own list empty.
    EXPECT_EQ(f.collections->completedCollections(&friendObj), 2);
    EXPECT_EQ(f.collections->getLastRoomCompleted(), "");
}

// Needs every one of the twelve items and at least 60 pieces in total: 12 times 5 is 60 and
// completes, 12 times 4 is 48 and does not, and 60 of a single item do not either.
TEST(CollectionsCompletion, PatternRoomCompletesBySixtyJewels) {
    struct Case {
        int eachTimes;
        int items;
        bool complete;
    } cases[] = {{5, 12, true}, {4, 12, false}, {60, 1, false}};
    for (const auto& k : cases) {
        CollectionsWorld w;
        w.collections->init(collectionsDocument(roomItems(13, 12)));
        ownRoom(w, 13, k.items, k.eachTimes);
        w.collections->collectionObj()["lastRoomCompleted"] = "0";
        // The specials have no item here and add one in each case, hence 2 or 1.
        EXPECT_EQ(w.collections->completedCollections(), k.complete ? 2 : 1) << k.eachTimes << "x" << k.items;
    }
}

TEST(CollectionsCompletion, StoredListCleaning) {
    CollectionsWorld w;
    auto& c = *w.collections;
    // Empty entries and x are dropped on saving, but 12x stays; as an entry it does not match room
    // 12.
    c.saveLastRoomCompleted("_5_x_7_12x");
    EXPECT_EQ(c.getLastRoomCompleted(), "5_7_12x");
    EXPECT_TRUE(c.isOldRoomCompleted(7));
    EXPECT_FALSE(c.isOldRoomCompleted(12));

    // Removing room 50 takes one off lastCompleted, though 0 stays 0, while the dropped x takes
    // nothing off: 4 becomes 3 in the third case.
    struct Case {
        const char* list;
        int last;
        const char* listAfter;
        int lastAfter;
    } cases[] = {{"50_3", 2, "3", 1}, {"50_3", 0, "3", 0}, {"3_x_50", 4, "3", 3}, {"3_1", 2, "3_1", 2}};
    for (const auto& k : cases) {
        CollectionsWorld v;
        v.collections->collectionObj()["lastRoomCompleted"] = k.list;
        v.collections->collectionObj()["lastCompleted"] = k.last;
        v.collections->checkLastRoomCompleted();
        EXPECT_EQ(v.collections->getLastRoomCompleted(), k.listAfter) << k.list;
        EXPECT_EQ(v.collections->getLastCompleted(), k.lastAfter) << k.list;
    }
}

TEST(CollectionsDrops, RarityByDrawAndEmptyPools) {
    CollectionsWorld w;
    w.collections->init(collectionsDocument(item("key=\"r\" roomId=\"1\" rarity=\"rare\"") +
                                            item("key=\"u\" roomId=\"1\" rarity=\"uncommon\"") +
                                            item("key=\"c\" roomId=\"1\" rarity=\"common\"") +
                                            item("key=\"v\" roomId=\"2\" rarity=\"rare\"")));
    w.played.rarityRare = 0.10;
    w.played.rarityUncommon = 0.30;
    // With shares of 0.10 and 0.30 the limits are 0.10 and 0.40, and a draw on a limit belongs to
    // the next rarity: 0.10 is uncommon, 0.40 common.
    struct Case {
        double draw;
        const char* key;
    } cases[] = {{0.0, "r"}, {0.0999, "r"}, {0.10, "u"}, {0.3999, "u"}, {0.40, "c"}, {0.99, "c"}};
    for (const auto& k : cases) {
        auto got = w.collections->getItemByRoomAndRarity(1, k.draw);
        ASSERT_TRUE(got) << k.draw;
        EXPECT_EQ(got->key, k.key) << k.draw;
    }
    // 0.5 asks for a common item and room 2 has only a rare one; no other rarity steps in.
    EXPECT_EQ(w.collections->getItemByRoomAndRarity(2, 0.5), nullptr);
    // The vintage room 37 has no items of its own: no drop, whatever its set holds.
    EXPECT_EQ(w.collections->getItemByRoomAndRarity(37, 0.0), nullptr);
}

// Each drop uses two draws here, the first for the choice of pool and the second for the item in
// it.
TEST(CollectionsDrops, VintageRoomDrawsFromItsSetAboveTheChance) {
    CollectionsWorld w;
    w.collections->init(collectionsDocument(item("key=\"own\" roomId=\"37\" rarity=\"rare\"") +
                                            item("key=\"old\" roomId=\"1\" rarity=\"rare\"")));
    w.draws = {0.39, 0.0}; // 39 <= 40: the room's own pool
    EXPECT_EQ(w.collections->getItemByRoomAndRarity(37, 0.0)->key, "own");
    // 0.41 * 100 is 41, above the 40 of room 37, so the item comes from room 1 of its set.
    w.draws = {0.41, 0.0};
    EXPECT_EQ(w.collections->getItemByRoomAndRarity(37, 0.0)->key, "old");
}

// The item n is lacking as well but is not premium, so once p2 has been added the second call
// finds nothing to give.
TEST(CollectionsDrops, RandomPremiumTakesOnlyWhatIsLacking) {
    CollectionsWorld w;
    w.collections->init(collectionsDocument(item("key=\"p1\" premium=\"1\"") + item("key=\"p2\" premium=\"1\"") +
                                            item("key=\"n\"")));
    w.own("p1");
    auto got = w.collections->addCollectionRoomRandomly(0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->key, "p2");
    EXPECT_EQ(w.collections->count("p2"), 1);
    EXPECT_EQ(w.collections->addCollectionRoomRandomly(0), nullptr);
}

TEST(CollectionsPanda, SubCollections) {
    CollectionsWorld w;
    std::string items;
    for (int s = 1; s <= 2; ++s)
        for (int i = 1; i <= 3; ++i)
            items += item("key=\"p" + std::to_string(s) + std::to_string(i) + "\" roomId=\"19\" subCollection=\"" +
                          std::to_string(s) + "\"");
    w.collections->init(collectionsDocument(items));
    auto& c = *w.collections;
    EXPECT_EQ(c.countPandaCollections(), 2);
    EXPECT_EQ(c.countPandaTotalItems(), 6);
    EXPECT_EQ(c.getPandaCollectionItems(1).front()->key, "p13"); // reverse order
    EXPECT_TRUE(c.isPandaCollectionCompleted(9));               // a number without items
    w.own("p21");
    w.own("p22");
    w.own("p23");
    EXPECT_EQ(c.countPandaCollectionsCompleted(), 1);
    EXPECT_EQ(c.countTotalPandaCollectionItemsCompleted(), 3);
    // Gives the sub-collection's number, not a count: set 2 is the newly completed one, and 0
    // means none is new after saving.
    EXPECT_EQ(c.checkNewPandaCollectionCompleted(), 2);
    c.savePandaCollectionCompleted(2);
    EXPECT_EQ(c.checkNewPandaCollectionCompleted(), 0);
    // The room 19 collection is never a room collection of its own.
    ownRoom(w, 19, 0);
    EXPECT_EQ(c.completedCollections(), 1); // only the specials (none in the catalogue)
}

// Sets are numbered from 0 and take four items each in catalogue order, so set 1 starts at the
// fifth item and 11 items make two sets.
TEST(CollectionsPets, SetsOfFourAndTheCompletedList) {
    CollectionsWorld w;
    w.played.puppyRoomId = 32;
    w.collections->init(collectionsDocument(roomItems(32, 11)));
    auto& c = *w.collections;
    EXPECT_EQ(c.getCollectionPuppies(1)->key, "i32_5");
    EXPECT_EQ(c.getCollectionPuppies(2), nullptr); // the last three belong to no set
    ownRoom(w, 32, 11);
    c.completedPuppies();
    EXPECT_EQ(c.getLastCompletedPuppies(), "1,0"); // highest first
    c.completedPuppies();
    EXPECT_EQ(c.getLastCompletedPuppies(), "1,0");
    EXPECT_EQ(c.lastIdPuppy(), 0);
    c.setLastIdPuppy(1);
    EXPECT_EQ(c.lastIdPuppy(), 1);

    CollectionsWorld none;
    // With no pet room the four owned items complete nothing.
    none.played.puppyRoomId = -1;
    none.collections->init(collectionsDocument(roomItems(32, 4)));
    ownRoom(none, 32, 4);
    none.collections->completedPuppies();
    EXPECT_EQ(none.collections->getLastCompletedPuppies(), "");
}

} // namespace
} // namespace eco::testing
