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
    EXPECT_EQ(a.get(A::BINGOS, 3), 0u);
    EXPECT_FALSE(a.getWasLastGame4Cards(3));
    EXPECT_EQ(w.save.requests, 0);
    EXPECT_TRUE(a.achievementsObj().contains("bingos_3"));
    EXPECT_EQ(A::key(A::PLAY_ROOM_DAYS, 12), "playRoomDays12");
    EXPECT_EQ(A::key(A::PLAY_ROOM_SATURDAYS, 12), "playRoomSaturdays12");
    EXPECT_EQ(A::key(A::PLAYED_LAST_DAY, 12), "playedLastDay_12");
    EXPECT_EQ(A::key(A::LAST_ROOM_PLAYED, 12), "lastRoomPlayed");
    a.add(A::BINGOS, 3);
    EXPECT_EQ(w.save.requests, 1);
    a.achievementsObj()["bingos_4"] = -5; // a stored value out of range reads 0
    EXPECT_EQ(a.get(A::BINGOS, 4), 0u);
}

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

TEST(Achievements, BingoCountersByDay) {
    struct Case {
        int y;
        unsigned m, d;
        std::vector<const char*> bingos; // the day counters that grow
    } cases[] = {
        {2026, 3, 30, {A::BINGOS_MONDAYS, A::BINGOS_FIRST3_DAYS_W, A::BINGOS_LAST5_DAYS_M}}, // Monday 30 March
        {2026, 12, 5, {A::BINGOS_SATURDAYS}},
        {2026, 12, 6, {A::BINGOS_SUNDAYS}},
        {2026, 12, 9, {A::BINGOS_FIRST3_DAYS_W}}, // a Wednesday
        {2026, 12, 10, {}},                       // a Thursday
    };
    const std::vector<const char*> all{A::BINGOS_MONDAYS, A::BINGOS_SATURDAYS, A::BINGOS_SUNDAYS,
                                       A::BINGOS_FIRST3_DAYS_W, A::BINGOS_LAST5_DAYS_M};
    for (const auto& c : cases) {
        CollectionsWorld w;
        w.nowSeconds = CollectionsWorld::at(c.y, c.m, c.d);
        w.achievements->bingoCredited(1, BingoFacts{2, false, false, false});
        for (const char* prefix : all) {
            const bool grows = std::find(c.bingos.begin(), c.bingos.end(), prefix) != c.bingos.end();
            EXPECT_EQ(w.achievements->get(prefix, 1), grows ? 1u : 0u) << prefix << " " << c.m << "/" << c.d;
        }
        EXPECT_EQ(w.achievements->get(A::BINGOS, 1), 1u);
    }
}

TEST(Achievements, BingoFactsAndPowerUpsAddedPerBingo) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    w.nowSeconds = CollectionsWorld::at(2026, 12, 5); // Saturday
    a.bingoCredited(1, BingoFacts{0, false, false, false});
    a.bingoCredited(1, BingoFacts{0, false, false, false});
    EXPECT_EQ(a.get(A::BINGOS_WITHOUT_POWERUP, 1), 2u);
    a.bingoCredited(1, BingoFacts{3, true, true, true});
    EXPECT_EQ(a.get(A::BINGOS_SINGLE_DAUB, 1), 1u);
    EXPECT_EQ(a.get(A::BINGOS_DOUBLE_DAUB, 1), 1u);
    EXPECT_EQ(a.get(A::BINGOS_LOTTERY, 1), 1u);
    EXPECT_EQ(a.get(A::POWERUPS_SATURDAYS, 1), 3u);
    a.bingoCredited(1, BingoFacts{3, false, false, false});
    EXPECT_EQ(a.get(A::POWERUPS_SATURDAYS, 1), 6u); // a second bingo adds the round's power-ups again
}

TEST(Achievements, CardShapes) {
    struct Case {
        std::vector<std::string> cells;
        bool thunder;
        std::vector<const char*> grows;
    } cases[] = {
        {{"11", "12", "13", "14", "15"}, true, {A::BINGOS_B, A::BINGOS_THUNDER}},
        {{"11", "15", "33", "51", "55"}, false, {A::BINGOS_CORNER, A::BINGOS_CENTER}},
        {{"31", "32", "33", "34", "35"}, false, {A::BINGOS_N, A::BINGOS_CENTER}},
        {{"51", "41", "31", "21", "11"}, false, {A::BINGOS_HORIZONTAL}},
        {{"11", "22", "33", "44", "55"}, false, {A::BINGOS_CENTER}},
        {{"13", "23", "33", "43", "53"}, false, {A::BINGOS_HORIZONTAL, A::BINGOS_CENTER}},
    };
    const std::vector<const char*> all{A::BINGOS_B,      A::BINGOS_I,      A::BINGOS_N,          A::BINGOS_G,
                                       A::BINGOS_O,      A::BINGOS_CENTER, A::BINGOS_CORNER,     A::BINGOS_HORIZONTAL,
                                       A::BINGOS_THUNDER};
    for (const auto& c : cases) {
        CollectionsWorld w;
        w.achievements->patternCredited(2, c.cells, c.thunder);
        for (const char* prefix : all) {
            const bool grows = std::find(c.grows.begin(), c.grows.end(), prefix) != c.grows.end();
            EXPECT_EQ(w.achievements->get(prefix, 2), grows ? 1u : 0u) << prefix << " for " << c.cells[0] << c.cells[4];
        }
    }
}

TEST(Achievements, PlayDaysCountDistinctDaysAndDiscoSaturdays) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    w.nowSeconds = CollectionsWorld::at(2026, 12, 5); // Saturday
    a.roundStarted(30, 4, true);
    a.roundStarted(30, 2, true);
    a.roundStarted(1, 1, false);
    EXPECT_EQ(a.get(A::PLAY_CARDS, 30), 6u);
    EXPECT_EQ(a.get(A::PLAY_ROOM_DAYS, 30), 1u);
    EXPECT_EQ(a.get(A::PLAY_ROOM_SATURDAYS, 30), 1u);
    EXPECT_EQ(a.get(A::PLAY_ROOM_SATURDAYS, 1), 0u);
    w.nowSeconds = CollectionsWorld::at(2026, 12, 8);
    a.roundStarted(30, 1, true);
    EXPECT_EQ(a.get(A::PLAY_ROOM_DAYS, 30), 2u);
    EXPECT_EQ(a.get(A::PLAY_ROOM_SATURDAYS, 30), 1u);
    EXPECT_EQ(a.get(A::PLAYED_LAST_DAY, 30), static_cast<std::uint32_t>(w.todaySeconds()));
}

TEST(Achievements, FourCardStreakAndRoomChanges) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    // One round: its end, then its summary (which records the room).
    auto round = [&](int room, unsigned cards, bool won) {
        a.roundEnded(room, cards, won, 0);
        a.summaryCredited(room, 100, 10);
        return a.get(A::CONSECUTIVE_GAMES_4_CARDS, room);
    };
    a.saveLastRoomPlayed(9);
    EXPECT_EQ(round(2, 4, true), 1u);
    EXPECT_EQ(round(2, 2, false), 1u);
    EXPECT_EQ(round(2, 4, false), 2u);
    EXPECT_EQ(a.get(A::GAMES_WITHOUT_BINGO, 2), 2u);
    EXPECT_EQ(round(3, 4, true), 1u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_4_CARDS, 2), 2u); // the other room's streak stays
}

TEST(Achievements, SummaryStreaksStartOnTheFirstRoundEver) {
    CollectionsWorld w;
    auto& a = *w.achievements;
    a.summaryCredited(1, 300, 20);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_COINS_GAINED, 1), 1u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_COINS_GAINED, 1), 300u);
    a.summaryCredited(1, 400, 30);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_EXPERIENCE_GAINED, 1), 2u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_EXPERIENCE_GAINED, 1), 50u);
    EXPECT_EQ(a.get(A::COINS_GAINED, 1), 700u);
    EXPECT_EQ(a.getLastRoomPlayed(), 1);
    a.summaryCredited(2, 5, 5);
    a.summaryCredited(1, 1, 1);
    EXPECT_EQ(a.get(A::CONSECUTIVE_GAMES_COINS_GAINED, 1), 1u);
    EXPECT_EQ(a.get(A::CONSECUTIVE_COINS_GAINED, 1), 1u);
}

} // namespace
} // namespace eco::testing
