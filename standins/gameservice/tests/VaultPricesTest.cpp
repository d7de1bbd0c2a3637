// The vault's price table as the service seeds it from the game data.
#include "standins/gameservice/service/VaultPrices.h"

#include <gtest/gtest.h>

#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

struct Price {
    const char* name = nullptr; // "PriceCoins", "PriceCredits" or "PriceFBC"; none: no entry
    double value = 0;
};

Price priceOf(ObjectStore& objects, const std::string& key) {
    auto entry = objects.load("PayVaultItems", key);
    if (!entry) return {};
    for (const char* name : {"PriceCoins", "PriceCredits", "PriceFBC"})
        if (const Value* v = entry->props.find(name); v && v->asNumber()) return {name, *v->asNumber()};
    return {"(no price)", 0};
}

TEST(VaultPrices, FixedItemsAreFreeAndPremiumSmileysArePricedByKey) {
    const std::string shop = R"(<game><smiliesShop>
        <smilie key="smiley_crown" name="Crown" price="20" symbol="smiley_crown" premium="1"/>
        <smilie key="smiley_wink" name="Wink" price="500" symbol="smiley_wink"/>
        <smilie key="smiley_odd" name="Odd" price="twenty" symbol="smiley_odd" premium="1"/>
        <smilie key="smiley_heart" name="Heart" price="30" symbol="smiley_heart" premium="1"/>
        <smilie key="smiley_zero" name="Zero" price="5" symbol="smiley_zero" premium="0"/>
      </smiliesShop></game>)";
    struct Case {
        const char* document;
        const char* key;
        const char* priceName;
        double price;
    };
    const Case cases[] = {
        {"shop", "all_smileys", "PriceCoins", 0},
        {"shop", "all_achievements", "PriceCoins", 0},
        {"shop", "smiley_crown", "PriceCredits", 20},
        {"shop", "smiley_heart", "PriceCredits", 30},
        {"shop", "smiley_wink", nullptr, 0},  // a coin smiley is priced by the shop, not the vault
        {"shop", "smiley_zero", nullptr, 0},  // "premium" other than "1" is no premium smiley
        {"shop", "smiley_odd", nullptr, 0},   // an unreadable price is logged and left out
        {"broken", "all_smileys", "PriceCoins", 0},
        {"broken", "smiley_crown", nullptr, 0},
        {"none", "all_achievements", "PriceCoins", 0},
        {"none", "spin_again_Mb", "PriceCoins", 200},
        {"none", "spin_again", "PriceFBC", 200},
    };
    for (const Case& c : cases) {
        Database db(":memory:");
        ObjectStore objects(db);
        const std::string doc = c.document == std::string("shop") ? shop
                              : c.document == std::string("broken") ? "<game><smiliesShop>" : "";
        seedVaultPrices(objects, doc, c.document);
        Price p = priceOf(objects, c.key);
        EXPECT_EQ(p.name ? std::string(p.name) : "", c.priceName ? std::string(c.priceName) : "")
            << c.document << " " << c.key;
        EXPECT_EQ(p.value, c.price) << c.document << " " << c.key;
    }
}

TEST(VaultPrices, AnEntryAlreadyInTheTableStandsAndSeedingTwiceIsHarmless) {
    Database db(":memory:");
    ObjectStore objects(db);
    DbObject operatorPrice;
    operatorPrice.set("PriceCredits", 50.0);
    objects.create("PayVaultItems", "smiley_crown", operatorPrice);
    const std::string shop = R"(<game><smiliesShop>
        <smilie key="smiley_crown" price="20" premium="1"/></smiliesShop></game>)";
    seedVaultPrices(objects, shop, "shop");
    seedVaultPrices(objects, shop, "shop");
    EXPECT_EQ(priceOf(objects, "smiley_crown").value, 50);
    EXPECT_EQ(priceOf(objects, "all_smileys").value, 0);
}

// The operator's sale campaigns price their packs; a pack without an id,
// price or tickets is left out, an operator's price stands; a pack sold in
// the device store names its tickets under its store product id too.
TEST(VaultPrices, SaleCampaignPacksArePricedInCentsWithTheirTickets) {
    Database db(":memory:");
    ObjectStore objects(db);
    DbObject operatorPrice;
    operatorPrice.set("PriceCents", 100.0);
    objects.create("PayVaultItems", "promo_kept", operatorPrice);
    const std::string campaigns = R"({"triggers": {
        "GAME_LOAD": [{"_id": "a", "type": "sale", "data": {"id": "promo_50", "price": 1.99, "tickets": 50,
                                                              "itemIOS": "promo_tickets_1"}},
                      {"_id": "g", "type": "sale", "data": {"id": "promo_60", "price": 2.99, "tickets": 60,
                                                              "itemIOS": "promo_tickets_1"}},
                      {"_id": "b", "type": "room", "data": {"id": "promo_room", "price": 3, "tickets": 5}}],
        "OUT_OF_TICKETS": [{"_id": "c", "type": "sale", "data": {"id": "promo_free", "price": 0, "tickets": 5}},
                           {"_id": "d", "type": "sale", "data": {"id": "promo_none", "price": 2}},
                           {"_id": "e", "type": "sale", "data": {"price": 2, "tickets": 5}},
                           {"_id": "f", "type": "sale", "data": {"id": "promo_kept", "price": 9, "tickets": 5}},
                           "not a campaign"],
        "GAME_LOAD_2": {"not": "a list"}}})";
    seedCampaignPacks(objects, campaigns, "test", "app.");
    const auto field = [&objects](const char* key, const char* name) -> std::optional<double> {
        auto entry = objects.load("PayVaultItems", key);
        const Value* v = entry ? entry->props.find(name) : nullptr;
        return v ? v->asNumber() : std::nullopt;
    };
    EXPECT_EQ(field("promo_50", "PriceCents"), 199);
    EXPECT_EQ(field("promo_50", "Tickets"), 50);
    for (const char* unpriced : {"promo_room", "promo_free", "promo_none"})
        EXPECT_FALSE(objects.load("PayVaultItems", unpriced)) << unpriced;
    EXPECT_EQ(field("promo_kept", "PriceCents"), 100) << "an operator's price stands";
    // Under its store product id, for the device store's receipts: the first
    // sale selling under it decides, and none is priced there.
    EXPECT_EQ(field("app.promo_tickets_1", "Tickets"), 50);
    EXPECT_FALSE(field("app.promo_tickets_1", "PriceCents"));
    seedCampaignPacks(objects, "{broken", "broken");  // logged, nothing else
    seedCampaignPacks(objects, "", "none");
}

// The service seeds the table from the game document the content store
// serves: the free items are bought at any balance, a premium smiley is no
// coin item.
class SeededService : public ServiceFixture {
protected:
    static ServiceSettings withGameData() {
        ServiceSettings s = defaultSettings();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        return s;
    }
    SeededService() : ServiceFixture(withGameData()) {}
};

TEST_F(SeededService, TheGameDataPricesTheVault) {
    EXPECT_EQ(priceOf(service.objects(), "smiley_crown").value, 20);
    EXPECT_EQ(priceOf(service.objects(), "smiley_heart").value, 30);
    // The shipped ticket sale of the campaign file.
    auto sale = service.objects().load("PayVaultItems", "promo_tickets_50");
    ASSERT_TRUE(sale);
    ASSERT_TRUE(sale->props.find("PriceCents"));
    EXPECT_EQ(sale->props.find("PriceCents")->asNumber(), 199);
    // And its tickets under the product the device store sells it as.
    auto product = service.objects().load("PayVaultItems", "com.bingo.client.promo_tickets_1");
    ASSERT_TRUE(product && product->props.find("Tickets"));
    EXPECT_EQ(product->props.find("Tickets")->asNumber(), 50);
    // The power-up packs sell for coins at the game data's price.
    for (const auto& [pack, coins] : {std::pair{"powerup_pack_5", 500}, std::pair{"powerup_pack_30", 2500}}) {
        const Price price = priceOf(service.objects(), pack);
        EXPECT_STREQ(price.name, "PriceCoins") << pack;
        EXPECT_EQ(price.value, coins) << pack;
    }

    ClientPtr c = guest("mbdev");
    Done bought;
    c->vault().buy(life, {{"all_smileys", {}}, {"all_achievements", {}}}, bought.ok(), bought.failed());
    await(bought);
    EXPECT_FALSE(bought.error) << "free at a balance of 0";
    EXPECT_EQ(c->vault().count("all_smileys"), 1);
    EXPECT_EQ(service.vault().coins("mbdev"), 0);

    Done premium;
    c->vault().buy(life, {{"smiley_crown", {}}}, premium.ok(), premium.failed());
    await(premium);
    ASSERT_TRUE(premium.error);
    EXPECT_EQ(premium.error->code, ErrorCode::UnknownItem);
}

} // namespace
} // namespace gs::test
