// Buying coins in the running game, headless on the virtual clock against
// the embedded service: out of coins, the player opens the coin page from
// the out-of-currency popup and buys a pack, on the standalone web page
// (the page's payment settles the service's order) and on a device (the
// store's signed report, acknowledged after the service's credit). Each is
// granted once, also when the game stops between payment and grant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StartupWorld.h"
#include "app/ShellEconomy.h"
#include "app/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "runtime/data/Crypto.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/CoinShop.h"
#include "store/NoMoney.h"
#include "store/ResultNotices.h"

namespace {

namespace fs = std::filesystem;

const std::string kSiteSecret = "site-login-secret-of-the-store-tests";
constexpr std::int64_t kPack = 2500;  // the first coin pack of the game data
const char* kPackProduct = "com.bingo.client.coin_bundle_1";

bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() &&
               economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
    }, 900);
}

// The state of the last registry entry of that name ("" when none).
std::string registryState(const std::string& name) {
    std::string state;
    const nlohmann::json list = svc::TransWatch::localList();
    if (list.is_array())
        for (const auto& e : list)
            if (e.is_object() && e.value("id", "") == name) state = e.value("state", "");
    return state;
}

template <class T>
int popupCount() {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list) n += std::dynamic_pointer_cast<T>(p) != nullptr;
    return n;
}

int noticeCount(bool success) {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list)
            if (auto notice = std::dynamic_pointer_cast<store::ResultNotice>(p)) n += notice->success() == success;
    return n;
}

struct World {
    World(const std::string& name, const std::string& profile, const fs::path& home = {}) : w(name, options(profile)) {
        if (!home.empty()) w.shellOptions.dataHome = home;
    }
    static bingo::ShellOptions options(const std::string& profile) {
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile(profile);
        if (profile == "web") {
            o.siteLoginSecret = kSiteSecret;
            o.pageParameters = {{"guest", "false"}, {"userId", "buyer7"},
                                {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "buyer7")}};
        }
        return o;
    }
    bool start() {
        w.passGate = w.shellOptions.profile.name != "web";
        if (!w.start()) return false;
        return w.reachLobby() && settled(w);
    }
    std::int64_t coins() { return w.shell->economy()->coins(); }
    // From the out-of-currency popup to the coin page, then the first pack.
    bool buyFirstPack() {
        auto popup = w.shell->store()->noMoney({true, "Play!"});
        if (!popup) return false;
        rt::TestDriver driver(w.shell->stage());
        w.runUntil([] { return false; }, 2);
        if (!driver.click("getMoreBtn")) return false;
        if (!w.runUntil([] { return apptest::popupOf<store::CoinShop>() != nullptr; }, 10)) return false;
        auto shop = apptest::popupOf<store::CoinShop>();
        if (!w.runUntil([&] { return shop->shownPrice(0) != "..."; }, 60)) return false;
        price = shop->shownPrice(0);
        return driver.click("pack_1/buyBtn");
    }
    apptest::StartupWorld w;
    std::string price;
};

TEST(StoreFlow, AWebPagePurchaseEndsAsThePaymentPageAnswers) {
    struct Case {
        const char* answer;     // the page's payment, or "refresh failure"
        std::int64_t gained;    // coins in the vault at once
        const char* registry;   // the purchase's record
        int successNotices, errorNotices;
        std::size_t pending;    // entries left in "itemVault"
    };
    const Case cases[] = {
        {"completed", kPack, "successful", 0, 0, 0},
        {"initiated", 0, "started", 1, 0, 1},
        {"cancelled", 0, "failed", 0, 0, 1},
        {"refresh failure", kPack, "started", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        World web(std::string("store-web-") + c.answer, "web");
        ASSERT_TRUE(web.start()) << web.w.error;
        const std::int64_t before = web.coins();
        const bool refreshFailure = std::string(c.answer) == "refresh failure";
        web.w.shell->paymentDesk()->setAnswer(refreshFailure ? "completed" : c.answer);
        if (refreshFailure) web.w.shell->embeddedService()->faults().failNextCalls["vault.orderInfo"] = 1;
        ASSERT_TRUE(web.buyFirstPack());
        EXPECT_EQ(web.price, "$1.99") << "the price the service's table holds";
        auto& page = web.w.shell->platform().page();
        ASSERT_TRUE(web.w.runUntil([&] { return page.callCount("purchaseItem") == 1; }, 300));
        ASSERT_TRUE(web.w.runUntil([&] { return web.w.shell->store()->purchases().pendingOrder().empty(); }, 300));
        ASSERT_TRUE(settled(web.w));
        web.w.shell->economy()->coinMirror().update();
        web.w.runUntil([] { return false; }, 30);
        EXPECT_EQ(web.coins() - before, c.gained);
        EXPECT_EQ(registryState("Buy: " + std::to_string(kPack)), c.registry);
        EXPECT_EQ(noticeCount(true), c.successNotices);
        EXPECT_EQ(noticeCount(false), c.errorNotices);
        EXPECT_EQ(web.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), c.pending);
        if (std::string(c.answer) == "initiated") {
            // The payment settles later: the next retry run grants it, once.
            web.w.shell->paymentDesk()->completeInitiated();
            web.w.shell->store()->recoverItemsFromVault();
            ASSERT_TRUE(web.w.runUntil([&] {
                return web.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).empty();
            }, 600));
            ASSERT_TRUE(web.w.runUntil([&] { return web.coins() - before == kPack; }, 300));
        }
    }
}

// The page paid, and the game stopped before the page's answer came: the
// next start's retry finds the order paid. The coins arrive once.
TEST(StoreFlow, AWebPagePaymentInterruptedByAStopIsGrantedOnceAfterTheRestart) {
    fs::path home;
    std::int64_t before = 0;
    {
        World web("store-web-stop", "web");
        ASSERT_TRUE(web.start()) << web.w.error;
        home = web.w.shellOptions.dataHome;
        before = web.coins();
        ASSERT_TRUE(web.buyFirstPack());
        // Saved before the page took the payment; the page's answer never comes.
        ASSERT_TRUE(web.w.runUntil([&] { return web.w.shell->platform().page().callCount("purchaseItem") == 1; }, 120));
        ASSERT_TRUE(web.w.runUntil([&] { return !web.w.shell->save()->unsaved(); }, 120));
        EXPECT_EQ(web.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), 1u);
    }
    World again("store-web-stop-2", "web", home);
    ASSERT_TRUE(again.start()) << again.w.error;
    ASSERT_TRUE(again.w.runUntil([&] {
        return again.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).empty();
    }, 900));
    ASSERT_TRUE(settled(again.w));
    EXPECT_EQ(again.coins() - before, kPack);
}

TEST(StoreFlow, ADevicePurchaseIsCreditedOnceAndAcknowledgedAfterTheCredit) {
    fs::path home;
    std::int64_t before = 0;
    nlohmann::json report;
    {
        World phone("store-device", "android-phone");
        ASSERT_TRUE(phone.start()) << phone.w.error;
        home = phone.w.shellOptions.dataHome;
        before = phone.coins();
        ASSERT_TRUE(phone.buyFirstPack());
        auto& store = phone.w.shell->platform().store();
        ASSERT_TRUE(phone.w.runUntil([&] { return !store.waitingPurchases().empty(); }, 30));
        ASSERT_TRUE(store.grantNext());
        report = store.queue().front();
        ASSERT_TRUE(phone.w.runUntil([&] { return store.queue().empty(); }, 300)) << "acknowledged after the credit";
        ASSERT_TRUE(settled(phone.w));
        EXPECT_EQ(phone.coins() - before, kPack);
        EXPECT_EQ(registryState(std::string("Payments callback: ") + kPackProduct), "successful");
        EXPECT_EQ(apptest::popupOf<store::CoinShop>()->lastBought(), std::to_string(kPack));
        EXPECT_EQ(noticeCount(true), 1);
    }
    // The acknowledgement was lost: the store reports the purchase again at
    // the next start; it is acknowledged without a second credit.
    {
        std::ofstream out(home / "iapstore" / "queue.json", std::ios::trunc);
        out << nlohmann::json::array({report}).dump();
    }
    World again("store-device-2", "android-phone", home);
    ASSERT_TRUE(again.start()) << again.w.error;
    ASSERT_TRUE(again.w.runUntil([&] { return again.w.shell->platform().store().queue().empty(); }, 600));
    ASSERT_TRUE(settled(again.w));
    again.w.shell->economy()->coinMirror().update();
    again.w.runUntil([] { return false; }, 30);
    EXPECT_EQ(again.coins() - before, kPack);
}

// The store granted, and the game stopped before it could credit or
// acknowledge: the next start receives the report again and credits it once.
TEST(StoreFlow, ADevicePurchaseInterruptedByAStopIsCreditedOnceAfterTheRestart) {
    fs::path home;
    std::int64_t before = 0;
    {
        World phone("store-device-stop", "android-phone");
        ASSERT_TRUE(phone.start()) << phone.w.error;
        home = phone.w.shellOptions.dataHome;
        before = phone.coins();
        ASSERT_TRUE(phone.buyFirstPack());
        auto& store = phone.w.shell->platform().store();
        ASSERT_TRUE(phone.w.runUntil([&] { return !store.waitingPurchases().empty(); }, 30));
        ASSERT_TRUE(store.grantNext());  // its report is still on the loop when the game stops
        EXPECT_EQ(store.queue().size(), 1u);
    }
    World again("store-device-stop-2", "android-phone", home);
    ASSERT_TRUE(again.start()) << again.w.error;
    ASSERT_TRUE(again.w.runUntil([&] { return again.w.shell->platform().store().queue().empty(); }, 600));
    ASSERT_TRUE(settled(again.w));
    again.w.shell->economy()->coinMirror().update();
    again.w.runUntil([] { return false; }, 30);
    EXPECT_EQ(again.coins() - before, kPack);
}

} // namespace
