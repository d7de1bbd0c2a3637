// The weekly bar's rewards paid by the service over the session room: each
// Monday week pays its power-ups and tickets once when collected, and its
// coins once through the client's "weekly" coin change, exactly the game
// data's amounts; a second claim, another amount and an unknown reward pay
// nothing, and a collection asked again under its paid request id is
// answered from its record. A reward is paid only once the team's bingos of
// its week, as the service's own rounds judged them, reach its threshold:
// what a client says its bar shows pays nothing.
#include <memory>

#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/service/WeeklyRewards.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

// 2023-11-19 is a Sunday, 2023-11-20 a Monday, 2023-11-23 a Thursday.
constexpr std::int64_t kSundayMs = 1'700'352'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

// The service's clock, moved by the cases.
ServiceSettings weeklySettings(const std::shared_ptr<std::int64_t>& now) {
    ServiceSettings s = ledgerSettings();
    s.nowMs = [now] { return *now; };
    return s;
}

struct RewardTold {
    bool answered = false, paid = false;
    std::string kind;
    std::int64_t amount = -1;
};

class WeeklyReward : public LedgerFlow {
protected:
    WeeklyReward() : WeeklyReward(std::make_shared<std::int64_t>(kSundayMs + 12 * 3'600'000)) {}
    explicit WeeklyReward(std::shared_ptr<std::int64_t> now) : LedgerFlow(weeklySettings(now)), m_now(std::move(now)) {}

    RewardTold collect(RoomConnection& session, const std::string& kind, const std::string& request,
                       const char* week = nullptr) {
        RewardTold told;
        Message ask = Message("collectWeeklyReward").addString(request).addString(kind);
        if (week) ask.addString(week);
        const auto answer = askSession(session, ask, "bonusCollected");
        if (!answer) return told;
        told.answered = true;
        told.paid = answer->stringAt(1).value_or("") == "paid";
        told.kind = answer->stringAt(2).value_or("");
        told.amount = answer->intAt(3).value_or(-2);
        EXPECT_EQ(answer->size(), 5u) << "the fifth field names the power-ups drawn";
        const std::string drawn = answer->stringAt(4).value_or("-");
        EXPECT_EQ(drawn.empty(), !(told.paid && told.kind == "powerUps")) << "only a paid pack names power-ups: " << drawn;
        return told;
    }
    // What the player holds of each reward: the vault's coins and what its
    // next save may add of power-ups and tickets.
    struct Held {
        std::int64_t coins, powerUps, tickets;
        bool operator==(const Held&) const = default;
    };
    Held held(const std::string& userId) {
        return {service.vault().coins(userId), service.ledger().allowance(userId, Ledger::kPowerUps),
                service.ledger().allowance(userId, Ledger::kTickets)};
    }
    void setNow(std::int64_t ms) { *m_now = ms; }
    // Bingos the service's rounds confirmed to the player now (in this
    // week), in a round it started now.
    void wonBingos(const std::string& userId, int bingos) {
        recordRoundStarted(service.ledger().database(), userId, service.nowMs());
        for (int n = 0; n < bingos; ++n) recordWeekBingo(service.ledger().database(), userId, service.nowMs());
    }
    // The tickets reward's threshold and more: every reward of the three.
    static constexpr int kEveryReward = 6;

    std::shared_ptr<std::int64_t> m_now;
};

// Each reward pays exactly its amount once a week; whatever else a client
// asks gains nothing and is logged.
TEST_F(WeeklyReward, EachRewardPaysExactlyItsAmountOnceAWeekAndNothingElsePays) {
    const GrantRules& rules = service.grants();
    ASSERT_EQ(rules.coins.perWeek, 500) << "the game data's weekly bar";
    ASSERT_EQ(rules.weeklyPowerUps, 3);
    ASSERT_EQ(rules.tickets.perWeek, 10);
    RoomPtr session = playerInSession("mbweekly", "ss_weekly");
    ASSERT_TRUE(session);
    wonBingos("mbweekly", kEveryReward);
    std::int64_t stamp = 7000;

    struct Case {
        const char* what;
        const char* kind;
        const char* request;
        bool paid;
        Held gain; // coins, power-ups, tickets
    };
    const Case cases[] = {
        {"the week's power-ups", "powerUps", "w2", true, {0, 3, 0}},
        {"the week's tickets", "tickets", "w3", true, {0, 0, 10}},
        {"the power-ups again", "powerUps", "w5", false, {0, 0, 0}},
        {"the tickets again", "tickets", "w6", false, {0, 0, 0}},
        {"the tickets asked again under their paid id", "tickets", "w3", true, {0, 0, 0}},
        {"the coins come with their coin change", "coins", "w1", false, {0, 0, 0}},
        {"the collection item is the client's to add", "collections", "w7", false, {0, 0, 0}},
        {"a reward the bar does not have", "spins", "w8", false, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Held before = held("mbweekly");
        const std::size_t logged = service.errorLog().entries().size();
        const RewardTold told = collect(*session, k.kind, k.request);
        ASSERT_TRUE(told.answered);
        EXPECT_EQ(told.paid, k.paid);
        const std::int64_t amount = k.gain.coins + k.gain.powerUps + k.gain.tickets;
        const std::int64_t toldAmount = k.paid ? (amount ? amount : weeklyRewardAmount(rules, k.kind)) : 0;
        EXPECT_EQ(told.amount, toldAmount) << "what it paid";
        const Held after = held("mbweekly");
        EXPECT_EQ(after.coins - before.coins, k.gain.coins);
        EXPECT_EQ(after.powerUps - before.powerUps, k.gain.powerUps);
        EXPECT_EQ(after.tickets - before.tickets, k.gain.tickets);
        EXPECT_EQ(told.kind, k.kind);
        EXPECT_EQ(service.errorLog().entries().size(), logged + (k.paid ? 0 : 1));
    }

    // The coins: exactly the game data's, once this week.
    struct CoinCase {
        std::int64_t amount;
        bool paid;
    };
    for (const CoinCase& k : {CoinCase{250, false}, CoinCase{1000, false}, CoinCase{500, true}, CoinCase{500, false}}) {
        SCOPED_TRACE(k.amount);
        const std::int64_t before = service.vault().coins("mbweekly");
        changeCoins(*session, k.amount, "weekly", ++stamp);
        EXPECT_EQ(service.vault().coins("mbweekly") - before, k.paid ? k.amount : 0);
    }
}

// The week runs from Monday 00:00 UTC: Sunday's claim and Monday's are of
// two weeks, Monday's and Thursday's of one.
TEST_F(WeeklyReward, AWeekRunsFromMondayAndEachPaysItsRewardsAgain) {
    RoomPtr session = playerInSession("mbweeks", "ss_weeks");
    ASSERT_TRUE(session);
    struct Step {
        const char* what;
        std::int64_t atMs;
        bool paid;
    };
    const Step steps[] = {
        {"Sunday", kSundayMs + 23 * 3'600'000, true},
        {"Sunday's last millisecond", kSundayMs + kDayMs - 1, false},
        {"Monday 00:00", kSundayMs + kDayMs, true},
        {"Thursday", kSundayMs + 4 * kDayMs, false},
        {"the next Monday", kSundayMs + 8 * kDayMs, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        setNow(s.atMs);
        wonBingos("mbweeks", kEveryReward);
        const Held before = held("mbweeks");
        changeCoins(*session, 500, "weekly", 100 + ++n);
        const RewardTold told = collect(*session, "tickets", "tickets" + std::to_string(n));
        EXPECT_EQ(told.paid, s.paid);
        const Held after = held("mbweeks");
        EXPECT_EQ(after.coins - before.coins, s.paid ? 500 : 0);
        EXPECT_EQ(after.tickets - before.tickets, s.paid ? 10 : 0);
    }
}

// A claim names its week (the client's, Monday 00:00 UTC in seconds), and a
// coin change has the week of its stamp: a run that goes on past Monday, or
// a claim sent just before it and answered after, collects the week it
// earned, and the next week's run collects the new one; each week pays once,
// and only this week or the last is paid.
TEST_F(WeeklyReward, AClaimOfTheWeekItNamesPaysOnceAndARunPastMondayLosesNone) {
    RoomPtr session = playerInSession("mbnamed", "ss_named");
    ASSERT_TRUE(session);
    wonBingos("mbnamed", kEveryReward); // Sunday's week
    // 2023-11-13 and 2023-11-20, the Mondays of Sunday's week and of the next.
    const std::string sundaysWeek = std::to_string((kSundayMs - 6 * kDayMs) / 1000);
    const std::string mondaysWeek = std::to_string((kSundayMs + kDayMs) / 1000);
    const std::string weekBefore = std::to_string((kSundayMs - 13 * kDayMs) / 1000);
    const std::string weekAfter = std::to_string((kSundayMs + 8 * kDayMs) / 1000);
    const std::string notAMonday = std::to_string(kSundayMs / 1000);
    struct Step {
        const char* what;
        std::int64_t atMs;
        std::string week;
        bool paid;
    };
    const Step steps[] = {
        {"Sunday's week, asked on Monday by a run started before it", kSundayMs + kDayMs + 3'600'000, sundaysWeek, true},
        {"Sunday's week again", kSundayMs + kDayMs + 7'200'000, sundaysWeek, false},
        {"the new week, by the next run", kSundayMs + 2 * kDayMs, mondaysWeek, true},
        {"the new week again", kSundayMs + 4 * kDayMs, mondaysWeek, false},
        {"two weeks back", kSundayMs + 4 * kDayMs, weekBefore, false},
        {"a week to come", kSundayMs + 4 * kDayMs, weekAfter, false},
        {"a time that starts no week", kSundayMs + 4 * kDayMs, notAMonday, false},
        {"not a time", kSundayMs + 4 * kDayMs, "soon", false},
        {"the week after, in it", kSundayMs + 8 * kDayMs, weekAfter, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        setNow(s.atMs);
        wonBingos("mbnamed", kEveryReward);
        const Held before = held("mbnamed");
        const RewardTold told = collect(*session, "tickets", "named" + std::to_string(++n), s.week.c_str());
        ASSERT_TRUE(told.answered);
        EXPECT_EQ(told.paid, s.paid);
        EXPECT_EQ(held("mbnamed").tickets - before.tickets, s.paid ? 10 : 0);
    }
    // The coins: the week of the change's stamp, when it is this week or the
    // last; else this week.
    struct CoinStep {
        const char* what;
        std::int64_t atMs, stampMs;
        bool paid;
    };
    const CoinStep coins[] = {
        {"made on Sunday 23:59, applied on Monday", kSundayMs + kDayMs + 60'000, kSundayMs + kDayMs - 60'000, true},
        {"Sunday's week again", kSundayMs + kDayMs + 120'000, kSundayMs + kDayMs - 30'000, false},
        {"the new week's, by the next run", kSundayMs + 2 * kDayMs, kSundayMs + 2 * kDayMs, true},
        {"the new week's again", kSundayMs + 2 * kDayMs + 1000, kSundayMs + 2 * kDayMs + 1000, false},
        {"stamped two weeks back: this week's, paid before", kSundayMs + 3 * kDayMs, kSundayMs - 8 * kDayMs, false},
        {"the week after", kSundayMs + 8 * kDayMs, kSundayMs + 8 * kDayMs, true},
    };
    for (const CoinStep& k : coins) {
        SCOPED_TRACE(k.what);
        setNow(k.atMs);
        wonBingos("mbnamed", kEveryReward);
        const std::int64_t before = held("mbnamed").coins;
        changeCoins(*session, 500, "weekly", k.stampMs);
        EXPECT_EQ(held("mbnamed").coins - before, k.paid ? 500 : 0);
    }

    // The first claim asked again under its id, in the new week: answered
    // from its record, nothing more paid.
    setNow(kSundayMs + 4 * kDayMs);
    const Held before = held("mbnamed");
    const RewardTold again = collect(*session, "tickets", "named1", sundaysWeek.c_str());
    EXPECT_TRUE(again.paid);
    EXPECT_EQ(held("mbnamed"), before);
}

// The team's total is the service's count: the player's bingos its rounds
// confirmed in the week and those of the social network's friends of the
// player. A client claiming a reward its team has not reached, in the week
// the service counts, gains nothing; a non-friend's bingos, last week's and
// a guest's friends count nothing, and a player who started no round since
// the week before is paid nothing whatever its team won.
TEST_F(WeeklyReward, ARewardIsPaidOnlyWhenTheServicesCountOfTheTeamsBingosReachesIt) {
    const GrantRules& rules = service.grants();
    ASSERT_EQ(rules.weeklyCoinsBingos, 2) << "the game data's weekly bar";
    ASSERT_EQ(rules.weeklyPowerUpsBingos, 4);
    ASSERT_EQ(rules.weeklyTicketsBingos, 6);
    ClientPtr me = socialPlayer("700");
    ASSERT_TRUE(me);
    ASSERT_TRUE(loadMine(*me));
    RoomPtr session = joinSession(*me, "ss_700");
    ASSERT_TRUE(session);
    verifier.friends.insert({"700", "701"});
    // Last week's bingos of the player, and a stranger's of this week.
    setNow(kSundayMs - 2 * kDayMs);
    wonBingos("fb700", 10);
    setNow(kSundayMs + kDayMs + 3'600'000); // Monday
    wonBingos("fb702", 10);
    wonBingos("mb700", 10); // a guest of the same digits is no friend either

    struct Step {
        const char* what;
        const char* wins; // who wins one bingo first: the player ("me") or its friend
        int bingos;
        const char* kind;
        bool paid;
    };
    const Step steps[] = {
        {"no bingo this week: not the coins", "", 0, "coins", false},
        {"one of the player's", "me", 1, "coins", false},
        {"not the tickets either", "", 0, "tickets", false},
        {"two: the coins", "me", 1, "coins", true},
        {"not yet the power-ups", "", 0, "powerUps", false},
        {"a friend's two: the power-ups", "friend", 2, "powerUps", true},
        {"not yet the tickets", "", 0, "tickets", false},
        {"one more of each: the tickets", "both", 1, "tickets", true},
    };
    std::int64_t stamp = 5000;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::string who = s.wins;
        if (who == "me" || who == "both") wonBingos("fb700", s.bingos);
        if (who == "friend" || who == "both") wonBingos("fb701", s.bingos);
        const Held before = held("fb700");
        const std::size_t logged = service.errorLog().entries().size();
        const std::int64_t amount = weeklyRewardAmount(rules, s.kind);
        if (std::string(s.kind) == "coins") {
            changeCoins(*session, amount, "weekly", ++stamp);
        } else {
            const RewardTold told = collect(*session, s.kind, "team" + std::to_string(++n));
            ASSERT_TRUE(told.answered);
            EXPECT_EQ(told.paid, s.paid);
            EXPECT_EQ(told.amount, s.paid ? amount : 0);
        }
        const Held after = held("fb700");
        const std::string kind = s.kind;
        EXPECT_EQ(after.coins - before.coins, s.paid && kind == "coins" ? amount : 0);
        EXPECT_EQ(after.powerUps - before.powerUps, s.paid && kind == "powerUps" ? amount : 0);
        EXPECT_EQ(after.tickets - before.tickets, s.paid && kind == "tickets" ? amount : 0);
        EXPECT_EQ(service.errorLog().entries().size(), logged + (s.paid ? 0 : 1)) << "a refusal is logged";
    }

    // A friend of 701 whose team reached the coins, but who started no round
    // since the week before began: the bar pays a player who plays.
    verifier.friends.insert({"703", "701"});
    ClientPtr idle = socialPlayer("703");
    ASSERT_TRUE(idle && loadMine(*idle));
    RoomPtr idleSession = joinSession(*idle, "ss_703");
    ASSERT_TRUE(idleSession);
    const std::int64_t idleCoins = service.vault().coins("fb703");
    const std::size_t logged = service.errorLog().entries().size();
    changeCoins(*idleSession, 500, "weekly", ++stamp);
    EXPECT_EQ(service.vault().coins("fb703"), idleCoins) << "no round started: no coins";
    ASSERT_EQ(service.errorLog().entries().size(), logged + 1);
    EXPECT_NE(service.errorLog().entries().back().details.find("started a round"), std::string::npos)
        << service.errorLog().entries().back().details;
    recordRoundStarted(service.ledger().database(), "fb703", service.nowMs());
    changeCoins(*idleSession, 500, "weekly", ++stamp);
    EXPECT_EQ(service.vault().coins("fb703"), idleCoins + 500) << "a round started: the team's coins";
}

// The week's count is of the bingos the service's rounds confirmed: a claim
// the room confirms counts one, a claim it refuses and the bingo a client
// writes in its record's week counter count none.
TEST_F(WeeklyReward, TheWeeksCountIsOfTheBingosTheRoundsConfirmed) {
    BingoClient ann = join("mbann", "Ann");
    const std::int64_t week = mondayWeekOf(service.nowMs());
    buyAndStart({&ann});
    runBalls(15); // column B is complete
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), false) << "no daub, no bingo";
    EXPECT_EQ(weekBingos(service.ledger().database(), "mbann", week), 0);
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    EXPECT_EQ(weekBingos(service.ledger().database(), "mbann", week), 1);
    DbObject bonus;
    bonus.set("w_" + std::to_string(week * 7 * 86'400 - 3 * 86'400), Value(Ledger::kCounterBias + 10));
    EXPECT_FALSE(saveData(*ann.client, "bonus", Value(bonus))) << "the client's own counter is its to write";
    EXPECT_EQ(weekBingos(service.ledger().database(), "mbann", week), 1) << "and counts nothing on the service";
}

} // namespace
} // namespace gs::test
