// The tournament room deals a player the day's five rounds and one more for
// each extra round the service saw paid: a web order's unit consumed, or a
// device store receipt that verifies (once per transaction). A client that
// counts an extra round it did not pay for gets no cards for it.
#include <gtest/gtest.h>

#include <fstream>

#include "standins/gameservice/tests/LedgerFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

constexpr const char* kProduct = "com.bingo.client.extra_Round_Tourney";

ServiceSettings tournamentSettings() {
    ServiceSettings s = ledgerSettings();
    s.roomsDocumentPath = std::string(BINGO_TEST_OUTPUT_DIR) + "/tournament-rooms-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(s.roomsDocumentPath) << R"(<data><rooms chancesToEnterInGame="4"/>
  <specialRooms><room id="101" type="tournament"/></specialRooms></data>)";
    return s;
}

class TournamentExtraRound : public BingoFixture {
protected:
    TournamentExtraRound() : BingoFixture(tournamentSettings()) {}

    // Buys a card for the next round; whether it was dealt.
    bool dealt(BingoClient& p) {
        p.inbox->messages.clear();
        p.send(Message("buy").addInt(1));
        run(kCountdownMs + 100);
        fetchCards(p, 1);
        const bool got = !p.of("serverCardNumbers").empty();
        // The round ends before the next buy.
        run(80 * kBallMs);
        return got;
    }
    std::int64_t allowed(const std::string& user) {
        return service.tournamentRounds().roundsAllowed(user, TournamentRounds::dayOf(service.nowMs()));
    }
    std::optional<Error> verify(Client& c, const nlohmann::json& purchase) {
        Done d;
        c.vault().verifyPurchase(life, purchase, d.ok(), d.failed());
        await(d);
        return d.error;
    }
};

nlohmann::json receipt(const std::string& transaction, const std::string& key) {
    return {{"productId", kProduct}, {"transactionId", transaction}, {"purchaseDate", 1000},
            {"receipt", standin::signReceipt(key, kProduct, transaction, 1000)}};
}

TEST_F(TournamentExtraRound, ARoundBeyondTheDaysIsDealtOnlyForAPaidExtraRound) {
    BingoClient p = join("mbpat", "Pat", "101");
    ASSERT_TRUE(p.room);
    const std::string user = p.client->connectUserId();
    // The day's five rounds are played.
    for (int r = 1; r <= 5; ++r) service.tournamentRounds().roundStarted(user, "101/r" + std::to_string(r), service.nowMs());
    EXPECT_EQ(allowed(user), 5);
    const std::size_t before = errors();
    EXPECT_FALSE(dealt(p)) << "a sixth round the client counts for itself";
    EXPECT_GT(errors(), before) << "the refused buy is logged";

    // A receipt that does not verify pays nothing.
    EXPECT_TRUE(verify(*p.client, receipt("t-forged", "another key")));
    EXPECT_EQ(allowed(user), 5);
    EXPECT_FALSE(dealt(p));

    // A verified receipt pays one round, however often it is shown.
    const std::string key = tournamentSettings().purchaseReceiptKey;
    EXPECT_FALSE(verify(*p.client, receipt("t-1", key)));
    EXPECT_FALSE(verify(*p.client, receipt("t-1", key)));
    EXPECT_EQ(allowed(user), 6);
    EXPECT_TRUE(dealt(p));
    EXPECT_EQ(service.tournamentRounds().roundsOf(user, TournamentRounds::dayOf(service.nowMs())), 6);
    EXPECT_FALSE(dealt(p)) << "the paid round is played";

    // A web order's unit, given by the service when the payment settled and
    // consumed by the client: one more.
    service.vault().give(user, {BuyItemInfo{TournamentRounds::kExtraRoundItem, {}}}, service.nowMs());
    Done refreshed;
    p.client->vault().refresh(life, refreshed.ok(), refreshed.failed());
    await(refreshed);
    const VaultItem* unit = p.client->vault().first(TournamentRounds::kExtraRoundItem);
    ASSERT_NE(unit, nullptr);
    Done consumed;
    p.client->vault().consume(life, {unit->id}, consumed.ok(), consumed.failed());
    await(consumed);
    ASSERT_FALSE(consumed.error);
    EXPECT_EQ(allowed(user), 7);
    EXPECT_TRUE(dealt(p));
}

TEST_F(TournamentExtraRound, TheExtraRoundIsSoldForRealMoneyOnlyAndItsReceiptPaysNoTickets) {
    // The web order's item has a credits price, and no coin price.
    const auto item = service.objects().load("PayVaultItems", TournamentRounds::kExtraRoundItem);
    ASSERT_TRUE(item);
    EXPECT_GT(item->props.find("PriceFBC")->asNumber().value_or(0), 0);
    EXPECT_EQ(item->props.find("PriceCoins"), nullptr);
    ClientPtr c = guest("mbsam");
    service.vault().credit(c->connectUserId(), 100000, "bonus", 0);
    Done bought;
    c->vault().buy(life, {BuyItemInfo{TournamentRounds::kExtraRoundItem, {}}}, bought.ok(), bought.failed());
    await(bought);
    EXPECT_TRUE(bought.error) << "no extra round for coins";
    // Its device receipt pays the round, and no tickets.
    const std::string user = c->connectUserId();
    const std::int64_t tickets = service.ledger().allowance(user, Ledger::kTickets);
    EXPECT_FALSE(verify(*c, receipt("t-9", tournamentSettings().purchaseReceiptKey)));
    EXPECT_EQ(allowed(user), 6);
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kTickets), tickets);
}

} // namespace
} // namespace gs::test
