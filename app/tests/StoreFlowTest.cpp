// Buying coins in the running game, headless on the virtual clock against
// the embedded service: out of coins, the player opens the coin shop from
// the out-of-currency popup and buys a pack, on the standalone web page
// (the page's payment settles the service's order) and on a device (the
// store's signed report, acknowledged after the service's credit). Each is
// granted once, also when the game stops between payment and grant.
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
        // The developer console's control chooses the page's answer.
        ASSERT_NE(web.w.shell->console(), nullptr);
        web.w.shell->console()->sayCommand(std::string("payAnswer ") + (refreshFailure ? "completed" : c.answer));
        ASSERT_EQ(web.w.shell->paymentDesk()->answer(), refreshFailure ? "completed" : c.answer);
        if (refreshFailure) web.w.shell->embeddedService()->faults().failNextCalls["vault.orderInfo"] = 1;
        ASSERT_TRUE(web.buyFirstPack());
        EXPECT_EQ(web.price, "1.99 USD") << "the price the service's table charges";
        auto& page = web.w.shell->platform().page();
        ASSERT_TRUE(web.w.runUntil([&] { return page.callCount("purchaseItem") == 1; }, 300));
        EXPECT_EQ(popupCount<lobby::WaitingServer>(), 1) << "the waiting popup covers the payment";
        ASSERT_TRUE(web.w.runUntil([&] { return web.w.shell->store()->purchases().pendingOrder().empty(); }, 300));
        ASSERT_TRUE(settled(web.w));
        web.w.shell->economy()->coinMirror().update();
        web.w.runUntil([] { return false; }, 30);
        EXPECT_EQ(web.coins() - before, c.gained);
        EXPECT_EQ(registryState("Buy: " + std::to_string(kPack)), c.registry);
        EXPECT_EQ(noticeCount(true), c.successNotices);
        EXPECT_EQ(noticeCount(false), c.errorNotices);
        EXPECT_EQ(web.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), c.pending);
        EXPECT_EQ(popupCount<lobby::WaitingServer>(), 0);
        EXPECT_EQ(apptest::popupOf<store::BundleShop>() == nullptr, std::string(c.answer) == "completed")
            << "the shop closes once its purchase completed, and only then";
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
        EXPECT_EQ(apptest::popupOf<store::BundleShop>(), nullptr) << "the shop heard of the grant and closed";
        EXPECT_DOUBLE_EQ(phone.w.shell->save()->getAttribute("lifetimeSpend", 0).get<double>(), 1.99);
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

// The device store's payment sheet, on the desktop as on a phone: it opens
// over the waiting popup, names the pack and its price, and the player's
// answer (or none, until its time-out) ends the purchase and the wait.
TEST(StoreFlow, TheStoresPaymentSheetEndsTheWaitAsThePlayerAnswers) {
    struct Case {
        const char* profile;
        const char* button; // none: the sheet is left unanswered
        std::int64_t gained;
        const char* registry;
        int errorNotices;
    };
    const Case cases[] = {
        {"desktop", "payBtn", kPack, "successful", 0},
        {"ios-phone", "payBtn", kPack, "successful", 0},
        {"desktop", "cancelBtn", 0, "cancelled", 0},
        {"desktop", nullptr, 0, "failed", 1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("store-sheet-") + c.profile + "-" + (c.button ? c.button : "unanswered");
        SCOPED_TRACE(name);
        World desk(name, c.profile);
        ASSERT_TRUE(desk.start()) << desk.w.error;
        const std::int64_t before = desk.coins();
        ASSERT_TRUE(desk.buyFirstPack());
        auto& sheet = desk.w.shell->platform().paySheet();
        ASSERT_TRUE(desk.w.runUntil([&] { return sheet.showing(); }, 30)) << "the store asks the player";
        EXPECT_EQ(popupCount<lobby::WaitingServer>(), 1);
        rt::TestDriver driver(desk.w.shell->stage());
        EXPECT_EQ(driver.text("storePaySheet/panel/sheetProduct"), "2500 coins");
        EXPECT_EQ(driver.text("storePaySheet/panel/sheetPrice"), "$1.99");
        if (c.button) {
            ASSERT_TRUE(driver.click(std::string("storePaySheet/panel/") + c.button)) << driver.lastError();
        } else {
            desk.w.loop.advanceMs(standin::SimulatedStore::Settings{}.answerTimeoutMs + 1000);
        }
        ASSERT_TRUE(desk.w.runUntil([&] { return popupCount<lobby::WaitingServer>() == 0; }, 300)) << "the wait ends";
        EXPECT_FALSE(sheet.showing());
        ASSERT_TRUE(settled(desk.w));
        desk.w.shell->economy()->coinMirror().update();
        desk.w.runUntil([] { return false; }, 30);
        EXPECT_EQ(desk.coins() - before, c.gained);
        const std::string record = std::string("Payments callback: ") + (c.gained ? kPackProduct : "");
        EXPECT_EQ(registryState(record), c.registry);
        EXPECT_EQ(noticeCount(false), c.errorNotices);
        EXPECT_TRUE(desk.w.shell->platform().store().queue().empty()) << "nothing left unfinished at the store";
    }
}

// The social network's canvas page: the pay dialog takes the service's
// order; its answer decides the purchase.
TEST(StoreFlow, ACanvasPurchaseEndsAsThePayDialogAnswers) {
    struct Case {
        const char* answer;
        std::int64_t gained;
        const char* registry;
        int successNotices, errorNotices;
        std::size_t pending;
    };
    const Case cases[] = {
        {"completed", kPack, "successful", 0, 0, 0},
        {"initiated", 0, "started", 1, 0, 1},
        {"cancelled", 0, "failed", 0, 0, 0},
        {"refresh failure", kPack, "started", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile("web");
        apptest::StartupWorld w(std::string("store-canvas-") + c.answer, o);
        {
            // The page comes signed in through the social network.
            standin::MemorySocialNetwork network(rt::EpochClock::source());
            const fs::path file = w.shellOptions.dataHome / "social.json";
            fs::create_directories(w.shellOptions.dataHome);
            network.load(file);
            standin::SocialUser u;
            u.id = "7001";
            u.name = "Canvas Buyer";
            u.firstName = "Canvas";
            u.appUser = true;
            network.addUser(u);
            const svc::LoginSettings ids;
            const auto& flags = fw::BuildFlags::current();
            const std::string appId = flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
            w.shellOptions.pageParameters["fb_access_token"] = network.issueToken(u.id, appId, 24LL * 3600 * 1000).token;
            ASSERT_TRUE(network.save(file));
        }
        w.passGate = false;
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(settled(w));
        ASSERT_FALSE(w.shell->login().isStandaloneWeb());
        const std::int64_t before = w.shell->economy()->coins();
        const bool refreshFailure = std::string(c.answer) == "refresh failure";
        w.shell->paymentDesk()->setAnswer(refreshFailure ? "completed" : c.answer);
        if (refreshFailure) w.shell->embeddedService()->faults().failNextCalls["vault.refresh"] = 1;
        const std::string record = "Items.buyCoins()";
        auto shop = w.shell->store()->openCoinShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->tileText(0, "text_price"), "19") << "the canvas page's credits";
        shop->press(0);
        shop->clickBuy();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->platform().page().callCount("payDialog") == 1; }, 300));
        ASSERT_TRUE(w.runUntil([&] { return popupCount<lobby::WaitingServer>() == 0; }, 300));
        w.shell->save()->save();
        ASSERT_TRUE(settled(w));
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->economy()->coins() - before, c.gained);
        EXPECT_EQ(registryState(record), c.registry);
        EXPECT_EQ(noticeCount(true), c.successNotices);
        EXPECT_EQ(noticeCount(false), c.errorNotices);
        EXPECT_EQ(w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), c.pending);
        if (std::string(c.answer) == "initiated") {
            // The provider settles the payment later: the coin refreshes that
            // follow the answer show the coins, before any retry run.
            w.shell->paymentDesk()->completeInitiated();
            ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() - before == kPack; }, 60 * 35));
            EXPECT_EQ(w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), 1u)
                << "no retry run yet";
        }
    }
}

// Reports of the device store, by product id: what is granted, whether the
// purchase is acknowledged, and how its record ends.
TEST(StoreFlow, DeviceReportsGrantByProductIdAndAcknowledgeOnlyWhatWasGranted) {
    World phone("store-device-reports", "android-phone");
    ASSERT_TRUE(phone.start()) << phone.w.error;
    auto& store = phone.w.shell->platform().store();
    auto* economy = phone.w.shell->economy();
    struct Case {
        int kind;
        const char* product;
        bool signedByTheStore;
        std::int64_t coins, tickets;
        bool acknowledged;
        const char* record;
        int errorNotices;
    };
    const Case cases[] = {
        {0, "com.bingo.client.coin_bundle_2", true, 7000, 0, true, "started", 0},  // no coin page open
        {0, "com.bingo.client.tickets_pack_1", true, 0, 20, true, "started", 0},   // no ticket shop in this build
        {0, "com.bingo.client.tickets_pack_1", false, 0, 0, false, "error", 0},    // a receipt the store did not sign
        {0, "com.bingo.client.tickets_pack_9", true, 0, 0, false, "started", 0},   // no such ticket row
        {0, "com.bingo.client.mystery", true, 0, 0, false, "started", 0},          // no grant for it
        {2, "", true, 0, 0, false, "failed", 1},
        {3, "", true, 0, 0, false, "cancelled", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " kind " + std::to_string(c.kind));
        ASSERT_TRUE(settled(phone.w));
        const std::int64_t coins = economy->coins(), tickets = economy->tickets();
        const int errors = noticeCount(false);
        nlohmann::json tx = {{"productId", c.product}, {"transactionId", "t-" + std::to_string(++n)},
                             {"purchaseDate", 1000 + n}};
        tx["receipt"] = standin::signReceipt(c.signedByTheStore ? bingo::standInReceiptKey(phone.w.shellOptions.dataHome)
                                                                : std::string("not-the-key"),
                                             c.product, tx["transactionId"].get<std::string>(), 1000 + n);
        std::optional<bool> ack;
        phone.w.shell->store()->purchases().paymentsCallback(c.kind, c.product, [&](bool ok) { ack = ok; }, tx);
        phone.w.runUntil([&] { return ack.has_value(); }, 200);
        ASSERT_TRUE(settled(phone.w));
        economy->coinMirror().update();
        phone.w.runUntil([] { return false; }, 20);
        EXPECT_EQ(economy->coins() - coins, c.coins);
        EXPECT_EQ(economy->tickets() - tickets, c.tickets);
        EXPECT_EQ(ack.value_or(false), c.acknowledged);
        EXPECT_EQ(registryState("Payments callback: " + std::string(c.product)), c.record);
        EXPECT_EQ(noticeCount(false) - errors, c.errorNotices);
        EXPECT_EQ(popupCount<lobby::WaitingServer>(), 0);
        // The same report again: never a second grant, and granted ones are acknowledged.
        if (c.kind == 0 && c.acknowledged) {
            std::optional<bool> again;
            const std::int64_t afterCoins = economy->coins(), afterTickets = economy->tickets();
            phone.w.shell->store()->purchases().paymentsCallback(0, c.product, [&](bool ok) { again = ok; }, tx);
            ASSERT_TRUE(phone.w.runUntil([&] { return again.has_value(); }, 200));
            ASSERT_TRUE(settled(phone.w));
            economy->coinMirror().update();
            phone.w.runUntil([] { return false; }, 20);
            EXPECT_TRUE(*again);
            EXPECT_EQ(economy->coins(), afterCoins);
            EXPECT_EQ(economy->tickets(), afterTickets);
        }
    }
    EXPECT_TRUE(store.queue().empty());
}

// Retry runs over the pending purchases of the web page: entries granted by
// the service leave the list, unpaid ones stay with a new date, expired ones
// are dropped, and a stop in the middle loses nothing.
TEST(StoreFlow, RetryRunsSettleThePendingPurchasesOfTheWebPage) {
    fs::path home;
    std::string paid, unpaid, expired, ticketsPaid, missingUnit;
    std::int64_t tickets = 0;
    double stored = 0;
    {
        World web("store-recovery", "web");
        ASSERT_TRUE(web.start()) << web.w.error;
        home = web.w.shellOptions.dataHome;
        tickets = web.w.shell->economy()->tickets();
        gs::Service& service = *web.w.shell->embeddedService();
        const std::string user = web.w.shell->login().connectionUserId();
        auto order = [&](const char* item, const char* status) {
            auto o = std::string(item) == "coins_pack_1"
                         ? service.orders().createCoinOrder(user, "page", item, kPack, service.nowMs())
                         : service.orders().createItemOrder(user, "page", item, service.nowMs());
            if (std::string(status) != "created") service.orders().settle(o.id, status, service.nowMs());
            return o.id;
        };
        paid = order("coins_pack_1", "completed");
        unpaid = order("coins_pack_1", "initiated");
        expired = order("coins_pack_1", "completed");
        ticketsPaid = order("tickets_pack_1", "completed");
        // Paid, but its unit is no longer in the vault.
        missingUnit = order("tickets_pack_2", "completed");
        for (const auto& unit : service.vault().state(user).items)
            if (unit.itemKey == "tickets_pack_2") service.vault().consume(user, {unit.id});
        const double now = fw::TimeStamp::currentTime();
        stored = now - 60;
        auto entry = [&](const std::string& type, const std::string& id, const char* name, double age) {
            return nlohmann::json{{"type", type},
                                  {"autoConsume", true},
                                  {"params", {{"orderId", id}, {"paymentId", id}, {"name", name}, {"tickets", 20}}},
                                  {"transactionCreationDate", now - age}};
        };
        web.w.shell->save()->setAttribute(store::kItemVault, nlohmann::json::array({
            entry("coins", paid, "", 60), entry("coinsConverter", ticketsPaid, "tickets_pack_1", 60),
            entry("coinsConverter", missingUnit, "tickets_pack_2", 60), entry("coins", unpaid, "", 60),
            entry("coins", expired, "", 8 * 86400)}));
        web.w.shell->save()->save();
        ASSERT_TRUE(settled(web.w));
        web.w.shell->store()->recoverItemsFromVault();
        // Stopped in the middle of the run: the entries are retried last
        // first, a second apart, and this stop comes before the first.
        web.w.runUntil([] { return false; }, 10);
    }
    // The next start runs the retries again and finishes them.
    World again("store-recovery-2", "web", home);
    ASSERT_TRUE(again.start()) << again.w.error;
    ASSERT_TRUE(again.w.runUntil([&] {
        return again.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size() == 2;
    }, 900));
    ASSERT_TRUE(settled(again.w));
    std::vector<std::string> left;
    for (const auto& e : again.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array())) {
        left.push_back(e["params"]["paymentId"].get<std::string>());
        // A paid order still waiting for its unit starts its validity over;
        // an unpaid one keeps its date, so it expires in time.
        if (left.back() == unpaid) EXPECT_EQ(e["transactionCreationDate"].get<double>(), stored);
        else EXPECT_GT(e["transactionCreationDate"].get<double>(), stored);
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{unpaid, missingUnit};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "the unpaid order and the item without its unit stay for the next run";
    EXPECT_EQ(again.w.shell->economy()->tickets() - tickets, 20) << "the paid ticket pack, granted once";
    EXPECT_FALSE(again.w.shell->store()->purchases().recoveringBackUpRunning() &&
                 again.w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).empty());
}

} // namespace
