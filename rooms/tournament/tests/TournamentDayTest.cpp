#include <gtest/gtest.h>

#include "framework/tests/FakeSave.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/data/XmlDocument.h"
#include "service/StoredCounter.h"

namespace {

constexpr std::int64_t B = svc::kStoredCounterBias;
constexpr std::int64_t H = 3600;
constexpr std::int64_t DAY = rooms::Tournament::DAY;
// Friday 1 January 2027, 00:00 UTC.
constexpr std::int64_t JAN1 = 1798761600;

rooms::TournamentRules fiveRounds() {
    rooms::TournamentRules rules;
    rules.totalRounds = 5;
    return rules;
}

// The day key follows the UTC date with an 08:00 start, every day of a week.
TEST(TournamentDay, TheDayStartsAtEightUtcOfTheServiceDate) {
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        const std::int64_t date = JAN1 + d * DAY;
        struct Case { std::int64_t at; std::int64_t start; };
        const Case cases[] = {
            {date, date + 8 * H},               // midnight: later the same date
            {date + 3 * H, date + 8 * H},       // before 08:00
            {date + 8 * H - 1, date + 8 * H},
            {date + 8 * H, date + 8 * H},       // at 08:00
            {date + 20 * H, date + 8 * H},      // after
            {date + DAY - 1, date + 8 * H},
        };
        for (const auto& c : cases) EXPECT_EQ(rooms::Tournament::dayStart(c.at), c.start) << c.at - date;
    }
}

// Starts of the app over a week: the first use and every new date reset the
// day to the game data's rounds and remove the older tables; a second start
// on the same date keeps what was played.
TEST(TournamentDay, StartsResetTheDayOncePerDate) {
    fwtest::FakeSave save;
    rooms::Tournament t(save);
    t.init(JAN1 + 10 * H, fiveRounds());
    EXPECT_EQ(t.todayTime(), JAN1 + 8 * H);
    EXPECT_EQ(t.tomorrowTime(), JAN1 + 8 * H + DAY);
    EXPECT_EQ(t.totalRounds(), 5);
    EXPECT_EQ(t.roundsRemaining(), 5);

    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        const std::int64_t date = JAN1 + d * DAY;
        t.init(date + 9 * H, fiveRounds());
        t.setCurrentRound(2);
        t.saveTodayRounds(300);
        t.setShowYesterday(1);
        t.init(date + 23 * H, fiveRounds());  // same date: kept
        EXPECT_EQ(t.currentRound(), 2);
        EXPECT_EQ(t.getTodayRounds(2), 300);
        EXPECT_EQ(t.showYesterday(), 1);
        t.init(date + DAY + 3 * H, fiveRounds());  // 03:00 of the next date: reset
        EXPECT_EQ(t.todayTime(), date + DAY + 8 * H);
        EXPECT_EQ(t.currentRound(), 0);
        EXPECT_EQ(t.showYesterday(), 0);
        EXPECT_EQ(t.getTodayRounds(2), 0);
        EXPECT_FALSE(save.attribute("tournament").contains("r_" + std::to_string(date + 8 * H)));
    }
}

// A day on which the screen was opened but no score was stored (a round
// counted, then the game closed) still resets at the next date's start:
// yesterday's results come again and the counted round is not carried over.
TEST(TournamentDay, AnOpenedDayWithoutScoresStillResetsTheNextDate) {
    fwtest::FakeSave save;
    rooms::Tournament t(save);
    t.init(JAN1 + 10 * H, fiveRounds());
    t.openToday();
    t.openToday();
    t.setShowYesterday(1);
    t.setCurrentRound(1);
    t.init(JAN1 + DAY + 9 * H, fiveRounds());
    EXPECT_EQ(t.showYesterday(), 0);
    EXPECT_EQ(t.currentRound(), 0);
    EXPECT_EQ(t.roundsRemaining(), 5);
    EXPECT_EQ(t.tomorrowTime(), JAN1 + 2 * DAY + 8 * H);
}

// The rollover inside a run moves the day forward from the service clock:
// it is due at tomorrowTime, not before, and once done it is not due again
// until the next day, so the rounds come back once a day.
TEST(TournamentDay, TheRolloverInARunMovesTheDayOnceAtEightUtc) {
    fwtest::FakeSave save;
    rooms::Tournament t(save);
    t.init(JAN1 + 9 * H, fiveRounds());
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        t.setCurrentRound(5);
        t.saveTodayRounds(120);
        t.addExtraRound();
        t.setCurrentRound(6);
        ASSERT_EQ(t.entryState(), rooms::TournamentEntry::Wait);
        const std::int64_t eight = JAN1 + d * DAY + 8 * H;
        EXPECT_FALSE(t.rolloverDue(eight - 1));
        ASSERT_TRUE(t.rolloverDue(eight));
        t.rollOver(eight + 5, fiveRounds());
        EXPECT_EQ(t.todayTime(), eight);
        EXPECT_EQ(t.tomorrowTime(), eight + DAY);
        EXPECT_FALSE(t.rolloverDue(eight + 5));
        EXPECT_FALSE(t.rolloverDue(eight + DAY - 1));
        EXPECT_EQ(t.entryState(), rooms::TournamentEntry::Normal);
        EXPECT_EQ(t.roundsRemaining(), 5);
        EXPECT_EQ(t.extraRound(), 0);
        EXPECT_EQ(t.getTodayRounds(5), 0);
    }
}

// The entry panel's state from the day's counters, and what taking or
// buying the extra round does to it.
TEST(TournamentDay, EntryStates) {
    struct Case {
        const char* name;
        int current, total, extra, free;
        rooms::TournamentEntry state;
        int remaining;
    };
    using E = rooms::TournamentEntry;
    const Case cases[] = {
        {"fresh day", 0, 5, 0, 0, E::Normal, 5},
        {"rounds left", 4, 5, 0, 0, E::Normal, 1},
        {"used up", 5, 5, 0, 0, E::BuyExtra, 0},
        {"used up, free round granted", 5, 5, 0, 1, E::BuyExtra, 0},
        {"extra bought, not played", 5, 6, 1, 0, E::Normal, 1},
        {"extra played: waiting", 6, 6, 1, 0, E::Wait, 0},
        {"more started than allowed", 6, 5, 1, 0, E::Wait, 0},
        {"no rounds in game data", 0, 0, 0, 0, E::BuyExtra, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fwtest::FakeSave save;
        save.setAttribute("tournament", {{"currentRound", B + c.current}, {"totalRounds", B + c.total},
                                         {"extraRound", B + c.extra}, {"freeextraRound", c.free}});
        rooms::Tournament t(save);
        EXPECT_EQ(t.entryState(), c.state);
        EXPECT_EQ(t.roundsRemaining(), c.remaining);
        const bool took = t.takeFreeExtraRound();
        EXPECT_EQ(took, c.free > 0);
        if (took) {
            EXPECT_EQ(t.freeExtraRound(), 0);
            EXPECT_EQ(t.entryState(), E::Normal);
            EXPECT_EQ(t.roundsRemaining(), 1);
            EXPECT_EQ(t.extraRound(), c.extra + 1);
        } else {
            EXPECT_EQ(t.totalRounds(), c.total);
        }
    }
}

// A refunded extra round never takes the day below its regular rounds.
TEST(TournamentDay, ARevokedExtraRoundKeepsTheRegularRounds) {
    struct Case { int total, extra, totalAfter, extraAfter; };
    const Case cases[] = {{6, 1, 5, 0}, {5, 1, 5, 0}, {5, 0, 5, 0}, {7, 2, 6, 1}};
    for (const auto& c : cases) {
        fwtest::FakeSave save;
        save.setAttribute("tournament", {{"totalRounds", B + c.total}, {"extraRound", B + c.extra}});
        rooms::Tournament t(save);
        t.revokeExtraRound();
        EXPECT_EQ(t.totalRounds(), c.totalAfter) << c.total << "/" << c.extra;
        EXPECT_EQ(t.extraRound(), c.extraAfter) << c.total << "/" << c.extra;
    }
}

// A table key that is no number is an old day; the counters reset with it.
TEST(TournamentDay, AMalformedTableKeyIsClearedAsAnOldDay) {
    fwtest::FakeSave save;
    save.setAttribute("tournament", {{"todayTime", JAN1 + 8 * H}, {"totalRounds", B + 5}, {"currentRound", B + 3},
                                     {"r_x1", {{"round_1", B + 9}}}, {"freeextraRound", 1}});
    rooms::Tournament t(save);
    t.deleteOldRounds(false, fiveRounds());
    const auto stored = save.attribute("tournament");
    EXPECT_FALSE(stored.contains("r_x1"));
    EXPECT_EQ(t.currentRound(), 0);
    EXPECT_EQ(t.freeExtraRound(), 1) << "the free grant is not the day's";
}

TEST(TournamentDay, RankingNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Bell", "Ann B."}, {"Ann", "Ann"}, {"Ann Bell Carter", "Ann B."}, {"Ann ", "Ann"},
        {"Zoë Émile", "Zoë É."}, {"", ""},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(rooms::Tournament::rankingName(name), shown) << name;
}

TEST(TournamentDay, RankingIds) {
    using Who = rooms::Tournament::RankingIdentity;
    const std::pair<Who, const char*> cases[] = {
        {{true, "7001", "dev-1", false, false, ""}, "fb7001"},
        {{false, "", "dev-1", false, false, ""}, "mbdev-1"},
        {{false, "GW42", "dev-1", true, true, ""}, "GW42"},          // a web guest keeps its id
        {{false, "GW42", "dev-1", true, true, "ann.lee"}, "ann.lee"}, // a site account replaces it
        {{true, "7001", "dev-1", true, false, "ann.lee"}, "ann.lee"},
        {{true, "7001", "dev-1", true, false, ""}, "fb7001"},
        {{false, "GW42", "dev-1", false, true, ""}, "mbdev-1"},       // off the own page the guest rule is not used
    };
    for (const auto& [who, id] : cases) EXPECT_EQ(rooms::Tournament::rankingId(who), id) << id;
}

rooms::TournamentRules rulesOf(const char* xml) {
    auto doc = rt::XmlDocument::parseOrThrow(xml);
    return rooms::TournamentRules::fromGameData(doc->root());
}

// The prize row is the largest pos not above the position; the band is the
// first threshold the participant count exceeds.
TEST(TournamentPrizes, PrizeRuleAcrossBands) {
    const auto rules = rulesOf(R"(<tournament rangePlayers="1000,100" totalRounds="5">
        <rankRewards pos="1" reward0="Coins,100" reward1="Coins,5000" reward2="Coins,1000"/>
        <rankRewards pos="4" reward0="Tickets,1" reward1="Tickets,20" reward2="Tickets,5"/>
        <rankRewards pos="11" reward0="Nothing,0" reward1="Coins,50" reward2="Coins,10"/>
    </tournament>)");
    EXPECT_EQ(rules.totalRounds, 5);
    struct Case { std::int64_t pos, players; rooms::TournamentPrize prize; };
    const Case cases[] = {
        {1, 500, {1000, 0}},  {1, 5000, {5000, 0}}, {1, 50, {100, 0}},  {1, 100, {100, 0}},
        {1, 101, {1000, 0}},  {4, 500, {0, 5}},     {10, 500, {0, 5}},  {3, 5000, {5000, 0}},
        {11, 500, {10, 0}},   {400, 5000, {50, 0}}, {11, 50, {0, 0}},   {0, 500, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.prize(c.pos, c.players), c.prize) << "pos " << c.pos << " of " << c.players;
    EXPECT_EQ(rules.band(500), 2);
    EXPECT_EQ(rules.band(50), 0);
}

// A row lacking one band's attribute still pays in the others.
TEST(TournamentPrizes, EachBandReadsItsOwnAttribute) {
    const auto rules = rulesOf(R"(<tournament rangePlayers="1000,100" totalRounds="5">
        <rankRewards pos="1" reward1="Coins,5000" reward2="Tickets,7"/>
        <rankRewards pos="2" reward0="Coins,30" reward2="Coins,10"/>
    </tournament>)");
    struct Case { std::int64_t pos, players; rooms::TournamentPrize prize; };
    const Case cases[] = {
        {1, 50, {0, 0}}, {1, 5000, {5000, 0}}, {1, 500, {0, 7}}, {2, 50, {30, 0}}, {2, 5000, {0, 0}}, {2, 500, {10, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.prize(c.pos, c.players), c.prize) << "pos " << c.pos << " of " << c.players;
}

// Missing or broken game data offers no rounds and no prizes, never throws.
TEST(TournamentPrizes, BrokenGameDataGivesNoRoundsAndNoPrizes) {
    const auto rules = rulesOf(R"(<tournament rangePlayers="x,100">
        <rankRewards pos="one" reward0="Coins,100"/><rankRewards pos="1" reward0="Coins,-5"/></tournament>)");
    EXPECT_EQ(rules.totalRounds, 0);
    EXPECT_EQ(rules.rangePlayers, std::vector<std::int64_t>{100});
    EXPECT_TRUE(rules.prize(1, 500).none());
    EXPECT_TRUE(rooms::TournamentRules::fromGameData(rt::XmlNode()).prize(1, 1).none());
}

} // namespace
