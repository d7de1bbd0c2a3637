// The daily spinner drawn by the service over the session room: a spin is
// owed by the day's free spin, a subscriber's extra spin and each paid spin
// consumed; the service
// spends it, draws the prize from its own seeded random source and pays
// exactly the drawn prize's coins. A spin not owed, and a "dailybonus" coin
// change of the client, pay nothing.
#include <set>

#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings spinnerSettings() {
    ServiceSettings s = ledgerSettings();
    s.bonusDrawSeed = 4242;
    s.spinIntervalMs = 0; // the clock stands still between spins
    return s;
}

struct SpinTold {
    bool answered = false, paid = false;
    std::int64_t prize = -1, coins = -1, balance = -1;
};

class DailySpinnerSpin : public LedgerFlow {
protected:
    DailySpinnerSpin() : LedgerFlow(spinnerSettings()) {}

    SpinTold spin(RoomConnection& session, const std::string& request) {
        SpinTold told;
        const auto answer = askSession(session, Message("spinDailySpinner").addString(request), "dailySpinnerSpun");
        if (!answer) return told;
        told.answered = true;
        told.paid = answer->stringAt(1).value_or("") == "paid";
        told.prize = answer->intAt(2).value_or(-2);
        told.coins = answer->intAt(3).value_or(-2);
        told.balance = answer->intAt(4).value_or(-2);
        return told;
    }
    std::int64_t owed(const std::string& userId) { return service.ledger().allowance(userId, kDailySpinnerSpins); }
    // Gives the player a unit of the item, as a settled order does, and
    // consumes it over the client's protocol.
    bool consumeUnit(Client& who, const std::string& userId, const std::string& itemKey) {
        service.vault().give(userId, {{itemKey, {}}}, 0);
        std::string id;
        for (const VaultItem& item : service.vault().state(userId).items)
            if (item.itemKey == itemKey) id = item.id;
        Done d;
        who.vault().consume(life, {id}, d.ok(), d.failed());
        await(d);
        return !d.error;
    }
    std::vector<std::int64_t> prizesOfADay(const std::string& socialId) {
        RoomPtr session = subscriberInSession(socialId);
        std::vector<std::int64_t> drawn;
        if (!session) return drawn;
        for (int n = 0; n < 2; ++n) drawn.push_back(spin(*session, "day" + std::to_string(n)).prize);
        return drawn;
    }
};

// A subscriber's two free spins of the day and a consumed paid spin each pay
// exactly their drawn prize into the vault; the first spin ever lands on the
// marked prize.
TEST_F(DailySpinnerSpin, EachOwedSpinPaysExactlyTheDrawnPrizeAndTheFirstLandsOnTheMarkedOne) {
    const auto& prizes = service.grants().dailySpinnerPrizes;
    ASSERT_EQ(prizes.size(), 10u) << "the game data's wheel";
    const auto marked = bonus::firstSpinPrize(prizes);
    ASSERT_TRUE(marked);
    verifier.subscribers.insert("7101");
    ClientPtr c = socialPlayer("7101");
    ASSERT_TRUE(c);
    ASSERT_TRUE(loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_7101");
    ASSERT_TRUE(session);
    struct Step {
        const char* what;
        bool paidSpin; // a paid spin is bought and consumed first
    };
    const Step steps[] = {{"the day's free spin", false}, {"a subscriber's extra spin", false}, {"a paid spin", true}};
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        SCOPED_TRACE(steps[n].what);
        if (steps[n].paidSpin) {
            ASSERT_TRUE(consumeUnit(*c, "fb7101", std::string(CoinRules::kSpinAgainCoins)));
        }
        const std::int64_t before = service.vault().coins("fb7101");
        const SpinTold told = spin(*session, "spin" + std::to_string(n));
        ASSERT_TRUE(told.paid);
        ASSERT_GE(told.prize, 0);
        ASSERT_LT(told.prize, 10);
        if (n == 0) {
            EXPECT_EQ(told.prize, static_cast<std::int64_t>(*marked)) << "the first spin ever";
        }
        const std::int64_t amount = prizes[static_cast<std::size_t>(told.prize)].amount;
        EXPECT_EQ(told.coins, amount);
        EXPECT_EQ(service.vault().coins("fb7101"), before + amount);
        EXPECT_EQ(told.balance, before + amount) << "the answer carries the vault's balance";
        EXPECT_EQ(owed("fb7101"), 0 + (n == 0 ? 1 : 0)) << "the spin was spent";
    }
}

// After the first spin the prizes are drawn, not fixed: the second spins
// of a few players land on several prizes.
TEST_F(DailySpinnerSpin, LaterSpinsAreDrawnAcrossTheWheel) {
    std::set<std::int64_t> seconds;
    for (int n = 0; n < 8; ++n) {
        const auto day = prizesOfADay(std::to_string(7200 + n));
        ASSERT_EQ(day.size(), 2u);
        seconds.insert(day[1]);
    }
    EXPECT_GE(seconds.size(), 3u);
}

// With the day's spins spent, a spin is refused (and said so), however often
// it is asked, and changes nothing; a "dailybonus" claim of any amount pays nothing.
TEST_F(DailySpinnerSpin, ASpinNotOwedAndADailyBonusClaimPayNothing) {
    RoomPtr session = subscriberInSession("7102");
    ASSERT_TRUE(session);
    ASSERT_TRUE(spin(*session, "free").paid);
    ASSERT_TRUE(spin(*session, "extra").paid);
    const std::int64_t coins = service.vault().coins("fb7102");
    for (const char* request : {"third", "fourth"}) {
        const std::size_t logged = service.errorLog().entries().size();
        const SpinTold told = spin(*session, request);
        ASSERT_TRUE(told.answered);
        EXPECT_FALSE(told.paid) << request;
        EXPECT_EQ(told.prize, -1) << "a refused spin names no prize";
        EXPECT_EQ(told.coins, 0);
        EXPECT_EQ(told.balance, coins);
        EXPECT_EQ(service.vault().coins("fb7102"), coins);
        EXPECT_EQ(owed("fb7102"), 0);
        EXPECT_EQ(service.errorLog().entries().size(), logged + 1) << "the refusal is logged";
    }
    std::int64_t stamp = 8000;
    for (std::int64_t claim : {5000, 2500, 1000, 1}) changeCoins(*session, claim, "dailybonus", ++stamp);
    EXPECT_EQ(service.vault().coins("fb7102"), coins) << "no claimed spinner coins";
    EXPECT_FALSE(spin(*session, "after the claims").paid) << "a claim owes no spin either";
}

// A spin asked again under a request id already paid (its answer was lost on
// the way) is answered again from its record: the same prize and coins,
// nothing spent and nothing paid; the id is the player's own, and a new id
// still spends the next owed spin.
TEST_F(DailySpinnerSpin, ASpinAskedAgainUnderItsIdIsAnsweredFromItsRecord) {
    RoomPtr session = subscriberInSession("7103");
    ASSERT_TRUE(session);
    const SpinTold first = spin(*session, "lost");
    ASSERT_TRUE(first.paid);
    const std::int64_t coins = service.vault().coins("fb7103");
    for (int again = 0; again < 2; ++again) {
        const SpinTold told = spin(*session, "lost");
        ASSERT_TRUE(told.paid) << "the paid spin, told again";
        EXPECT_EQ(told.prize, first.prize);
        EXPECT_EQ(told.coins, first.coins);
        EXPECT_EQ(told.balance, coins);
        EXPECT_EQ(service.vault().coins("fb7103"), coins) << "paid once";
        EXPECT_EQ(owed("fb7103"), 1) << "the day's second spin is still owed";
    }
    RoomPtr otherSession = subscriberInSession("7104");
    ASSERT_TRUE(otherSession);
    ASSERT_TRUE(spin(*otherSession, "lost").paid);
    EXPECT_EQ(owed("fb7104"), 1) << "another player's id of the same name is a spin of its own";
    EXPECT_TRUE(spin(*session, "next").paid);
    EXPECT_EQ(owed("fb7103"), 0);
    EXPECT_GT(service.vault().coins("fb7103"), coins);
}

// 2023-11-19 00:00 UTC, a Sunday.
constexpr std::int64_t kSpinnerSundayMs = 1'700'352'000'000;
constexpr std::int64_t kSpinnerHourMs = 3'600'000;

ServiceSettings clockedSpinnerSettings(const std::shared_ptr<std::int64_t>& now) {
    ServiceSettings s = spinnerSettings();
    s.nowMs = [now] { return *now; };
    return s;
}

// The service's clock, moved by the cases.
class DailySpinnerHours : public LedgerFlow {
protected:
    DailySpinnerHours() : DailySpinnerHours(std::make_shared<std::int64_t>(kSpinnerSundayMs)) {}
    explicit DailySpinnerHours(std::shared_ptr<std::int64_t> now)
        : LedgerFlow(clockedSpinnerSettings(now)), m_now(std::move(now)) {}
    std::shared_ptr<std::int64_t> m_now;
};

// The free spin comes 23 hours after the last one, whatever the UTC day; the
// extra spin (a subscriber's) once a UTC day. Spins asked at 23:59 and
// at 00:00 are the free spin and two days' extra spins, not two free ones.
TEST_F(DailySpinnerHours, TheFreeSpinComesTwentyThreeHoursAfterTheLastAndTheExtraOnceADay) {
    constexpr std::int64_t kSundayMs = kSpinnerSundayMs;
    constexpr std::int64_t kHourMs = kSpinnerHourMs;
    *m_now = kSundayMs + 23 * kHourMs + 59 * 60'000;
    RoomPtr session = subscriberInSession("7105");
    ASSERT_TRUE(session);
    struct Step {
        const char* what;
        std::int64_t atMs;
        int paidOf3;  // how many of three spins asked then are paid
    };
    const Step steps[] = {
        {"Sunday 23:59: the free spin and Sunday's extra", kSundayMs + 23 * kHourMs + 59 * 60'000, 2},
        {"Monday 00:00: Monday's extra only", kSundayMs + 24 * kHourMs, 1},
        {"Monday 22:58: not 23 hours yet", kSundayMs + 46 * kHourMs + 58 * 60'000, 0},
        {"Monday 22:59: the free spin again", kSundayMs + 46 * kHourMs + 59 * 60'000, 1},
        {"Tuesday 21:58: Tuesday's extra, the free spin not yet", kSundayMs + 69 * kHourMs + 58 * 60'000, 1},
        {"Tuesday 21:59: the free spin again", kSundayMs + 69 * kHourMs + 59 * 60'000, 1},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        *m_now = step.atMs;
        int paid = 0;
        for (int k = 0; k < 3; ++k) {
            const auto answer =
                askSession(*session, Message("spinDailySpinner").addString("h" + std::to_string(++n)), "dailySpinnerSpun");
            ASSERT_TRUE(answer);
            paid += answer->stringAt(1).value_or("") == "paid";
        }
        EXPECT_EQ(paid, step.paidOf3);
        EXPECT_EQ(service.ledger().allowance("fb7105", kDailySpinnerSpins), 0) << "nothing else is owed";
    }
}

// The extra spin is a subscriber's: the service owes it only to a player the
// social network said holds the game's subscription when it was admitted. A
// guest and a player of the network without one are owed the free spin
// alone; a subscription taken is owed its extra spin from the next
// admission, and one that ended owes none from then.
TEST_F(DailySpinnerHours, TheExtraSpinIsOwedOnlyToAPlayerTheNetworkSaidSubscribes) {
    *m_now = kSpinnerSundayMs + 12 * kSpinnerHourMs;
    int n = 0;
    const auto paidOf3 = [&](RoomConnection& session) {
        int paid = 0;
        for (int k = 0; k < 3; ++k) {
            const auto answer =
                askSession(session, Message("spinDailySpinner").addString("s" + std::to_string(++n)), "dailySpinnerSpun");
            paid += answer && answer->stringAt(1).value_or("") == "paid";
        }
        return paid;
    };
    RoomPtr guestSession = playerInSession("mbplain", "ss_plain");
    ClientPtr plain = socialPlayer("7110");
    ASSERT_TRUE(guestSession && plain && loadMine(*plain));
    RoomPtr plainSession = joinSession(*plain, "ss_7110");
    RoomPtr subscriberSession = subscriberInSession("7111");
    ASSERT_TRUE(plainSession && subscriberSession);
    EXPECT_EQ(paidOf3(*guestSession), 1) << "a guest: the free spin";
    EXPECT_EQ(paidOf3(*plainSession), 1) << "no subscription: the free spin";
    EXPECT_EQ(paidOf3(*subscriberSession), 2) << "a subscriber: the free spin and the extra";

    // The next day: 7110 subscribed and 7111's subscription ended, each
    // admitted again since.
    verifier.subscribers = {"7110"};
    *m_now += 24 * kSpinnerHourMs;
    EXPECT_EQ(paidOf3(*plainSession), 1) << "not admitted since it subscribed: the free spin";
    ASSERT_TRUE(socialPlayer("7110"));
    ASSERT_TRUE(socialPlayer("7111"));
    EXPECT_EQ(paidOf3(*plainSession), 1) << "admitted as a subscriber: the day's extra spin";
    EXPECT_EQ(paidOf3(*subscriberSession), 1) << "its subscription ended: the free spin alone";
    EXPECT_EQ(paidOf3(*guestSession), 1);
}

// Paid spins bought one after another as fast as requests go: a spin sooner
// than the floor after the last one drawn is refused and takes nothing (the
// owed spin waits); a spin asked again under a paid id is still answered;
// from the floor on each owed spin is drawn and paid.
ServiceSettings flooredSpinnerSettings(const std::shared_ptr<std::int64_t>& now) {
    ServiceSettings s = clockedSpinnerSettings(now);
    s.spinIntervalMs = ServiceSettings{}.spinIntervalMs;
    return s;
}

// The service's clock, moved by the cases, under the spins' floor.
class DailySpinnerFloor : public LedgerFlow {
protected:
    DailySpinnerFloor() : DailySpinnerFloor(std::make_shared<std::int64_t>(kSpinnerSundayMs)) {}
    explicit DailySpinnerFloor(std::shared_ptr<std::int64_t> now)
        : LedgerFlow(flooredSpinnerSettings(now)), m_now(std::move(now)) {}
    std::shared_ptr<std::int64_t> m_now;
};

TEST_F(DailySpinnerFloor, ASpinBeforeTheLastOnesWheelCouldStopIsRefusedAndTakesNothing) {
    ClientPtr c = guest("mbquick");
    ASSERT_TRUE(c && loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_quick");
    ASSERT_TRUE(session);
    for (int unit = 0; unit < 4; ++unit) service.vault().give("mbquick", {{"spin_again_Mb", {}}}, 0);
    for (const VaultItem& item : service.vault().state("mbquick").items) {
        Done d;
        c->vault().consume(life, {item.id}, d.ok(), d.failed());
        await(d);
        ASSERT_FALSE(d.error);
    }
    struct Case {
        std::int64_t laterMs;  // the clock moves on by this before the spin
        const char* request;
        bool paid;
    } cases[] = {{0, "s1", true}, {0, "s2", false}, {999, "s3", false}, {0, "s1", true},
                 {1, "s4", true}, {500, "s5", false}, {500, "s6", true}, {60'000, "s7", true}};
    for (const Case& k : cases) {
        *m_now += k.laterMs;
        SCOPED_TRACE(std::string(k.request) + ", " + std::to_string(k.laterMs) + " ms later");
        const std::int64_t coins = service.vault().coins("mbquick");
        const std::int64_t owed = service.ledger().allowance("mbquick", kDailySpinnerSpins);
        const auto answer = askSession(*session, Message("spinDailySpinner").addString(k.request), "dailySpinnerSpun");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->stringAt(1), k.paid ? "paid" : "refused");
        if (!k.paid) {
            EXPECT_EQ(service.vault().coins("mbquick"), coins) << "nothing paid";
            EXPECT_EQ(service.ledger().allowance("mbquick", kDailySpinnerSpins), owed) << "nor spent";
        }
    }
}

} // namespace
} // namespace gs::test
