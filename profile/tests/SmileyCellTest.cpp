// The smiley cell on the real "profile" art: its looks for each kind of
// smiley and owner, on the web and on a device, the pointer frames of a
// cell on a clip of its own, and the grid's places.
#include <gtest/gtest.h>

#include "ProfileArtFixture.h"

#include "framework/tests/display/DisplayFixture.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabSmileys.h"
#include "profile/SmiliesEntry.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Event.h"
#include "runtime/loader/SourceTransport.h"

namespace profile {
namespace {

using SmileyCell = ProfileArtFixture<fwtest::DisplayFixture>;

// Ownership comes from the count hook and not from the item. An owned cell loses its grey and its
// buy button and gains the tick; a free smiley has no buy button even when it is not owned; an
// item with an empty key hides the whole cell.
TEST_F(SmileyCell, LooksByKindOwnerAndBuild) {
    struct Case {
        const char* what;
        SmileyItem item;
        int count;
        bool web;
        bool visible, grey, buyShown, tick;
        // A premium price counts tenths of a dollar and moves into the label, with "USD" as the
        // value: 30 reads "Buy 3" and 5 reads "Buy 0.5". A coin price stays in the value, and only
        // the device groups its thousands, "1,500" against "1500" on the web.
        std::string label, value;
        bool coinIcon;
    };
    // Looked up and not written out, so the test holds for whatever text is loaded; the web label
    // is the fixed "Buy".
    const std::string deviceLabel = localeText("IDS_TAVI_BUY");
    const std::vector<Case> cases = {
        {"a free smiley not owned", {"smile", "Smile", "", std::nullopt, false}, 0, true, true, true, false, false, "Buy", "0", true},
        {"an owned shop smiley", {"smiley_wink", "Wink", "smiley_wink", 500, false}, 1, true, true, false, false, true, "Buy", "500", true},
        {"a coin smiley on the web", {"smiley_grin", "Grin", "smiley_grin", 1500, false}, 0, true, true, true, true, false, "Buy", "1500", true},
        {"a coin smiley on a device", {"smiley_grin", "Grin", "smiley_grin", 1500, false}, 0, false, true, true, true, false, deviceLabel, "1,500", true},
        {"a premium smiley on the web", {"smiley_heart", "Heart", "smiley_heart", 30, true}, 0, true, true, true, true, false, "Buy 3", "USD", false},
        {"a premium smiley of half a dollar", {"smiley_crown", "Crown", "smiley_crown", 5, true}, 0, true, true, true, true, false, "Buy 0.5", "USD", false},
        {"a shop item without a key", {"", "", "", 100, false}, 0, true, false, true, true, false, "Buy", "100", true},
    };
    for (const Case& c : cases) {
        SmileyCellHooks hooks;
        hooks.web = c.web;
        hooks.count = [&c](const std::string&) { return c.count; };
        // Built without a clip, the cell makes its own content and counts as a profile cell,
        // unlike the one given a clip in the next test.
        SmiliesEntry cell(hooks);
        ASSERT_TRUE(cell.profileCell());
        cell.updateInfo(c.item);
        const rt::DisplayObjectContainer* clip = cell.content().get();
        EXPECT_EQ(clip->visible(), c.visible) << c.what;
        EXPECT_EQ(cell.greyed(), c.grey) << c.what;
        ASSERT_TRUE(cell.buyButton()) << c.what;
        EXPECT_EQ(cell.buyButton()->content()->visible(), c.buyShown) << c.what;
        EXPECT_EQ(cell.buyButton()->enabled(), c.buyShown) << c.what;
        EXPECT_EQ(shown(clip, "check"), c.tick) << c.what;
        EXPECT_EQ(cell.buyButton()->text().value_or(""), c.label) << c.what;
        EXPECT_EQ(cell.buyButton()->value().value_or(""), c.value) << c.what;
        // The coin icon is compared on the web only, so the value in the device row is not used.
        if (c.web) {
            EXPECT_EQ(shown(cell.buyButton()->content().get(), "coinIcon"), c.coinIcon) << c.what;
        }
        EXPECT_EQ(cell.content()->currentFrameLabel(), c.count > 0 ? "owned" : "normal") << c.what;
    }
}

TEST_F(SmileyCell, ACellOnAClipOfItsOwnFollowsThePointerUntilOwned) {
    int owned = 0;
    SmileyCellHooks hooks;
    // Captures the counter by reference, so the cell can become owned in the middle of the test.
    hooks.count = [&](const std::string&) { return owned; };
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(makeArt("smileyProfileb"));
    ASSERT_NE(clip, nullptr);
    SmiliesEntry cell(hooks, clip);
    EXPECT_FALSE(cell.profileCell());
    cell.updateInfo({"smiley_wink", "Wink", "smiley_wink", 500, false});
    // Sends the event straight to the clip, with no stage or hit test involved, and returns the
    // frame its handlers left.
    const auto roll = [&](const char* type) {
        rt::MouseEvent e(type);
        clip->dispatchEvent(e);
        return clip->currentFrameLabel();
    };
    EXPECT_EQ(roll(rt::MouseEvent::ROLL_OVER), "over");
    EXPECT_EQ(roll(rt::MouseEvent::ROLL_OUT), "normal");
    owned = 1;
    // The info is given again after the count has changed, so the cell can take its owned look
    // before the next roll-over.
    cell.updateInfo({"smiley_wink", "Wink", "smiley_wink", 500, false});
    EXPECT_EQ(roll(rt::MouseEvent::ROLL_OVER), "owned") << "an owned cell stops following the pointer";
}

// The column is k / 2 and the row k % 2. For k = 5 that is column 2, row 1: x = 10 + 2 * 100 = 210
// and y = 20 + 120 = 140.
TEST(SmileyGrid, CellsFillTwoRowsColumnByColumn) {
    const std::vector<std::pair<int, GridPlace>> cases = {
        {0, {10, 20}}, {1, {10, 140}}, {2, {110, 20}}, {3, {110, 140}}, {4, {210, 20}}, {5, {210, 140}}, {6, {310, 20}}};
    for (const auto& [k, at] : cases) {
        const GridPlace got = smileyGridPlace(k, 10, 20, 100, 120);
        EXPECT_DOUBLE_EQ(got.x, at.x) << k;
        EXPECT_DOUBLE_EQ(got.y, at.y) << k;
    }
}

// The shop's items follow the free ones in document order. A missing price attribute leaves the
// price empty, which is different from a price of 0.
TEST(SmileyGrid, TheFreeSmileysComeFirstAndOnlyShopOnesHavePrices) {
    auto doc = rt::XmlDocument::parseOrThrow(
        R"(<data><smiliesFree><smilie name="Smile" key="smile"/></smiliesFree>)"
        R"(<smiliesShop><smilie key="smiley_heart" name="Heart" price="30" symbol="h" premium="1"/>)"
        R"(<smilie key="smiley_wink" name="Wink" price="500" symbol="w"/></smiliesShop></data>)");
    const auto items = smileyItems(doc->root().child("smiliesFree"), doc->root().child("smiliesShop"));
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].key, "smile");
    EXPECT_FALSE(items[0].price);
    EXPECT_EQ(items[1].key, "smiley_heart");
    EXPECT_TRUE(items[1].premium);
    EXPECT_EQ(items[1].price, 30);
    EXPECT_EQ(items[2].key, "smiley_wink");
    EXPECT_FALSE(items[2].premium) << "no premium attribute: a coin smiley";
}

} // namespace
} // namespace profile
