// The paying coin causes are matched to what the service recorded: each
// credit takes from the pool its own records fill (the tutorial's coins once,
// the weekly bar's exact coins each week, a redeemed notification gift, a guest handed
// over, a starter pack's receipt), and the causes the service pays itself
// (the slot machine's, the prize wheel's and the daily spinner's prizes among
// them) or no flow pays are never a client's.
// A consumed unit records what it pays for in the consume's own transaction.
#include <filesystem>

#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/tests/LedgerFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

constexpr const char* kCoinNotification =
    "key:push_coins,notificationType:0,rewardType:1,rewardAmount:250,minClientVersion:2.10";

ServiceSettings paidSettings(const std::string& databasePath = ":memory:") {
    ServiceSettings s = ledgerSettings();
    s.giftNotifications = kCoinNotification;
    s.databasePath = databasePath;
    return s;
}

class PaidCoinCauses : public LedgerFlow {
protected:
    PaidCoinCauses() : LedgerFlow(paidSettings()) {}
    explicit PaidCoinCauses(ServiceSettings settings) : LedgerFlow(std::move(settings)) {}

    // The player's coins after a credit, less those before.
    std::int64_t credit(RoomConnection& session, const std::string& userId, std::int64_t amount,
                        const std::string& reason) {
        const std::int64_t before = service.vault().coins(userId);
        changeCoins(session, amount, reason, ++m_stamp);
        return service.vault().coins(userId) - before;
    }
    std::optional<Error> verify(Client& who, const std::string& product, const std::string& transaction) {
        const std::string key = ledgerSettings().purchaseReceiptKey;
        const nlohmann::json report = {{"productId", product}, {"transactionId", transaction}, {"purchaseDate", 1000},
                                       {"receipt", standin::signReceipt(key, product, transaction, 1000)}};
        Done d;
        who.vault().verifyPurchase(life, report, d.ok(), d.failed());
        await(d);
        return d.error;
    }
    // Gives the player a unit of the item, as a settled order does, and
    // consumes it over the client's protocol.
    std::optional<Error> consumeUnit(Client& who, const std::string& userId, const std::string& itemKey) {
        service.vault().give(userId, {{itemKey, {}}}, 0);
        std::string id;
        for (const VaultItem& item : service.vault().state(userId).items)
            if (item.itemKey == itemKey) id = item.id;
        Done d;
        who.vault().consume(life, {id}, d.ok(), d.failed());
        await(d);
        return d.error;
    }
    std::int64_t m_stamp = 9000;
};

// Each cause, in one player's life: what its record pays is credited once,
// more or again is refused whole.
TEST_F(PaidCoinCauses, EachPayingCauseCreditsOnlyWhatItsRecordsPay) {
    const CoinRules& rules = service.grants().coins;
    ASSERT_EQ(rules.afterTutorial, 1000);
    ASSERT_EQ(rules.perWeek, 500);
    ASSERT_EQ(rules.perSpinnerSpin, 2500);
    ASSERT_GT(rules.perWheelSpin, 0);
    ASSERT_GT(rules.perSlotBet, 0);
    ClientPtr c = guest("mbpaid");
    ASSERT_TRUE(loadMine(*c)) << "the first load records the welcome spins";
    RoomPtr session = joinSession(*c, "ss_paid");
    ASSERT_TRUE(session);
    service.vault().credit("mbpaid", 100, "start", 0);
    ClientPtr handedOver = guest("mbpaidguest");
    service.vault().credit("mbpaidguest", 320, "start", 0);

    struct Case {
        const char* what;
        std::function<void()> record; // the service's own record, before the credit
        std::int64_t amount;
        const char* reason;
        bool applied;
    };
    const Case cases[] = {
        {"the tutorial's coins", {}, 1000, "Initial tutorial", true},
        {"the tutorial pays once", {}, 1, "Initial tutorial", false},
        // The weekly bar's coins are exactly the game data's, once a week.
        {"a part of the weekly bar's coins", {}, 250, "weekly", false},
        {"more than them", {}, 501, "weekly", false},
        {"the weekly bar's coins before the team won their bingos", {}, 500, "weekly", false},
        {"the weekly bar's coins",
         [&] {
             recordRoundStarted(service.ledger().database(), "mbpaid", service.nowMs());
             for (int n = 0; n < 2; ++n) recordWeekBingo(service.ledger().database(), "mbpaid", service.nowMs());
         },
         500, "weekly", true},
        {"the weekly bar pays once a week", {}, 500, "weekly", false},
        // The daily spinner's coins are paid with the spins the service
        // draws: a client's claim of them pays nothing, paid spin or not.
        {"the day's spinner coins a client names", {}, 2500, "dailybonus", false},
        {"a spinner prize a client names", {}, 100, "dailybonus", false},
        {"a paid spin consumed, claimed as coins",
         [&] { EXPECT_FALSE(consumeUnit(*c, "mbpaid", std::string(CoinRules::kSpinAgainCoins))); }, 2500, "dailybonus",
         false},
        {"a notification without a redeemed gift", {}, 250, "push_notification", false},
        {"the redeemed coin gift",
         [&] {
             session->send(Message("redeemGiftNotification").addString("push_coins"));
             run(50);
         },
         250, "push_notification", true},
        {"the gift redeemed again pays nothing",
         [&] {
             session->send(Message("redeemGiftNotification").addString("push_coins"));
             run(50);
         },
         250, "push_notification", false},
        {"a guest's coins before any hand-over", {}, 320, "Upsell", false},
        {"the guest's vault handed over",
         [&] {
             // The account's own connection takes the guest, with the guest's issued secret.
             DbObject proof;
             proof.set("guest", Value("mbpaidguest"));
             proof.set("secret", Value(secrets["mbpaidguest"]));
             Result<ObjectPtr> r;
             c->objectDatabase().createObject(life, "GuestHandOver", "mbpaid", proof, r.ok(), r.failed());
             await(r);
             EXPECT_FALSE(r.error);
         },
         320, "Upsell", true},
        {"more than the guest held", {}, 1, "Upsell", false},
        // The prize wheel's coins are paid by the turns the service draws:
        // a client's claim of them pays nothing, whatever spins it was given.
        {"the wheel's coins a client names", {}, rules.perWheelSpin, "incentive_ad_reward", false},
        {"twice the wheel's top coins", {}, 5000, "incentive_ad_reward", false},
        {"an incentive ad's spin claimed as coins",
         [&] { service.ledger().record("mbpaid", "incentive ad", Ledger::kSpins, 1); },
         rules.perWheelSpin, "incentive_ad_reward", false},
        // The service pays the slot machine's prizes from the spins it draws.
        {"the slot machine's first spin is the service's", {}, rules.perSlotBet, "SlotMachine", false},
        {"a prize without a bet", {}, 1, "SlotMachine", false},
        {"a first band's bet charged by the client pays nothing",
         [&] { changeCoins(*session, -25, "Slot Machine Bet Amount", ++m_stamp); }, 2500, "SlotMachine", false},
        {"nor a fourth band's",
         [&] { changeCoins(*session, -200, "Slot Machine Bet Amount", ++m_stamp); }, 25000, "SlotMachine", false},
        {"nor a bet no band charges",
         [&] { changeCoins(*session, -1, "Slot Machine Bet Amount", ++m_stamp); }, 1, "SlotMachine", false},
        {"a starter pack without a receipt", {}, 7000, "Starter Pack: starter_pack_1", false},
        {"the starter pack's receipt",
         [&] { EXPECT_FALSE(verify(*c, "com.bingo.client.starter_pack_1", "sp-1")); }, 7000,
         "Starter Pack: starter_pack_1", true},
        {"the same receipt again",
         [&] { EXPECT_FALSE(verify(*c, "com.bingo.client.starter_pack_1", "sp-1")); }, 7000,
         "Starter Pack: starter_pack_1", false},
        {"the web's starter pack unit",
         [&] { EXPECT_FALSE(consumeUnit(*c, "mbpaid", "starter_pack_1")); }, 7000, "Starter Pack: starter_pack_1",
         true},
        {"an inbox gift's coins are the service's", {}, 100, "inbox", false},
        {"the store promotion's are the service's", {}, 800, "amazon_promotion", false},
        {"a tournament's prize is the service's", {}, 500, "tournament", false},
        {"no flow pays special points", {}, 10, "special_points", false},
        {"nor a premium reward", {}, 10, "premium_reward", false},
        {"nor a share", {}, 10, "share", false},
        {"nor an offer wall", {}, 10, "tapjoy", false},
        {"nor a promotion", {}, 10, "Promotion: spring", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.record) k.record();
        const std::size_t logged = service.errorLog().entries().size();
        EXPECT_EQ(credit(*session, "mbpaid", k.amount, k.reason), k.applied ? k.amount : 0);
        EXPECT_EQ(service.errorLog().entries().size(), logged + (k.applied ? 0 : 1));
    }
}

// The tutorial's summary skip brings a higher balance down to the
// after-tutorial coins: its charge is taken as far as that, never below.
TEST_F(PaidCoinCauses, TheTutorialsChargeLowersTheCoinsToItsOwnAndNoFurther) {
    const std::int64_t floor = service.grants().coins.afterTutorial;
    ASSERT_EQ(floor, 1000);
    ClientPtr c = guest("mbskip");
    ASSERT_TRUE(loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_skip");
    ASSERT_TRUE(session);
    service.vault().credit("mbskip", 25000 - service.vault().coins("mbskip"), "start", 0);
    const std::size_t logged = service.errorLog().entries().size();
    EXPECT_EQ(credit(*session, "mbskip", -25001 + floor, "Initial tutorial"), 0) << "below the tutorial's coins";
    EXPECT_EQ(service.errorLog().entries().size(), logged + 1);
    EXPECT_EQ(credit(*session, "mbskip", floor - 25000, "Initial tutorial"), floor - 25000);
    EXPECT_EQ(service.vault().coins("mbskip"), floor);
    EXPECT_EQ(credit(*session, "mbskip", -1, "Initial tutorial"), 0) << "nothing below them";
}

// A new day pays the spinner's and the wheel's free spins again (the
// spinner's extra spin to a subscriber only); the daily
// and weekly bonuses' tickets come only when collected (DailyBonusClaimTest,
// WeeklyRewardTest).
TEST_F(PaidCoinCauses, TheSpinnersPayEachDayAndTheBonusTicketsOnlyWhenCollected) {
    const GrantRules& rules = service.grants();
    // 2023-11-19 is a Sunday, 2023-11-20 a Monday, 2023-11-23 a Thursday.
    constexpr std::int64_t kSunday = 1'700'352'000'000;
    constexpr std::int64_t kDay = 86'400'000;
    Ledger& ledger = service.ledger();
    // A subscriber, whose day owes the extra spin too, and a plain player.
    recordSubscription(ledger.database(), "fbweek", true);
    struct Day {
        std::int64_t atMs;
        std::int64_t subscriber, plain; // the spins owed by then
        const char* what;
    };
    const Day days[] = {
        {kSunday, 2, 1, "the free spin and the day's extra"},
        {kSunday + kDay / 2, 2, 1, "nothing more the same day"},
        {kSunday + kDay - 1, 3, 2, "the free spin again 23 hours after the last"},
        {kSunday + kDay, 4, 2, "Monday's extra"},
        {kSunday + 4 * kDay, 6, 3, "Thursday's free spin and extra"},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.what);
        recordDailySpinnerDay(ledger, "fbweek", d.atMs);
        recordDailySpinnerDay(ledger, "fbplain", d.atMs);
        EXPECT_EQ(ledger.allowance("fbweek", kDailySpinnerSpins), d.subscriber);
        EXPECT_EQ(ledger.allowance("fbplain", kDailySpinnerSpins), d.plain);
    }
    // Sunday and Monday are two days and two weeks: neither pays the daily
    // or the weekly tickets before they are collected.
    ASSERT_GT(rules.tickets.perDay, 0);
    ASSERT_GT(rules.tickets.perWeek, 0);
    ledger.recordDailySpin("mbweekt", kSunday);
    ledger.recordDailySpin("mbweekt", kSunday + kDay);
    EXPECT_EQ(ledger.allowance("mbweekt", Ledger::kTickets), 0);
    EXPECT_EQ(ledger.allowance("mbweekt", Ledger::kSpins) + ledger.allowance("mbweekt", Ledger::kDailySpin), 0)
        << "a device has no daily spin of the prize wheel";
}

TEST(CoinRulesOfTheGameData, EachSourceIsBoundedByItsDocument) {
    GrantRules rules;
    addTicketRules(rules,
                   R"(<game><money firstTime="5000" afterTutorial="800"/>
                      <dailySpinner><prize amount="100"/><prize amount="3000"/><prize amount="-5"/></dailySpinner>
                      <weeklyBonus coinsReward="450"/></game>)",
                   R"(<w><iaSpinner><prize type="coins" quantity="150"/><prize type="coins" quantity="2000"/>
                        <prize type="tickets" quantity="9000"/></iaSpinner></w>)",
                   R"(<p><icon type="coins" amount1="50" amount5="50000"/><icon type="tickets" amount1="9"/></p>)");
    EXPECT_EQ(rules.coins.afterTutorial, 800);
    EXPECT_EQ(rules.coins.perWeek, 450);
    EXPECT_EQ(rules.coins.perSpinnerSpin, 3000);
    EXPECT_EQ(rules.coins.perWheelSpin, 2000);
    EXPECT_EQ(rules.coins.perSlotBet, 50000);
    EXPECT_EQ(rules.tickets.perSlotBet, 9);

    // Each band's bet (the first pay line's price) pays that band's top
    // prizes; bands betting the same amount pay the larger.
    addSlotBetRules(rules,
                    R"(<p><icon type="coins" amount1="50" amount2="70" amount3="90" amount5="50000"/>
                          <icon type="coins" amount1="60" amount2="10"/><icon type="tickets" amount1="9" amount3="4"/></p>)",
                    R"(<l><line price1="25" price2="50" price3="50" price4="0" price5="400"/><line price1="7"/></l>)");
    ASSERT_EQ(rules.slotPrizesByBet.size(), 3u);
    EXPECT_EQ(rules.slotPrizesByBet[25].coins, 60);
    EXPECT_EQ(rules.slotPrizesByBet[25].tickets, 9);
    EXPECT_EQ(rules.slotPrizesByBet[50].coins, 90);
    EXPECT_EQ(rules.slotPrizesByBet[50].tickets, 4);
    EXPECT_EQ(rules.slotPrizesByBet[400].coins, 50000);
    EXPECT_FALSE(rules.slotPrizesByBet.contains(7)) << "only the first line's prices are bets";

    GrantRules unreadable;
    addTicketRules(unreadable, "not a document", "<", "");
    addSlotBetRules(unreadable, "<p/>", "<");
    EXPECT_TRUE(unreadable.slotPrizesByBet.empty());
    EXPECT_EQ(unreadable.coins.afterTutorial, 0);
    EXPECT_EQ(unreadable.coins.perSpinnerSpin, 0);
}

// A database file the test reaches beside the service, to stop a write
// half-way as a kill would: the consume's records fail after its unit left.
std::string killDatabase() { return std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-consume-kill.db"; }

std::string freshKillDatabase() {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::remove(killDatabase());
    return killDatabase();
}

class ConsumeKill : public PaidCoinCauses {
protected:
    ConsumeKill() : PaidCoinCauses(paidSettings(freshKillDatabase())) {}
};

// A consume stopped between the unit's removal and its records keeps both:
// the unit is still there to consume again, and nothing was recorded; the
// consume done once pays once.
TEST_F(ConsumeKill, AConsumeStoppedBeforeItsRecordsKeepsItsUnitAndPaysOnce) {
    ClientPtr c = guest("mbkill");
    ASSERT_TRUE(loadMine(*c));
    const std::string pack = "tickets_pack_2";
    const std::int64_t tickets = service.ledger().allowance("mbkill", Ledger::kTickets);
    service.vault().give("mbkill", {{pack, {}}}, 0);
    const std::string id = service.vault().state("mbkill").items.at(0).id;
    const auto consume = [&] {
        Done d;
        c->vault().consume(life, {id}, d.ok(), d.failed());
        await(d);
        return d.error;
    };
    {
        Database beside(killDatabase());
        beside.exec("CREATE TRIGGER stop_here BEFORE INSERT ON ledger_log BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    }
    EXPECT_TRUE(consume()) << "the records failed";
    EXPECT_EQ(service.vault().state("mbkill").items.size(), 1u) << "the unit is kept";
    EXPECT_EQ(service.ledger().allowance("mbkill", Ledger::kTickets), tickets);
    {
        Database beside(killDatabase());
        beside.exec("DROP TRIGGER stop_here");
    }
    EXPECT_FALSE(consume());
    EXPECT_TRUE(service.vault().state("mbkill").items.empty());
    EXPECT_EQ(service.ledger().allowance("mbkill", Ledger::kTickets), tickets + 60);
    const std::optional<Error> again = consume();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, ErrorCode::UnknownItem);
    EXPECT_EQ(service.ledger().allowance("mbkill", Ledger::kTickets), tickets + 60) << "paid once";
}

} // namespace
} // namespace gs::test
