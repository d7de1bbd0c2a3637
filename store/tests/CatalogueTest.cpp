// The price scan over the service's answered rows and the device store's
// product-id list, read from a game document.
#include <gtest/gtest.h>

#include "runtime/data/XmlDocument.h"
#include "store/Catalogue.h"

namespace {

// Either price may be absent. An absent price and a price of 0 are different inputs, but the scan
// treats both as no price.
store::PriceRow row(std::string key, std::optional<double> fbc, std::optional<double> coins) {
    return {std::move(key), fbc, coins};
}

TEST(Catalogue, GetCostScansTheRowsLastToFirstAndSkipsRowsWithoutAPrice) {
    store::Catalogue c;
    // The list may also hold empty entries, which the scan has to step over. For "a" it meets the
    // later row first, finds 0 and 0, and goes on back to the row that costs 5.
    c.setPriceRows({row("a", 5, std::nullopt), row("b", std::nullopt, 300), std::nullopt,
                    row("a", 0, 0),                // no price: the earlier row of "a" answers
                    row("c", 7, 900),              // both set: the credits price wins
                    row("d", std::nullopt, 100), row("d", std::nullopt, 250),  // the later duplicate wins
                    row("e", 0, std::nullopt)});
    // A cost of -1 means that no price was found, and fbc is then false as well. Both spin-again
    // keys fall back to 200 coins without a row, while the extra round has no such default.
    struct Case { const char* key; std::int64_t cost; bool fbc; };
    const Case cases[] = {
        {"a", 5, true}, {"b", 300, false}, {"c", 7, true}, {"d", 250, false}, {"e", -1, false},
        {"unknown", -1, false}, {"spin_again", 200, false}, {"spin_again_Mb", 200, false},
        {"extra_Round_Tourney", -1, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.getCost(k.key), k.cost) << k.key;
        // isPriceFBC must settle on the same row as getCost, or a price would be shown in the
        // wrong currency. For "c" both answer from the credits side: 7 and true.
        EXPECT_EQ(c.isPriceFBC(k.key), k.fbc) << k.key;
    }
    // A table price for a spin-again key stands over the default.
    c.setPriceRows({row("spin_again_Mb", std::nullopt, 150)});
    EXPECT_EQ(c.getCost("spin_again_Mb"), 150);
}

// Parses the text and hands out its root node. The static list keeps every parsed document until
// the program ends, so a returned node never outlives the document it belongs to. Text that can't
// be parsed throws and fails the test.
rt::XmlNode gameRoot(const std::string& xml) {
    static std::vector<rt::XmlDocumentPtr> keep;
    keep.push_back(rt::XmlDocument::parseOrThrow(xml));
    return keep.back()->root();
}

// Some entries are here to be left out: the third smilie has no key, and c6 is one coin row more
// than the catalogue keeps.
const char* kGame = R"(<game>
  <smiliesShop><smilie key="s1"/><smilie key="s2"/><smilie/></smiliesShop>
  <tokens>
    <token id="c1" amount="100" ios_id="app.coin_bundle_1"/><token id="c2" amount="200" ios_id="app.coin_bundle_2"/>
    <token id="c3" amount="300" ios_id="app.coin_bundle_3"/><token id="c4" amount="400" ios_id="app.coin_bundle_4"/>
    <token id="c5" amount="500" ios_id="app.coin_bundle_5"/><token id="c6" amount="600" ios_id="app.coin_bundle_6"/>
  </tokens>
  <tickets>
    <ticket id="t1" amount="10" ios_id="app.tickets_pack_1"/><ticket id="t2" amount="20" ios_id="app.tickets_pack_2"/>
    <ticket id="t3" amount="30" ios_id="app.tickets_pack_3"/>
  </tickets>
  <powerUpPackages><powerUpPackage id="p5"/><powerUpPackagePremium id_ios="app.power_ups"/></powerUpPackages>
</game>)";

TEST(Catalogue, ProductIdsStandInTheStoreOrder) {
    store::Catalogue c;
    c.build(store::readCatalogueData(gameRoot(kGame)), std::string("starterpack_1"), std::string("promo_a"));
    EXPECT_EQ(c.smilies(), (std::vector<std::string>{"s1", "s2"}));
    // The keys run from smilies through tickets and power-up packs to the fixed names. Coin packs
    // and the premium power-up pack are not asked for, though both are in the data.
    EXPECT_EQ(c.priceRequestKeys(),
              (std::vector<std::string>{"s1", "s2", "t1", "t2", "t3", "p5", "extra_Round_Tourney", "spin_again",
                                        "spin_again_Mb", "all_smileys", "all_achievements", "spin_pack_1"}));
    struct Case {
        std::optional<std::string> starter, promotion;
        std::vector<std::string> promotionItems;
        std::vector<std::string> tail; // after the coin and ticket ids
    };
    const Case cases[] = {
        {"starterpack_1", "promo_a", {"promo_b", "promo_a"},
         {"app.extra_Round_Tourney", "app.starterpack_1", "app.promo_a", "app.promo_b", "app.power_ups"}},
        {std::nullopt, std::nullopt, {"promo_b"}, {"app.extra_Round_Tourney", "app.promo_b", "app.power_ups"}},
    };
    for (const Case& k : cases) {
        // The same catalogue is built again for each case, so the second one also shows that the
        // starter and promotion of the first do not linger.
        c.build(store::readCatalogueData(gameRoot(kGame)), k.starter, k.promotion);
        // Coin packs stand in document order but ticket packs in reverse, 3 to 1. Sorting both
        // alike would break the expected list.
        std::vector<std::string> expected{"app.coin_bundle_1", "app.coin_bundle_2", "app.coin_bundle_3",
                                          "app.coin_bundle_4", "app.coin_bundle_5", "app.tickets_pack_3",
                                          "app.tickets_pack_2", "app.tickets_pack_1"};
        expected.insert(expected.end(), k.tail.begin(), k.tail.end());
        // The prefix is joined to bare suffixes such as promo_b, while the coin and ticket ids
        // already carry it in the data. In the first case promo_a is both the promotion and one of
        // the items, yet it is listed once.
        EXPECT_EQ(c.storeProductIds("app.", k.promotionItems), expected);
    }
    // The last build had neither a starter pack nor a promotion, so both getters answer with a
    // placeholder name instead of an empty text.
    EXPECT_EQ(c.starterSuffix(), "no_starter_pack");
    EXPECT_EQ(c.promotionSuffix(), "no_promotion_pack");
    // A missing amount gives a null pointer, so this check must stop the test before the next line
    // reads through it.
    ASSERT_NE(c.tokenByAmount(300), nullptr);
    EXPECT_EQ(c.tokenByAmount(300)->iosId, "app.coin_bundle_3");
    EXPECT_EQ(c.tokenByAmount(600), nullptr) << "only the first five coin rows are sold";
}

} // namespace
