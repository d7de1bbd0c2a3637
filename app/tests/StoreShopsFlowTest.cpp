// The store's shops in the running game: the coin page, the out-of-currency
// popup and the notices drawn from their art, the bundle shops' non-spender
// message, and a web guest out of currency offered the sign-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "StartupWorld.h"
#include "StoreFlowWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "app/store/StandInPurchases.h"
#include "framework/time/TimeStamp.h"
#include "standins/iapstore/Receipt.h"
#include "framework/screens/UIManager.h"
#include "runtime/data/Crypto.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/LoginSettings.h"
#include "service/Save.h"
#include "standins/social/MemorySocialNetwork.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "service/GuestPopups.h"
#include "store/BundleShop.h"
#include "store/NoMoney.h"
#include "lobby/Notices.h"
#include "store/ResultNotices.h"


namespace {

namespace fs = std::filesystem;
using namespace storeflow;

// The store's coin shop, the out-of-currency popup and the two notices, drawn
// from their art (pictures in the test output for a look).
TEST(StoreFlow, TheCoinPageThePopupAndTheNoticesShowTheirArt) {
    World web("store-art", "web");
    ASSERT_TRUE(web.start()) << web.w.error;
    rt::TestDriver driver(web.w.shell->stage());
    const fs::path out = web.w.folder;
    auto popup = web.w.shell->store()->noMoney({true, "Play!"});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message(), "You don't have enough Coins for Play!");
    web.w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((out / "no-money.png").string()));
    ASSERT_TRUE(driver.click("getMoreBtn"));
    ASSERT_TRUE(web.w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 10));
    auto shop = apptest::popupOf<store::BundleShop>();
    EXPECT_EQ(shop->tileText(4, "text_price") + shop->tileText(4, "money_type"), "49.99 USD");
    EXPECT_EQ(shop->tileText(4, "text_coins"), "100,000");
    EXPECT_EQ(shop->storeTabs()->wired(),
              (std::vector<std::string>{"tabPowerUps", "tabTickets", "tabSpins", "tabSmileys", "tabAchievements"}));
    EXPECT_TRUE(driver.screenshot((out / "coin-page.png").string()));
    shop->close();
    ASSERT_NE(store::ResultNotice::showSuccess(), nullptr);
    web.w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((out / "purchase-success.png").string()));
    ASSERT_TRUE(driver.click("okBtn"));
    ASSERT_NE(store::ResultNotice::showError(), nullptr);
    web.w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((out / "purchase-failed.png").string()));
    ASSERT_TRUE(driver.click("okBtn"));
    EXPECT_EQ(noticeCount(true) + noticeCount(false), 0);
}

// The bundle shops spare a player who bought recently their non-spender
// message; a player who never bought sees it.
TEST(StoreFlow, TheBundleShopsShowTheNonSpenderMessageOnlyToNonSpenders) {
    World web("store-spender", "web");
    ASSERT_TRUE(web.start()) << web.w.error;
    rt::TestDriver driver(web.w.shell->stage());
    for (const bool spender : {false, true}) {
        SCOPED_TRACE(spender ? "spender" : "never bought");
        nlohmann::json vips = {{"buys", nlohmann::json::array()}};
        if (spender) vips["buys"].push_back(fw::TimeStamp::utcTime() - 3600);
        web.w.shell->save()->setAttribute("vips", vips);
        web.w.shell->store()->openCoins();
        ASSERT_TRUE(web.w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 10));
        auto message = driver.find("non_expender_message");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->visible(), !spender);
        apptest::popupOf<store::BundleShop>()->close();
        web.w.runUntil([] { return apptest::popupOf<store::BundleShop>() == nullptr; }, 10);
    }
}

// A guest of the standalone page who lacks coins or tickets is offered the
// account sign-up at the page of what is missing, and no shop; missing
// tickets send the analytics event.
TEST(StoreFlow, AWebGuestOutOfCurrencyIsOfferedTheSignUpAndNoShop) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = kSiteSecret;
    o.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w("store-web-guest", o);
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(settled(w));
    ASSERT_TRUE(w.shell->login().isGuestWeb());
    rt::TestDriver driver(w.shell->stage());
    for (const bool coins : {true, false}) {
        SCOPED_TRACE(coins ? "coins" : "tickets");
        fw::UIManager::i()->removeAllPopupScreens();
        w.runUntil([] { return false; }, 2);
        const std::size_t tracked = w.shell->tracked().size();
        ASSERT_NE(w.shell->store()->noMoney({coins, "Play!"}), nullptr);
        // Missing tickets are told to the analytics, missing coins are not.
        EXPECT_EQ(w.shell->tracked().size(), tracked + (coins ? 0 : 1));
        if (!coins) {
            EXPECT_EQ(w.shell->trackedFields("evt").value("n", ""), "outoftickets");
        }
        w.runUntil([] { return false; }, 2);
        ASSERT_TRUE(driver.click("getMoreBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 2);
        auto signUp = apptest::popupOf<svc::Register>();
        ASSERT_NE(signUp, nullptr);
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(signUp->content());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentLabel(), coins ? "coins" : "tickets");
        EXPECT_EQ(apptest::popupOf<store::BundleShop>(), nullptr);
        EXPECT_EQ(apptest::popupOf<store::NoMoney>(), nullptr);
    }
}

} // namespace
