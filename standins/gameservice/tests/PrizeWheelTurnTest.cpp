// The prize wheel's turns over the session room's protocol: the service
// spends a spin a recorded cause gave, draws the turn and pays exactly the
// prize it drew; without an owed spin the turn is refused and nothing moves.
#include <set>

#include "bonus/draws/WheelDraw.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class PrizeWheelTurn : public LedgerFlow {
protected:
    PrizeWheelTurn() = default;
    explicit PrizeWheelTurn(ServiceSettings settings) : LedgerFlow(std::move(settings)) {}
    struct Told {
        bool paid = false;
        std::optional<bonus::WheelDraw> draw;
        std::int64_t balance = -1;
        std::int64_t spinsLeft = -1;
    };
    Told turn(RoomConnection& session, const std::string& request) {
        Told told;
        const auto answer = askSession(session, Message("turnWheel").addString(request), "wheelTurned");
        if (!answer) return told;
        told.paid = answer->stringAt(1).value_or("") == "paid";
        told.draw = bonus::WheelDraw::parse(answer->stringAt(2).value_or(""), *service.grants().wheelPrizes);
        told.balance = answer->intAt(3).value_or(-1);
        told.spinsLeft = answer->intAt(4).value_or(-1);
        return told;
    }
    std::int64_t storedSpins(const std::string& userId) {
        auto o = service.objects().load("PlayerObjects", userId);
        const DbObject* data = o ? o->props.getObject("data") : nullptr;
        const DbObject* spins = data ? data->getObject("spins") : nullptr;
        const Value* v = spins ? spins->find("spins") : nullptr;
        return v ? static_cast<std::int64_t>(v->asNumber().value_or(-1)) : 0;
    }
    struct Holdings {
        std::int64_t coins, tickets, powerUps, spinsOwed, spinsStored;
        bool operator==(const Holdings&) const = default;
    };
    Holdings holdings(const std::string& userId) {
        Ledger& l = service.ledger();
        return {service.vault().coins(userId), l.allowance(userId, Ledger::kTickets), l.allowance(userId, Ledger::kPowerUps),
                l.allowance(userId, Ledger::kSpins) + l.allowance(userId, Ledger::kDailySpin), storedSpins(userId)};
    }
    static Value spinCount(int n) {
        DbObject spins;
        spins.set("spins", Value(n));
        return Value(spins);
    }
};

// The first five spins are the web's: the first load of a web guest's or a
// social-network player's record owes them, once; a device's guest, whose
// build has no wheel of its own, gets none, and no turn of it is paid.
TEST_F(PrizeWheelTurn, TheFirstFiveSpinsAreOwedOnlyToAPlayerOfTheWeb) {
    struct Case {
        const char* what;
        const char* userId;  // a guest's id, or a social id after "fb"
        std::int64_t owed;
    };
    const Case cases[] = {
        {"a web guest", "GW176670000001234530", GrantRules::kFirstSpins},
        {"a social-network player", "fb4242", GrantRules::kFirstSpins},
        {"a device's guest", "mbfirstspins", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string id = k.userId;
        const bool social = id.rfind("fb", 0) == 0;
        ClientPtr c = social ? socialPlayer(id.substr(2)) : guest(id);
        ASSERT_TRUE(c);
        ASSERT_TRUE(loadMine(*c));
        ASSERT_TRUE(loadMine(*c)) << "a second load owes nothing more";
        EXPECT_EQ(holdings(id).spinsOwed, k.owed);
        RoomPtr session = joinSession(*c, "ss_" + (social ? id.substr(2) : id));
        ASSERT_TRUE(session);
        std::int64_t turns = 0;
        while (turns < 60 && turn(*session, "first" + std::to_string(turns)).paid) ++turns;
        const std::int64_t won = holdings(id).spinsOwed;
        EXPECT_GE(turns, k.owed) << "the owed spins turn the wheel";
        if (k.owed == 0) {
            EXPECT_EQ(turns, 0) << "nothing turns the wheel";
        }
        EXPECT_EQ(won, 0);
    }
}

// Spins the record holds are spent first, then those recorded and not yet
// written in; each turn pays its drawn prize, exactly, and nothing else.
TEST_F(PrizeWheelTurn, EachTurnSpendsOneOwedSpinAndPaysExactlyTheDrawnPrize) {
    ASSERT_TRUE(service.grants().wheelPrizes) << "the game data's wheel rewards";
    const bonus::WheelRewards& rewards = *service.grants().wheelPrizes;
    ClientPtr c = guest("GWwheel");
    ASSERT_TRUE(loadMine(*c)) << "the first load records the welcome spins";
    ASSERT_FALSE(saveData(*c, "spins", spinCount(2))) << "two of the welcome spins written in";
    RoomPtr session = joinSession(*c, "ss_GWwheel");
    ASSERT_TRUE(session);
    std::set<std::string> kinds;
    for (int n = 0; n < 12; ++n) {
        const Holdings before = holdings("GWwheel");
        if (before.spinsOwed + before.spinsStored == 0) break;
        const Told told = turn(*session, "turn" + std::to_string(n));
        ASSERT_TRUE(told.paid) << "turn " << n;
        ASSERT_TRUE(told.draw) << "turn " << n << ": ten slots of the rewards";
        const bonus::WheelPrize& prize = rewards.prizes[told.draw->drawn()];
        kinds.insert(prize.type);
        Holdings expected = before;
        if (before.spinsStored > 0) --expected.spinsStored;
        else --expected.spinsOwed;
        if (prize.type == "coins") expected.coins += prize.quantity;
        if (prize.type == "tickets") expected.tickets += prize.quantity;
        if (prize.type == "powerUps") expected.powerUps += 1;
        if (prize.type == "spins") expected.spinsOwed += prize.quantity;
        const Holdings after = holdings("GWwheel");
        EXPECT_EQ(after.coins, expected.coins) << "turn " << n << " drew " << prize.type;
        EXPECT_EQ(after.tickets, expected.tickets) << "turn " << n << " drew " << prize.type;
        EXPECT_EQ(after.powerUps, expected.powerUps) << "turn " << n << " drew " << prize.type;
        EXPECT_EQ(after.spinsOwed, expected.spinsOwed) << "turn " << n << " drew " << prize.type;
        EXPECT_EQ(after.spinsStored, expected.spinsStored) << "turn " << n << " drew " << prize.type;
        EXPECT_EQ(told.balance, after.coins) << "the answer carries the vault's balance";
        EXPECT_EQ(told.spinsLeft, after.spinsOwed + after.spinsStored) << "the answer carries the turns still owed";
    }
    EXPECT_FALSE(kinds.empty());
}

// With every owed spin spent, a turn is refused (and said so), however often
// it is asked, and the player holds what it held.
TEST_F(PrizeWheelTurn, ATurnWithoutAnOwedSpinIsRefusedAndChangesNothing) {
    RoomPtr session = playerInSession("GWnospin", "ss_GWnospin");
    ASSERT_TRUE(session);
    int paid = 0;
    for (; paid < 60 && turn(*session, "drain" + std::to_string(paid)).paid; ++paid) {
    }
    ASSERT_GE(paid, GrantRules::kFirstSpins) << "the welcome spins paid turns";
    ASSERT_LT(paid, 60) << "the spins ran out";
    const Holdings spent = holdings("GWnospin");
    EXPECT_EQ(spent.spinsOwed + spent.spinsStored, 0);
    for (const char* request : {"again", "and again"}) {
        const Told told = turn(*session, request);
        EXPECT_FALSE(told.paid);
        EXPECT_FALSE(told.draw) << "a refused turn names no slots";
        EXPECT_EQ(told.spinsLeft, 0) << "a refused turn says no turn is owed";
        EXPECT_TRUE(holdings("GWnospin") == spent) << request;
    }
}

// A turn whose answer was lost is asked again under its request id: it is
// told from the record (the same slots), paid once, and spends no spin,
// whether spins are still owed or the lost turn took the last; the id is
// the player's own, so another player's turn under it is a turn of its own.
TEST_F(PrizeWheelTurn, ATurnAskedAgainUnderItsIdIsToldFromTheRecordAndPaidOnce) {
    RoomPtr session = playerInSession("GWrepeat", "ss_GWrepeat");
    ASSERT_TRUE(session);
    int n = 0;
    auto turnAndRepeat = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::string request = "lost" + std::to_string(n++);
        const Told first = turn(*session, request);
        ASSERT_TRUE(first.paid);
        ASSERT_TRUE(first.draw);
        const Holdings paid = holdings("GWrepeat");
        for (int again = 0; again < 3; ++again) {
            const Told repeat = turn(*session, request);
            EXPECT_TRUE(repeat.paid) << "asked again " << again;
            ASSERT_TRUE(repeat.draw) << "asked again " << again;
            EXPECT_EQ(repeat.draw->text(), first.draw->text()) << "the same turn, told again";
            EXPECT_EQ(repeat.balance, first.balance);
            EXPECT_EQ(repeat.spinsLeft, first.spinsLeft);
            EXPECT_TRUE(holdings("GWrepeat") == paid) << "nothing spent or paid again";
        }
    };
    turnAndRepeat("with spins still owed");
    for (int guard = 0; guard < 60 && holdings("GWrepeat").spinsOwed + holdings("GWrepeat").spinsStored > 1; ++guard)
        ASSERT_TRUE(turn(*session, "spend" + std::to_string(guard)).paid);
    ASSERT_EQ(holdings("GWrepeat").spinsOwed + holdings("GWrepeat").spinsStored, 1);
    const std::string lastId = "lost" + std::to_string(n);
    turnAndRepeat("the turn that took the last spin");
    if (holdings("GWrepeat").spinsOwed + holdings("GWrepeat").spinsStored == 0) {
        EXPECT_FALSE(turn(*session, "fresh").paid) << "a new id with no spin owed is still refused";
    }

    RoomPtr other = playerInSession("GWrepeat2", "ss_GWrepeat2");
    ASSERT_TRUE(other);
    const Holdings before = holdings("GWrepeat2");
    const Told own = turn(*other, lastId);
    EXPECT_TRUE(own.paid) << "another player's turn under the same id";
    EXPECT_EQ(holdings("GWrepeat2").spinsOwed + holdings("GWrepeat2").spinsStored,
              before.spinsOwed + before.spinsStored - 1 +
                  (own.draw && service.grants().wheelPrizes->prizes[own.draw->drawn()].type == "spins"
                       ? static_cast<std::int64_t>(service.grants().wheelPrizes->prizes[own.draw->drawn()].quantity)
                       : 0))
        << "it spent its own spin";
}

// The old routes of a hostile client: spins written away in a save, then
// the wheel's prizes claimed as coin changes. Nothing is paid, and the
// spins written away are gone for the service's turns as well.
TEST_F(PrizeWheelTurn, ClaimedWheelCoinsAndSpinsWrittenAwayPayNothing) {
    ClientPtr c = guest("GWhostile");
    ASSERT_TRUE(loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_GWhostile");
    ASSERT_TRUE(session);
    ASSERT_FALSE(saveData(*c, "spins", spinCount(GrantRules::kFirstSpins)));
    const Holdings before = holdings("GWhostile");
    ASSERT_FALSE(saveData(*c, "spins", spinCount(0))) << "five spins written away";
    std::int64_t stamp = 7000;
    for (std::int64_t claim : {5000, 2000, 1}) changeCoins(*session, claim, "incentive_ad_reward", ++stamp);
    const Holdings after = holdings("GWhostile");
    EXPECT_EQ(after.coins, before.coins) << "no claimed wheel coins";
    EXPECT_EQ(after.tickets, before.tickets) << "no tickets for spins written away";
    EXPECT_EQ(after.powerUps, before.powerUps) << "no power-up for spins written away";
    EXPECT_EQ(after.spinsOwed, before.spinsOwed) << "no spins won back";
    // What is still owed (the day's spin, if recorded) pays its turns; the
    // spins written away pay none.
    std::int64_t paid = 0, won = 0;
    for (Told t = turn(*session, "left0"); t.paid && paid < 40; t = turn(*session, "left" + std::to_string(paid))) {
        ++paid;
        ASSERT_TRUE(t.draw);
        const bonus::WheelPrize& prize = service.grants().wheelPrizes->prizes[t.draw->drawn()];
        if (prize.type == "spins") won += prize.quantity;
    }
    EXPECT_EQ(paid, before.spinsOwed + won) << "only the spins still owed, and the spins they won";
}

// The web's daily free spin as the web client gives it: 24 hours after the
// first run, then 24 hours after the last one was taken, one at a time
// however long it waits; a device's guest, whose build has none, is never
// owed one. Both routes are tried: a save that writes the spin in, and a
// turn asked before any save.
class DailyWheelSpin : public PrizeWheelTurn {
protected:
    static constexpr std::int64_t kStartMs = 1'700'000'000'000;
    static constexpr std::int64_t kHourMs = 3'600'000;
    static inline std::int64_t s_nowMs = kStartMs;
    static ServiceSettings clocked() {
        ServiceSettings s = ledgerSettings();
        s.nowMs = [] { return s_nowMs; };
        return s;
    }
    DailyWheelSpin() : PrizeWheelTurn(clocked()) { s_nowMs = kStartMs; }
};

TEST_F(DailyWheelSpin, IsOwedOnlyOnTheWebAndOnlyWhenTheClientsWaitIsOver) {
    struct Player {
        const char* what;
        const char* userId;  // a guest's id, or a social id after "fb"
        bool web;
    };
    const Player players[] = {
        {"a web guest", "GWdailyspin", true},
        {"a social-network player", "fbdailyspin", true},
        {"a device's guest", "mbdailyspin", false},
    };
    // Each step writes the stored spins up by `more`, the hours after the
    // first run; `paid` is whether the web's client may (a device's never).
    struct Step {
        double hours;
        int more;
        bool paid;
        const char* what;
    };
    const Step steps[] = {
        {1, 1, false, "the first run's day owes none: the wait starts with it"},
        {23.8, 1, false, "23 hours 48 after the first run"},
        {24, 2, false, "one, never two"},
        {24, 1, true, "24 hours after the first run"},
        {30, 1, false, "6 hours after it was taken"},
        {48.5, 1, true, "24 hours after it was taken"},
        {200, 2, false, "a week untaken is still one"},
        {200, 1, true, "the week's one"},
        {201, 1, false, "and no more"},
    };
    for (const Player& p : players) {
        SCOPED_TRACE(p.what);
        s_nowMs = kStartMs;
        const std::string id = p.userId;
        const bool social = id.rfind("fb", 0) == 0;
        ClientPtr c = social ? socialPlayer(id.substr(2)) : guest(id);
        ASSERT_TRUE(c);
        ASSERT_TRUE(loadMine(*c)) << "the first run";
        int held = p.web ? static_cast<int>(GrantRules::kFirstSpins) : 0;
        ASSERT_FALSE(saveData(*c, "spins", spinCount(held))) << "the first spins written in";
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            s_nowMs = kStartMs + static_cast<std::int64_t>(step.hours * kHourMs);
            const std::optional<Error> e = saveData(*c, "spins", spinCount(held + step.more));
            if (p.web && step.paid) {
                EXPECT_FALSE(e) << e->message;
                if (!e) held += step.more;
                EXPECT_EQ(holdings(id).spinsOwed, 0) << "nothing left owed once it is taken";
            } else {
                EXPECT_TRUE(refusedAsStale(e));
            }
        }
        // A turn asked before the spin is written in: 24 hours after the
        // last was taken the wheel turns once more than the stored spins
        // (and the spins the turns won), then no more.
        RoomPtr session = joinSession(*c, "ss_" + (social ? id.substr(2) : id));
        ASSERT_TRUE(session);
        s_nowMs = kStartMs + 250 * kHourMs;
        std::int64_t paid = 0, won = 0;
        for (Told t = turn(*session, "daily0"); t.paid && paid < 60; t = turn(*session, "daily" + std::to_string(paid))) {
            ++paid;
            ASSERT_TRUE(t.draw);
            const bonus::WheelPrize& prize = service.grants().wheelPrizes->prizes[t.draw->drawn()];
            if (prize.type == "spins") won += prize.quantity;
        }
        EXPECT_EQ(paid, held + (p.web ? 1 : 0) + won);
        EXPECT_EQ(holdings(id).spinsOwed + holdings(id).spinsStored, 0);
    }
}

} // namespace
} // namespace gs::test
