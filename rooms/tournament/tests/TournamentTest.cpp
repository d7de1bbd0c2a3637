#include <gtest/gtest.h>

#include "framework/tests/FakeSave.h"
#include "rooms/tournament/Tournament.h"
#include "service/StoredCounter.h"

namespace {

constexpr std::int64_t B = svc::kStoredCounterBias;

struct TournamentFixture : ::testing::Test {
    void SetUp() override {
        save.setAttribute("tournament", {{"todayTime", 1767139200}, {"tomorrowTime", 1767225600},
                                         {"currentRound", B + 2}, {"totalRounds", B + 5}, {"extraRound", B + 1}});
    }
    fwtest::FakeSave save;
    rooms::Tournament tournament{save};
};

TEST_F(TournamentFixture, CountersAreReadWithoutTheirBias) {
    EXPECT_EQ(tournament.currentRound(), 2);
    EXPECT_EQ(tournament.totalRounds(), 5);
    EXPECT_EQ(tournament.extraRound(), 1);
    EXPECT_EQ(tournament.todayKey(), "r_1767139200");
}

// The score goes under today's object for the current round, biased, next
// to what the record held; other rounds and days stay.
TEST_F(TournamentFixture, ATodayRoundIsStoredBiasedUnderTheCurrentRoundAndSaved) {
    auto t = save.attribute("tournament");
    t["r_1767139200"] = {{"round_1", B + 340}};
    t["r_1767052800"] = {{"round_2", B + 90}};
    save.setAttribute("tournament", t);

    tournament.saveTodayRounds(0);
    EXPECT_EQ(save.saveRequests, 1);
    const auto stored = save.attribute("tournament");
    EXPECT_EQ(stored["r_1767139200"]["round_2"], B);
    EXPECT_EQ(stored["r_1767139200"]["round_1"], B + 340);
    EXPECT_EQ(stored["r_1767052800"]["round_2"], B + 90);
    EXPECT_EQ(stored["currentRound"], B + 2);
    EXPECT_EQ(stored["totalRounds"], B + 5);
    EXPECT_EQ(tournament.getTodayRounds(2), 0);
    EXPECT_EQ(tournament.getTodayRounds(1), 340);
    EXPECT_EQ(tournament.getTodayRounds(3), 0) << "not played today";

    tournament.saveTodayRounds(1250);  // the same round again: replaced
    EXPECT_EQ(tournament.getTodayRounds(2), 1250);
    EXPECT_EQ(save.saveRequests, 2);
}

// The round counters are written biased next to what the record held, the
// day stamp as it is, and each write asks for a save.
TEST_F(TournamentFixture, CountersAndTomorrowAreWrittenAndSaved) {
    tournament.setCurrentRound(3);
    tournament.setCountOfRounds(7);
    tournament.setTomorrowTime(1767312000);
    EXPECT_EQ(save.saveRequests, 3);
    const auto stored = save.attribute("tournament");
    EXPECT_EQ(stored["currentRound"], B + 3);
    EXPECT_EQ(stored["countOfRounds"], B + 7);
    EXPECT_EQ(stored["tomorrowTime"], 1767312000);
    EXPECT_EQ(stored["totalRounds"], B + 5);
    EXPECT_EQ(stored["todayTime"], 1767139200);
    EXPECT_EQ(tournament.currentRound(), 3);
    EXPECT_EQ(tournament.countOfRounds(), 7);
    EXPECT_EQ(tournament.tomorrowTime(), 1767312000);
}

// A missing or damaged record never throws: the counters read 0 and a score
// still lands in a well-formed record.
TEST(Tournament, AMissingOrDamagedRecordReadsAsNothingAndStillStores) {
    struct Case {
        const char* name;
        nlohmann::json record;
    };
    const Case cases[] = {
        {"absent", nullptr},
        {"not an object", "broken"},
        {"texts for numbers", {{"currentRound", "x"}, {"totalRounds", true}, {"todayTime", "y"}}},
        {"huge numbers", {{"currentRound", 1e300}, {"totalRounds", -1e300}, {"todayTime", 1e300}}},
        {"day not an object", {{"todayTime", 0}, {"r_0", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fwtest::FakeSave save;
        if (!c.record.is_null()) save.setAttribute("tournament", c.record);
        rooms::Tournament tournament(save);
        EXPECT_EQ(tournament.currentRound(), 0);
        EXPECT_EQ(tournament.totalRounds(), 0);
        EXPECT_EQ(tournament.todayKey(), "r_0");
        EXPECT_EQ(tournament.getTodayRounds(0), 0);
        tournament.saveTodayRounds(7);
        EXPECT_EQ(tournament.getTodayRounds(0), 7);
        EXPECT_EQ(save.saveRequests, 1);
    }
}

} // namespace
