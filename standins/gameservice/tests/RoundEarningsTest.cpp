// What the rounds the service ran earned a player, by the client's rules:
// the experience a save may add (the room's reward per daub and per bingo,
// doubled by the round's power-ups; besides, a guest's hand-over and the
// tutorial's top-up to the start of level 2), and the coins its "win_bingo"
// changes may credit (a bingo's place, a coin power-up's cells, a lost
// round's consolation, the whole round twice with a double payout).
#include <algorithm>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

// Room 1 of the bingo world: 2 experience per daub, 60 and 300 coins for the
// first place (45 and 200 for the second), 25 coins for a lost round, 10 for
// a coin power-up's cell; the game data pays 100 percent below 10 players.
constexpr std::int64_t kDaubXp = 2;
constexpr std::int64_t kBingoXp = 60;
constexpr std::int64_t kBingoCoins = 300;
constexpr std::int64_t kLosingCoins = 25;
constexpr std::int64_t kSpecialCoins = 10;
constexpr std::int64_t kTutorialXp = 90; // the start of level 2

Value xp(std::int64_t points) { return Value(Ledger::kCounterBias + points); }

class ExperienceLedger : public LedgerFlow {
protected:
    // A player whose record already holds this much experience.
    BingoClient playerWith(const std::string& userId, std::int64_t points) {
        DbObject data;
        data.set("xp", xp(points));
        DbObject props;
        props.set("data", Value(data));
        service.objects().create("PlayerObjects", userId, props);
        return join(userId, userId);
    }
    // Stocks only this power-up, so the room grants it at the first request.
    void stockOnly(BingoClient& p, const std::string& powerUp) {
        ASSERT_FALSE(giveStock(*p.client, p.client->connectUserId(), 6, powerUp)); // a start stock
        p.send(Message("updatePowerUps"));
        run(50);
    }
    void use(BingoClient& p, const std::string& powerUp) {
        p.send(Message("requestPowerUp").addInt(1));
        run(50);
        ASSERT_EQ(p.lastText("requestPowerUp", 0), powerUp);
        p.send(Message("activePowerUp").addString(powerUp).addInt(0).addInt(2));
        run(50);
        ASSERT_EQ(p.lastBool("activePowerUp", 2), true);
    }
    void claim(BingoClient& p) {
        p.send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(p.lastBool("bingoConfirm", 1), true);
    }
};

TEST_F(ExperienceLedger, ARoundRaisesTheExperienceByItsNewDaubsAndItsConfirmedBingo) {
    BingoClient ann = playerWith("mbxpann", 1000);
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "xp", xp(1001)))) << "no round played yet";

    buyAndStart({&ann});
    runBalls(15); // column B is complete
    const std::vector<int> columnB = ann.numbersAt(0, column(1));
    select(ann, 0, columnB);
    select(ann, 0, {columnB[0], columnB[0], columnB[0]}); // a covered cell earns nothing again
    claim(ann);
    const std::int64_t earned = 5 * kDaubXp + kBingoXp;
    EXPECT_EQ(service.ledger().allowance("mbxpann", Ledger::kXp), earned);
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "xp", xp(1000 + earned + 1))));
    EXPECT_FALSE(saveData(*ann.client, "xp", xp(1000 + earned)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "xp", xp(1000 + earned + 1)))) << "the round's experience is used up";
}

// Each bingo pays its own place in the round's winners, not the room's best:
// the first claim the first place's row, the next the second's.
TEST_F(ExperienceLedger, EachBingoPaysItsPlaceInTheRoundsWinners) {
    BingoClient ann = playerWith("mbplaceann", 1000);
    BingoClient bob = playerWith("mbplacebob", 1000);
    buyAndStart({&ann, &bob});
    runBalls(15);
    const struct {
        BingoClient* who;
        const char* id;
        std::int64_t xp, coins;
    } places[] = {{&ann, "mbplaceann", kBingoXp, kBingoCoins}, {&bob, "mbplacebob", 45, 200}};
    for (const auto& p : places) {
        const std::int64_t xpBefore = service.ledger().allowance(p.id, Ledger::kXp);
        const std::int64_t coinsBefore = service.ledger().allowance(p.id, Ledger::kRoundCoins);
        select(*p.who, 0, p.who->numbersAt(0, column(1)));
        claim(*p.who);
        EXPECT_EQ(service.ledger().allowance(p.id, Ledger::kXp) - xpBefore, 5 * kDaubXp + p.xp) << p.id;
        EXPECT_EQ(service.ledger().allowance(p.id, Ledger::kRoundCoins) - coinsBefore, p.coins) << p.id;
    }
}

// The double payout doubles what its round earned before it as well, as the
// client's summary doubles the whole round; the double experience only the
// daubs the room answers after it, as the client's card books them (a lost
// Gold room round was allowed 2 experience more than its summary credited).
TEST_F(ExperienceLedger, DoublingPowerUpsDoubleTheirWholeRound) {
    BingoClient ann = playerWith("mbxpdx", 1000);
    BingoClient bob = playerWith("mbxpdp", 1000);
    BingoClient cara = playerWith("mbxpcr", 1000);
    stockOnly(ann, "double_xp");
    stockOnly(bob, "double_payout");
    stockOnly(cara, "coins_reward");
    buyAndStart({&ann, &bob, &cara});
    use(cara, "coins_reward"); // marks one cell of its one card, which pays once daubed
    EXPECT_EQ(service.ledger().allowance("mbxpcr", Ledger::kRoundCoins), 0);
    runBalls(15);
    const std::vector<int> annB = ann.numbersAt(0, column(1));
    select(ann, 0, {annB[0], annB[1]});
    use(ann, "double_xp");
    select(ann, 0, {annB[2], annB[3], annB[4]});
    ann.send(Message("userEnds")); // the player's round is over: what it earned is recorded
    run(50);
    EXPECT_EQ(service.ledger().allowance("mbxpdx", Ledger::kXp), 2 * kDaubXp + 3 * 2 * kDaubXp);

    select(bob, 0, bob.numbersAt(0, column(1)));
    claim(bob);
    use(bob, "double_payout");
    EXPECT_EQ(service.ledger().allowance("mbxpdp", Ledger::kXp), 5 * kDaubXp + 2 * kBingoXp);
    EXPECT_EQ(service.ledger().allowance("mbxpdp", Ledger::kRoundCoins), 2 * kBingoCoins);
}

// A power-up's cover earns what the client's card books for it: a plain
// cell nothing (its card shows no points for a cover; only a gift box's or
// a coin power-up's cell books the room's experience per number), while a
// daub of a called number earns it, and a covered cell earns nothing again
// when its number is daubed.
TEST_F(ExperienceLedger, APowerUpsCoverOfAPlainCellEarnsNoExperience) {
    BingoClient ann = playerWith("mbcover", 1000);
    stockOnly(ann, "single_cover");
    buyAndStart({&ann});
    use(ann, "single_cover");
    const int covered = std::stoi(ann.lastText("activePowerUp", 1));
    ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(covered)));
    runBalls(15); // column B is out
    std::vector<int> columnB = ann.numbersAt(0, column(1));
    select(ann, 0, columnB);
    ann.send(Message("userEnds"));
    run(50);
    const auto daubed = static_cast<std::int64_t>(std::count_if(columnB.begin(), columnB.end(),
                                                                 [covered](int n) { return n != covered; }));
    EXPECT_EQ(service.ledger().allowance("mbcover", Ledger::kXp), daubed * kDaubXp);
}

// A coin power-up's cell pays the room's coins per number when a daub covers
// it, once, as the client pays it; a marked cell no daub covers pays nothing.
TEST_F(ExperienceLedger, ACoinPowerUpsCellPaysOnlyWhenADaubCoversIt) {
    struct Case {
        const char* id;
        int daubs; // of the marked cell, once its number is called
        std::int64_t coins;
    };
    const Case cases[] = {{"mbcoinnone", 0, 0}, {"mbcoinonce", 1, kSpecialCoins}, {"mbcointwice", 2, kSpecialCoins}};
    std::vector<BingoClient> players;
    for (const Case& c : cases) {
        players.push_back(playerWith(c.id, 1000));
        stockOnly(players.back(), "coins_reward");
    }
    std::vector<BingoClient*> all;
    for (BingoClient& p : players) all.push_back(&p);
    buyAndStart(all);
    std::vector<int> marked;
    for (std::size_t i = 0; i < players.size(); ++i) {
        use(players[i], "coins_reward");
        marked.push_back(std::stoi(players[i].lastText("activePowerUp", 1)));
        EXPECT_EQ(service.ledger().allowance(cases[i].id, Ledger::kRoundCoins), 0) << cases[i].id << ": before its daub";
    }
    runBalls(*std::max_element(marked.begin(), marked.end()) + 1);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const int first = players[i].numbersAt(0, column(1))[0];
        select(players[i], 0, {first == marked[i] ? players[i].numbersAt(0, column(1))[1] : first});
        select(players[i], 0, std::vector<int>(static_cast<std::size_t>(cases[i].daubs), marked[i]));
        players[i].send(Message("userEnds")); // what the player's round earned is recorded
        run(50);
        EXPECT_EQ(service.ledger().allowance(cases[i].id, Ledger::kRoundCoins), cases[i].coins) << cases[i].id;
    }
}

// The summary credits the round's coins as "win_bingo": as far as the round
// earned them, once. A player who lost the round is owed its consolation.
TEST_F(ExperienceLedger, ARoundsCoinsAreCreditedAsFarAsItEarnedThem) {
    BingoClient ann = playerWith("mbxpcoin", 0);
    BingoClient bob = playerWith("mbxplost", 0);
    RoomPtr session = joinSession(*ann.client, "ss_xpcoin");
    ASSERT_TRUE(session);
    changeCoins(*session, 1, "win_bingo", 5000);
    EXPECT_EQ(service.vault().coins("mbxpcoin"), 0) << "no round played yet";

    buyAndStart({&ann, &bob});
    runBalls(15);
    select(ann, 0, ann.numbersAt(0, column(1)));
    claim(ann);
    changeCoins(*session, kBingoCoins + 1, "win_bingo", 5001);
    EXPECT_EQ(service.vault().coins("mbxpcoin"), 0);
    changeCoins(*session, kBingoCoins, "win_bingo", 5002);
    changeCoins(*session, kBingoCoins, "win_bingo", 5002); // resent: applied once
    EXPECT_EQ(service.vault().coins("mbxpcoin"), kBingoCoins);
    changeCoins(*session, 1, "win_bingo", 5003);
    EXPECT_EQ(service.vault().coins("mbxpcoin"), kBingoCoins) << "the round's coins are used up";

    EXPECT_EQ(service.ledger().allowance("mbxplost", Ledger::kRoundCoins), 0);
    runBalls(1); // the round's one bingo is won: it ends
    EXPECT_EQ(service.ledger().allowance("mbxplost", Ledger::kRoundCoins), kLosingCoins);
    EXPECT_EQ(service.ledger().allowance("mbxpcoin", Ledger::kRoundCoins), 0) << "a winner has no consolation";
}

TEST_F(ExperienceLedger, LeavingARunningRoundRecordsWhatItEarnedSoFar) {
    BingoClient ann = playerWith("mbxpleft", 1000);
    buyAndStart({&ann});
    runBalls(15);
    select(ann, 0, {ann.numbersAt(0, column(1))[0]});
    ann.room->disconnect(); // a lost connection: the client pays the round's experience after it
    run(50);
    EXPECT_FALSE(saveData(*ann.client, "xp", xp(1000 + kDaubXp)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "xp", xp(1000 + kDaubXp + 1))));
}

// Without a round, a client reaches no further than the tutorial's top-up,
// which its tutorial room records once, however often its experience falls;
// a guest's hand-over carries the guest's experience.
TEST_F(ExperienceLedger, WithoutARoundOnlyTheTutorialTopUpAndAGuestsHandOverRaiseIt) {
    ClientPtr c = guest("mbxptop");
    ASSERT_TRUE(loadMine(*c));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "xp", xp(1)))) << "no cause yet";
    service.ledger().recordOnce("mbxptop", "tutorial top-up", Ledger::kXp, kTutorialXp); // as the room records it
    EXPECT_FALSE(saveData(*c, "xp", xp(kTutorialXp)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "xp", xp(kTutorialXp + 1))));
    EXPECT_FALSE(saveData(*c, "xp", xp(0)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "xp", xp(kTutorialXp)))) << "the top-up is paid once";
    EXPECT_FALSE(saveData(*c, "xp", xp(0)));

    // A web guest's experience, which the account's merge adds whole.
    DbObject guestData;
    guestData.set("xp", xp(40));
    const auto account = service.objects().load("PlayerObjects", "mbxptop");
    ASSERT_TRUE(account);
    ASSERT_TRUE(service.ledger().handOverGuest("GWxpguest", "mbxptop", &guestData, account->props.getObject("data"),
                                               service.grants()));
    EXPECT_FALSE(saveData(*c, "xp", xp(40)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "xp", xp(41))));
}

// The service's clock, which the disco cases set: a Tuesday at first.
std::int64_t g_discoNowMs = 1'700'000'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

// A disco room whose disco rows pay on Saturdays (6), beside room 1.
ServiceSettings discoSettings() {
    ServiceSettings s = ledgerSettings();
    s.roomsDocumentPath = (caseFolder("disco-earnings") / "rooms.xml").string();
    std::ofstream(s.roomsDocumentPath) << R"(<data><rooms>
      <room id="1" type="classic"/>
      <room id="30" type="disco" discoDays="6"><rewards>
        <rankRewards pos="1" tickets="10" coins="200" xp="60"/>
        <rankRewardsDisco pos="1" tickets="30" coins="500" xp="120"/></rewards></room>
    </rooms></data>)";
    s.nowMs = [] { return g_discoNowMs; };
    return s;
}

class DiscoEarnings : public LedgerFlow {
protected:
    DiscoEarnings() : LedgerFlow(discoSettings()) {}
};

// The disco rows pay on the room's disco days by the service's clock; on
// the other days a claim earns the room's own rows, whatever a client
// counts. A round across midnight pays the disco rows when it started, or
// its bingo came, on a disco day.
TEST_F(DiscoEarnings, TheDiscoRowsPayOnlyOnTheRoomsDiscoDays) {
    constexpr std::int64_t kTuesday = 1'700'000'000'000, kSaturday = kTuesday + 4 * kDayMs;
    const struct Case {
        const char* what;
        std::int64_t startMs, claimMs, coins, tickets;
    } cases[] = {{"a Tuesday", kTuesday, kTuesday, 200, 10},
                 {"a Saturday", kSaturday, kSaturday, 500, 30},
                 {"started on a Saturday, won on the Sunday", kSaturday, kSaturday + kDayMs, 500, 30},
                 {"started on a Friday, won on the Saturday", kSaturday - kDayMs, kSaturday, 500, 30},
                 {"a Sunday", kSaturday + kDayMs, kSaturday + kDayMs, 200, 10}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "mbdisco" + std::to_string(++n);
        g_discoNowMs = c.startMs;
        BingoClient p = join(id, id, "30", "disco-" + id);
        const std::int64_t tickets = service.ledger().allowance(id, Ledger::kTickets);
        buyAndStart({&p});
        runBalls(15);
        g_discoNowMs = c.claimMs;
        select(p, 0, p.numbersAt(0, column(1)));
        p.send(Message("bingo").addUInt(0));
        run(50);
        ASSERT_EQ(p.lastBool("bingoConfirm", 1), true);
        EXPECT_EQ(service.ledger().allowance(id, Ledger::kRoundCoins), c.coins);
        EXPECT_EQ(service.ledger().allowance(id, Ledger::kTickets) - tickets, c.tickets);
    }
}

TEST(ExperienceRules, TheRoomsDocumentGivesEachRoomItsDaubAndBestPlaceExperience) {
    const RoomsCatalogue catalogue = RoomsCatalogue::fromText(R"(<data><rooms>
        <room id="1"><rewards xpPerNumber="4"><rankRewards pos="1" xp="120"/><rankRewards pos="2" xp="80"/></rewards></room>
        <room id="30"><rewards xpPerNumber="1"><rankRewards pos="1" xp="10"/><rankRewardsDisco pos="1" xp="200"/></rewards></room>
        <room id="7"><rewards xpPerNumber="-5"><rankRewards xp="many"/></rewards></room>
        <room id="8"/></rooms></data>)");
    struct Case {
        const char* room;
        std::int64_t perDaub, perBingo;
    } cases[] = {{"1", 4, 120}, {"30", 1, 200}, {"7", 0, 0}, {"8", 0, 0}};
    ASSERT_EQ(catalogue.rooms().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(catalogue.rooms()[i].id, cases[i].room);
        EXPECT_EQ(catalogue.rooms()[i].xpPerDaub, cases[i].perDaub) << cases[i].room;
        EXPECT_EQ(catalogue.rooms()[i].xpPerBingo, cases[i].perBingo) << cases[i].room;
    }
    EXPECT_EQ(grantRulesFrom(R"(<game><payoutPercent><payout percent="100"/><payout percent="150"/>
        <payout percent="125"/></payoutPercent></game>)").payoutPercentMost, 150);
    EXPECT_EQ(grantRulesFrom("<game/>").payoutPercentMost, 100);
}

} // namespace
} // namespace gs::test
