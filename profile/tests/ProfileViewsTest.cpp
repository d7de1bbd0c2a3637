// The profile's views on the real "profile" art: the looks of a room tile
// in each state, the power-up slots, and the bar of a pet row.
#include <gtest/gtest.h>

#include "ProfileArtFixture.h"

#include "framework/tests/display/DisplayFixture.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileEntryPuppy.h"
#include "profile/ProfileEntryRoom.h"
#include "profile/ProfileTabCollections.h"
#include "profile/ProfileTabPowerUps.h"
#include "profile/ProfileTabRoomCollections.h"
#include "content/RoomRoles.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Sprite.h"
#include "runtime/loader/SourceTransport.h"

namespace profile {
namespace {

using ProfileViews = ProfileArtFixture<fwtest::DisplayFixture>;

// Each row gives the facts of one tile and everything it must show. The shownExpired flag decides
// the band, the bar and its text over the room's state, but leaves the state's marks alone: the
// complete wheel collection gets band 4 and "Expired" and still keeps its check, label and ticket.
TEST_F(ProfileViews, RoomTileLooks) {
    struct Case {
        const char* what;
        RoomState state;
        bool isNew, shownExpired;
        std::string expiry;
        int band;                       // the name band's frame
        const char* nameField;
        std::string barText;
        // Marks left out of this list must be hidden, so a row is a full account of the tile.
        std::vector<const char*> shown;  // marks on show
        bool barShown;
    };
    const std::vector<Case> cases = {
        {"active", RoomState::Active, false, false, "", 1, "roomactiveTxt", "3/8", {"ticketIcon"}, true},
        {"active and new, ending soon", RoomState::Active, true, false, "Room Expires in 5h 12m", 1, "roomactiveTxt",
         "3/8", {"ticketIcon", "newLabel", "messageBox"}, true},
        {"complete", RoomState::Complete, false, false, "", 2, "roomcompleteTxt", "Complete",
         {"bigcheckIcon", "completeLabel", "ticketIcon2"}, true},
        {"locked", RoomState::Locked, false, false, "", 3, "roomlockedTxt", "Level 9", {"lockIcon"}, false},
        {"expired", RoomState::Expired, false, true, "", 4, "roomexpiredTxt", "Expired", {"expiredIcon"}, false},
        {"a complete wheel collection whose wheel has ended", RoomState::Complete, false, true, "", 4, "roomexpiredTxt",
         "Expired", {"bigcheckIcon", "completeLabel", "ticketIcon2", "expiredIcon"}, false},
    };
    // A mark that is missing from this list is not checked in any row, so a new one has to be
    // added here as well.
    const std::vector<const char*> marks = {"bigcheckIcon", "completeLabel", "newLabel", "lockIcon", "expiredIcon",
                                            "ticketIcon", "ticketIcon2", "messageBox"};
    for (const Case& c : cases) {
        // A new tile for each row keeps marks set by one state from showing up in the next.
        auto tile = makeArt("itemcollectionMc");
        RoomTileFacts f;
        f.id = 4;
        f.name = "Sapphire Room";
        // The level appears only in the locked row's bar text, "Level 9".
        f.level = 9;
        f.state.state = c.state;
        f.state.isNew = c.isNew;
        f.state.shownExpired = c.shownExpired;
        f.progress = {3, 8};
        f.bonus = "+25";
        f.expiry = c.expiry;
        applyRoomTileLook(*tile, f);
        for (const char* mark : marks) {
            // The names are compared as strings, since equal literals need not share one address.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(),
                                               [&](const char* m) { return std::string(m) == mark; }) != c.shown.end();
            EXPECT_EQ(shown(tile.get(), mark), expected) << c.what << ": " << mark;
        }
        auto band = childAs<rt::MovieClip>(tile.get(), "collectionBar");
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->currentFrame(), c.band) << c.what;
        EXPECT_EQ(textOf(tile.get(), std::string("collectionBar.") + c.nameField), "Sapphire Room") << c.what;
        EXPECT_EQ(textOf(tile.get(), "roomfillBar.numbarTxt"), c.barText) << c.what;
        EXPECT_EQ(shown(tile.get(), "roomfillBar.fillBar"), c.barShown) << c.what;
        if (c.state == RoomState::Active) {
            EXPECT_EQ(textOf(tile.get(), "ticketIcon.numbonusTxt"), "+25");
            // 3 of 8 items scale the fill to 0.375 of its width.
            EXPECT_DOUBLE_EQ(childAt(tile.get(), "roomfillBar.fillBar")->scaleX(), 3.0 / 8.0);
        }
        if (!c.expiry.empty()) {
            EXPECT_EQ(textOf(tile.get(), "messageBox.roomexpiresTxt"), c.expiry);
        }
    }
}

// Checks the choice of entries first, then the page built on it. Kinds with a count of 0 are
// dropped, the rest keep their order, and the list is cut at five: with six owned kinds "f" is
// left out, although its count of 9 is the highest.
TEST_F(ProfileViews, PowerUpSlotsShowTheOwnedKindsInListOrderAtMostFive) {
    const auto entry = [](const char* id, int count) { return eco::PowerUpRecord{id, id, "", count}; };
    struct Case {
        std::vector<eco::PowerUpRecord> list;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{entry("a", 0), entry("b", 0)}, {}},
        {{entry("a", 2), entry("b", 0), entry("c", 1)}, {"a", "c"}},
        {{entry("a", 1), entry("b", 1), entry("c", 1), entry("d", 1), entry("e", 1), entry("f", 9)},
         {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const auto& e : slotEntries(c.list)) ids.push_back(e.id);
        EXPECT_EQ(ids, c.shown);
    }

    // The page: both titles, the owned kinds in their slots, the rest hidden;
    // a purchase shows the new counts.
    std::vector<eco::PowerUpRecord> general = {entry("single_cover", 3), entry("randomizer", 0), entry("double_xp", 1)};
    std::vector<eco::PowerUpRecord> once = {entry("instant_win", 0)};
    ProfileServices services;
    // Reads the two lists by reference at each call, so a count changed later in the test is seen
    // the next time the page asks. Kind 0 is the general list, and the other kind the once list.
    services.powerUps = [&](int kind, const ProfileFriend*, bool onlyOwned) {
        std::vector<eco::PowerUpRecord> out;
        for (const auto& e : kind == 0 ? general : once)
            if (!onlyOwned || e.count > 0) out.push_back(e);
        return out;
    };
    // Keeps the length of the list handed over and the slot, which shows whether the page passed
    // the owned entries or all of them.
    std::vector<std::pair<std::size_t, int>> detail;
    services.powerUpDetail = [&](const std::vector<eco::PowerUpRecord>& list, int slot) { detail.push_back({list.size(), slot}); };
    // Holds the page's callback so that the test decides when the shop closes.
    std::function<void()> shopClosed;
    services.powerUpShop = [&](std::function<void()> closed) { shopClosed = std::move(closed); };
    auto page = makeArt("PowerUpsPage");
    ProfileTabPowerUps tab(page, std::nullopt, services, {});
    rt::DisplayObjectContainer* s = childAs<rt::DisplayObjectContainer>(page.get(), "powerupscreenMc").get();
    EXPECT_EQ(textOf(s, "myPowerUpsTxt"), "IDS_TAVI_PROFILE_MYPOWERUPS");
    EXPECT_TRUE(shown(s, "getMoreBtn"));
    EXPECT_TRUE(shown(s, "mult_1"));
    EXPECT_EQ(textOf(s, "mult_1.countTxt"), "x3");
    // Slots count from 1 and leave no gaps: randomizer has a count of 0, so double_xp, third in
    // the list, moves up to slot 2.
    EXPECT_EQ(tab.slot(0, 2)->id(), "double_xp");
    // Two general kinds are owned and no once kind, so the third general slot and the first once
    // slot stay hidden.
    EXPECT_FALSE(shown(s, "mult_3"));
    EXPECT_FALSE(shown(s, "once_1"));
    tab.clickSlot(0, 2);
    EXPECT_EQ(detail, (std::vector<std::pair<std::size_t, int>>{{2, 2}})) << "the owned list, from slot 2";
    tab.pressGetMore();
    ASSERT_TRUE(shopClosed);
    // Randomizer goes from 0 to 4 and becomes owned. It stands before double_xp in the list, so it
    // takes slot 2 and pushes double_xp to slot 3.
    general[1].count = 4;  // bought while the shop showed
    shopClosed();
    EXPECT_EQ(tab.slot(0, 2)->id(), "randomizer");
    EXPECT_EQ(textOf(s, "mult_2.countTxt"), "x4");
    EXPECT_EQ(textOf(s, "mult_3.countTxt"), "x1");

    // With a friend given, the page shows somebody else's power-ups and offers no way to the shop.
    ProfileFriend pal;
    ProfileTabPowerUps friends(makeArt("PowerUpsPage"), pal, services, {});
    EXPECT_FALSE(shown(childAs<rt::DisplayObjectContainer>(friends.content().get(), "powerupscreenMc").get(), "getMoreBtn"));
}

// No pets: 0 of 0 complete is a complete collection.
TEST_F(ProfileViews, APetsRoomWithoutPetsShowsComplete) {
    content::RoomRoles roles;
    // The same id as the room element below, which is what makes the page treat this room as the
    // pets room.
    roles.puppyRoomId = 7;
    CollectionRules rules(CollectionRulesContext{});
    ProfileServices services;
    services.roles = &roles;
    services.rules = &rules;
    ProfileTabCollections tab(makeArt("CollectionsPage"), std::nullopt, services, false);
    const auto room = rt::XmlDocument::parseOrThrow(R"(<room id="7" name="Pets"/>)");
    // The pets screen's box with its two marks, and no pet panel.
    const auto named = [](const char* name) {
        auto sprite = std::make_shared<rt::Sprite>();
        sprite->setName(name);
        return sprite;
    };
    auto content = named("page");
    auto screen = named("petscreenMc");
    auto box = named("petsboxMc");
    box->addChild(named("tick"));
    box->addChild(named("bluepatternPanel"));
    screen->addChild(box);
    content->addChild(screen);
    ProfileTabRoomCollections page(room->root(), content, tab, services, false, nullptr);
    ASSERT_NE(page.screen(), nullptr);
    EXPECT_TRUE(page.petRows().empty());
    EXPECT_TRUE(childAt(box.get(), "tick")->visible());
    EXPECT_FALSE(childAt(box.get(), "bluepatternPanel")->visible());
    page.destroy();
    tab.destroy();
}

// Greying starts at the last segment and goes down until it meets an owned item, so items 0 and 2
// owned grey only segment 3, and the unowned item 1 below stays as it is. An owned last item does
// not stop it: with item 3 alone owned, all four are greyed.
TEST(PetRow, BarSegmentsGreyDownToTheFirstOwnedItem) {
    struct Case {
        std::vector<bool> owned;
        std::vector<int> grey;
    };
    const std::vector<Case> cases = {
        {{false, false, false, false}, {3, 2, 1, 0}},
        {{true, false, true, false}, {3}},
        {{true, false, false, false}, {3, 2, 1}},
        {{false, false, false, true}, {3, 2, 1, 0}},
        {{false, true, false, false}, {3, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(greyedSegments(c.owned), c.grey);
}

// Fields are separated by commas and those after the second are ignored. A reward without a second
// field, or with an empty one, gives an empty text and no error.
TEST(PetRow, TheRewardIsTheSecondFieldOfTheFirstItemsReward) {
    const std::pair<const char*, const char*> cases[] = {
        {"pet,100", "100"}, {"pet,100,extra", "100"}, {"pet", ""}, {"", ""}, {"pet,", ""},
    };
    for (const auto& [reward, shown] : cases) EXPECT_EQ(petReward(reward), shown) << reward;
}

// A path is refused with an empty address if it climbs with "..", starts at the root, has an empty
// segment or is empty itself.
TEST(ProfileArt, PicturePathsStayInTheContentFolder) {
    std::vector<std::string> asked;
    const auto resolve = [&](const std::string& p) {
        asked.push_back(p);
        return "cdn/" + p;
    };
    EXPECT_EQ(contentAddress("content/facebook/collection/room_1/r1_item1.png", resolve),
              "cdn/content/facebook/collection/room_1/r1_item1.png");
    for (const char* bad : {"content/facebook/collection/room_1/../../../secret.png", "/etc/passwd", "a//b.png", ""})
        EXPECT_EQ(contentAddress(bad, resolve), "") << bad;
    // One call for five paths: the refused ones are turned away before the resolver sees them.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(withThousands(1234567), "1,234,567");
    EXPECT_EQ(withThousands(999), "999");
}

} // namespace
} // namespace profile
