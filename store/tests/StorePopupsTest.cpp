// The out-of-currency message and the store's tab row by layout and host.
#include <gtest/gtest.h>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "store/NoMoney.h"
#include "store/StoreTabs.h"

namespace {

// Each $money is replaced, twice in the second row, but with "Play!" only the first "buy " is
// dropped: "to buy or buy " becomes "to or buy ", and "Play!" is then put at the end. An empty
// last argument adds nothing.
TEST(NoMoneyMessage, TheCurrencyWordGoesInAndPlayTakesOutTheFirstBuy) {
    struct Case { const char* text; const char* word; const char* toBuy; const char* message; };
    const Case cases[] = {
        {"You need more $money to buy ", "Coins", "Power-ups", "You need more Coins to buy Power-ups"},
        {"$money! Get $money to buy ", "Tickets", "Cards", "Tickets! Get Tickets to buy Cards"},
        {"Not enough $money to buy or buy ", "Coins", "Play!", "Not enough Coins to or buy Play!"},
        {"No $money", "Token", "", "No Token"},
    };
    for (const Case& c : cases) EXPECT_EQ(store::noMoneyMessage(c.text, c.word, c.toBuy), c.message) << c.text;
}

// Only the pair false, true gives "outoftokens"; once the first flag is true, the second no longer
// matters.
TEST(NoMoneyEvent, DevicesTellOutOfTicketsForMedalsToo) {
    EXPECT_EQ(store::missingCurrencyEvent(true, true), "outoftickets");
    EXPECT_EQ(store::missingCurrencyEvent(true, false), "outoftickets");
    EXPECT_EQ(store::missingCurrencyEvent(false, true), "outoftokens");
    EXPECT_EQ(store::missingCurrencyEvent(false, false), "outoftickets");
}

// The store is open on tabCoins in each case, so that tab is shown but not wired. On a mobile host
// under layout 0 tabSmileys drops out, and tabAchievements must move from x 300 + 100 = 400 to 300
// to fill the gap.
TEST(StoreTabs, TheLayoutAndTheHostChooseTheTabsAndTheOwnTabDoesNothing) {
    // The art's row, in this order from the left, 100 apart.
    const std::vector<std::string> row{"tabPowerUps", "tabTickets", "tabCoins", "tabSmileys", "tabAchievements"};
    struct Case { int abTest; bool mobile; std::vector<std::string> wired, shown; };
    const Case cases[] = {
        {0, false, {"tabPowerUps", "tabTickets", "tabSmileys", "tabAchievements"}, row},
        {0, true, {"tabPowerUps", "tabTickets", "tabAchievements"}, {"tabPowerUps", "tabTickets", "tabCoins", "tabAchievements"}},
        {1, false, {"tabPowerUps", "tabTickets"}, {"tabPowerUps", "tabTickets", "tabCoins"}},
    };
    for (const Case& c : cases) {
        // Each case needs fresh clips, since the tabs under test change the visibility and
        // position of the art they are given.
        auto art = rt::make<rt::Sprite>();
        for (std::size_t i = 0; i < row.size(); ++i) {
            auto clip = rt::make<rt::MovieClip>();
            clip->setName(row[i]);
            clip->setX(100.0 * static_cast<double>(i));
            art->addChild(clip);
        }
        // The layout is static state, set before the tabs are built from it.
        store::StoreTabs::setAbTest(c.abTest);
        std::vector<std::string> clicked, opened;
        store::StoreTabActions actions;
        actions.mobile = c.mobile;
        actions.open["tabTickets"] = [&] { opened.push_back("tickets"); };
        store::StoreTabs tabs(art, [&](const std::string& tab) { clicked.push_back(tab); }, "tabCoins", actions);
        EXPECT_EQ(tabs.wired(), c.wired) << c.abTest << c.mobile;
        // The click on the own tab must leave both lists empty, so the single entries below can
        // come only from tabTickets, which reaches the general callback as well as its own open
        // action.
        tabs.click("tabCoins");
        tabs.click("tabTickets");
        EXPECT_EQ(clicked, std::vector<std::string>{"tabTickets"});
        EXPECT_EQ(opened, std::vector<std::string>{"tickets"});
        // A tab that opens nothing is not shown; the shown ones keep the
        // row's order and close up from its left.
        std::vector<std::string> shown;
        for (const auto& name : row)
            if (art->getChildByName(name)->visible()) shown.push_back(name);
        EXPECT_EQ(shown, c.shown) << c.abTest << c.mobile;
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(art->getChildByName(shown[i])->x(), 100.0 * static_cast<double>(i)) << shown[i];
    }
    // The static layout outlives this test, so it goes back to 0 for whatever runs next in the
    // process.
    store::StoreTabs::setAbTest(0);
}

} // namespace
