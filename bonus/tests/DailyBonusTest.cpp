// The daily gifts' stamps (seconds or milliseconds, the "launch" mirror),
// their 23-hour due tests, the team-mate tiers and the spinner's counters.
#include <gtest/gtest.h>

#include "BonusWorld.h"
#include "bonus/DailyBonus.h"
#include "bonus/WeeklyBonus.h"
#include "runtime/data/XmlDocument.h"
#include "service/StoredCounter.h"

namespace bonus {
namespace {

using testing::BonusWorld;
using testing::kMonday;

// Runs DailyBonus over a test save, a clock the test moves and a real WeeklyBonus that is fed the
// fixture's friends and told. Tests set now, write the bonus record or the "launch" store
// directly, then ask a DailyBonus from make() and look at what it left in both. Since the state
// lives in the save and the stores, a second DailyBonus made in the same test sees what the first
// one wrote.
struct Daily : ::testing::Test, BonusWorld {
    Daily() {
        WeeklyContext w;
        w.clock = clock;
        // The lambdas read the members when they are called, so a test can change friends or told
        // after this constructor and the next count follows.
        w.friends = [this] { return friends; };
        w.ownServiceWeek = [this] { return told; };
        weekly = std::make_unique<WeeklyBonus>(save, w);
    }
    DailyBonus make(std::vector<DailyTier> tiers = {}) {
        DailyContext c;
        c.clock = clock;
        c.launch = &stores.store("launch");
        c.tiers = std::move(tiers);
        return DailyBonus(save, *weekly, c);
    }
    std::vector<FriendWeek> friends;
    std::optional<FriendWeek> told;  // the player's own week as the service told it
    // Declared last so that it is destroyed first, while the friends and told its lambdas read,
    // and the save of the base, still exist.
    std::unique_ptr<WeeklyBonus> weekly;
};

TEST(DailyStamps, MoreThanTenDigitsIsATimeInMilliseconds) {
    struct Case {
        double stored, seconds;
    };
    // 9999999999 has ten digits and stays in seconds; 10000000000 has eleven and is divided by
    // 1000. The 123 ms of the second case are dropped.
    for (const Case c : {Case{1799020800, 1799020800}, Case{1799020800123.0, 1799020800}, Case{9999999999, 9999999999},
                         Case{10000000000, 10000000}, Case{0, 0}})
        EXPECT_EQ(DailyBonus::stampSeconds(c.stored), c.seconds) << std::fixed << c.stored;
}

TEST_F(Daily, TheGiftIsDueAgain23HoursAfterItWasTaken) {
    // The 0.6 makes rounding visible: the stamp becomes kMonday + 1, slightly ahead of the clock,
    // where cutting off would give kMonday.
    now = kMonday + 0.6;
    DailyBonus d = make();
    EXPECT_FALSE(d.hasReceivedTodayBonus()) << "never taken: due";
    d.saveLastReceivedBonus();
    const double s = kMonday + 1;
    EXPECT_EQ(d.lastReceivedBonus(), s) << "stored rounded";
    EXPECT_EQ(stores.store("launch").get("lastReceivedDailyBonus"), s) << "mirrored";
    struct Case {
        double at;
        bool received;
    };
    // 82800 s is 23 hours, and the gift is due at exactly that age. A clock 50 s behind the stamp
    // still counts as received.
    for (const Case c : {Case{s + 82799.9, true}, Case{s + 82800, false}, Case{s - 50, true}, Case{s + 90000, false}}) {
        now = c.at;
        EXPECT_EQ(d.hasReceivedTodayBonus(), c.received) << std::fixed << c.at;
        EXPECT_EQ(d.timeToNextBonus() <= 0, !c.received);
    }
    // Both copies must go, since a mirror left behind could stand in for the missing stamp.
    d.deleteLastReceivedBonus();
    EXPECT_FALSE(bonusRecord().contains("lastReceivedDailyBonus"));
    EXPECT_FALSE(stores.store("launch").has("lastReceivedDailyBonus"));
}

TEST_F(Daily, TheMirrorStandsInForAZeroStamp) {
    now = kMonday;
    // The mirrors are written in milliseconds, so these reads also pass through the conversion to
    // seconds.
    stores.store("launch").set("lastReceivedDailyBonus", (kMonday - 100) * 1000);
    stores.store("launch").set("lastReceivedSpin", (kMonday - 200) * 1000);
    DailyBonus d = make();
    EXPECT_EQ(d.lastReceivedSpin(), kMonday - 200) << "the spin's mirror counts at once";
    EXPECT_EQ(d.lastReceivedBonus(), 0) << "the bonus's mirror waits for the player's record";
    // Even an empty object counts as the player's record having come; from here on the bonus's
    // mirror is used.
    save.setCommonProperties(nlohmann::json::object());
    EXPECT_EQ(d.lastReceivedBonus(), kMonday - 100);
}

TEST_F(Daily, TheDeductedSpinIsDueAtOnceWith225SecondsOfItsDayLeft) {
    now = kMonday;
    DailyBonus d = make();
    d.saveLastReceivedSpin();
    EXPECT_TRUE(d.hasReceivedTodaySpin());
    d.deduct24LastReceivedSpin();
    EXPECT_FALSE(d.hasReceivedTodaySpin());
    // The spin is due although 225 s of BONUS_DAILY_FREE_SPIN are left, so the due test uses a
    // shorter time than that constant.
    EXPECT_EQ(d.lastReceivedSpin() + DailyBonus::BONUS_DAILY_FREE_SPIN - now, 225);
}

TEST_F(Daily, TiersByTheStoredTeamMateCount) {
    struct Case {
        std::vector<std::int32_t> tiers;
        std::int32_t stored;
        std::optional<std::size_t> received, next, max;  // positions in the tier list
    };
    // With tiers 2, 5, 10 and 6 stored, 5 is the tier received and 10 the next. Once the highest
    // is reached, next stays on it. The {5, 2} row shows that tiers are compared by their counts,
    // not by their place in the list.
    const std::vector<Case> cases = {
        {{0, 3, 3}, 5, 2, 2, 2},
        {{2, 5, 10}, 1, std::nullopt, 0, 2},
        {{2, 5, 10}, 6, 1, 2, 2},
        {{2, 5, 10}, 10, 2, 2, 2},
        {{5, 2}, 3, 1, 0, 0},
        {{}, 3, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<DailyTier> tiers;
        // Tickets of 10, 20, 30 tell apart tiers with equal counts: in {0, 3, 3} the last one is
        // expected.
        for (std::size_t i = 0; i < c.tiers.size(); ++i) tiers.push_back({c.tiers[i], static_cast<std::int32_t>(10 * (i + 1))});
        bonusRecord()["activeTeamMates"] = c.stored;
        DailyBonus d = make(tiers);
        const auto at = [&](std::optional<std::size_t> i) { return i ? std::optional<DailyTier>(tiers[*i]) : std::nullopt; };
        EXPECT_EQ(d.receivedBonus(), at(c.received)) << c.stored;
        EXPECT_EQ(d.nextBonus(), at(c.next)) << c.stored;
        EXPECT_EQ(d.maxBonus(), at(c.max)) << c.stored;
    }
}

TEST(DailyTiers, ReadFromTheGameDataWithBadValuesAsZero) {
    auto doc = rt::XmlDocument::parse(
        R"(<dailyBonus ticketsByPlay="1"><bonus teamMates="2" tickets="5"/><bonus teamMates="x" tickets="7"/><bonus tickets="9"/></dailyBonus>)");
    ASSERT_TRUE(doc.ok());
    // A count that is no number or is absent becomes 0, and the tier is kept in its place rather
    // than skipped.
    EXPECT_EQ(readDailyTiers(doc.document->root()), (std::vector<DailyTier>{{2, 5}, {0, 7}, {0, 9}}));
}

TEST_F(Daily, ActiveTeamMatesAreThosePlayingInTheLastSevenDays) {
    now = kMonday + 3 * kDaySeconds;
    DailyBonus d = make();
    EXPECT_EQ(d.activeTeamMates(), 0);
    // This play falls before kMonday, as now is only three days past it: the seven days run back
    // from now and do not follow the calendar week.
    bonusRecord()["weeklyTime"] = now - kWeekSeconds + 10;
    EXPECT_EQ(d.activeTeamMates(), 1) << "the player alone";
    // Only the first friend counts: the second is one second too old, and 0 means never played.
    // With the player that makes 2.
    friends = {FriendWeek{now - 100, {}}, FriendWeek{now - kWeekSeconds - 1, {}}, FriendWeek{0, {}}};
    EXPECT_EQ(d.activeTeamMates(), 2);
    EXPECT_EQ(d.getActiveTeamMates(), 0) << "not stored until asked";
    d.saveActiveTeamMates();
    EXPECT_EQ(d.getActiveTeamMates(), 2);
}

// Once the service told the player's own play, the player counts by it, as
// its friends do by theirs, whatever play time its own record holds.
TEST_F(Daily, ThePlayerCountsByThePlayTheServiceToldOnceItDid) {
    now = kMonday + 3 * kDaySeconds;
    struct Case {
        double recorded;
        std::optional<double> told;
        std::int32_t active;
    };
    const Case cases[] = {
        {now - 100, std::nullopt, 1},              // not told: its record's
        {now - 100, 0.0, 0},                       // told it never played a round of the service's
        {now - 100, now - kWeekSeconds - 1, 0},    // told it played eight days ago
        {0, now - 3600, 1},                        // its record says never; the service knows better
    };
    for (const Case& c : cases) {
        bonusRecord()["weeklyTime"] = c.recorded;
        told.reset();
        // Tests whether a value is present, not whether it is zero: a told time of 0.0 is passed
        // on and overrides the record.
        if (c.told) told = FriendWeek{*c.told, {}};
        DailyBonus d = make();
        EXPECT_EQ(d.activeTeamMates(), c.active) << std::fixed << c.recorded << " " << (c.told ? *c.told : -1);
    }
}

TEST_F(Daily, TheSpinnerCountersAreStoredWithTheBias) {
    DailyBonus d = make();
    EXPECT_EQ(d.extraSpinMb(), 0);
    // Must follow the read above, which is what puts the value in the record.
    EXPECT_EQ(bonusRecord()["extraSpinMb"], svc::kStoredCounterBias) << "a first read stores the biased 0";
    d.setExtraSpinPremium(3);
    EXPECT_EQ(bonusRecord()["extraSpinPremium"], svc::storedCounter(3));
    EXPECT_EQ(d.extraSpinPremium(), 3);
    EXPECT_FALSE(d.firstTimeSpin());
    d.setFirstTimeSpin(true);
    EXPECT_TRUE(d.firstTimeSpin());
}

} // namespace
} // namespace bonus
