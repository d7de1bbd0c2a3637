// A guest's hand-over moves what the guest holds: in the transaction that
// lets the account's record and vault take it, the guest's record and vault
// let go of it, so nothing is held twice; the account's repeat of the same
// hand-over finds the guest's record as it was, and pays nothing again. An
// account without a mega card takes the guest's.
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class GuestHandOver : public LedgerFlow {
protected:
    // The guest's record: 5 single covers and 2 instant wins, 12 bingos, 2
    // medals, 500 experience, 30 tickets and 3 spins, and 320 coins in its vault.
    void fillGuest(const std::string& guestId) {
        DbObject stock, medals, tickets, spins, data;
        stock.set("single_cover", Value(5));
        stock.set("instant_win", Value(2));
        medals.set("bingoMedals", Value(2));
        tickets.set("tickets", Value(Ledger::kCounterBias + 30));
        spins.set("spins", Value(3));
        data.set("powerUps", Value(stock));
        data.set("bingos", Value(Ledger::kCounterBias + 12));
        data.set("bingoMedals", Value(medals));
        data.set("xp", Value(Ledger::kCounterBias + 500));
        data.set("tickets", Value(tickets));
        data.set("spins", Value(spins));
        DbObject props;
        props.set("data", Value(data));
        service.objects().create("PlayerObjects", guestId, props);
        service.vault().credit(guestId, 320, "played", 0);
    }
    Result<ObjectPtr> handOver(Client& account, const std::string& accountId, const std::string& guestId) {
        DbObject proof;
        proof.set("guest", Value(guestId));
        proof.set("secret", Value(secrets[guestId]));
        Result<ObjectPtr> r;
        account.objectDatabase().createObject(life, "GuestHandOver", accountId, proof, r.ok(), r.failed());
        await(r);
        return r;
    }
    const DbObject* storedData(const std::string& userId) {
        m_stored = service.objects().load("PlayerObjects", userId);
        return m_stored ? m_stored->props.getObject("data") : nullptr;
    }
    std::optional<StoredObject> m_stored;
};

TEST_F(GuestHandOver, TheGuestsCountsAndCoinsMoveToTheAccountAndNothingIsHeldTwice) {
    ClientPtr guestClient = guest("mbmoveguest");
    fillGuest("mbmoveguest");
    ClientPtr account = guest("mbmoveaccount");
    ASSERT_TRUE(loadMine(*account));
    const std::int64_t ticketsBefore = service.ledger().allowance("mbmoveaccount", Ledger::kTickets);
    Database& db = service.ledger().database();
    setMegaCard(db, "mbmoveguest", {3, 0x5u, 0, 0x400u}); // its third card, 1, 3 and 75 marked

    auto r = handOver(*account, "mbmoveaccount", "mbmoveguest");
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_EQ(megaCardOf(db, "mbmoveaccount").card, 3) << "the account without a mega card takes the guest's";
    EXPECT_EQ(megaCardOf(db, "mbmoveaccount").part3, 0x400u) << "with its marks";
    EXPECT_EQ(megaCardOf(db, "mbmoveguest").card, 1) << "the guest keeps none";
    EXPECT_EQ(megaCardOf(db, "mbmoveguest").part1, 0u);
    EXPECT_EQ(service.vault().coins("mbmoveguest"), 0) << "the guest's coins left its vault";
    EXPECT_EQ(service.ledger().allowance("mbmoveaccount", Ledger::kGuestCoins), 320);
    EXPECT_EQ(service.ledger().allowance("mbmoveaccount", Ledger::kTickets) - ticketsBefore, 30);
    const DbObject* left = storedData("mbmoveguest");
    ASSERT_NE(left, nullptr);
    const struct {
        const char* what;
        std::string path[2];
        double value;
    } counts[] = {{"stock", {"powerUps", "single_cover"}, 0},
                  {"bingos", {"bingos", ""}, Ledger::kCounterBias},
                  {"medals", {"bingoMedals", "bingoMedals"}, 0},
                  {"experience", {"xp", ""}, Ledger::kCounterBias},
                  {"tickets", {"tickets", "tickets"}, Ledger::kCounterBias},
                  {"spins", {"spins", "spins"}, 0}};
    for (const auto& c : counts) {
        const Value* v = c.path[1].empty() ? left->find(c.path[0])
                                           : (left->getObject(c.path[0]) ? left->getObject(c.path[0])->find(c.path[1]) : nullptr);
        ASSERT_NE(v, nullptr) << c.what;
        EXPECT_EQ(v->asNumber().value_or(-1), c.value) << "the guest's " << c.what << " are the account's now";
    }
    // The reply carries what the guest held, for the account's merge.
    ASSERT_TRUE(r.value && *r.value);
    const DbObject* handed = (*r.value)->props().getObject("record");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->find("xp")->asNumber().value_or(0), Ledger::kCounterBias + 500);

    // The guest plays on with what it held: its client's raise is refused,
    // and its coins cannot come back.
    EXPECT_TRUE(refusedAsStale(saveData(*guestClient, "xp", Value(Ledger::kCounterBias + 500))));
    DbObject medals;
    medals.set("bingoMedals", Value(2));
    EXPECT_TRUE(refusedAsStale(saveData(*guestClient, "bingoMedals", Value(medals))));
    RoomPtr guestSession = joinSession(*guestClient, "ss_moveguest");
    ASSERT_TRUE(guestSession);
    changeCoins(*guestSession, 320, "Upsell", 77);
    EXPECT_EQ(service.vault().coins("mbmoveguest"), 0);
}

TEST_F(GuestHandOver, TheAccountsRepeatFindsTheGuestsRecordAndPaysNothingAgain) {
    ClientPtr guestClient = guest("mbrepeatguest");
    fillGuest("mbrepeatguest");
    ClientPtr account = guest("mbrepeataccount");
    ASSERT_TRUE(loadMine(*account));
    ASSERT_FALSE(handOver(*account, "mbrepeataccount", "mbrepeatguest").error);
    const std::int64_t tickets = service.ledger().allowance("mbrepeataccount", Ledger::kTickets);
    const std::int64_t coins = service.ledger().allowance("mbrepeataccount", Ledger::kGuestCoins);

    auto again = handOver(*account, "mbrepeataccount", "mbrepeatguest");
    ASSERT_FALSE(again.error) << again.error->message;
    const DbObject* handed = (*again.value)->props().getObject("record");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->find("bingos")->asNumber().value_or(0), Ledger::kCounterBias + 12) << "as it was handed over";
    EXPECT_EQ(service.ledger().allowance("mbrepeataccount", Ledger::kTickets), tickets);
    EXPECT_EQ(service.ledger().allowance("mbrepeataccount", Ledger::kGuestCoins), coins);
    // Another account cannot take the guest, even with its secret.
    ClientPtr other = guest("mbrepeatother");
    auto refused = handOver(*other, "mbrepeatother", "mbrepeatguest");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, ErrorCode::AccessDenied);
}

// The stock moves id by id: the account's merge may add what the guest held
// of each id, no more of it and nothing of another.
TEST_F(GuestHandOver, TheHandedOverStockPaysTheGuestsOwnIdsAndCounts) {
    ClientPtr guestClient = guest("mbidsguest");
    fillGuest("mbidsguest");
    ClientPtr account = guest("mbidsaccount");
    ASSERT_TRUE(loadMine(*account));
    // The account's welcome power-ups written in, so only the hand-over pays.
    const std::int64_t welcome = service.ledger().allowance("mbidsaccount", Ledger::kPowerUps);
    ASSERT_FALSE(saveData(*account, "powerUps", powerUps(0, static_cast<int>(welcome))));
    ASSERT_EQ(service.ledger().allowance("mbidsaccount", Ledger::kPowerUps), 0);
    ASSERT_FALSE(handOver(*account, "mbidsaccount", "mbidsguest").error);
    EXPECT_EQ(service.ledger().allowance("mbidsaccount", Ledger::powerUp("single_cover")), 5);
    EXPECT_EQ(service.ledger().allowance("mbidsaccount", Ledger::powerUp("instant_win")), 2);
    const struct {
        const char* what;
        int singleCover, instantWin, doublePayout;
        bool accepted;
    } merges[] = {
        {"the guest's stock as a dearer id", 0, 0, 7, false},
        {"more single covers than the guest held", 6, 2, 0, false},
        {"the guest's stock, id by id", 5, 2, 0, true},
        {"one more instant win", 5, 3, 0, false},
    };
    for (const auto& m : merges) {
        SCOPED_TRACE(m.what);
        DbObject counts;
        counts.set("double_cover", Value(static_cast<int>(welcome)));
        counts.set("single_cover", Value(m.singleCover));
        counts.set("instant_win", Value(m.instantWin));
        counts.set("double_payout", Value(m.doublePayout));
        const std::optional<Error> e = saveData(*account, "powerUps", Value(counts));
        if (m.accepted) {
            EXPECT_FALSE(e) << e->message;
        } else {
            EXPECT_TRUE(refusedAsStale(e));
        }
    }
    EXPECT_EQ(stored("mbidsaccount", "single_cover"), 5);
    EXPECT_EQ(stored("mbidsaccount", "instant_win"), 2);
    EXPECT_EQ(service.ledger().allowance("mbidsaccount", Ledger::kPowerUps), 0) << "the whole stock was taken";
}

// The account may rise by exactly what its merge of the guest's record
// adds, by the client's rules, and nothing is left over: of each power-up id
// the guest's count when the account holds less, the bingos and a device
// guest's experience beyond the account's, a web guest's experience whole,
// the tickets less the first-time ones once the account's first run is over
// (none from a device's guest holding the account's count), no medals and
// no spins.
TEST_F(GuestHandOver, TheAccountMayRiseByExactlyWhatItsMergeAdds) {
    struct Counts {
        std::int64_t singleCover, instantWin, bingos, xp, tickets;
    };
    struct Case {
        const char* what;
        const char* guestId;
        bool accountFirstRun;
        Counts account, added;
    };
    const Case cases[] = {
        {"a device's guest into a new account", "mbexactnew", true, {0, 0, 0, 0, 0}, {5, 2, 12, 500, 30}},
        {"a device's guest into a played account", "mbexactplayed", false, {7, 1, 20, 200, 4}, {0, 2, 0, 300, 10}},
        {"a device's guest with the account's tickets", "mbexactsame", false, {0, 0, 4, 900, 30}, {5, 2, 8, 0, 0}},
        {"a web guest into a played account", "GWexactweb", false, {5, 0, 0, 200, 30}, {0, 2, 12, 500, 10}},
        {"a web guest into a new account", "GWexactwebnew", true, {0, 0, 0, 0, 30}, {5, 2, 12, 500, 30}},
    };
    ASSERT_EQ(service.grants().tickets.firstTime, 20) << "the game data's first-time tickets";
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string accountId = "mbexactaccount" + std::to_string(++n);
        ClientPtr guestClient = guest(k.guestId);
        fillGuest(k.guestId);
        ClientPtr account = guest(accountId);
        ASSERT_TRUE(loadMine(*account));
        service.objects().update(
            "PlayerObjects", accountId, std::nullopt,
            [&](DbObject& props) {
                DbObject data, stock, tickets, updates;
                stock.set("single_cover", Value(k.account.singleCover));
                stock.set("instant_win", Value(k.account.instantWin));
                tickets.set("tickets", Value(Ledger::kCounterBias + k.account.tickets));
                data.set("powerUps", Value(stock));
                data.set("bingos", Value(Ledger::kCounterBias + k.account.bingos));
                data.set("xp", Value(Ledger::kCounterBias + k.account.xp));
                data.set("tickets", Value(tickets));
                if (!k.accountFirstRun) {
                    updates.set("ft", Value(false));
                    data.set("updates", Value(updates));
                }
                props.set("data", Value(data));
            },
            [](const DbObject&, const DbObject&) {});
        Ledger& l = service.ledger();
        const auto owed = [&] {
            return std::vector<std::int64_t>{l.allowance(accountId, Ledger::powerUp("single_cover")),
                                             l.allowance(accountId, Ledger::powerUp("instant_win")),
                                             l.allowance(accountId, Ledger::kBingos),
                                             l.allowance(accountId, Ledger::kXp),
                                             l.allowance(accountId, Ledger::kTickets),
                                             l.allowance(accountId, Ledger::kMedals),
                                             l.allowance(accountId, Ledger::kSpins)};
        };
        const std::vector<std::int64_t> before = owed();
        auto r = handOver(*account, accountId, k.guestId);
        ASSERT_FALSE(r.error) << r.error->message;
        const std::vector<std::int64_t> after = owed();
        const std::int64_t expected[] = {k.added.singleCover, k.added.instantWin, k.added.bingos, k.added.xp,
                                         k.added.tickets, 0, 0};
        const char* names[] = {"single covers", "instant wins", "bingos", "experience", "tickets", "medals", "spins"};
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], expected[i]) << "the account may rise by the merge's " << names[i];
    }
}

// The summary's counters the service keeps for its rounds move with the
// guest, key by key as the client's merge of the guest's "achievements"
// takes them: the larger of the two values (never their sum), and the guest
// keeps none. A refused hand-over moves none; the account's repeat moves
// nothing again.
TEST_F(GuestHandOver, TheRoundCountersMoveKeyByKeyAsTheLargerAndTheGuestKeepsNone) {
    struct Row {
        const char* key;
        std::optional<std::int64_t> guest, account;
        std::int64_t merged;
    };
    const Row rows[] = {
        {"coinsGained_1", 900, 300, 900},       // the guest's is larger
        {"experienceGained_1", 40, 70, 70},     // the account's is larger
        {"bingos_3", 5, std::nullopt, 5},       // the guest's alone
        {"playCards_2", std::nullopt, 8, 8},    // the account's alone
        {"1stPlaceBingo_1", 2, 2, 2},           // the same on both: not added up
        {"consecutiveGamesWithPowerups_4", 0, 3, 3},
        {"lastRoomPlayed", 3, 1, 3},
    };
    Database& db = service.ledger().database();
    ClientPtr guestClient = guest("mbcountguest");
    fillGuest("mbcountguest");
    ClientPtr account = guest("mbcountaccount");
    ASSERT_TRUE(loadMine(*account));
    for (const Row& row : rows) {
        if (row.guest) setRoundCounter(db, "mbcountguest", row.key, *row.guest);
        if (row.account) setRoundCounter(db, "mbcountaccount", row.key, *row.account);
    }
    // An account that took another guest already is refused: the counters stay where they were.
    ClientPtr taken = guest("mbcounttaken");
    ASSERT_TRUE(loadMine(*taken));
    ClientPtr earlier = guest("mbcountearlier");
    fillGuest("mbcountearlier");
    ASSERT_FALSE(handOver(*taken, "mbcounttaken", "mbcountearlier").error);
    ASSERT_TRUE(handOver(*taken, "mbcounttaken", "mbcountguest").error);
    for (const Row& row : rows) {
        EXPECT_EQ(roundCounter(db, "mbcountguest", row.key), row.guest.value_or(0)) << row.key << " refused";
        EXPECT_EQ(roundCounter(db, "mbcounttaken", row.key), 0) << row.key << " refused";
    }

    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn == 0 ? "the hand-over" : "the account's repeat");
        auto r = handOver(*account, "mbcountaccount", "mbcountguest");
        ASSERT_FALSE(r.error) << r.error->message;
        for (const Row& row : rows) {
            EXPECT_EQ(roundCounter(db, "mbcountaccount", row.key), row.merged) << row.key;
            EXPECT_EQ(roundCounter(db, "mbcountguest", row.key), 0) << row.key << ": the guest keeps none";
        }
    }
}

// The guest's collection items move with its counts, in the same
// transaction: the service's records of them (and of a give the guest had
// not saved yet) are the account's, the account's merge writes them in once
// (the larger count of each, as the client merges them), the guest's record
// holds none, and neither can claim them again.
TEST_F(GuestHandOver, TheGuestsItemsMoveOnceAndTheGuestKeepsNone) {
    Database& db = service.ledger().database();
    const auto held = [](std::initializer_list<std::pair<const char*, int>> counts) {
        DbObject items;
        for (const auto& [key, count] : counts) items.set(key, Value(count));
        return Value(items);
    };
    ClientPtr guestClient = guest("mbitemsguest");
    ASSERT_TRUE(loadMine(*guestClient));
    for (const char* cause : {"round a card 0", "round b card 1"}) recordCollectionItem(db, "mbitemsguest", "r1_common", cause, 0);
    recordCollectionItem(db, "mbitemsguest", "r1_rare", "wheel turn 1", 0);
    ASSERT_FALSE(saveData(*guestClient, "collections", held({{"r1_common", 2}, {"r1_rare", 1}})));
    recordCollectionItem(db, "mbitemsguest", "r2_uncommon", "round c card 0", 0); // given, not saved yet
    ClientPtr account = guest("mbitemsaccount");
    ASSERT_TRUE(loadMine(*account));
    recordCollectionItem(db, "mbitemsaccount", "r1_common", "round d card 0", 0);
    ASSERT_FALSE(saveData(*account, "collections", held({{"r1_common", 1}})));

    ASSERT_FALSE(handOver(*account, "mbitemsaccount", "mbitemsguest").error);
    EXPECT_TRUE(collectionItemsOf(db, "mbitemsguest").empty()) << "the guest's records left it";
    EXPECT_EQ(collectionItemsOf(db, "mbitemsaccount"),
              (std::map<std::string, std::int64_t>{{"r1_common", 3}, {"r1_rare", 1}, {"r2_uncommon", 1}}));
    const DbObject* left = storedData("mbitemsguest");
    ASSERT_TRUE(left && left->getObject("collections"));
    EXPECT_EQ(left->getObject("collections")->getInt("r1_common", -1), 0);
    EXPECT_EQ(left->getObject("collections")->getInt("r1_rare", -1), 0);

    // A switch that failed before the merge saved repeats the hand-over at
    // the next start: the merge finds its items still to write in.
    ASSERT_FALSE(handOver(*account, "mbitemsaccount", "mbitemsguest").error);
    // The account's merge, and the item the guest had not saved, are kept whole.
    ASSERT_FALSE(saveData(*account, "collections", held({{"r1_common", 2}, {"r1_rare", 1}, {"r2_uncommon", 1}})));
    const DbObject* merged = storedData("mbitemsaccount")->getObject("collections");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->getInt("r1_common"), 2);
    EXPECT_EQ(merged->getInt("r1_rare"), 1);
    EXPECT_EQ(merged->getInt("r2_uncommon"), 1);
    // Nothing is held twice: a second copy on either side is clipped.
    ASSERT_FALSE(saveData(*account, "collections", held({{"r1_common", 4}, {"r1_rare", 2}, {"r2_uncommon", 1}})));
    EXPECT_EQ(storedData("mbitemsaccount")->getObject("collections")->getInt("r1_common"), 2);
    EXPECT_EQ(storedData("mbitemsaccount")->getObject("collections")->getInt("r1_rare"), 1);
    ASSERT_FALSE(saveData(*guestClient, "collections", held({{"r1_common", 2}, {"r1_rare", 1}, {"r2_uncommon", 1}})));
    const DbObject* guestItems = storedData("mbitemsguest")->getObject("collections");
    for (const char* key : {"r1_common", "r1_rare", "r2_uncommon"}) EXPECT_EQ(guestItems->getInt(key), 0) << key;
    // The account's repeat of the hand-over allows nothing more.
    ASSERT_FALSE(handOver(*account, "mbitemsaccount", "mbitemsguest").error);
    ASSERT_FALSE(saveData(*account, "collections", held({{"r1_common", 3}})));
    EXPECT_EQ(storedData("mbitemsaccount")->getObject("collections")->getInt("r1_common"), 2);
}

} // namespace
} // namespace gs::test
