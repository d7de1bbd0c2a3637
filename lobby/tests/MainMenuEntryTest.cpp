/*
 * Runs the door panel's calculations on tables of inputs and expected results, with no stage or
 * event loop. Collection progress is computed from items and a count lookup and then turned into a
 * bar frame, while play routing and the maximum payout are plain functions of their arguments.
 * SCOPED_TRACE names the case that fails.
 */
#include <gtest/gtest.h>

#include <map>

#include "lobby/MainMenuEntry.h"

namespace {

using lobby::CollectionItem;
using lobby::RoomKind;

TEST(DoorPanel, CollectionProgressByRoomKind) {
    struct Case {
        const char* name;
        RoomKind kind;
        std::vector<CollectionItem> items;
        std::map<std::string, std::int64_t> counts;
        std::int64_t done, total;
        int frame;
    };
    // In the pets case nine items make two full groups of four and the ninth is left over: a to d
    // are complete, e to g are three of four, so 1 of 2. In the caterpillar case a has 3 of 3 and
    // c 1 of 1, but b has 2 of 3, so 2 of 3 and frame 67.
    const std::vector<Case> cases = {
        {"no items: 0/0, bar at 0", RoomKind::Ordinary, {}, {}, 0, 0, 0},
        {"ordinary: owned at least once", RoomKind::Ordinary, {{"a"}, {"b"}, {"c"}}, {{"a", 2}, {"c", 1}}, 2, 3, 67},
        {"pattern: an item owned 7 times adds 5", RoomKind::Pattern, {{"a"}, {"b"}}, {{"a", 7}, {"b", 1}}, 6, 10, 60},
        {"pets: three of four does not count", RoomKind::Pets,
         {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}},
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}}, 1, 2, 50},
        {"caterpillar: counts once the completed value is reached", RoomKind::Caterpillar,
         {{"a", 3}, {"b", 3}, {"c", 1}}, {{"a", 3}, {"b", 2}, {"c", 1}}, 2, 3, 67},
        {"halves round upward", RoomKind::Ordinary, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}},
         {{"a", 1}}, 1, 8, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = lobby::collectionProgress(c.kind, c.items, [&](const std::string& key) {
            auto it = c.counts.find(key);
            // A key without an entry counts as zero owned, so the cases list just the items a
            // player has.
            return it == c.counts.end() ? std::int64_t{0} : it->second;
        });
        EXPECT_EQ(p.done, c.done);
        EXPECT_EQ(p.total, c.total);
        EXPECT_EQ(lobby::progressFrame(p), c.frame);
    }
}

TEST(DoorPanel, PlayRoutesByRoomId) {
    using lobby::PlayRoute;
    struct Case {
        std::int32_t room;
        bool questDone;
        PlayRoute route;
    };
    // Room 77 is passed as the quest room. A finished quest diverts that room alone: room 1 with
    // questDone set still goes to Room.
    for (const Case c : {Case{300, false, PlayRoute::MegaCard}, Case{400, false, PlayRoute::SlotMachine},
                         Case{101, false, PlayRoute::Tournament}, Case{77, true, PlayRoute::QuestLimit},
                         Case{77, false, PlayRoute::Room}, Case{1, true, PlayRoute::Room}, Case{500, false, PlayRoute::Room}}) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(lobby::playRoute(c.room, 77, c.questDone), c.route);
    }
}

TEST(DoorPanel, MaxPayoutIsTwiceTheFirstFourRankTickets) {
    content::RoomData room;
    // The tickets of the first four ranks add up to 3 + 3 + 3 + 2 = 11, doubled to 22; the 50 of
    // rank five must not count. With one rank left the result is 2 x 3 = 6.
    for (int t : {3, 3, 3, 2, 50}) room.rankRewards.push_back({static_cast<std::int32_t>(room.rankRewards.size() + 1), t, 0, 0});
    EXPECT_EQ(lobby::maxPayout(room), 22);
    room.rankRewards.resize(1);
    EXPECT_EQ(lobby::maxPayout(room), 6);
}

} // namespace
