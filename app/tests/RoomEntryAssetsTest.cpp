/*
 * Checks, without starting the app, which assets a room entry plans to load and which tutorials it
 * offers. Two table-driven suites feed a row's query to the planner or to the tutorial offer and
 * compare the result with the lists in the same row; a separate test covers the flags on single
 * assets and the choice of music id. Small builders fill the queries and tutorial records with
 * ordinary defaults, so a row states just what differs. The expected lists are compared in order,
 * so reordering a plan fails a row just as a missing asset does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/room/RoomEntryAssets.h"

namespace {

using bingo::EntryAsset;
using bingo::RoomEntryQuery;

// The planner gets the special rooms' ids through the query, so these values have to agree with
// the ids the rows pass: 13 expects jewels, 30 the disco assets, 32 the pet cache and 40 the
// panda.
constexpr bingo::RoomKindIds kKinds{.patternRoomId = 13, .puppyRoomId = 32, .discoRoomId = 30, .pandaJamId = 40};

// Keeps the plan's order and any duplicates, so comparing the result with a row's list checks the
// sequence as well as the contents.
std::vector<std::string> names(const bingo::EntryAssetPlan& plan) {
    std::vector<std::string> out;
    for (const auto& a : plan.items) out.push_back(a.name);
    return out;
}

// The result points into the plan's own items, so it is valid only while that plan lives. Calling
// this on a temporary plan works as long as the pointer is used within the same expression.
const EntryAsset* find(const bingo::EntryAssetPlan& plan, const std::string& name) {
    for (const auto& a : plan.items)
        if (a.name == name) return &a;
    return nullptr;
}

// One row of the asset table. The name becomes part of the generated test's name, so it must be
// unique and made of letters and digits.
struct BatchCase {
    const char* name;
    RoomEntryQuery query;
    std::vector<std::string> items;
    std::string background; // path of "roomBg", "" for none
};

class EntryBatches : public ::testing::TestWithParam<BatchCase> {};

// A plan with no "roomBg" gives an empty path here, so a row with an empty background also proves
// that none was planned.
TEST_P(EntryBatches, ListTheRoomsAssetsInOrder) {
    const BatchCase& c = GetParam();
    const auto plan = bingo::planRoomAssets(c.query);
    EXPECT_EQ(names(plan), c.items);
    const EntryAsset* bg = find(plan, "roomBg");
    EXPECT_EQ(bg ? bg->path : std::string(), c.background);
}

// Builds an ordinary classic room unless told otherwise. The id alone does not set the catalogue
// type, so rows for special rooms pass both.
RoomEntryQuery room(int id, bool mobile, std::string bg = "gold_room.jpg", std::string type = "classic") {
    RoomEntryQuery q;
    q.roomId = id;
    q.mobile = mobile;
    q.kinds = kKinds;
    q.bg = std::move(bg);
    q.catalogueType = std::move(type);
    return q;
}

// Takes the query by value and returns the changed copy. The change is a plain function pointer,
// so the lambdas given to it cannot capture anything.
RoomEntryQuery with(RoomEntryQuery q, void (*change)(RoomEntryQuery&)) {
    change(q);
    return q;
}

// The device picks the background's folder and the room picks its file name. Room 30 turns
// "ruby_room.jpg" into "ruby_room_saturday.jpg" on its day, and "ruby_room" into
// "ruby_roomweek.jpg" on others, so the name works with or without its extension. Mystery room 330
// loads plain "mystery" while 331 loads "mystery_331", and a blackout room shares
// "patterns_blackout" instead of using patterns_20. Device rows start with "ingameUI".
INSTANTIATE_TEST_SUITE_P(
    RoomEntryAssets, EntryBatches,
    ::testing::Values(
        BatchCase{"webClassic", room(1, false),
                  {"roomBg", "patterns_1", "inGameSounds"}, "content/world/background_rooms/gold_room.jpg"},
        BatchCase{"deviceClassic", room(1, true),
                  {"ingameUI", "roomBg", "patterns_1", "inGameSounds"},
                  "content/world/background_rooms_mobile/gold_room.jpg"},
        BatchCase{"retinaIpad", with(room(1, true), [](RoomEntryQuery& q) { q.retinaIpad = true; }),
                  {"ingameUI", "roomBg", "patterns_1", "inGameSounds"},
                  "content/world/background_rooms_Ipad/gold_room.jpg"},
        BatchCase{"iphone5", with(room(1, true), [](RoomEntryQuery& q) { q.iphone5 = true; }),
                  {"ingameUI", "roomBg", "patterns_1", "inGameSounds"},
                  "content/world/background_rooms_Iphone5/gold_room.jpg"},
        BatchCase{"webDiscoOnItsDay", with(room(30, false, "ruby_room.jpg", "disco"),
                                           [](RoomEntryQuery& q) { q.discoDay = true; }),
                  {"welcomeDisco", "backgroundAnimation", "roomBg", "patterns_30", "inGameSounds"},
                  "content/world/background_rooms/ruby_room_saturday.jpg"},
        BatchCase{"deviceDiscoOnAWeekday", room(30, true, "ruby_room", "disco"),
                  {"ingameUI", "welcomeDisco", "roomBg", "patterns_30", "inGameSounds"},
                  "content/world/background_rooms_mobile/ruby_roomweek.jpg"},
        BatchCase{"webPuppies", room(32, false, "puppies_room.jpg", "puppies"),
                  {"puppiesKittens_anims", "victoria_generica", "roomBg", "patterns_32", "inGameSounds"},
                  "content/world/background_rooms/puppies_room.jpg"},
        BatchCase{"firstMysteryRoom", with(room(330, false), [](RoomEntryQuery& q) { q.mysteryRoom = true; }),
                  {"mystery", "roomBg", "patterns_330", "inGameSounds"}, "content/world/background_rooms/gold_room.jpg"},
        BatchCase{"laterMysteryRoom", with(room(331, false), [](RoomEntryQuery& q) { q.mysteryRoom = true; }),
                  {"mystery_331", "roomBg", "patterns_331", "inGameSounds"},
                  "content/world/background_rooms/gold_room.jpg"},
        BatchCase{"blackout", room(20, false, "sapphire_room.jpg", "blackout"),
                  {"roomBg", "patterns_blackout", "inGameSounds"}, "content/world/background_rooms/sapphire_room.jpg"},
        BatchCase{"basicTutorialSoundsRegistered",
                  with(room(200, false, "gold_room.jpg", "tutorial"),
                       [](RoomEntryQuery& q) {
                           // With both of these flags set, the patterns and the sounds leave the
                           // plan and the background alone remains. The row checks the flags
                           // together, so it does not show which one drops what.
                           q.basicTutorialRunning = true;
                           q.holdsInGameSounds = false;
                       }),
                  {"roomBg"}, "content/world/background_rooms/gold_room.jpg"},
        BatchCase{"unknownRoom", room(4242, false, ""), {"patterns_4242", "inGameSounds"}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RoomEntryAssets, SpecialRoomsAskTheirOwnersAndDevicesFetchThePatternsFromTheServer) {
    const auto pattern = bingo::planRoomAssets(room(13, true, "jade_room.jpg", "pattern"));
    EXPECT_TRUE(pattern.jewels);
    // The plan's owner flags are separate: a pattern room must ask for jewels without also waking
    // the pet cache or the panda.
    EXPECT_FALSE(pattern.petCache || pattern.panda);
    ASSERT_NE(find(pattern, "patterns_13"), nullptr);
    EXPECT_TRUE(find(pattern, "patterns_13")->forceServer);
    EXPECT_TRUE(find(pattern, "ingameUI")->ipadVariant);
    EXPECT_TRUE(find(pattern, "roomBg")->roomAssetCache);
    EXPECT_EQ(find(pattern, "patternsAnim"), nullptr) << "devices zoom the jewel's picture";
    const auto webPattern = bingo::planRoomAssets(room(13, false, "jade_room.jpg", "pattern"));
    ASSERT_NE(find(webPattern, "patternsAnim"), nullptr) << "the web's win animation comes with the room";
    EXPECT_EQ(find(webPattern, "patternsAnim")->path, "patternsAnim");
    EXPECT_EQ(find(bingo::planRoomAssets(room(1, false)), "patternsAnim"), nullptr);
    EXPECT_TRUE(bingo::planRoomAssets(room(32, true)).petCache);
    EXPECT_TRUE(bingo::planRoomAssets(room(40, false)).panda);
    // The counterpart of the device check above: on the web an ordinary room's patterns are not
    // forced to come from the server.
    EXPECT_FALSE(find(bingo::planRoomAssets(room(1, false)), "patterns_1")->forceServer);

    // The text overrides the room's id only when the whole of it is a number: room 7 with "12"
    // plays 12, while "12b" does not count as 12.
    EXPECT_EQ(bingo::roomMusicId(7, "12"), 12);
    EXPECT_EQ(bingo::roomMusicId(7, ""), 7);
    EXPECT_EQ(bingo::roomMusicId(7, "12b"), 7) << "a music id that is not a number falls back to the room";
}

// A tutorial record that counts and remembers what was opened.
struct Tutorials : bingo::SpecialRoomEntry {
    // By default every special tutorial is done and nothing is skipped, so a row turns off just
    // the flag it is about.
    bool panda = true, pattern = true, puppies = true, skipped = false;
    int count = 0;
    std::vector<std::string> opened;
    bool pandaTutorialDone() const override { return panda; }
    bool patternTutorialDone() const override { return pattern; }
    bool puppiesTutorialDone() const override { return puppies; }
    bool tutorialsSkipped() const override { return skipped; }
    int plays() const override { return count; }
    void setPlays(int n) override { count = n; }
    void openTutorial(const std::string& popup) override { opened.push_back(popup); }
};

// One row: the room's type as the catalogue and the live room give it, the record before the
// entry, and the popups and play count expected after it.
struct TutorialCase {
    const char* name;
    bool mobile;
    std::string catalogueType, liveType;
    bool inCatalogue;
    Tutorials before;
    std::vector<std::string> opened;
    int playsAfter;
};

class RoomTutorials : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(RoomTutorials, OpenWhatAppliesAndCountTheEntry) {
    const TutorialCase& c = GetParam();
    // The row is const and the offer writes to the record, so the test works on a copy.
    Tutorials t = c.before;
    bingo::RoomTutorialQuery q{.mobile = c.mobile, .roomId = 9, .inCatalogue = c.inCatalogue,
                               .catalogueType = c.catalogueType, .liveType = c.liveType};
    // The returned list and the popups really opened through the record must both match, so a name
    // that is reported but not opened fails.
    EXPECT_EQ(bingo::offerRoomTutorials(q, t), c.opened);
    EXPECT_EQ(t.opened, c.opened);
    EXPECT_EQ(t.count, c.playsAfter);
}

// A false flag means that tutorial is still to be done, so record(2, true, false) is a player with
// two plays who has not finished the pattern tutorial.
Tutorials record(int plays, bool panda = true, bool pattern = true, bool puppies = true, bool skipped = false) {
    Tutorials t;
    t.count = plays;
    t.panda = panda;
    t.pattern = pattern;
    t.puppies = puppies;
    t.skipped = skipped;
    return t;
}

// The power-up offer and the counting stop at a limit: on a device 3 plays become 4 with the offer
// and 4 stays 4; on the web 2 becomes 3 and 3 stays 3. An unfinished pattern tutorial ends the
// entry there, leaving 2 plays at 2, whereas the panda tutorial lets the offer and the count
// follow, taking 2 to 3. The puppies row starts at 5, past the web limit, so it opens its tutorial
// without an offer or a count.
INSTANTIATE_TEST_SUITE_P(
    RoomEntryAssets, RoomTutorials,
    ::testing::Values(
        TutorialCase{"deviceThirdEntryOffersPowerUps", true, "classic", "classic", true, record(3), {"TOfferPowerUps"}, 4},
        TutorialCase{"deviceFourthEntryCountsNoMore", true, "classic", "classic", true, record(4), {}, 4},
        TutorialCase{"webSecondEntryOffersPowerUps", false, "classic", "classic", true, record(2), {"TOfferPowerUps"}, 3},
        TutorialCase{"webThirdEntryCountsNoMore", false, "classic", "classic", true, record(3), {}, 3},
        TutorialCase{"skippedTutorialsOnlyCount", false, "classic", "classic", true, record(2, true, true, true, true), {}, 3},
        TutorialCase{"blackoutIsNotCounted", false, "blackout", "blackout", true, record(1), {}, 1},
        TutorialCase{"aRoomNotInTheCatalogueIsNotCounted", false, "", "classic", false, record(1), {}, 1},
        TutorialCase{"patternTutorialEndsTheChain", false, "pattern", "pattern", true, record(2, true, false), {"PatternsTutorial"}, 2},
        TutorialCase{"donePatternTutorialCounts", false, "pattern", "pattern", true, record(2), {"TOfferPowerUps"}, 3},
        TutorialCase{"pandaStandsAlone", false, "pandaJam", "pandaJam", true, record(2, false), {"TPanda", "TOfferPowerUps"}, 3},
        TutorialCase{"puppiesStandAlone", false, "puppies", "puppies", true, record(5, true, true, false), {"TPuppies"}, 5}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
