// The summary's conditions on what the service saw its rounds play: the
// cards, the confirmed bingos and the power-ups by their days, the days a
// room was played, the instant wins, the balls before the first bingo, the
// gift boxes found, the last place and the level. Each case plays rounds in order for
// a fresh player, raising the counters at the events the room records, and
// expects, round by round, whether the one candidate's conditions hold.
#include <gtest/gtest.h>

#include <optional>

#include "standins/gameservice/service/bingo/PlayCounters.h"

namespace gs::test {
namespace {

// Days of the service's UTC clock (1 January 1970 was a Thursday).
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kSaturdayMs = 19'679 * kDayMs; // Saturday 18 November 2023, 00:00
constexpr std::int64_t kSundayMs = kSaturdayMs + kDayMs;
constexpr std::int64_t kMondayMs = kSundayMs + kDayMs;
// The last six days of a 30-day month start on the 25th; of a 29-day
// February on the 24th (a Saturday in 2024); of a 31-day month on the 26th.
constexpr std::int64_t kNovember25Ms = kSaturdayMs + 7 * kDayMs;
constexpr std::int64_t kDecember1Ms = kSaturdayMs + 13 * kDayMs;
constexpr std::int64_t kDecember26Ms = kSaturdayMs + 38 * kDayMs;
constexpr std::int64_t kFebruary24Ms = kSaturdayMs + 98 * kDayMs;

struct Played {
    std::int64_t room = 1;
    std::int64_t cards = 1;
    std::vector<std::int64_t> bingosAtMs; // the bingos the service confirmed, when
    std::int64_t powerUps = 0;
    std::int64_t kinds = 0;
    std::int64_t gifts = 0;
    std::vector<std::size_t> places;
    std::size_t winners = 0;
    std::optional<std::int64_t> level = 1;
    std::optional<std::int64_t> dealtAtMs; // the cards dealt, when
    bool disco = false;                    // in the room with disco days
    std::int64_t instantWins = 0;          // instant-win cells daubed
    std::int64_t ballsBeforeBingo = 0;
    bool holds = false;
};

// One round as the room counts it: the bingos as they are confirmed, then
// at its end the cards, the power-ups and the summary's counters.
std::vector<std::string> playRound(Database& db, const std::string& user, const Played& p,
                                   const std::vector<ConditionItem>& candidates) {
    if (p.dealtAtMs) countRoomDayPlayed(db, user, p.room, *p.dealtAtMs, p.disco);
    for (std::int64_t i = 0; i < p.instantWins; ++i) countInstantWin(db, user, p.room);
    for (std::int64_t at : p.bingosAtMs) countConfirmedBingo(db, user, {.room = p.room, .nowMs = at, .powerUps = p.powerUps});
    RoundOutcome round{p.room, 0, 0, p.places};
    round.powerUps = p.powerUps;
    round.powerUpKinds = p.kinds;
    round.giftBoxes = p.gifts;
    round.winners = p.winners;
    round.level = p.level;
    round.ballsBeforeBingo = p.ballsBeforeBingo;
    countCardsPlayed(db, user, p.room, p.cards);
    countRoundEnd(db, user, round);
    countRound(db, user, round);
    countFirstPlace(db, user, round);
    return heldConditionItems(db, user, round, candidates);
}

TEST(RoundConditions, EachKindOnWhatTheServiceSawHoldsOnTheRoundsThatMeetIt) {
    const std::int64_t tuesday = kSaturdayMs - 4 * kDayMs;
    const struct {
        const char* condition;
        std::vector<Played> rounds;
    } cases[] = {
        // The room's cards add up across its rounds, not another room's.
        {"PlayCards,10",
         {{.cards = 4}, {.room = 2, .cards = 4}, {.cards = 4}, {.cards = 2, .holds = true}}},
        {"AmountBingos,0", {{.holds = true}}},
        {"AmountBingos,3",
         {{.bingosAtMs = {tuesday, tuesday}}, {.room = 2, .bingosAtMs = {tuesday}}, {}, {.bingosAtMs = {tuesday}, .holds = true}}},
        // Saturday's and Sunday's bingos of the UTC clock, from midnight to midnight.
        {"WinXBingosWeekend,2",
         {{.bingosAtMs = {kSaturdayMs - 1, kMondayMs, kMondayMs + kDayMs - 1}},
          {.bingosAtMs = {kSaturdayMs}},
          {.bingosAtMs = {kMondayMs - 1}, .holds = true}}},
        // Each room's own.
        {"WinXBingosWeekend,2", {{.room = 2, .bingosAtMs = {kSundayMs}}, {.bingosAtMs = {kSundayMs}}}},
        {"WinXBingosMondays,2",
         {{.bingosAtMs = {kMondayMs - 1, kMondayMs}}, {.room = 2, .bingosAtMs = {kMondayMs}},
          {.bingosAtMs = {kMondayMs + kDayMs}}, {.bingosAtMs = {kMondayMs + kDayMs - 1}, .holds = true}}},
        // Monday to Wednesday: a Monday's bingo counts for both.
        {"WinXBingosFirst3DaysW,3&WinXBingosMondays,1",
         {{.bingosAtMs = {kMondayMs - 1, kMondayMs + 3 * kDayMs}}, {.bingosAtMs = {kMondayMs, kMondayMs + 3 * kDayMs - 1}},
          {.bingosAtMs = {kMondayMs + kDayMs}, .holds = true}}},
        // The month's last six days, whatever its length.
        {"WinXBingosLast5DaysM,4",
         {{.bingosAtMs = {kNovember25Ms - 1, kDecember1Ms}}, {.bingosAtMs = {kNovember25Ms, kDecember1Ms - 1}},
          {.bingosAtMs = {kDecember26Ms - 1, kFebruary24Ms - 1}}, {.bingosAtMs = {kDecember26Ms}},
          {.bingosAtMs = {kFebruary24Ms}, .holds = true}}},
        // The power-ups a round used, counted at each of its bingos by the
        // bingo's day; a round without a bingo counts none.
        {"UseXPowerUpsWeekend,5",
         {{.bingosAtMs = {kSaturdayMs, kSaturdayMs}, .powerUps = 2}, {.powerUps = 3},
          {.bingosAtMs = {kMondayMs}, .powerUps = 3}, {.bingosAtMs = {kSundayMs}, .powerUps = 1, .holds = true}}},
        {"UseXPowerUpsMonday,3&UseXPowerUpsFirst3DaysW,5",
         {{.bingosAtMs = {kMondayMs}, .powerUps = 3}, {.bingosAtMs = {kMondayMs + 2 * kDayMs}, .powerUps = 2, .holds = true}}},
        {"UseXPowerUpsLast5DaysM,4",
         {{.bingosAtMs = {kNovember25Ms - 1}, .powerUps = 4}, {.bingosAtMs = {kNovember25Ms}, .powerUps = 4, .holds = true}}},
        // A day of the UTC clock counts once a room, at the cards' deal.
        {"PlayRoomDays,3",
         {{.dealtAtMs = kMondayMs}, {.dealtAtMs = kMondayMs + kDayMs - 1}, {.room = 2, .dealtAtMs = kMondayMs + kDayMs},
          {.dealtAtMs = kMondayMs + kDayMs}, {.dealtAtMs = kMondayMs + kDayMs + 1},
          {.dealtAtMs = kMondayMs + 2 * kDayMs, .holds = true}}},
        // Saturdays in the disco room only.
        {"PlayRoomSaturdays,2",
         {{.dealtAtMs = kSaturdayMs, .disco = true}, {.dealtAtMs = kSaturdayMs + 1, .disco = true},
          {.dealtAtMs = kSundayMs, .disco = true}, {.dealtAtMs = kSaturdayMs + 7 * kDayMs, .disco = true, .holds = true}}},
        {"PlayRoomSaturdays,1", {{.dealtAtMs = kSaturdayMs}, {.dealtAtMs = kSaturdayMs + 7 * kDayMs}}},
        {"InstantWin,2", {{.instantWins = 1}, {.room = 2, .instantWins = 1}, {}, {.instantWins = 1, .holds = true}}},
        // The balls called at the round's first bingo: none is no bingo.
        {"BingoBeforeBall,20",
         {{.ballsBeforeBingo = 21}, {}, {.ballsBeforeBingo = 20, .holds = true}, {.ballsBeforeBingo = 1, .holds = true}}},
        {"BingoBeforeBall,0", {{.ballsBeforeBingo = 1}, {}}},
        // The round's own figures: one round's, not a sum.
        {"UseXDifferentPowerUps,3",
         {{.powerUps = 5, .kinds = 2}, {.powerUps = 3, .kinds = 3, .holds = true}, {.powerUps = 9, .kinds = 1}}},
        {"OpenGiftBoxes,2", {{.gifts = 1}, {.gifts = 2, .holds = true}, {.gifts = 1}}},
        {"LevelUp,5", {{.level = 4}, {.level = 5, .holds = true}, {.level = 12, .holds = true}}},
        // Its value plays no part; no place, no last place.
        {"BingoInLastPlace,99",
         {{.places = {2, 5}, .winners = 5, .holds = true},
          {.places = {2, 4}, .winners = 5},
          {.places = {}, .winners = 3},
          {.places = {1}, .winners = 1, .holds = true}}},
        // Three rounds in a row of two power-ups or more; the fourth makes
        // the streak four, and a round short of two starts it again.
        {"JoinedCUseXPowerUps,2&JoinedCInXConsecutiveGames,3",
         {{.powerUps = 2}, {.powerUps = 3}, {.powerUps = 2, .holds = true}, {.powerUps = 2},
          {.powerUps = 1}, {.powerUps = 2}, {.powerUps = 2}, {.powerUps = 2, .holds = true}}},
        // Another room played between breaks the streak.
        {"JoinedCUseXPowerUps,2&JoinedCInXConsecutiveGames,3",
         {{.powerUps = 2}, {.powerUps = 2}, {.room = 2, .powerUps = 2}, {.powerUps = 2}, {.powerUps = 2}}},
        {"AmountBingos,1&PlayCards,3&LevelUp,2",
         {{.cards = 2, .bingosAtMs = {tuesday}, .level = 2}, {.cards = 1, .level = 1}, {.cards = 1, .level = 2, .holds = true}}},
    };
    Database db(":memory:");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        const std::string user = "player" + std::to_string(n++);
        int r = 0;
        for (const Played& p : c.rounds) {
            SCOPED_TRACE("round " + std::to_string(++r));
            EXPECT_EQ(!playRound(db, user, p, {{"it", c.condition}}).empty(), p.holds);
        }
    }
}

// Every item of the kind still to be won moves the one streak: after two
// rounds the first sees three and is given, the second four; it is given
// only after a short round starts the streak again.
TEST(RoundConditions, TwoPowerUpStreakItemsOfARoomMoveOneStreak) {
    Database db(":memory:");
    const char* streak = "JoinedCUseXPowerUps,2&JoinedCInXConsecutiveGames,3";
    std::vector<ConditionItem> candidates = {{"first", streak}, {"second", streak}};
    const struct {
        std::int64_t powerUps;
        std::vector<std::string> given;
    } rounds[] = {{2, {}}, {2, {"first"}}, {2, {}}, {0, {}}, {2, {}}, {2, {}}, {2, {"second"}}};
    int r = 0;
    for (const auto& round : rounds) {
        SCOPED_TRACE("round " + std::to_string(++r));
        const auto given = playRound(db, "p", {.powerUps = round.powerUps}, candidates);
        EXPECT_EQ(given, round.given);
        // The record holds what was given: it is no candidate again.
        for (const std::string& key : given) std::erase_if(candidates, [&](const ConditionItem& c) { return c.key == key; });
    }
    EXPECT_EQ(roundCounter(db, "p", "consecutiveGamesWithPowerups_1"), 3);
    EXPECT_EQ(roundCounter(db, "p", "lastGamePowerupsAmount_1"), 2);
}

TEST(RoundConditions, TheServiceJudgesTheKindsItCountsAndTheLevelOnlyWhenItKnowsIt) {
    RoundOutcome known{1, 0, 0, {}};
    known.level = 3;
    const RoundOutcome unknown{1, 0, 0, {}};
    const struct {
        const char* condition;
        bool judged, judgedWithoutLevel;
    } cases[] = {
        {"PlayCards,1", true, true},
        {"AmountBingos,3", true, true},
        {"WinXBingosWeekend,1", true, true},
        {"UseXDifferentPowerUps,3", true, true},
        {"OpenGiftBoxes,3", true, true},
        {"BingoInLastPlace,1", true, true},
        {"JoinedCUseXPowerUps,2&JoinedCInXConsecutiveGames,3", true, true},
        {"LevelUp,5", true, false},
        {"AmountBingos,1&LevelUp,5", true, false},
        {"WinXBingosMondays,0", true, true},
        {"InstantWin,0", true, true},
        {"PlayCards,1&BingoBeforeBall,20", true, true},
        {"UseXPowerUpsFirst3DaysW,2&PlayRoomDays,3&PlayRoomSaturdays,1", true, true},
        {"BingosCorner,0", true, true},
        {"BingosCenter,0", true, true},
        {"PlayCards,1&BingoWithoutPowerUp,1", true, true},
        {"PlayXGamesNoBingo,2", true, true},
        {"BingosThunder,1&BingosO,1&PlayXConsecutive4Cards,2", true, true},
        {"UseAmountPowerUps,1&WinXBingosLottery,1&WinXBingosSingleDaub,1&WinXBingosDoubleDaub,1", true, true},
        // What no condition of the client's holds, and a joined pair out of
        // its order, are not judged.
        {"BingosDiagonal,0", false, false},
        {"JoinedCUseXPowerUps,2&JoinedCAndXPlace,3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(judgedCondition(c.condition), c.judged);
        EXPECT_EQ(judgedCondition(c.condition, known), c.judged);
        EXPECT_EQ(judgedCondition(c.condition, unknown), c.judgedWithoutLevel);
    }
    // Not judged is not given, whatever the level reads.
    Database db(":memory:");
    EXPECT_TRUE(heldConditionItems(db, "p", unknown, {{"it", "LevelUp,0"}}).empty());
    EXPECT_EQ(heldConditionItems(db, "p", known, {{"it", "LevelUp,0"}}), std::vector<std::string>{"it"});
}

} // namespace
} // namespace gs::test
