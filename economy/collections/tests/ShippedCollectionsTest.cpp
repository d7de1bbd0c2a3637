// The shipped collections document: every lobby room and room 0 has items,
// the special collections are there, keys are unique, every condition is of
// the vocabulary and every item has its picture.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "CollectionsWorld.h"

namespace eco::testing {
namespace {

// Taken from the source tree given at build time, so the test does not depend on the directory it
// is run in.
const std::filesystem::path kData = std::filesystem::path(BINGO_SOURCE_DIR) / "data";

TEST(ShippedCollections, CatalogueIsCompleteAndConsistent) {
    auto parsed = rt::XmlDocument::parseFile(kData / "content" / "collections.xml");
    ASSERT_TRUE(parsed.ok());
    CollectionsWorld w;
    w.collections->init(parsed.document);
    auto& c = *w.collections;
    // An empty catalogue would let the loop over allItems pass without checking anything.
    ASSERT_FALSE(c.allItems().empty());

    for (int room : {0, 1, 2, 3, 4, 5, 6, 13, 19, 32}) EXPECT_FALSE(c.getItemsByArchitecture(room).empty()) << room;
    for (int room : {1, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(c.getItemsByArchitecture(room, false, true).empty()) << "premium of " << room;
        EXPECT_FALSE(c.noPriceCollections(room)) << room;
    }
    for (int n = 1; n <= 18; ++n) {
        auto item = c.getItemByArchitecture("megacard_" + std::to_string(n));
        ASSERT_TRUE(item) << n;
        EXPECT_EQ(item->room, 300u);
    }
    EXPECT_EQ(c.countPandaCollections(), 3);
    // Pets are completed in sets of four; a remainder would belong to no set.
    EXPECT_EQ(c.getItemsByArchitecture(32).size() % 4, 0u);

    std::set<std::string> keys;
    // Set by any item in the loop and asserted after it: the catalogue needs at least one example
    // of each.
    bool joined = false, plain = false, withDays = false, rare = false;
    const auto& kinds = Achievements::conditionKinds();
    for (const auto& item : c.allItems()) {
        // insert reports false for a key that is already there.
        EXPECT_TRUE(keys.insert(item->key).second) << "twice: " << item->key;
        EXPECT_TRUE(std::filesystem::exists(kData / item->path)) << item->path;
        // The world's weekday is 1, so an item counts when its days leave out Monday or include
        // Saturday; one shown on Monday and Tuesday only would not be noticed.
        withDays = withDays || !item->isShowToday || item->isSaturday;
        rare = rare || (item->rarity == "rare" && item->rareItemPrice > 0);
        for (const std::string& text : item->conditionArray) {
            const auto part = WrpCollectionItem::conditionPart(text);
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), part.kind), kinds.end()) << item->key << ": " << text;
        }
        if (!item->conditionArray.empty()) {
            // Only the first condition's kind decides between joined and plain.
            const auto first = WrpCollectionItem::conditionPart(item->conditionArray[0]);
            (WrpCollectionItem::isJoinedKind(first.kind) ? joined : plain) = true;
        }
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(rare);
    EXPECT_TRUE(withDays);
    const bool anyProgress = std::any_of(c.allItems().begin(), c.allItems().end(),
                                         [](const auto& i) { return !i->conditionItemName.empty(); });
    EXPECT_TRUE(anyProgress);
}

} // namespace
} // namespace eco::testing
