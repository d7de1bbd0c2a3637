// The tickets the service accounts for: a save raises "data.tickets.tickets"
// only as far as a recorded cause pays (the one-time grants, the daily and
// weekly bonuses collected, rounds, spent tickets given back, gifts, store packs,
// levels, the mini-games); and the coin causes whose amounts the service
// matches to its own records ("levelup", "gift", "server_error",
// "tournament").
#include "standins/gameservice/tests/LedgerFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

// The game data: 20 first-time and 10 after-tutorial tickets, and the
// tutorial's own 66; the daily bonus and the weekly bar's 10 are paid when
// the player collects them.
constexpr std::int64_t kWelcome = 96;
// Room 1 of the bingo world: 4 tickets for the best place (the place's
// tickets are not scaled by the payout percentage), four cards and the
// lottery cost 7.
constexpr std::int64_t kBingoTickets = 4;
constexpr std::int64_t kRefundMost = 7;
constexpr std::int64_t kFreeTickets = kWelcome;

Value tickets(std::int64_t count) {
    DbObject holder;
    holder.set("tickets", Value(Ledger::kCounterBias + count));
    return Value(holder);
}

class TicketLedger : public LedgerFlow {
protected:
    std::optional<Error> saveTickets(Client& c, std::int64_t count) { return saveData(c, "tickets", tickets(count)); }
    std::optional<Error> verify(Client& who, const std::string& product, const std::string& transaction) {
        const std::string key = ledgerSettings().purchaseReceiptKey;
        const nlohmann::json report = {{"productId", product}, {"transactionId", transaction}, {"purchaseDate", 1000},
                                       {"receipt", standin::signReceipt(key, product, transaction, 1000)}};
        Done d;
        who.vault().verifyPurchase(life, report, d.ok(), d.failed());
        await(d);
        return d.error;
    }
    // A player who holds the tickets every player is given.
    ClientPtr grantedPlayer(const std::string& userId) {
        ClientPtr c = guest(userId);
        EXPECT_FALSE(saveTickets(*c, kFreeTickets));
        return c;
    }
};

TEST_F(TicketLedger, WithoutACauseOnlyTheOneTimeGrantsArePaid) {
    ClientPtr c = guest("mbtk");
    EXPECT_TRUE(refusedAsStale(saveTickets(*c, kFreeTickets + 1)));
    EXPECT_FALSE(saveTickets(*c, kFreeTickets));
    EXPECT_TRUE(refusedAsStale(saveTickets(*c, kFreeTickets + 1))) << "used up";
    // A new day or week pays no tickets without a collected bonus.
    service.ledger().recordDailySpin("mbtk", 1'700'000'000'000 + 86'400'000);
    service.ledger().recordDailySpin("mbtk", 1'700'000'000'000 + 7 * 86'400'000);
    EXPECT_EQ(service.ledger().allowance("mbtk", Ledger::kTickets), 0);
    EXPECT_TRUE(refusedAsStale(saveTickets(*c, kFreeTickets + 1)));
}

// Spent tickets come back as far as a round's purchases cost at most: a
// cancelled purchase is refunded, a client cannot hoard what it spent.
TEST_F(TicketLedger, SpentTicketsComeBackAsFarAsARoundsPurchasesCost) {
    ClientPtr c = guest("mbtkrefund");
    ASSERT_FALSE(saveTickets(*c, kFreeTickets));
    ASSERT_FALSE(saveTickets(*c, kFreeTickets - 2));
    EXPECT_FALSE(saveTickets(*c, kFreeTickets)) << "a refunded purchase";
    ASSERT_FALSE(saveTickets(*c, 0));
    EXPECT_TRUE(refusedAsStale(saveTickets(*c, kRefundMost + 1)));
    EXPECT_FALSE(saveTickets(*c, kRefundMost));
    EXPECT_TRUE(refusedAsStale(saveTickets(*c, kRefundMost + 1)));
}

TEST_F(TicketLedger, AConfirmedBingoPaysThePlacesTicketsTwiceWithADoublePayout) {
    BingoClient ann = join("mbtkann", "mbtkann");
    ASSERT_FALSE(saveTickets(*ann.client, 0));
    const std::int64_t before = service.ledger().allowance("mbtkann", Ledger::kTickets);
    buyAndStart({&ann});
    runBalls(15);
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    EXPECT_EQ(service.ledger().allowance("mbtkann", Ledger::kTickets) - before, kBingoTickets);
}

// Each cause the service records pays its own amount, once.
TEST_F(TicketLedger, PurchasesGiftsAndLevelsPayTheirOwnTickets) {
    ClientPtr c = grantedPlayer("mbtkpaid");
    struct Case {
        const char* what;
        std::function<void()> cause;
        std::int64_t pays;
    } cases[] = {
        {"a ticket pack's receipt", [&] { ASSERT_FALSE(verify(*c, "com.bingo.client.tickets_pack_2", "t-1")); }, 60},
        {"the same receipt again", [&] { ASSERT_FALSE(verify(*c, "com.bingo.client.tickets_pack_2", "t-1")); }, 0},
        {"a spin pack's receipt", [&] { ASSERT_FALSE(verify(*c, "com.bingo.client.spins_pack_2", "t-2")); }, 0},
        {"the starter pack's receipt: its ticket row", [&] { ASSERT_FALSE(verify(*c, "starter_pack_1", "t-3")); }, 60},
        {"another offer's receipt: at most the largest pack", [&] { ASSERT_FALSE(verify(*c, "promotion_7", "t-4")); }, 1100},
        {"a web order's ticket pack, consumed", [&] {
             service.vault().give("mbtkpaid", {{"tickets_pack_1", {}}}, 0);
             const std::string unit = service.vault().state("mbtkpaid").items.back().id;
             Done d;
             c->vault().consume(life, {unit}, d.ok(), d.failed());
             await(d);
             ASSERT_FALSE(d.error);
         }, 20},
        {"level 3", [&] {
             service.ledger().record("mbtkpaid", "tutorial top-up", Ledger::kXp, 90);
             service.ledger().record("mbtkpaid", "rounds played", Ledger::kXp, 90);
             ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + 180)));
         }, 3},
        // The service pays the slot machine's tickets from the spins it draws.
        {"a slot machine bet the client charged", [&] {
             RoomPtr session = joinSession(*c, "ss_tkpaid");
             changeCoins(*session, -100, "Slot Machine Bet Amount", 7001);
         }, 0},
    };
    std::int64_t held = kFreeTickets;
    service.vault().credit("mbtkpaid", 1000, "buy_coins", 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.cause();
        EXPECT_EQ(service.ledger().allowance("mbtkpaid", Ledger::kTickets), k.pays);
        if (k.pays > 0) {
            EXPECT_TRUE(refusedAsStale(saveTickets(*c, held + k.pays + 1)));
        }
        EXPECT_FALSE(saveTickets(*c, held + k.pays));
        held += k.pays;
    }
}

Value spins(std::int64_t count) {
    DbObject holder;
    holder.set("spins", Value(count));
    return Value(holder);
}

// The prize wheel's spins: the first-time five and the day's free spin, a
// spin pack's receipt, and the spins prizes of the turns the service drew.
// A spin a save writes away pays nothing: no prize, and no spin back.
TEST_F(TicketLedger, SpinsRiseOnlyByTheFreeSpinsAPackOrTheWheelsPrizes) {
    ClientPtr c = guest("GWspins");
    // The first run's day: the first five, and no daily free spin yet.
    EXPECT_TRUE(refusedAsStale(saveData(*c, "spins", spins(6))));
    EXPECT_FALSE(saveData(*c, "spins", spins(5)));
    const std::int64_t tickets = service.ledger().allowance("GWspins", Ledger::kTickets);
    const std::int64_t powerUps = service.ledger().allowance("GWspins", Ledger::kPowerUps);
    EXPECT_FALSE(saveData(*c, "spins", spins(4))) << "a spin written away";
    EXPECT_TRUE(refusedAsStale(saveData(*c, "spins", spins(5)))) << "comes back from no prize";
    EXPECT_EQ(service.ledger().allowance("GWspins", Ledger::kTickets), tickets) << "and pays no tickets";
    EXPECT_EQ(service.ledger().allowance("GWspins", Ledger::kPowerUps), powerUps) << "nor a power-up";
    ASSERT_FALSE(verify(*c, "com.bingo.client.spins_pack_2", "s-1"));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "spins", spins(10))));
    EXPECT_FALSE(saveData(*c, "spins", spins(9))) << "the pack's five";
    // A turn the service drew that won two spins.
    service.ledger().record("GWspins", "wheel turn", Ledger::kSpins, 2);
    EXPECT_TRUE(refusedAsStale(saveData(*c, "spins", spins(12))));
    EXPECT_FALSE(saveData(*c, "spins", spins(11)));
    ASSERT_FALSE(saveData(*c, "spins", spins(-100000)));
    EXPECT_EQ(service.ledger().allowance("GWspins", Ledger::kTickets), tickets) << "no spin held, none spent";
    EXPECT_TRUE(refusedAsStale(saveData(*c, "spins", spins(0))));
}

// "levelup" pays the coins of the levels the service-owned experience may
// reach; "gift" what the gift boxes opened may pay; a lost connection's
// refund ("server_error") the round's coins; "tournament" prizes are the
// service's own credit.
TEST_F(TicketLedger, PayingCoinCausesAreMatchedToTheServicesRecords) {
    ClientPtr c = guest("mbcoincause");
    RoomPtr session = joinSession(*c, "ss_coincause");
    ASSERT_TRUE(session);
    std::int64_t stamp = 8000;
    const auto credit = [&](std::int64_t amount, const char* reason) {
        const std::int64_t before = service.vault().coins("mbcoincause");
        changeCoins(*session, amount, reason, ++stamp);
        return service.vault().coins("mbcoincause") - before;
    };
    EXPECT_EQ(credit(500, "levelup"), 0) << "level 2 is not within reach before the tutorial";
    service.ledger().record("mbcoincause", "tutorial top-up", Ledger::kXp, 90);
    EXPECT_EQ(credit(500, "levelup"), 500) << "level 2, the tutorial's";
    EXPECT_EQ(credit(1000, "levelup"), 0) << "level 4 is not within reach";
    service.ledger().record("mbcoincause", "rounds played", Ledger::kXp, 300);
    EXPECT_EQ(credit(1000, "levelup"), 1000) << "now it is";
    EXPECT_EQ(credit(1, "levelup"), 0);
    EXPECT_EQ(credit(150, "gift"), 0) << "no gift box opened";
    service.ledger().record("mbcoincause", "gift box", Ledger::kGiftCoins, 250);
    EXPECT_EQ(credit(150, "gift"), 150);
    EXPECT_EQ(credit(101, "gift"), 0);
    EXPECT_EQ(credit(40, "server_error"), 0) << "no round's coins to refund";
    service.ledger().record("mbcoincause", "round 1", Ledger::kRoundCoins, 40);
    EXPECT_EQ(credit(40, "server_error"), 40);
    EXPECT_EQ(credit(1, "tournament"), 0);
}

TEST(TicketRulesOfTheGameData, EachSourceIsBoundedByItsDocument) {
    GrantRules rules;
    addTicketRules(rules,
                   R"(<game><tickets firstTime="20" afterTutorial="10" weeklyBonusGlimmo="5">
                        <ticket id="p1" ios_id="com.p1" amount="20"/><ticket id="p2" amount="150"/></tickets>
                      <spins><spin id="s1" amount="5"/></spins>
                      <dailyBonus ticketsByPlay="1" ticketsByPlayMobile="2"><bonus tickets="2"/><bonus tickets="20"/></dailyBonus>
                      <weeklyBonus ticketsReward="10"/></game>)",
                   R"(<w><iaSpinner><prize type="tickets" quantity="4"/><prize type="tickets" quantity="20"/></iaSpinner></w>)",
                   R"(<p><icon type="tickets" amount1="2" amount5="6"/><icon type="coins" amount1="900"/></p>)");
    EXPECT_EQ(rules.tickets.welcome, 96);
    EXPECT_EQ(rules.tickets.perDay, 5 + 2 + 20);
    EXPECT_EQ(rules.tickets.perWeek, 10);
    EXPECT_EQ(rules.tickets.packByProduct, (std::map<std::string, std::int64_t>{{"com.p1", 20}, {"p1", 20}, {"p2", 150}}));
    EXPECT_EQ(rules.tickets.packMost, 150);
    EXPECT_EQ(rules.spinPackByProduct.at("s1"), 5);
    EXPECT_EQ(rules.tickets.perWheelSpin, 20);
    EXPECT_EQ(rules.tickets.perSlotBet, 6);

    addRoomTicketRules(rules, RoomsCatalogue::fromText(R"(<rooms>
        <room id="1"><prices cards4="4" lottery="3"/><rewards ticketsCollections="30" dailyTicketsCollections="3"/></room>
        <room id="2"><prices cards4="20" lottery="15"/><rewards oldRoom="1" dailyTicketsCollections="3"/></room></rooms>)"));
    EXPECT_EQ(rules.tickets.collections, 30 + 50);
    EXPECT_EQ(rules.tickets.perDay, 27 + 6);
    EXPECT_EQ(rules.tickets.refundMost, 35);

    GrantRules unreadable;
    addTicketRules(unreadable, "not a document", "", "");
    EXPECT_EQ(unreadable.tickets.welcome, TicketRules::kTutorialTickets);
    EXPECT_EQ(unreadable.tickets.perDay, 0);
}

} // namespace
} // namespace gs::test
