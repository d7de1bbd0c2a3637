// Coins and items of the vault.
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

class VaultFlow : public ServiceFixture {
protected:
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
    service.objects().create("PayVaultItems", "spin_pack_1", price);
    ClientPtr c = guest("mbdev");
    GoodsVault& vault = c->vault();

    EXPECT_FALSE(run([&](Done& d) { vault.credit(life, 1000, "bonus", d.ok(), d.failed()); }));
    EXPECT_EQ(vault.coins(), 1000);
    EXPECT_FALSE(run([&](Done& d) { vault.debit(life, 250, "cards", d.ok(), d.failed()); }));
    EXPECT_EQ(vault.coins(), 750);

    EXPECT_FALSE(run([&](Done& d) { vault.give(life, {{"powerup", {}}, {"powerup", {}}}, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.count("powerup"), 2);
    std::string first = vault.first("powerup")->id;
    EXPECT_FALSE(run([&](Done& d) { vault.consume(life, {first}, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.count("powerup"), 1);

    EXPECT_FALSE(run([&](Done& d) { vault.buy(life, {{"spin_pack_1", {}}}, d.ok(), d.failed()); }));
    EXPECT_EQ(vault.coins(), 450);
    EXPECT_TRUE(vault.has("spin_pack_1"));

    // A fresh connection reads the same state.
    ClientPtr other = guest("mbdev");
    EXPECT_FALSE(run([&](Done& d) { other->vault().refresh(life, d.ok(), d.failed()); }));
    EXPECT_EQ(other->vault().coins(), 450);
    EXPECT_EQ(other->vault().items().size(), 2u);
}

TEST_F(VaultFlow, RefusedOperationsChangeNothing) {
    ClientPtr c = guest("mbdev");
    GoodsVault& vault = c->vault();
    ASSERT_FALSE(run([&](Done& d) { vault.credit(life, 100, "start", d.ok(), d.failed()); }));
    struct Case {
        const char* name;
        std::function<void(Done&)> call;
        ErrorCode expected;
    };
    const Case cases[] = {
        {"debit beyond the balance", [&](Done& d) { vault.debit(life, 101, "x", d.ok(), d.failed()); },
         ErrorCode::NotEnoughCoins},
        {"negative credit", [&](Done& d) { vault.credit(life, -5, "x", d.ok(), d.failed()); }, ErrorCode::InvalidRequest},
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
    service.faults().failNextCalls["vault.credit"] = 1;
    auto error = run([&](Done& d) { c->vault().credit(life, 10, "x", d.ok(), d.failed()); });
    ASSERT_TRUE(error);
    EXPECT_FALSE(run([&](Done& d) { c->vault().credit(life, 10, "x", d.ok(), d.failed()); }));
    EXPECT_EQ(service.vault().coins("mbdev"), 10);
}

} // namespace
} // namespace gs::test
