// The order of the collections tab's entries and which of them get a tile.
#include <gtest/gtest.h>

#include "profile/CollectionEntryList.h"

namespace profile {
namespace {

// "r" running, "e" ended, "v" an ended room of a vintage set, "f" not started.
std::vector<EntryRoom> rooms(const std::vector<std::pair<std::int32_t, char>>& list) {
    // Only 'r' sets enabled and only 'f' clears started, so 'e' and 'v' differ in nothing but
    // vintageMember: {10, 'v'} is started, not enabled, and a member.
    std::vector<EntryRoom> out;
    for (const auto& [id, kind] : list) {
        EntryRoom r;
        r.id = id;
        r.enabled = kind == 'r';
        r.started = kind != 'f';
        r.vintageMember = kind == 'v';
        out.push_back(r);
    }
    return out;
}

TEST(CollectionEntryList, OrderAndTiles) {
    struct Case {
        const char* what;
        EntryListInput in;
        std::vector<std::int32_t> entries;
        std::vector<std::int32_t> tiles;
        // Left empty in all cases but the last, so tiledEntries is also tried with an empty
        // function.
        std::function<bool(std::int32_t)> pro = {};
    };
    EntryListInput plain;
    // Entry 0 in the expected lists is the weekly one, which no input room names: 1 and 3 run, 0
    // follows, then the ended 2.
    plain.rooms = rooms({{1, 'r'}, {2, 'e'}, {3, 'r'}});
    EntryListInput filtered = plain;
    filtered.leaveOutNotRunning = true;
    EntryListInput skipped;
    // 400, 500 and 35 are marked running, so their state is not what drops them.
    skipped.rooms = rooms({{1, 'r'}, {400, 'r'}, {500, 'r'}, {35, 'r'}, {7, 'f'}, {2, 'e'}});
    skipped.wheelRoom = 35;
    EntryListInput blackout;
    blackout.rooms = rooms({{1, 'r'}, {20, 'r'}, {2, 'e'}});
    blackout.blackOutId = 20;
    EntryListInput later = blackout;
    later.blackOutStartsLater = true;  // only running rooms are candidates
    EntryListInput vintage;
    // Members 10 and 12 have ended, yet the running set brings them in although leaveOutNotRunning
    // is on; the ended 2, outside the set, is dropped.
    vintage.rooms = rooms({{1, 'r'}, {10, 'v'}, {11, 'r'}, {12, 'v'}, {2, 'e'}, {37, 'r'}});
    vintage.vintage = VintageSet{37, true, {10, 11, 12}};
    vintage.leaveOutNotRunning = true;
    // With the set over, 1, 11 and 37 keep their input order before 0, and the ended members 10
    // and 12 stand ahead of the ended 2.
    EntryListInput vintageOver = vintage;
    vintageOver.vintage->running = false;
    vintageOver.leaveOutNotRunning = false;
    const std::vector<Case> cases = {
        {"running rooms first, then the weekly entry, then the ended ones backwards", plain, {1, 3, 0, 2}, {1, 3, 0, 2}},
        {"unticked: the ended rooms are left out", filtered, {1, 3, 0}, {1, 3, 0}},
        {"400, 500, the wheel's room and rooms not started never show", skipped, {1, 0, 2}, {1, 0, 2}},
        {"the event room stands first, once", blackout, {20, 1, 0, 2}, {20, 1, 0, 2}},
        {"an event room starting later leaves out every room not running", later, {20, 1, 0}, {20, 1, 0}},
        {"a running vintage set comes first, the vintage room ahead of its set", vintage, {37, 10, 11, 12, 1, 0},
         {37, 10, 11, 12, 1, 0}},
        {"an ended vintage set goes where its rooms' states put them", vintageOver, {1, 11, 37, 0, 10, 12, 2},
         {1, 11, 37, 0, 10, 12, 2}},
        {"a pro room keeps its entry but gets no tile", plain, {1, 3, 0, 2}, {1, 0, 2},
         [](std::int32_t id) { return id == 3; }},
    };
    for (const Case& c : cases) {
        const EntryList list = buildEntryList(c.in);
        EXPECT_EQ(list.entries, c.entries) << c.what;
        EXPECT_EQ(tiledEntries(list, c.in.leaveOutNotRunning, c.pro), c.tiles) << c.what;
    }
}

TEST(CollectionEntryList, AVintageRoomShownWhileEndedRoomsAreLeftOutGetsItsTile) {
    EntryListInput in;
    in.rooms = rooms({{1, 'r'}, {10, 'v'}, {2, 'e'}});
    in.leaveOutNotRunning = true;
    // No vintage set is given here, so both ended rooms are left out and the list is 1, 0.
    EntryList list = buildEntryList(in);
    // Ended rooms are not listed when left out; one listed anyway keeps its
    // tile when it belongs to a vintage set.
    list.entries.push_back(10);
    // Ended and in no vintage set, so it stays without a tile: of 1, 0, 10 and 2 the first three
    // remain.
    list.entries.push_back(2);
    EXPECT_EQ(tiledEntries(list, true, {}), (std::vector<std::int32_t>{1, 0, 10}));
}

} // namespace
} // namespace profile
