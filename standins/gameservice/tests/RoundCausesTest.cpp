// The summary's conditions on what stood behind a round's bingos (the
// covers, the bought extra balls, no power-up at all), on the rounds without
// a bingo and the streaks of four-card rounds, on the power-ups of one round,
// and on the confirmed bingos' shapes through the centre, a whole column or
// a thunder cell. Each case plays rounds in order for a fresh player, as the
// room counts them, and expects, round by round, whether the one
// candidate's conditions hold.
#include <gtest/gtest.h>

#include "standins/gameservice/service/bingo/PlayCounters.h"

namespace gs::test {
namespace {

constexpr std::int64_t kTuesdayMs = 1'699'999'999'000; // Tuesday 14 November 2023, UTC

struct Bingo {
    std::int64_t powerUps = 0;
    bool single = false, twice = false, extraBalls = false; // its covers and bought balls
};

struct Round {
    std::int64_t room = 1;
    std::int64_t cards = 1;
    std::vector<Bingo> bingos;    // confirmed in it, in order
    std::int64_t powerUps = 0;    // used in it
    bool holds = false;
};

std::vector<std::string> play(Database& db, const std::string& user, const Round& r, const std::string& condition) {
    RoundOutcome round{r.room, 0, 0, {}};
    for (const Bingo& b : r.bingos) {
        countConfirmedBingo(db, user,
                            {.room = r.room, .nowMs = kTuesdayMs, .powerUps = b.powerUps, .singleCover = b.single,
                             .doubleCover = b.twice, .extraBalls = b.extraBalls});
        // A bingo on the extra balls comes after the round's places.
        if (!b.extraBalls) round.places.push_back(round.places.size() + 1);
    }
    round.cards = r.cards;
    round.powerUps = r.powerUps;
    round.winners = round.places.size();
    countCardsPlayed(db, user, r.room, r.cards);
    countRoundEnd(db, user, round);
    countRound(db, user, round);
    return heldConditionItems(db, user, round, {{"it", condition}});
}

TEST(RoundCauses, EachKindOnTheBingosCausesAndTheRoundsHoldsOnTheRoundsThatMeetIt) {
    const Bingo plain{}, single{.powerUps = 1, .single = true}, twice{.powerUps = 1, .twice = true},
        both{.powerUps = 2, .single = true, .twice = true}, other{.powerUps = 1}, balls{.extraBalls = true};
    const struct {
        const char* condition;
        std::vector<Round> rounds;
    } cases[] = {
        // A bingo of a round that used no power-up, each room its own.
        {"BingoWithoutPowerUp,2",
         {{.bingos = {plain, other}}, {.room = 2, .bingos = {plain}}, {.bingos = {single}}, {.bingos = {balls}, .holds = true}}},
        {"WinXBingosSingleDaub,2",
         {{.bingos = {single, twice, other}}, {.room = 2, .bingos = {single}}, {.bingos = {both}, .holds = true}}},
        {"WinXBingosDoubleDaub,2", {{.bingos = {twice, single}}, {.bingos = {plain, other}}, {.bingos = {both}, .holds = true}}},
        // Only the bingos the bought extra balls won.
        {"WinXBingosLottery,2",
         {{.bingos = {plain}}, {.bingos = {balls}}, {.room = 2, .bingos = {balls}}, {.bingos = {balls}, .holds = true}}},
        // A round without a place among its winners; an extra balls' bingo gives none.
        {"PlayXGamesNoBingo,3",
         {{}, {.bingos = {plain}}, {.room = 2}, {.bingos = {balls}}, {.holds = true}, {.bingos = {plain}, .holds = true}}},
        // Four cards in a row in the room: fewer cards neither extend nor
        // break the streak; another room played between starts it again.
        {"PlayXConsecutive4Cards,3",
         {{.cards = 4}, {.cards = 4}, {.cards = 2}, {.cards = 4, .holds = true}, {.room = 2, .cards = 4},
          {.cards = 4}, {.cards = 4}, {.cards = 4, .holds = true}}},
        {"PlayXConsecutive4Cards,2", {{.cards = 3}, {.cards = 4}, {.room = 2, .cards = 1}, {.cards = 4}}},
        // One round's power-ups, not a sum.
        {"UseAmountPowerUps,3", {{.powerUps = 2}, {.powerUps = 2}, {.powerUps = 3, .holds = true}, {.powerUps = 0}}},
        {"UseAmountPowerUps,0", {{.holds = true}}},
        {"PlayXGamesNoBingo,1&BingoWithoutPowerUp,1", {{.bingos = {plain}}, {.holds = true}}},
    };
    Database db(":memory:");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_TRUE(judgedCondition(c.condition));
        const std::string user = "causes" + std::to_string(n++);
        int r = 0;
        for (const Round& round : c.rounds) {
            SCOPED_TRACE("round " + std::to_string(++r));
            EXPECT_EQ(!play(db, user, round, c.condition).empty(), round.holds);
        }
    }
}

// The confirmed lists as the room confirms them ("|" between entries), on
// a card whose thunder cells are the codes given.
TEST(RoundCauses, EachShapeOfTheConfirmedBingosHoldsItsCondition) {
    struct Claim {
        std::int64_t room = 1;
        const char* list;
        std::vector<int> thunders; // cells, column by column from 0
        bool holdsAfter;
    };
    const int b3 = 2, i1 = 5, n2 = 11, o5 = 24; // the cells of codes "13", "21", "32", "55"
    const struct {
        const char* condition;
        std::vector<Claim> claims;
    } cases[] = {
        // Every entry through "33": the middle row, both diagonals, the corners.
        {"BingosCenter,3",
         {{1, "11,21,31,41,51|", {}, false},
          {1, "13,23,33,43,53|", {}, false},
          {2, "11,22,33,44,55|", {}, false},
          {1, "11,22,33,44,55|15,24,33,42,51|", {}, true}}},
        {"BingosCenter,1", {{1, "11,15,33,51,55|", {}, true}}},
        {"BingosB,1", {{1, "11,21,31,41,51|", {}, false}, {1, "15,14,13,12,11|", {}, false}, {1, "11,12,13,14,15|", {}, true}}},
        {"BingosN,2", {{1, "31,32,33,34,35|11,12,13,14,15|", {}, false}, {1, "31,32,33,34,35|", {}, true}}},
        {"BingosO,1&BingosI,1", {{1, "51,52,53,54,55|", {}, false}, {1, "21,22,23,24,25|", {}, true}}},
        {"BingosG,1", {{1, "41,42,43,44,45", {}, false}}}, // one entry: no shape
        // An entry with a thunder cell among its own, once however many;
        // two such entries count two.
        {"BingosThunder,2",
         {{1, "21,22,23,24,25|", {i1, n2}, false},
          {1, "11,12,13,14,15|", {o5}, false},
          {2, "11,12,13,14,15|", {b3}, false},
          {1, "11,12,13,14,15|", {b3}, true}}},
        {"BingosThunder,2", {{1, "11,12,13,14,15|51,52,53,54,55|", {b3, o5}, true}}},
        {"BingosThunder,1", {{1, "11,12,13,14,15|", {o5}, false}}},
    };
    Database db(":memory:");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_TRUE(judgedCondition(c.condition)) << "the service judges it";
        const std::string user = "shapes" + std::to_string(n++);
        for (const Claim& claim : c.claims) {
            SCOPED_TRACE(claim.list);
            std::bitset<25> thunders;
            for (int cell : claim.thunders) thunders.set(static_cast<std::size_t>(cell));
            countBingoShape(db, user, claim.room, bingoShapeOf(claim.list, false, thunders));
            const RoundOutcome round{1, 100, 10, {1}};
            EXPECT_EQ(!heldConditionItems(db, user, round, {{"it", c.condition}}).empty(), claim.holdsAfter);
        }
    }
}

} // namespace
} // namespace gs::test
