// The bundle shops in the running game, headless on the virtual clock: from
// the lobby the top bar's ticket button opens the ticket shop (and its tab
// the spin shop), a tap on a
// pack buys it on the player's host (the standalone page's payment, the
// social network's pay dialog, the device store), the shop closes and the
// balance rises once; a restart finds the same balance and nothing pending.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "StartupWorld.h"
#include "app/store/PaymentDesk.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "framework/screens/UIManager.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/Crypto.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/LoginSettings.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "service/Updates.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "store/BundleShop.h"
#include "store/PowerUpShop.h"
#include "store/SmileyShop.h"
#include "store/BuyItemPopup.h"
#include "store/PowerUpsDetailPopUp.h"
#include "app/profile/ShellProfile.h"
#include "profile/Profile.h"
#include "profile/ProfileTabPowerUps.h"
#include "economy/PowerUps.h"
#include "store/CollectionShop.h"
#include "store/RescueCollectionPopup.h"
#include "lobby/MainMenu.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "standins/gameservice/service/Service.h"
#include "store/Purchases.h"
#include "tracking/InertTrackers.h"

#include "PowerUpStock.h"
#include "ShopsWorld.h"

namespace {

using namespace shopsworld;
namespace fs = std::filesystem;

std::int64_t spins(apptest::StartupWorld& w) { return w.shell->bonus() ? w.shell->bonus()->spins().count() : -1; }

struct Case {
    Where where;
    const char* name;
    store::BundleKind kind;
    const char* button;       // the top bar's "+" that opens the shop
    const char* tab;          // from the ticket shop to the spin shop, by its tab
    const char* tile;
    const char* price;        // the first tile's label
    const char* amount;       // the first tile's amount
    std::int64_t gained;      // coins, tickets or spins, once
};

TEST(ShopsFlow, APackBoughtFromTheTopBarIsGrantedOnceAndKeptOverARestart) {
    using store::BundleKind;
    const char* tickets = "plusBingoBtn";
    const char* coins = "moneyBar/plusCoinBtn";
    const Case cases[] = {
        {Where::StandalonePage, "page-tickets", BundleKind::Tickets, tickets, nullptr, "ticket1", "1.99 USD", "20", 20},
        {Where::CanvasPage, "canvas-tickets", BundleKind::Tickets, tickets, nullptr, "ticket1", "19", "20", 20},
        {Where::Phone, "phone-tickets", BundleKind::Tickets, tickets, nullptr, "ticket1", "1.99 USD", "20", 20},
        {Where::StandalonePage, "page-spins", BundleKind::Spins, tickets, "tabSpins", "spins1", "1.99 ", "x5", 5},
        // A phone's tabs offer no spins (it has no prize wheel); an announcement may still open the shop.
        {Where::Phone, "phone-spins", BundleKind::Spins, nullptr, nullptr, "spins1", "1.99", "x5", 5},
        {Where::CanvasPage, "canvas-spins", BundleKind::Spins, tickets, "tabSpins", "spins1", "19", "x5", 5},
        {Where::StandalonePage, "page-coins", BundleKind::Coins, coins, nullptr, "coins1", "1.99 ", "2,500", 2500},
        {Where::CanvasPage, "canvas-coins", BundleKind::Coins, coins, nullptr, "coins1", "19", "2,500", 2500},
        // The coin tile names its currency in its own field: the price says it no second time.
        {Where::Phone, "phone-coins", BundleKind::Coins, coins, nullptr, "coins1", "1.99", "2,500", 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bingo::ShellOptions first;
        std::int64_t before = 0;
        auto balance = [&c](apptest::StartupWorld& w) {
            return c.kind == store::BundleKind::Spins   ? spins(w)
                   : c.kind == store::BundleKind::Coins ? w.shell->economy()->coins()
                                                        : w.shell->economy()->tickets();
        };
        {
            apptest::StartupWorld w(std::string("shops-") + c.name, options(c.where));
            if (c.where == Where::CanvasPage) signInOnCanvas(w);
            ASSERT_TRUE(startToLobby(w, c.where)) << w.error;
            first = w.shellOptions;
            // A player who has had the prize wheel's introduction and its free
            // spins: the lobby's entry sequence, run again as the shop closes,
            // gives none, and the balance moves by the pack alone.
            w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
            w.shell->save()->setAttribute("gotFreeSpins", 1);
            before = balance(w);
            const int deposits = tracking::SocialClicks::reports(tracking::SocialClicks::DEPOSIT_AMOUNT);
            rt::TestDriver driver(w.shell->stage());
            if (c.button) {
                ASSERT_TRUE(driver.click(c.button)) << driver.lastError();
            } else {
                ASSERT_NE(w.shell->store()->openSpinShop(), nullptr);
            }
            ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 10));
            auto shop = apptest::popupOf<store::BundleShop>();
            if (c.tab) {
                ASSERT_TRUE(driver.click(c.tab)) << driver.lastError();
                w.runUntil([] { return false; }, 2);
                shop = apptest::popupOf<store::BundleShop>();
                ASSERT_NE(shop, nullptr);
                EXPECT_EQ(fw::UIManager::i()->popupScreens()->size(), 1u) << "the tab replaced the ticket shop";
            }
            EXPECT_EQ(shop->kind(), c.kind);
            ASSERT_EQ(shop->tiles(), 5u);
            EXPECT_TRUE(driver.screenshot((w.folder / (std::string(c.name) + ".png")).string()));
            EXPECT_EQ(shop->tileText(0, "text_price"), c.price);
            const char* amountText = c.kind == store::BundleKind::Spins   ? "text_spins"
                                     : c.kind == store::BundleKind::Coins ? "text_coins"
                                                                          : "text_tickets";
            EXPECT_EQ(shop->tileText(0, amountText), c.amount) << "the spin shop never offers the first spin pack";
            ASSERT_TRUE(driver.click(c.tile)) << driver.lastError();
            if (c.where == Where::Phone) {
                auto& store = w.shell->platform().store();
                ASSERT_TRUE(w.runUntil([&] { return !store.waitingPurchases().empty(); }, 30));
                ASSERT_TRUE(store.grantNext());
                ASSERT_TRUE(w.runUntil([&] { return store.queue().empty(); }, 300)) << "acknowledged after the grant";
            }
            ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() == nullptr; }, 600))
                << "the shop closes after its purchase";
            ASSERT_TRUE(settled(w));
            EXPECT_EQ(balance(w) - before, c.gained);
            EXPECT_EQ(pending(w), 0u);
            // The store-buy event counts spins as a number, coins and tickets as text.
            const nlohmann::json bought = w.shell->trackedFields("GAME_STOREBUY");
            if (c.kind == store::BundleKind::Spins) {
                EXPECT_EQ(bought.value("amount", nlohmann::json()), nlohmann::json(c.gained));
            } else {
                EXPECT_EQ(bought.value("amount", nlohmann::json()), nlohmann::json(std::to_string(c.gained)));
            }
            EXPECT_EQ(bought.value("room_id", -1), 0) << "bought in the lobby";
            if (c.where != Where::Phone) {
                EXPECT_TRUE(svc::Updates::boughtFBItems());
            }
            // Web purchases report their deposit to the (inert) conversion tracker; store ones do not.
            EXPECT_EQ(tracking::SocialClicks::reports(tracking::SocialClicks::DEPOSIT_AMOUNT) - deposits,
                      c.where == Where::Phone ? 0 : 1);
            EXPECT_GT(w.shell->save()->getAttribute("lifetimeSpend", 0).get<double>(), 0.0);
            EXPECT_EQ(w.shell->offers()->vips().buys().size(), 1u) << "the purchase is in the VIP log";
            EXPECT_GT(w.shell->offers()->starterPack().lastPurchaseTime(), 0) << "and holds the starter pack back";
        }
        apptest::StartupWorld again(std::string("shops-") + c.name + "-2", options(c.where));
        again.shellOptions = first;  // the same player, home and page
        ASSERT_TRUE(startToLobby(again, c.where)) << again.error;
        again.runUntil([] { return false; }, 120);  // a retry run, had anything been left pending
        EXPECT_EQ(balance(again) - before, c.gained) << "granted once";
        EXPECT_EQ(pending(again), 0u);
    }
}

// The payment ends without the goods: the shop stays open and nothing is
// granted. The pay dialog's refusal gives the opener's purchase up at once;
// the page's leaves the order to the next retry run, which drops it, and the
// opener gives up when the player closes the shop.
TEST(ShopsFlow, ACancelledPaymentLeavesTheShopOpenAndGrantsNothing) {
    for (Where where : {Where::StandalonePage, Where::CanvasPage}) {
        apptest::StartupWorld w(where == Where::CanvasPage ? "shops-cancel-canvas" : "shops-cancel-page", options(where));
        if (where == Where::CanvasPage) signInOnCanvas(w);
        ASSERT_TRUE(startToLobby(w, where)) << w.error;
        const std::int64_t before = w.shell->economy()->tickets();
        w.shell->paymentDesk()->setAnswer("cancelled");
        int failed = 0, completed = 0;
        ASSERT_TRUE(w.shell->store()->openTicketShop([&] { ++completed; }, [&] { ++failed; }));
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("ticket2")) << driver.lastError();
        w.runUntil([] { return false; }, 240);
        ASSERT_TRUE(settled(w));
        const bool canvas = where == Where::CanvasPage;
        EXPECT_NE(apptest::popupOf<store::BundleShop>(), nullptr);
        EXPECT_EQ(w.shell->economy()->tickets(), before);
        EXPECT_EQ(pending(w), canvas ? 0u : 1u);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(failed, canvas ? 1 : 0);
        if (!canvas) {
            w.shell->store()->recoverItemsFromVault();
            ASSERT_TRUE(w.runUntil([&] { return pending(w) == 0; }, 300)) << "the cancelled order is dropped";
        }
        ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 5);
        EXPECT_EQ(apptest::popupOf<store::BundleShop>(), nullptr);
        EXPECT_EQ(failed, 1) << "given up once";
        EXPECT_EQ(w.shell->economy()->tickets(), before);
    }
}

// The top bar's store button opens the power-up shop; a coin pack costs its
// coins once and adds its power-ups, the premium pack on the page adds its
// own; both are there after a restart.
TEST(ShopsFlow, PowerUpPacksBoughtFromTheStoreButtonAreKeptOverARestart) {
    bingo::ShellOptions first;
    std::int64_t coinsBefore = 0, powerUpsBefore = 0;
    auto powerUps = [](apptest::StartupWorld& w) { return w.shell->economy()->powerUpInventory().totalCount(); };
    {
        apptest::StartupWorld w("shops-powerups", options(Where::StandalonePage));
        ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
        first = w.shellOptions;
        // The player's coins, as a gift the service holds.
        auto* service = w.shell->embeddedService();
        service->vault().credit(w.shell->login().connectionUserId(), 3000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 3000; }, 120));
        coinsBefore = w.shell->economy()->coins();
        powerUpsBefore = powerUps(w);
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 10));
        auto shop = apptest::popupOf<store::PowerUpShop>();
        EXPECT_EQ(driver.text("pack_1/buy_1/value"), "500");
        EXPECT_EQ(shop->repeatableCells().size(), 5u);
        EXPECT_EQ(shop->oncePerRoundCells().size(), 5u) << "five once-per-round cells on the web";
        ASSERT_TRUE(driver.click("pack_1/buy_1")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return powerUps(w) == powerUpsBefore + 5; }, 300));
        EXPECT_FALSE(shop->closedWithoutBuying());
        ASSERT_TRUE(driver.click("pack_20/buy_20")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return powerUps(w) == powerUpsBefore + 85; }, 600));
        ASSERT_TRUE(settled(w));
        EXPECT_TRUE(apptest::stockSaved(w)) << "the premium pack's power-ups are the ids the service drew";
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->economy()->coins(), coinsBefore - 500);
        EXPECT_EQ(pending(w), 0u);
        std::size_t lightnings = 0;
        for (const auto& cell : shop->repeatableCells()) lightnings += cell->pendingLightnings() + cell->runningLightnings();
        for (const auto& cell : shop->oncePerRoundCells()) lightnings += cell->pendingLightnings() + cell->runningLightnings();
        EXPECT_GT(lightnings, 0u);
        ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 5);
        EXPECT_EQ(apptest::popupOf<store::PowerUpShop>(), nullptr);
        EXPECT_FALSE(w.shell->economy()->powerUpInventory().powerShopShow);
    }
    apptest::StartupWorld again("shops-powerups-2", options(Where::StandalonePage));
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again, Where::StandalonePage)) << again.error;
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(powerUps(again), powerUpsBefore + 85);
    EXPECT_EQ(again.shell->economy()->coins(), coinsBefore - 500);
}

// A coin pack's power-ups are the ones the service drew and named: the
// player's stock rises by exactly those ids, the service's record accepted
// every one of them (nothing of any id was paid for the pack), and they are
// there after a restart.
TEST(ShopsFlow, ACoinPackAddsExactlyThePowerUpsTheServiceDrew) {
    bingo::ShellOptions first;
    std::map<std::string, int> expected;
    const std::vector<std::string>& ids = eco::PowerUps::POWER_UPS();
    auto counts = [&ids](apptest::StartupWorld& w) {
        std::map<std::string, int> out;
        for (const std::string& id : ids) out[id] = w.shell->economy()->powerUpInventory().count(id);
        return out;
    };
    auto storedCounts = [&ids](apptest::StartupWorld& w) {
        std::map<std::string, int> out;
        auto stored = w.shell->embeddedService()->objects().load("PlayerObjects", w.shell->login().connectionUserId());
        const gs::DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const gs::DbObject* held = data ? data->getObject("powerUps") : nullptr;
        for (const std::string& id : ids) {
            const gs::Value* v = held ? held->find(id) : nullptr;
            out[id] = v ? static_cast<int>(v->asNumber().value_or(0)) : 0;
        }
        return out;
    };
    {
        apptest::StartupWorld w("shops-pack-ids", options(Where::StandalonePage));
        ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
        first = w.shellOptions;
        auto* service = w.shell->embeddedService();
        const std::string user = w.shell->login().connectionUserId();
        service->vault().credit(user, 3000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 3000; }, 120));
        const std::map<std::string, int> before = counts(w);
        const std::int64_t anyIdBefore = service->ledger().allowance(user, gs::Ledger::kPowerUps);
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 10));
        ASSERT_TRUE(driver.click("pack_1/buy_1")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return !w.shell->store()->purchases().consumedPowerUps().empty(); }, 300));
        const std::vector<std::string> drawn = w.shell->store()->purchases().consumedPowerUps();
        ASSERT_EQ(drawn.size(), 5u) << "the pack of five";
        expected = before;
        for (const std::string& id : drawn) ++expected[id];
        ASSERT_TRUE(w.runUntil([&] { return counts(w) == expected; }, 300));
        ASSERT_TRUE(settled(w));
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(counts(w), expected) << "no power-up beyond the told ones";
        EXPECT_EQ(storedCounts(w), expected) << "the service's record took each told id";
        // What the ledger still pays (of any id and by id) is what it paid
        // before: the pack paid its five ids, and the saves took them.
        EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::kPowerUps), anyIdBefore)
            << "the pack paid nothing of any id";
    }
    apptest::StartupWorld again("shops-pack-ids-2", options(Where::StandalonePage));
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again, Where::StandalonePage)) << again.error;
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(counts(again), expected);
}

// Twelve smileys a page: the arrows follow the list's size.
TEST(ShopsFlow, TheSmileyShopPagesTwelveAtATime) {
    apptest::StartupWorld w("shops-smiley-pages", options(Where::StandalonePage));
    ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
    struct Case { std::size_t smileys; std::vector<int> shownByPage; };
    const Case cases[] = {
        {0, {0}}, {12, {12}}, {13, {12, 1}}, {24, {12, 12}}, {25, {12, 12, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smileys);
        store::SmileyShopHooks h;
        for (std::size_t i = 0; i < c.smileys; ++i) h.smileys.push_back({"smiley_wink", "Wink", "smiley_wink", 500, false});
        auto shop = store::SmileyShop::show(std::move(h));
        ASSERT_NE(shop, nullptr);
        for (std::size_t page = 0; page < c.shownByPage.size(); ++page) {
            EXPECT_EQ(shop->page(), static_cast<int>(page));
            EXPECT_EQ(shop->shownCells(), c.shownByPage[page]);
            EXPECT_EQ(shop->leftEnabled(), page > 0);
            EXPECT_EQ(shop->rightEnabled(), page + 1 < c.shownByPage.size());
            if (page + 1 < c.shownByPage.size()) shop->onClick("rightBtn");
        }
        if (c.shownByPage.size() > 1) {
            // Back one page: all twelve again.
            shop->onClick("leftBtn");
            EXPECT_EQ(shop->shownCells(), 12);
        }
        shop->onClick("closeBtn");
        EXPECT_EQ(apptest::popupOf<store::SmileyShop>(), nullptr);
    }
}

// From the power-up shop's tab to the smiley shop: a premium smiley bought on
// the page and a smiley for coins are the player's once, also after a restart.
TEST(ShopsFlow, SmileysBoughtInTheSmileyShopAreKeptOverARestart) {
    bingo::ShellOptions first;
    std::int64_t coinsBefore = 0;
    {
        apptest::StartupWorld w("shops-smileys", options(Where::StandalonePage));
        ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
        first = w.shellOptions;
        auto* service = w.shell->embeddedService();
        service->vault().credit(w.shell->login().connectionUserId(), 3000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 3000; }, 120));
        coinsBefore = w.shell->economy()->coins();
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 10));
        ASSERT_TRUE(driver.click("tabSmileys")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::SmileyShop>() != nullptr; }, 10));
        EXPECT_EQ(apptest::popupOf<store::PowerUpShop>(), nullptr);
        // The premium ones first, in reverse order: the heart (30 credits, 3 dollars), then the crown.
        EXPECT_EQ(driver.text("item_1/buyBtn/text"), "Buy 3");
        EXPECT_EQ(driver.text("item_1/buyBtn/value"), "USD");
        EXPECT_EQ(driver.text("item_3/buyBtn/value"), "500");
        // The cells are the profile's smiley cells: grey until owned, a coin
        // beside coin prices only, the tick once owned.
        auto shop = apptest::popupOf<store::SmileyShop>();
        ASSERT_NE(shop->cell(0), nullptr);
        EXPECT_TRUE(shop->cell(0)->greyed());
        EXPECT_FALSE(driver.find("item_1/buyBtn/coinIcon")->visible());
        EXPECT_TRUE(driver.find("item_3/buyBtn/coinIcon")->visible());
        EXPECT_FALSE(driver.find("item_1/check")->visible());
        ASSERT_TRUE(driver.click("item_1/buyBtn")) << driver.lastError();
        auto& smilies = w.shell->economy()->smilies();
        ASSERT_TRUE(w.runUntil([&] { return smilies.count("smiley_heart") == 1; }, 600));
        ASSERT_TRUE(w.runUntil([&] { return !driver.find("item_1/buyBtn")->visible(); }, 30)) << "owned: no buy button";
        EXPECT_FALSE(shop->cell(0)->greyed());
        EXPECT_TRUE(driver.find("item_1/check")->visible());
        EXPECT_TRUE(driver.screenshot((w.folder / "smiley_shop.png").string()));
        ASSERT_TRUE(driver.click("item_3/buyBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return smilies.count("smiley_wink") == 1; }, 120));
        ASSERT_TRUE(settled(w));
        EXPECT_EQ(pending(w), 0u);
        EXPECT_EQ(w.shell->economy()->coins(), coinsBefore - 500);
    }
    apptest::StartupWorld again("shops-smileys-2", options(Where::StandalonePage));
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again, Where::StandalonePage)) << again.error;
    again.runUntil([] { return false; }, 120);
    EXPECT_EQ(again.shell->economy()->smilies().count("smiley_heart"), 1);
    EXPECT_EQ(again.shell->economy()->smilies().count("smiley_wink"), 1);
    EXPECT_EQ(again.shell->economy()->coins(), coinsBefore - 500);
}

// The collection shop from the smiley shop's tab: an item bought for coins
// counts once its purchase is confirmed, the lock is free again for the next
// purchase (also when a gift raised the balance meanwhile), and the items
// and coins are kept over a restart.
TEST(ShopsFlow, APowerUpOfTheProfileOpensItsDetailWhichPagesTheOwnedOnes) {
    apptest::StartupWorld w("shops-powerup-detail", options(Where::StandalonePage));
    ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
    auto& inventory = w.shell->economy()->powerUpInventory();
    inventory.add(eco::PowerUps::SINGLE_COVER, 3);
    inventory.add(eco::PowerUps::DOUBLE_COVER, 2);
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_NE(profiles, nullptr);
    profiles->openFromTopBar();
    std::shared_ptr<profile::Profile> shown;
    ASSERT_TRUE(w.runUntil([&] { return (shown = profiles->shown()) && shown->built(); }, 600));
    shown->pressTab("powerUpsBtn");
    ASSERT_NE(shown->tabPowerUps(), nullptr);
    shown->tabPowerUps()->clickSlot(0, 2);
    auto detail = apptest::popupOf<store::PowerUpsDetailPopUp>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->index(), 1u);
    auto text = [&](const char* name) {
        auto field = detail->content()->getChildByNameAs<rt::TextField>(name);
        return field ? field->text() : std::string("(none)");
    };
    auto box = detail->content()->getChildByNameAs<rt::DisplayObjectContainer>("boxcollectiblePopup");
    ASSERT_NE(box, nullptr);
    const std::string secondName = text("popup_title");
    EXPECT_FALSE(secondName.empty());
    EXPECT_FALSE(detail->content()->getChildByName("rightArrowBtn")->visible()) << "the last one owned";
    clickChild(detail->content(), "leftArrowBtn");
    EXPECT_EQ(detail->index(), 0u);
    EXPECT_NE(text("popup_title"), secondName);
    EXPECT_FALSE(detail->content()->getChildByName("leftArrowBtn")->visible());
    clickChild(detail->content(), "detailsCloseBtn");
    EXPECT_EQ(apptest::popupOf<store::PowerUpsDetailPopUp>(), nullptr);
}

} // namespace
