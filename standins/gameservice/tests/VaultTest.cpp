// Coins and items of the vault.
#include "standins/gameservice/service/VaultPrices.h"
#include "standins/gameservice/tests/ServiceFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

// Tests act through two vaults: c->vault() makes the calls a game client would, while
// service.vault() reaches the service's own records, to set up balances and to check what was
// really stored.
class VaultFlow : public ServiceFixture {
protected:
    explicit VaultFlow(ServiceSettings settings = defaultSettings()) : ServiceFixture(std::move(settings)) {}
    // Gives the call a fresh Done, waits until it is answered and returns its error. An empty
    // result means success, so EXPECT_FALSE(run(...)) expects the call to succeed. The callbacks
    // refer to the local d, so the wait has to come before the return.
    std::optional<Error> run(const std::function<void(Done&)>& call) {
        Done d;
        call(d);
        await(d);
        return d.error;
    }
};

TEST_F(VaultFlow, CreditDebitGiveConsumeAndBuyKeepTheBalance) {
    DbObject price;
    price.set("PriceCoins", 300.0);
    // The price has to be in PayVaultItems before the buy below; a key without an entry there is
    // refused as UnknownItem.
    service.objects().create("PayVaultItems", "spin_pack_1", price);
    ClientPtr c = guest("mbdev");
    GoodsVault& vault = c->vault();

    service.vault().credit("mbdev", 1000, "bonus", 0);
    // The credit was made on the service's side, so the client refreshes before its own coins() is
    // read.
    EXPECT_FALSE(run([&](Done& d) { vault.refresh(life, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.coins(), 1000);
    EXPECT_FALSE(run([&](Done& d) { vault.debit(life, 250, "cards", d.ok(), d.failed()); }));
    // 1000 - 250, read without another refresh: a completed debit already brings the client's
    // balance up to date.
    EXPECT_EQ(vault.coins(), 750);

    // Items come from the service's own grants; a client's give is refused.
    auto given = run([&](Done& d) { vault.give(life, {{"powerup", {}}}, d.ok(), d.failed()); });
    ASSERT_TRUE(given);
    EXPECT_EQ(given->code, ErrorCode::AccessDenied);
    // Two entries of one key stay two units, each with its own id, so the count is 2.
    service.vault().give("mbdev", {{"powerup", {}}, {"powerup", {}}}, 0);
    EXPECT_FALSE(run([&](Done& d) { vault.refresh(life, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.count("powerup"), 2);
    // Consuming goes by unit id, not by key, so one of the two power-ups is used and the other
    // stays.
    std::string first = vault.first("powerup")->id;
    EXPECT_FALSE(run([&](Done& d) { vault.consume(life, {first}, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.count("powerup"), 1);

    EXPECT_FALSE(run([&](Done& d) { vault.buy(life, {{"spin_pack_1", {}}}, d.ok(), d.failed()); }));
    // 750 - 300, the price set at the top.
    EXPECT_EQ(vault.coins(), 450);
    EXPECT_TRUE(vault.has("spin_pack_1"));

    // A fresh connection reads the same state.
    ClientPtr other = guest("mbdev");
    EXPECT_FALSE(run([&](Done& d) { other->vault().refresh(life, d.ok(), d.failed()); }));
    EXPECT_EQ(other->vault().coins(), 450);
    // The remaining power-up and the bought spin_pack_1.
    EXPECT_EQ(other->vault().items().size(), 2u);
}

TEST_F(VaultFlow, RefusedOperationsChangeNothing) {
    ClientPtr c = guest("mbdev");
    GoodsVault& vault = c->vault();
    service.vault().credit("mbdev", 100, "start", 0);
    struct Case {
        const char* name;
        std::function<void(Done&)> call;
        ErrorCode expected;
    };
    // With 100 coins, a debit of 101 is the smallest that must fail. No case changes the state, so
    // their order does not matter.
    const Case cases[] = {
        {"debit beyond the balance", [&](Done& d) { vault.debit(life, 101, "x", d.ok(), d.failed()); },
         ErrorCode::NotEnoughCoins},
        {"credit without a purchase", [&](Done& d) { vault.credit(life, 5, "x", {}, d.ok(), d.failed()); },
         ErrorCode::AccessDenied},
        {"consume an item not owned", [&](Done& d) { vault.consume(life, {"999"}, d.ok(), d.failed()); },
         ErrorCode::UnknownItem},
        {"buy an item without a price", [&](Done& d) { vault.buy(life, {{"nothing", {}}}, d.ok(), d.failed()); },
         ErrorCode::UnknownItem},
    };
    for (const Case& c2 : cases) {
        auto error = run(c2.call);
        ASSERT_TRUE(error) << c2.name;
        EXPECT_EQ(error->code, c2.expected) << c2.name;
    }
    EXPECT_EQ(service.vault().coins("mbdev"), 100);
}

TEST_F(VaultFlow, AnInjectedFailureFailsOnlyTheNextCall) {
    ClientPtr c = guest("mbdev");
    // The number is how many calls of that name are to fail: the first debit is refused, the
    // second goes through. The final 30 - 10 = 20 shows that the failed one took nothing.
    service.faults().failNextCalls["vault.debit"] = 1;
    service.vault().credit("mbdev", 30, "start", 0);
    auto error = run([&](Done& d) { c->vault().debit(life, 10, "x", d.ok(), d.failed()); });
    ASSERT_TRUE(error);
    EXPECT_FALSE(run([&](Done& d) { c->vault().debit(life, 10, "x", d.ok(), d.failed()); }));
    EXPECT_EQ(service.vault().coins("mbdev"), 20);
}

// A client credits coins only for a store purchase whose receipt verifies,
// once per transaction, for the coins of its pack.
class PurchaseCredit : public VaultFlow {
protected:
    static constexpr const char* kKey = "receipt-key-for-tests";
    static ServiceSettings keyed() {
        ServiceSettings s = defaultSettings();
        s.purchaseReceiptKey = kKey;
        return s;
    }
    // The key goes in through the settings, which the base constructor needs before this object's
    // own members exist; hence the static keyed().
    PurchaseCredit() : VaultFlow(keyed()) {
        DbObject pack;
        pack.set("Coins", 500.0);
        service.objects().create("PayVaultItems", "coins_pack_1", pack);
    }
    // The receipt is signed over the product, the transaction and the date, so purchaseDate must
    // match the 1000 passed to signReceipt. Another key can be passed to get a receipt the service
    // must refuse.
    static nlohmann::json purchase(const std::string& product, const std::string& transaction,
                                   const char* key = kKey) {
        return {{"productId", product}, {"transactionId", transaction}, {"purchaseDate", 1000},
                {"receipt", standin::signReceipt(key, product, transaction, 1000)}};
    }
};

TEST_F(PurchaseCredit, OnlyAVerifiedPurchaseCreditsAndOnlyOnce) {
    ClientPtr c = guest("mbdev");
    nlohmann::json forged = purchase("coins_pack_1", "t-1");
    forged["receipt"] = std::string(64, '0');
    nlohmann::json retitled = purchase("coins_pack_1", "t-1");
    // Changed after signing, so the receipt still vouches for t-1 only.
    retitled["transactionId"] = "t-2";
    struct Case {
        const char* name;
        std::int64_t amount;
        nlohmann::json purchase;
        std::optional<ErrorCode> expected;
        std::int64_t balance;
    };
    // The cases share one player and build on each other, so their order matters. Refused attempts
    // do not use up t-1: it still pays 500 in "the pack". Sending it again succeeds but leaves
    // 500, so a client may safely repeat a credit; t-3 then makes 1000.
    const Case cases[] = {
        {"no purchase", 500, {}, ErrorCode::AccessDenied, 0},
        {"a forged receipt", 500, forged, ErrorCode::AccessDenied, 0},
        {"a receipt of another transaction", 500, retitled, ErrorCode::AccessDenied, 0},
        {"signed with another key", 500, purchase("coins_pack_1", "t-1", "other"), ErrorCode::AccessDenied, 0},
        {"a product that is no coin pack", 500, purchase("smiley_crown", "t-1"), ErrorCode::UnknownItem, 0},
        {"more coins than the pack", 5000, purchase("coins_pack_1", "t-1"), ErrorCode::InvalidRequest, 0},
        {"the pack", 500, purchase("coins_pack_1", "t-1"), std::nullopt, 500},
        {"the same transaction again", 500, purchase("coins_pack_1", "t-1"), std::nullopt, 500},
        {"a second transaction", 500, purchase("coins_pack_1", "t-3"), std::nullopt, 1000},
    };
    for (const Case& k : cases) {
        auto error = run([&](Done& d) { c->vault().credit(life, k.amount, "buy_coins", k.purchase, d.ok(), d.failed()); });
        EXPECT_EQ(error ? std::optional<ErrorCode>(error->code) : std::nullopt, k.expected) << k.name;
        EXPECT_EQ(service.vault().coins("mbdev"), k.balance) << k.name;
    }
    EXPECT_EQ(c->vault().coins(), 1000);

    // The receipt for t-3 is genuine but was already credited to mbdev. The same player's repeat
    // succeeds without paying, whereas another player's is refused.
    ClientPtr other = guest("mbother");
    auto error = run([&](Done& d) {
        other->vault().credit(life, 500, "buy_coins", purchase("coins_pack_1", "t-3"), d.ok(), d.failed());
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::AccessDenied) << "another player's transaction";
    EXPECT_EQ(service.vault().coins("mbother"), 0);
}

TEST_F(VaultFlow, WithoutAReceiptKeyNoClientCredits) {
    ClientPtr c = guest("mbdev");
    DbObject pack;
    pack.set("Coins", 500.0);
    // The pack exists, so the refusal below cannot come from an unknown product.
    service.objects().create("PayVaultItems", "coins_pack_1", pack);
    nlohmann::json unsigned_ = {{"productId", "coins_pack_1"}, {"transactionId", "t-1"}, {"purchaseDate", 1000},
                                {"receipt", standin::signReceipt("", "coins_pack_1", "t-1", 1000)}};
    auto error = run([&](Done& d) { c->vault().credit(life, 500, "buy_coins", unsigned_, d.ok(), d.failed()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::AccessDenied);
    EXPECT_EQ(service.vault().coins("mbdev"), 0);
}

} // namespace
} // namespace gs::test
