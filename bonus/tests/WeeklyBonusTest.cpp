// The player's week across Monday 00:00 UTC: week starts, pruning, the
// reward markers, the friends' and the team's bingos and the countdown.
#include <gtest/gtest.h>

#include "BonusWorld.h"
#include "bonus/WeeklyBonus.h"
#include "service/StoredCounter.h"

namespace bonus {
namespace {

using testing::BonusWorld;
using testing::kMonday;

// Drives WeeklyBonus over a test save and a clock the tests move by setting `now`, mostly to
// either side of a Monday 00:00 UTC. Each week's bingos sit in the bonus record under a key made
// from the week's start, stored with a bias added, so tests compare raw entries through
// storedCounter. Friends' weeks and the player's own week as the service tells it come in through
// the context and are read by the same key and bias. Since the week follows the clock, one object
// can be carried across a week change.
struct Weekly : ::testing::Test, BonusWorld {
    // The friends are copied into the hook, so the argument may end with this call. `told` is read
    // through the fixture and may change later, but `mobile` is copied here and has to be set
    // before.
    WeeklyBonus make(std::vector<FriendWeek> friends = {}) {
        WeeklyContext c;
        c.clock = clock;
        c.friends = [friends] { return friends; };
        c.ownServiceWeek = [this] { return told; };
        c.mobile = mobile;
        return WeeklyBonus(save, c);
    }
    static std::string key(double week) { return "w_" + wholeSecondsText(week); }
    bool mobile = false;
    std::optional<FriendWeek> told;  // the player's own week as the service told it
};

TEST(WeekStart, MondayMidnightUtcStartsTheWeekOnEveryDay) {
    struct Case {
        double at;
        double start;
    };
    // One second before Monday still belongs to the week before, and 6 days + 86399 s is the last
    // second of the week. Time 0 was a Thursday, so its week starts three days earlier, at a
    // negative time; the division has to round down, not towards zero.
    for (const Case c : {Case{kMonday, kMonday}, Case{kMonday - 1, kMonday - kWeekSeconds},
                         Case{kMonday + 3 * kDaySeconds + 5000, kMonday}, Case{kMonday + 6 * kDaySeconds + 86399, kMonday},
                         Case{kMonday + kWeekSeconds, kMonday + kWeekSeconds}, Case{0, -3 * kDaySeconds}})
        EXPECT_EQ(weekStart(c.at), c.start) << std::fixed << c.at;
}

TEST_F(Weekly, AFirstStartCreatesTheRecordWithNothingReceived) {
    now = kMonday + 1000;
    WeeklyBonus w = make();
    EXPECT_EQ(w.currentWeekBingos(), 0);
    // The entry exists because currentWeekBingos was called above, so the order of these checks
    // matters.
    EXPECT_EQ(bonusRecord()[key(kMonday)], svc::kStoredCounterBias) << "a read stores the biased zero";
    EXPECT_FALSE(w.hasPlayedPrevWeek());
    for (auto r : {WeeklyReward::Coins, WeeklyReward::PowerUps, WeeklyReward::Tickets, WeeklyReward::Collections})
        EXPECT_FALSE(w.hasReceivedPrev(r));
}

TEST_F(Weekly, ALongRunCountsBingosIntoTheWeekThatIsCurrentWhenTheyCome) {
    now = kMonday - 120;  // Sunday 23:58 UTC
    WeeklyBonus w = make();
    w.addCurrentWeekBingos(2);
    // The same object goes on, so it must work out the week at each call and not keep the one it
    // was made in.
    now = kMonday + 5;  // the run goes on past the week change
    w.addCurrentWeekBingos(3);
    EXPECT_EQ(w.currentWeekBingos(), 3);
    EXPECT_EQ(bonusRecord()[key(kMonday - kWeekSeconds)], svc::storedCounter(2));
    // A journalled bingo replayed in the new week lands there too.
    w.addCurrentWeekBingos(1);
    EXPECT_EQ(bonusRecord()[key(kMonday)], svc::storedCounter(4));
}

TEST_F(Weekly, PruningKeepsTheCurrentAndThePreviousWeekOnly) {
    now = kMonday + 10;
    nlohmann::json& b = bonusRecord();
    b[key(kMonday)] = svc::storedCounter(1);
    b[key(kMonday - kWeekSeconds)] = svc::storedCounter(2);
    b[key(kMonday - 2 * kWeekSeconds)] = svc::storedCounter(3);
    // A key with the week prefix but no readable time is pruned too, while weeklyTime survives
    // because it lacks the "w_" prefix.
    b["w_garbage"] = 1;
    b["weeklyTime"] = kMonday - 100;
    b["lastReceivedDailyBonus"] = 5;
    WeeklyBonus w = make();
    // Counted after the object is made, so the difference is what init alone asked for.
    const int before = save.requests;
    w.init();
    EXPECT_EQ(save.requests, before + 1) << "one save for the removals";
    EXPECT_TRUE(b.contains(key(kMonday)));
    EXPECT_TRUE(b.contains(key(kMonday - kWeekSeconds)));
    EXPECT_FALSE(b.contains(key(kMonday - 2 * kWeekSeconds)));
    EXPECT_FALSE(b.contains("w_garbage"));
    EXPECT_TRUE(b.contains("weeklyTime") && b.contains("lastReceivedDailyBonus"));
    w.init();
    EXPECT_EQ(save.requests, before + 1) << "nothing to prune asks for no save";
    // A week later the run prunes what was the current week's neighbour.
    now = kMonday + kWeekSeconds + 10;
    // The previous week is now the one starting at kMonday, so that entry stays and the one before
    // it goes.
    w.deleteOldWeeks();
    EXPECT_FALSE(b.contains(key(kMonday - kWeekSeconds)));
    EXPECT_TRUE(b.contains(key(kMonday)));
}

TEST_F(Weekly, ARewardReadsCollectedForTheRestOfItsWeekOnly) {
    now = kMonday + 3 * kDaySeconds;
    WeeklyBonus w = make();
    w.saveLastReceived(WeeklyReward::Tickets);
    // The marker holds the start of the week the reward is for, not the time it was collected. It
    // matches until the next Monday, when the previous week becomes kMonday and the reward is open
    // again.
    EXPECT_EQ(w.lastReceived(WeeklyReward::Tickets), kMonday - kWeekSeconds);
    EXPECT_TRUE(w.hasReceivedPrev(WeeklyReward::Tickets));
    EXPECT_FALSE(w.hasReceivedPrev(WeeklyReward::Coins));
    now = kMonday + kWeekSeconds - 1;
    EXPECT_TRUE(w.hasReceivedPrev(WeeklyReward::Tickets));
    now = kMonday + kWeekSeconds;
    EXPECT_FALSE(w.hasReceivedPrev(WeeklyReward::Tickets)) << "a new week, a new reward";
    w.deleteLastReceived(WeeklyReward::Tickets);
    EXPECT_FALSE(bonusRecord().contains("lastReceivedTickets"));
}

TEST_F(Weekly, PlayedSinceThePreviousWeekAndActiveInTheLastSevenDays) {
    now = kMonday + 2 * kDaySeconds;
    connected = kMonday + kDaySeconds + 0.4;
    WeeklyBonus w = make();
    EXPECT_FALSE(w.hasPlayedPrevWeek());
    w.saveWeeklyTime();
    EXPECT_EQ(w.weeklyTime(), kMonday + kDaySeconds + 1) << "the connection time rounded up";
    EXPECT_TRUE(w.hasPlayedPrevWeek());
    // The limit is inclusive: exactly seven days ago still counts, one second more does not.
    EXPECT_TRUE(w.isInXDays(now - kWeekSeconds));
    EXPECT_FALSE(w.isInXDays(now - kWeekSeconds - 1));
    // The previous week now starts at kMonday + 1 week, later than the saved time on the first
    // Tuesday.
    now = kMonday + 2 * kWeekSeconds;
    EXPECT_FALSE(w.hasPlayedPrevWeek());
}

TEST_F(Weekly, FriendsCountersAreHeldInRangeAndSummedInWholeNumbers) {
    now = kMonday + 100;
    const std::string k = key(kMonday);
    const double bias = static_cast<double>(svc::kStoredCounterBias);
    struct Case {
        std::map<std::string, double> weeks;
        std::int64_t reads;
    };
    // A reading is the stored value less the bias, held between 0 and kMaxWeekBingos, so a damaged
    // entry can neither lower the team's total nor overflow it. A missing entry for this week
    // reads as 0.
    const std::vector<Case> cases = {
        {{}, 0},
        {{{k, bias + 7}}, 7},
        {{{k, 3}}, 0},                     // stored below the bias
        {{{k, bias - 1}}, 0},
        {{{k, 1e300}}, WeeklyBonus::kMaxWeekBingos},  // damaged
        {{{key(kMonday - kWeekSeconds), bias + 9}}, 0},  // last week's counts nothing now
    };
    std::vector<FriendWeek> team;
    std::int64_t expected = 0;
    for (const Case& c : cases) {
        FriendWeek f;
        f.weeks = c.weeks;
        EXPECT_EQ(WeeklyBonus::friendWeekBingos(f, k), c.reads);
        team.push_back(f);
        expected += c.reads;
    }
    // The damaged friend joins a second time, so the sum has to hold two full maxima exactly: 4 +
    // 7 + 2 x kMaxWeekBingos.
    team.push_back(team[4]);
    expected += WeeklyBonus::kMaxWeekBingos;
    WeeklyBonus w = make(team);
    w.setCurrentWeekBingos(4);
    EXPECT_EQ(w.currentWeekTeamBingos(), 4 + expected);
}

// The board's own slot shows the player's week as the service told it, read
// as a friend's is, and the player's own counter only until it is told; the
// bar's total counts the same.
TEST_F(Weekly, TheBoardsOwnCountIsTheServicesOnceTold) {
    now = kMonday + 100;
    const double bias = static_cast<double>(svc::kStoredCounterBias);
    struct Case {
        std::optional<std::map<std::string, double>> told;
        std::int64_t shown;
    };
    const Case cases[] = {
        {std::nullopt, 9},                                  // not told: the player's own counter
        {std::map<std::string, double>{{key(kMonday), bias + 2}}, 2},
        {std::map<std::string, double>{{key(kMonday - kWeekSeconds), bias + 5}}, 0},  // last week's only
        {std::map<std::string, double>{}, 0},               // told of no week: none this week
    };
    for (const Case& c : cases) {
        told.reset();
        if (c.told) told = FriendWeek{kMonday, *c.told};
        WeeklyBonus w = make();
        // The own counter is 9 in every case, so a shown 2 or 0 can only come from what the
        // service told.
        w.setCurrentWeekBingos(9);
        EXPECT_EQ(w.boardWeekBingos(), c.shown) << (c.told ? c.told->size() : 99);
        // There are no friends here, so the team's total is the own slot alone.
        EXPECT_EQ(w.currentWeekTeamBingos(), c.shown);
    }
}

TEST_F(Weekly, TheCountdownNamesEachUnitAndRunsToMondayUtc) {
    struct Case {
        double before;  // seconds to the next week start
        bool mobile;
        std::string text;
    };
    const auto unitText = [](int size, int n, const char* unit) {
        return "<font size='" + std::to_string(size) + "'>" + std::to_string(n) + "</font> " + unit;
    };
    // A unit is singular for exactly 1 and plural otherwise, 0 included, and mobile takes font
    // size 20 where 13 is used elsewhere. Fractions of a second are dropped: half a second left
    // reads as all zeros.
    const std::vector<Case> cases = {
        {2 * kDaySeconds + 3600 + 5, false,
         unitText(13, 2, "Days") + " " + unitText(13, 1, "Hour") + " " + unitText(13, 0, "Minutes") + " " + unitText(13, 5, "Seconds") + " LEFT"},
        {kDaySeconds + 60 + 1, true,
         unitText(20, 1, "Day") + " " + unitText(20, 0, "Hours") + " " + unitText(20, 1, "Minute") + " " + unitText(20, 1, "Second") + " LEFT"},
        {0.5, false,
         unitText(13, 0, "Days") + " " + unitText(13, 0, "Hours") + " " + unitText(13, 0, "Minutes") + " " + unitText(13, 0, "Seconds") + " LEFT"},
        // At the week change the next week's full countdown starts.
        {kWeekSeconds, false,
         unitText(13, 7, "Days") + " " + unitText(13, 0, "Hours") + " " + unitText(13, 0, "Minutes") + " " + unitText(13, 0, "Seconds") + " LEFT"},
    };
    for (const Case& c : cases) {
        // Counts back from the next Monday, so a full week before it is kMonday itself and reads 7
        // days, not 0.
        now = kMonday + kWeekSeconds - c.before;
        mobile = c.mobile;
        EXPECT_EQ(make().timeLeft(), c.text) << c.before << " s";
    }
}

} // namespace
} // namespace bonus
