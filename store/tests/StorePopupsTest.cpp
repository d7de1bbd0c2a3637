// The out-of-currency message and the store's tab row by layout and host.
#include <gtest/gtest.h>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "store/NoMoney.h"
#include "store/StoreTabs.h"

namespace {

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

TEST(NoMoneyEvent, DevicesTellOutOfTicketsForMedalsToo) {
    EXPECT_EQ(store::missingCurrencyEvent(true, true), "outoftickets");
    EXPECT_EQ(store::missingCurrencyEvent(true, false), "outoftickets");
    EXPECT_EQ(store::missingCurrencyEvent(false, true), "outoftokens");
    EXPECT_EQ(store::missingCurrencyEvent(false, false), "outoftickets");
}

TEST(StoreTabs, TheLayoutAndTheHostChooseTheTabsAndTheOwnTabDoesNothing) {
    auto art = rt::make<rt::Sprite>();
    for (const char* name : {"tabPowerUps", "tabTickets", "tabCoins", "tabSmileys", "tabAchievements"}) {
        auto clip = rt::make<rt::MovieClip>();
        clip->setName(name);
        art->addChild(clip);
    }
    struct Case { int abTest; bool mobile; std::vector<std::string> wired; };
    const Case cases[] = {
        {0, false, {"tabPowerUps", "tabTickets", "tabSmileys", "tabAchievements"}},
        {0, true, {"tabPowerUps", "tabTickets", "tabAchievements"}},
        {1, false, {"tabPowerUps", "tabTickets"}},
    };
    for (const Case& c : cases) {
        store::StoreTabs::setAbTest(c.abTest);
        std::vector<std::string> clicked, opened;
        store::StoreTabActions actions;
        actions.mobile = c.mobile;
        actions.open["tabTickets"] = [&] { opened.push_back("tickets"); };
        store::StoreTabs tabs(art, [&](const std::string& tab) { clicked.push_back(tab); }, "tabCoins", actions);
        EXPECT_EQ(tabs.wired(), c.wired) << c.abTest << c.mobile;
        tabs.click("tabCoins");
        tabs.click("tabTickets");
        EXPECT_EQ(clicked, std::vector<std::string>{"tabTickets"});
        EXPECT_EQ(opened, std::vector<std::string>{"tickets"});
    }
    store::StoreTabs::setAbTest(0);
}

} // namespace
