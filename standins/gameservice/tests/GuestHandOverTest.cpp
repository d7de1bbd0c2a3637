// A guest's hand-over moves what the guest holds: in the transaction that
// lets the account's record and vault take it, the guest's record and vault
// let go of it, so nothing is held twice; the account's repeat of the same
// hand-over finds the guest's record as it was, and pays nothing again.
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class GuestHandOver : public LedgerFlow {
protected:
    // The guest's record: 5 single covers, 12 bingos, 2 medals, 500
    // experience, 30 tickets and 3 spins, and 320 coins in its vault.
    void fillGuest(const std::string& guestId) {
        DbObject stock, medals, tickets, spins, data;
        stock.set("single_cover", Value(5));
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

    auto r = handOver(*account, "mbmoveaccount", "mbmoveguest");
    ASSERT_FALSE(r.error) << r.error->message;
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

} // namespace
} // namespace gs::test
