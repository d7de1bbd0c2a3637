// The bundle shops' shared rules: the packs offered, the price labels of
// every setting and the VIP bonus of a purchase.
#include <gtest/gtest.h>

#include "store/BundleRules.h"

namespace {

// Fills in the id, the amount and the VIP flag and leaves every other field at its default, so a
// test that needs a price or a VIP list sets priceFbc, centsGp or vips on the returned row itself.
store::PackRow pack(std::string id, std::int64_t amount, bool vip = false) {
    store::PackRow p;
    p.id = std::move(id);
    p.amount = amount;
    p.vip = vip;
    return p;
}

// Reduces rows to their ids in list order, so a comparison checks both the choice and the order of
// packs and a failure prints readable strings.
std::vector<std::string> ids(const std::vector<store::PackRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.id);
    return out;
}

TEST(BundleRules, TheFirstFiveNonVipPacksFromTheStartAreOffered) {
    // Packs 3 and 7 are VIP. From the start, 1 and 2 are taken, 3 is passed over, and 4, 5 and 6
    // make up the five, so 8 no longer fits. When the first pack is skipped, one place comes free
    // and 8 moves in.
    const std::vector<store::PackRow> list{pack("1", 1), pack("2", 2), pack("3", 3, true), pack("4", 4),
                                           pack("5", 5),  pack("6", 6), pack("7", 7, true), pack("8", 8)};
    struct Case { std::vector<store::PackRow> list; std::size_t start; std::vector<std::string> shown; };
    const Case cases[] = {
        {list, 0, {"1", "2", "4", "5", "6"}},
        {list, store::START_SPIN_PACK_NUMBER, {"2", "4", "5", "6", "8"}},  // the spin shop skips the first
        {{pack("1", 1), pack("2", 2, true), pack("3", 3)}, 0, {"1", "3"}},  // a short list fills fewer tiles
        {{pack("1", 1)}, store::START_SPIN_PACK_NUMBER, {}},
        {{}, 0, {}},
    };
    // The start may lie at or past the end of the list: one pack with the first skipped, and an
    // empty list from 0, both give an empty result.
    for (const Case& c : cases) EXPECT_EQ(ids(store::listablePacks(c.list, c.start)), c.shown);
}

TEST(BundleRules, PriceLabelsFollowTheHostAndTheConnection) {
    using store::Host;
    // A money label is a tenth of the credits price with a closing 9: 19 credits read 1.99 and 199
    // read 19.99. On the canvas page the credits stand as they are, grouped by thousands, with the
    // icon.
    struct Case {
        // With moneyType set, the currency code moves out of the price into its own text. Without
        // it, the code follows the price unless the account is connected, so 19 credits on mobile
        // give "1.99 USD" or plain "1.99".
        double fbc; Host host; bool connected; const char* currency; bool moneyType;
        const char* price; const char* moneyText; bool icon;
    };
    const Case cases[] = {
        // A price in money shows no coin icon, and names its currency once.
        {19, Host::Mobile, true, "USD", false, "1.99", "", false},
        {19, Host::Mobile, false, "USD", false, "1.99 USD", "", false},
        {19, Host::Mobile, false, "USD", true, "1.99", "USD", false},
        {199, Host::Mobile, true, "USD", true, "19.99", "USD", false},
        {49, Host::CanvasPage, true, "USD", false, "49", "", true},
        {1500, Host::CanvasPage, true, "USD", false, "1,500", "", true},
        // Credits are no dollars: no money code beside them, connected or not.
        {19, Host::CanvasPage, false, "USD", false, "19", "", true},
        {19, Host::CanvasPage, false, "USD", true, "19", "", true},
        {49, Host::CanvasPage, true, "USD", true, "49", "", true},
        {19, Host::StandalonePage, false, "USD", false, "1.99 USD", "", false},
        {19, Host::StandalonePage, true, "EUR", true, "1.99 ", "EUR", false},
    };
    for (const Case& c : cases) {
        store::PackRow p = pack("p", 10);
        p.priceFbc = c.fbc;
        // Both texts are compared exactly. The blank at the end of "1.99 " for the connected
        // standalone page is therefore part of the expected result, and trimming it in the label
        // code would fail that row.
        const store::PriceLabel label = store::buildLabel(p, c.host, c.connected, c.currency, c.moneyType);
        EXPECT_EQ(label.price, c.price) << c.fbc;
        EXPECT_EQ(label.moneyType, c.moneyText) << c.fbc;
        EXPECT_EQ(label.priceIcon, c.icon) << c.fbc;
    }
}

TEST(BundleRules, LocalPricesUseTheRateAndTheOffset) {
    // The local price is the cents times the rate, over 100: 199 cents at 0.85 give 1.69 EUR. The
    // offset sets the decimals: 100 keeps two, while 1 rounds to whole units, so 199 cents at
    // 110.5 are 219.895 and read 220.
    struct Case {
        std::optional<store::LocalCurrency> currency; std::int64_t cents; bool moneyType;
        // The page price is the bare number, without grouping, padding or code: 1105 against the
        // label's "1,105 ", and 1.5 against "1.50 EUR". A null page leaves that check out for the
        // row.
        const char* price; const char* moneyText; bool icon; const char* page;
    };
    const Case cases[] = {
        {store::LocalCurrency{"EUR", 0.85, 100}, 199, false, "1.69 EUR", "", false, "1.69"},
        {store::LocalCurrency{"JPY", 110.5, 1}, 199, false, "220 JPY", "", false, nullptr},
        {store::LocalCurrency{"JPY", 110.5, 1}, 1000, true, "1,105 ", "JPY", false, "1105"},
        {store::LocalCurrency{"EUR", 0.5, 100}, 300, false, "1.50 EUR", "", false, "1.5"},
        {std::nullopt, 199, false, "2 ", "", true, "1.99"},  // no currency in the answer
    };
    for (const Case& c : cases) {
        store::PackRow p = pack("p", 10);
        p.centsGp = c.cents;
        const store::PriceLabel label = store::localLabel(p, c.currency, c.moneyType);
        EXPECT_EQ(label.price, c.price);
        EXPECT_EQ(label.moneyType, c.moneyText);
        EXPECT_EQ(label.priceIcon, c.icon);
        // The guard is needed because a null pointer can't be compared as text.
        if (c.page) {
            EXPECT_EQ(store::localPagePrice(p, c.currency), c.page);
        }
    }
}

TEST(BundleRules, TheStandalonePageIsHandedCreditsOrCentsByTheAccount) {
    store::PackRow p = pack("p", 10);
    p.priceFbc = 19;
    p.centsGp = 199;
    // The flag picks the source field: false gives a tenth of the credits, 19 to "1.9" without the
    // label's closing 9, and true gives the cents over 100, 199 to "1.99".
    EXPECT_EQ(store::pagePrice(p, false), "1.9");
    EXPECT_EQ(store::pagePrice(p, true), "1.99");
}

TEST(BundleRules, TheVipBonusOfALevelIsAddedAndCutTowardsZero) {
    // The level counts from 1 into the comma-separated percentages, so level 2 of "10,15,20" takes
    // 15. The whole flag cuts the percentage itself before it is used: 12.5 on 1000 then adds 120,
    // not 125. On 100 both ways end at 112, so the row of 1000 is the one that tells them apart.
    struct Case { std::int64_t amount; const char* vips; int level; bool whole; std::int64_t total; };
    const Case cases[] = {
        {550, "10,15,20", 2, false, 632},   // 550 + 82.5
        {225, "10,20,30", 2, false, 270},
        {225, "10,20,30", 0, false, 225},   // no VIP level
        {225, "10,20,30", 4, false, 225},   // a level without an entry
        {100, "12.5", 1, false, 112},
        {100, "12.5", 1, true, 112},        // the coin shop reads 12
        {1000, "12.5", 1, true, 1120},
        {100, "", 1, false, 100},
        {100, "x,10", 1, false, 100},       // an unreadable entry adds nothing
    };
    for (const Case& c : cases) {
        store::PackRow p = pack("p", c.amount);
        p.vips = c.vips;
        EXPECT_EQ(store::vipTotal(p, c.level, c.whole), c.total) << c.amount << " " << c.vips << " " << c.level;
    }
}

} // namespace
