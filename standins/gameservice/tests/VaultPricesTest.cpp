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
