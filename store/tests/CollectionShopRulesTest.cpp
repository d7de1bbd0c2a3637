// The collection shop's room list, its arrows and the room description.
#include <gtest/gtest.h>

#include "store/CollectionShop.h"

namespace {

// The defaults describe a room that the list keeps, so each row below spells out just what sets it
// apart.
store::ShopRoom room(std::int32_t id, std::string type = "classic", bool enabled = true) {
    store::ShopRoom r;
    r.id = id;
    r.type = std::move(type);
    r.enabled = enabled;
    r.name = "Room " + std::to_string(id);
    return r;
}

std::vector<std::int32_t> ids(const std::vector<store::ShopRoom>& rooms) {
    std::vector<std::int32_t> out;
    for (const auto& r : rooms) out.push_back(r.id);
    return out;
}

TEST(CollectionShopRules, TheListKeepsEnabledPricedRoomsOfNoSpecialKind) {
    // Room 2 falls out as disabled, 14, 15, 19 and 21 have special types, and 300, 400 and 500 are
    // dropped although they are enabled and classic. Room 13 stays, so its type "pattern" is no
    // special kind.
    const std::vector<store::ShopRoom> all{room(1), room(2, "classic", false), room(14, "puppies"), room(15, "caterpillar"),
                                           room(19, "pandaJam"), room(21, "snakes"), room(300), room(400), room(500),
                                           room(5), room(7), room(13, "pattern")};
    // The callback is asked by room id, and an answer of true drops the room, here 7. The kept
    // rooms hold their order.
    const auto kept = store::collectionShopRooms(all, [](std::int32_t id) { return id == 7; });
    EXPECT_EQ(ids(kept), (std::vector<std::int32_t>{1, 5, 13}));
}

TEST(CollectionShopRules, ArrowsStepOverRoom13AndStayInsideTheList) {
    const std::vector<store::ShopRoom> rooms{room(1), room(13), room(5)};
    const std::vector<store::ShopRoom> ends{room(13), room(1), room(13)};
    // The positions from and to are indexes into the list, not room ids: from index 0 a step of 1
    // passes room 13 at index 1 and lands on 2.
    struct Case { const std::vector<store::ShopRoom>* list; std::size_t from; int step; std::size_t to; };
    const Case cases[] = {
        {&rooms, 0, 1, 2}, {&rooms, 2, -1, 0},   // room 13 between two others is skipped both ways
        {&rooms, 2, 1, 2}, {&rooms, 0, -1, 0},   // the ends hold
        {&ends, 1, 1, 1}, {&ends, 1, -1, 1},      // room 13 at either end: the step stays put
    };
    for (const Case& c : cases) EXPECT_EQ(store::stepRoom(*c.list, c.from, c.step), c.to) << c.from << " " << c.step;
    // An empty list answers 0, which is no valid index there, so the caller has to check for rooms
    // before using it.
    EXPECT_EQ(store::stepRoom({}, 0, 1), 0u);
}

TEST(CollectionShopRules, TheDescriptionDropsTheNamesLastWord) {
    // The second text takes the place of the last word. A name of one word has nothing to drop, so
    // "Gold" is kept whole and the text is added behind it.
    EXPECT_EQ(store::roomDescription("Gold Room", "Glimmo"), "Gold Glimmo");
    EXPECT_EQ(store::roomDescription("Big Gold Room", "Glimmo"), "Big Gold Glimmo");
    EXPECT_EQ(store::roomDescription("Gold", "Glimmo"), "Gold Glimmo");
}

} // namespace
