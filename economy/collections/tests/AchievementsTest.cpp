// The per-room counters: keys, defaults, the round events, the streaks and
// the calendar windows of the server clock.
#include <gtest/gtest.h>

#include "CollectionsWorld.h"

namespace eco::testing {
namespace {

using A = Achievements;

TEST(Achievements, KeysDefaultsAndReadsThatDoNotSave) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    // Reading a missing counter stores its default in the object without asking for a save; only
    // the add further down raises the request count to 1.
    EXPECT_EQ(a.get(A::BINGOS, 3), 0u);
    EXPECT_FALSE(a.getWasLastGame4Cards(3));
    EXPECT_EQ(w.save.requests, 0);
    EXPECT_TRUE(a.achievementsObj().contains("bingos_3"));
    // These strings address stored data, so their uneven spelling matters: some keys put an
    // underscore before the room, some do not, and lastRoomPlayed leaves the room out.
    EXPECT_EQ(A::key(A::PLAY_ROOM_DAYS, 12), "playRoomDays12");
    EXPECT_EQ(A::key(A::PLAY_ROOM_SATURDAYS, 12), "playRoomSaturdays12");
    EXPECT_EQ(A::key(A::PLAYED_LAST_DAY, 12), "playedLastDay_12");
    EXPECT_EQ(A::key(A::LAST_ROOM_PLAYED, 12), "lastRoomPlayed");
    a.add(A::BINGOS, 3);
    EXPECT_EQ(w.save.requests, 1);
    a.achievementsObj()["bingos_4"] = -5; // a stored value out of range reads 0
    EXPECT_EQ(a.get(A::BINGOS, 4), 0u);
}

// The window is the last six days whatever the month's length, so it opens on the length minus 5:
// 28 gives 23, and 31 gives 26. The cases sit on both sides of that edge.
TEST(Achievements, LastDaysWindowOfTheMonth) {
    struct Case {
        int y;
        unsigned m, d;
        bool in;
    } cases[] = {
        {2027, 2, 22, false}, {2027, 2, 23, true}, {2027, 2, 28, true}, // common February: 23 to 28
        {2028, 2, 23, false}, {2028, 2, 24, true}, {2028, 2, 29, true}, // leap year: 24 to 29
        {2026, 4, 24, false}, {2026, 4, 25, true},                      // 30 days: 25 to 30
        {2026, 12, 25, false}, {2026, 12, 26, true}, {2026, 12, 31, true}, {2027, 1, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(A::inLastDaysOfMonth(CollectionsWorld::at(c.y, c.m, c.d)), c.in) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Achievements, TheFourCardFlagIsStoredAsAFlag) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    a.saveWasLastGame4Cards(2, true);
    EXPECT_TRUE(a.achievementsObj()[A::key(A::WAS_LAST_GAME_4_CARDS, 2)].is_boolean());
    EXPECT_TRUE(a.getWasLastGame4Cards(2));
    EXPECT_EQ(a.value(A::key(A::WAS_LAST_GAME_4_CARDS, 2)), 1) << "a flag reads as 1 among the counters";
}

TEST(Achievements, SummaryStreaksStartOnTheFirstRoundEver) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    // The first round counts as game 1 of a streak. The second in the same room extends it, so
    // experience is 20 + 30 = 50 over 2 games.
    a.summaryCredited(1, 300, 20);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_COINS_GAINED, 1), 1u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_COINS_GAINED, 1), 300u);
    a.summaryCredited(1, 400, 30);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_EXPERIENCE_GAINED, 1), 2u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_EXPERIENCE_GAINED, 1), 50u);
    EXPECT_EQ(a.get(A::COINS_GAINED, 1), 700u);
    EXPECT_EQ(a.getLastRoomPlayed(), 1);
    // One round in room 2 breaks the streaks of room 1, so the next round there starts again at
    // game 1 with 1 coin, not at game 3 with 701.
    a.summaryCredited(2, 5, 5);
    a.summaryCredited(1, 1, 1);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_COINS_GAINED, 1), 1u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_COINS_GAINED, 1), 1u);
}

} // namespace
} // namespace eco::testing
