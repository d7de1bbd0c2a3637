// The door panel reads the economy's collections: a room's available items
// (disabled ones left out, a missing completed value needing one copy) and
// the owned counts; before the collections exist a room has no items.
#include <gtest/gtest.h>

#include "economy/collections/tests/CollectionsWorld.h"
#include "lobby/EconomyCollectionCounts.h"
#include "lobby/MainMenuEntry.h"

namespace {

using eco::testing::item;

TEST(EconomyCollectionCounts, ReadsTheRoomsAvailableItemsAndTheOwnedCounts) {
    eco::testing::CollectionsWorld w;
    w.collections->init(eco::testing::collectionsDocument(
        item("key=\"a\" roomId=\"1\" price=\"0\"") + item("key=\"b\" roomId=\"1\" price=\"0\" completed=\"3\"") +
        item("key=\"off\" roomId=\"1\" price=\"0\" disabled=\"1\"") + item("key=\"c\" roomId=\"2\" price=\"0\"")));
    w.own("a", 2);
    w.own("off", 1);
    lobby::EconomyCollectionCounts counts([&] { return w.collections.get(); });

    const auto items = counts.availableItems(1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].key, "a");
    EXPECT_EQ(items[0].completed, 1);
    EXPECT_EQ(items[1].key, "b");
    EXPECT_EQ(items[1].completed, 3);
    EXPECT_EQ(counts.count("a"), 2);
    EXPECT_EQ(counts.count("b"), 0);
    EXPECT_EQ(counts.countPerRoom(1), 2) << "a disabled item held still counts for the room";

    // The panel's figures for an ordinary room: one of two items owned.
    const auto progress = lobby::collectionProgress(lobby::RoomKind::Ordinary, items,
                                                    [&](const std::string& key) { return counts.count(key); });
    EXPECT_EQ(progress.done, 1);
    EXPECT_EQ(progress.total, 2);
}

TEST(EconomyCollectionCounts, BeforeTheCollectionsExistARoomHasNoItems) {
    eco::testing::CollectionsWorld w;  // made but its document not read yet
    lobby::EconomyCollectionCounts unbuilt([&] { return w.collections.get(); });
    EXPECT_TRUE(unbuilt.availableItems(1).empty());
    lobby::EconomyCollectionCounts none([] { return static_cast<eco::Collections*>(nullptr); });
    EXPECT_TRUE(none.availableItems(1).empty());
    EXPECT_EQ(none.count("a"), 0);
    EXPECT_EQ(none.countPerRoom(1), -1);
}

} // namespace
