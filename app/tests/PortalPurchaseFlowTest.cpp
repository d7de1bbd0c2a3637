// Buying on the web portal in the running game, headless on the virtual
// clock against the embedded service: the top bar's "+" buttons and the
// out-of-coins popup open the portal's own payment page with the coin or
// ticket sku; the page pays the pack the player picks through the service's
// order, and the game takes what the service put in the vault, once.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/store/PaymentDesk.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "runtime/data/Crypto.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/webpage/ScriptedPage.h"
#include "store/BundleShop.h"
#include "store/NoMoney.h"
#include "store/Purchases.h"
#include "store/ResultNotices.h"

namespace {

const std::string kSiteSecret = "site-login-secret-of-the-portal-tests";
const std::string kSiteId = "417";

bingo::ShellOptions portalOptions(const std::string& siteId) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = kSiteSecret;
    o.portalSiteId = siteId;
    o.pageParameters = {{"guest", "false"}, {"userId", "portal5"}, {"doruzozidaza", "true"},
                        {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "portal5")}};
    return o;
}

bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() &&
               economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
    }, 900);
}

bool startOnPortal(apptest::StartupWorld& w) {
    w.passGate = false;
    return w.start() && w.reachLobby() && settled(w) && w.shell->login().isPortava();
}

standin::ScriptedPage& page(apptest::StartupWorld& w) { return w.shell->platform().page(); }

// The player's units in the service's vault with this key.
int units(apptest::StartupWorld& w, const std::string& key) {
    int n = 0;
    for (const auto& unit : w.shell->embeddedService()->vault().state(w.shell->login().connectionUserId()).items)
        n += unit.itemKey == key;
    return n;
}

void give(apptest::StartupWorld& w, const std::string& key) {
    gs::Service& service = *w.shell->embeddedService();
    service.vault().give(w.shell->login().connectionUserId(), {gs::BuyItemInfo{key, {}}}, service.nowMs());
}

// The last "purchase" call's payment information.
nlohmann::json lastPayment(apptest::StartupWorld& w) {
    nlohmann::json last;
    for (const auto& call : page(w).calls())
        if (call.function == "purchase" && call.args.is_array() && !call.args.empty()) last = call.args[0];
    return last;
}

int errorNotices() {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list)
            if (auto notice = std::dynamic_pointer_cast<store::ResultNotice>(p)) n += !notice->success();
    return n;
}

int popupCount() {
    const auto& list = fw::UIManager::i()->popupScreens();
    return list ? static_cast<int>(list->size()) : 0;
}

TEST(PortalFlow, TheCoinAndTicketOpenersSendThePlayerToThePortalsPaymentPage) {
    struct Case {
        const char* name;
        const char* opener;   // a top bar button, or "noMoney" for the out-of-coins popup
        const char* sku;
        std::int64_t coins, tickets;
    };
    const Case cases[] = {
        {"coins", "moneyBar/plusCoinBtn", store::kPortalCoinSku, 2500, 0},
        {"tickets", "plusBingoBtn", store::kPortalTicketSku, 0, 20},
        {"no-money", "noMoney", store::kPortalCoinSku, 2500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::StartupWorld w(std::string("portal-open-") + c.name, portalOptions(kSiteId));
        ASSERT_TRUE(startOnPortal(w)) << w.error;
        const std::int64_t coins = w.shell->economy()->coins();
        const std::int64_t tickets = w.shell->economy()->tickets();
        rt::TestDriver driver(w.shell->stage());
        if (std::string(c.opener) == "noMoney") {
            ASSERT_TRUE(w.shell->store()->noMoney({true, "Play!"}));
            w.runUntil([] { return false; }, 2);
            ASSERT_TRUE(driver.click("getMoreBtn")) << driver.lastError();
        } else {
            ASSERT_TRUE(driver.click(c.opener)) << driver.lastError();
        }
        ASSERT_TRUE(w.runUntil([&] { return page(w).callCount("purchase") == 1; }, 60));
        EXPECT_EQ(apptest::popupOf<store::BundleShop>(), nullptr) << "no shop of the game opens on the portal";
        const nlohmann::json payment = lastPayment(w);
        EXPECT_EQ(payment.value("selectedSku", ""), c.sku);
        EXPECT_EQ(payment.value("siteId", ""), kSiteId);
        EXPECT_EQ(payment.value("userId", ""), w.shell->login().name());
        // The page pays and reports; the game reads what the service holds.
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->tickets() - tickets == c.tickets &&
                                            w.shell->economy()->coins() - coins == c.coins; }, 300));
        ASSERT_TRUE(settled(w));
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->economy()->coins() - coins, c.coins) << "granted once";
        EXPECT_EQ(w.shell->economy()->tickets() - tickets, c.tickets) << "granted once";
        EXPECT_EQ(units(w, bingo::PaymentDesk::kPortalTicketPack), 0) << "the ticket pack's unit is taken";
        EXPECT_EQ(w.shell->embeddedService()->orders().openPortalSessions(), 0u) << "the paid session is over";
        if (c.tickets > 0) {
            const nlohmann::json bought = w.shell->trackedFields("GAME_STOREBUY");
            EXPECT_EQ(bought.value("currency_cd", ""), "TK");
            EXPECT_EQ(bought.value("item_sku", ""), bingo::PaymentDesk::kPortalTicketPack);
            const int level = static_cast<int>(w.shell->economy()->level());
            EXPECT_EQ(bought.value("level_cd", -1), level);
            EXPECT_EQ(bought.value("room_id", -1), 0) << "bought in the lobby";
            const nlohmann::json ticketBuy = w.shell->trackedFields("ticket_buy");
            ASSERT_FALSE(ticketBuy.is_null());
            EXPECT_EQ(ticketBuy.value("s", ""), w.shell->login().playerKey());
            EXPECT_EQ(ticketBuy.value("l", -1), 0);
            EXPECT_EQ(ticketBuy.value("st2", ""), bingo::PaymentDesk::kPortalTicketPack);
            EXPECT_EQ(ticketBuy.value("data", ""), nlohmann::json({{"xp", level}}).dump());
        }
        EXPECT_EQ(popupCount(), 0) << "no waiting or error notice is left";
    }
}

// The portal's report takes the ticket packs it grants; a unit it does not
// grant (another purchase's, or one it does not know) stays in the vault,
// and a repeated report grants nothing more.
TEST(PortalFlow, ASuccessReportTakesOnlyTheUnitsItGrants) {
    apptest::StartupWorld w("portal-units", portalOptions(kSiteId));
    ASSERT_TRUE(startOnPortal(w)) << w.error;
    give(w, "mystery_unit");
    give(w, "extra_spin");
    give(w, "tickets_pack_2");  // a second ticket pack, paid before
    const std::int64_t tickets = w.shell->economy()->tickets();
    w.shell->store()->openTickets();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->tickets() - tickets == 80; }, 300))
        << "both ticket packs: 20 and 60";
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(units(w, "tickets_pack_1"), 0);
    EXPECT_EQ(units(w, "tickets_pack_2"), 0);
    EXPECT_EQ(units(w, "mystery_unit"), 1) << "not granted, so not taken";
    EXPECT_EQ(units(w, "extra_spin"), 1) << "no purchase waits for it";
    page(w).invokeCallback("successTransaction");
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(w.shell->economy()->tickets() - tickets, 80) << "a repeated report grants nothing";
}

// An item paid on the portal's page: its order is the service's, and the
// purchase waiting for it is completed once its unit is in the vault.
TEST(PortalFlow, APortalItemPurchaseCompletesThePurchaseWaitingForIt) {
    apptest::StartupWorld w("portal-item", portalOptions(kSiteId));
    ASSERT_TRUE(startOnPortal(w)) << w.error;
    gs::Service& service = *w.shell->embeddedService();
    gs::DbObject price;
    price.set("PriceCredits", 20.0);
    service.objects().create("PayVaultItems", "smiley_premium_1", std::move(price));
    int done = 0;
    store::PackRow row;
    row.id = "smiley_premium_1";
    w.shell->store()->purchases().buyItemPack(store::type::SMILEY, row, nlohmann::json::object(),
                                              [&done](const std::string&, const std::string&) { ++done; });
    ASSERT_TRUE(w.runUntil([&] { return done == 1; }, 300));
    EXPECT_EQ(lastPayment(w).value("siteId", ""), kSiteId);
    EXPECT_FALSE(lastPayment(w).value("orderId", "").empty()) << "the service's order";
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(units(w, "smiley_premium_1"), 0) << "its unit is taken";
    EXPECT_EQ(w.shell->economy()->smilies().count("smiley_premium_1"), 1);
    EXPECT_EQ(w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size(), 0u);
}

// Without the portal's site id, or when the service fails the request, no
// payment information comes: the page is not opened, nothing changes and
// the player is told.
TEST(PortalFlow, AFailedInformationRequestOpensNoPaymentPage) {
    const bool faults[] = {false, true};
    for (const bool fault : faults) {
        SCOPED_TRACE(fault ? "service failure" : "no site id");
        apptest::StartupWorld w(std::string("portal-refused-") + (fault ? "fault" : "no-site"),
                                portalOptions(fault ? kSiteId : ""));
        ASSERT_TRUE(startOnPortal(w)) << w.error;
        if (fault) w.shell->embeddedService()->faults().failNextCalls["vault.buyCoinsInfo"] = 1;
        const std::int64_t coins = w.shell->economy()->coins();
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("moneyBar/plusCoinBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 60);
        EXPECT_EQ(page(w).callCount("purchase"), 0u);
        EXPECT_EQ(w.shell->economy()->coins(), coins);
        EXPECT_EQ(errorNotices(), 1);
        EXPECT_EQ(popupCount(), 1) << "no waiting notice is left";
    }
}

} // namespace
