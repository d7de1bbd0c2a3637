// The power-up shop and the collection item popup on a phone, headless: a
// coin pack's purchase leaves a transaction record closed as successful,
// and a guest without the social network who asks friends for power-ups or
// sends an item is shown the upsell that asks to connect first. The top
// bar's offer button comes back once the power-up or smiley shop is gone.
// The top bar's Store opens the power-up shop, whose close asks a device for
// its ads placement unless something was bought.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlacementRequests.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "lobby/RoomStoryPopup.h"
#include "lobby/TopBar.h"
#include "store/SmileyShop.h"
#include "store/StarterPackScreen.h"
#include "app/profile/ShellProfile.h"
#include "app/store/ShellStore.h"
#include "app/summary/ShellSummary.h"
#include "economy/PowerUps.h"
#include "economy/collections/Collections.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BuyItemPopup.h"
#include "store/PowerUpShop.h"

namespace {

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

bool startOnPhone(apptest::StartupWorld& w) {
    w.passGate = true;
    if (!w.start() || !w.reachLobby()) return false;
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900);
}

// The state of this run's registry entry with that id ("" when unknown).
std::string registryState(const std::string& id) {
    const nlohmann::json list = svc::TransWatch::localList();
    auto state = [&id](const nlohmann::json& e) -> std::string {
        return e.is_object() && e.value("hash", "") == id ? e.value("state", "") : "";
    };
    if (list.is_array())
        for (const auto& e : list)
            if (auto s = state(e); !s.empty()) return s;
    if (list.is_object())
        for (const auto& [key, e] : list.items())
            if (auto s = state(e); !s.empty()) return s;
    return "";
}

TEST(PhoneShopFlow, ACoinPackOfPowerUpsLeavesASuccessfulTransactionRecord) {
    apptest::StartupWorld w("phone-powerup-record", phone());
    ASSERT_TRUE(startOnPhone(w)) << w.error;
    ASSERT_TRUE(w.runUntil([] { return svc::TransWatch::enabled(); }, 600));
    auto* service = w.shell->embeddedService();
    service->vault().credit(w.shell->login().connectionUserId(), 3000, "gift", service->nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 3000; }, 120));
    const int before = w.shell->economy()->powerUpInventory().totalCount();

    auto shop = w.shell->store()->openPowerUpShop();
    ASSERT_NE(shop, nullptr);
    shop->buyPack(1);
    ASSERT_TRUE(shop->transactionRecord().has_value()) << "the purchase opens its record";
    const std::string record = *shop->transactionRecord();
    EXPECT_EQ(registryState(record), "started");
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->powerUpInventory().totalCount() > before; }, 300));
    EXPECT_EQ(registryState(record), "successful");
    // The coins it took are reported once, in the device platform's form.
    const auto& tracked = w.shell->tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "coin_debit"), 1);
    const nlohmann::json debit = w.shell->trackedFields("coin_debit");
    EXPECT_EQ(debit.value("subtype2", ""), "powerup");
    EXPECT_EQ(debit.value("subtype3", ""), "powerup_pack_5");
    EXPECT_EQ(debit.value("value", std::int64_t{0}), 500);
    shop->close();
}

TEST(PhoneShopFlow, AGuestAskingForPowerUpsOrSendingAnItemIsAskedToConnectFirst) {
    apptest::StartupWorld w("phone-guest-upsells", phone());
    ASSERT_TRUE(startOnPhone(w)) << w.error;
    ASSERT_FALSE(w.shell->login().fbConneted());

    auto shop = w.shell->store()->openPowerUpShop();
    ASSERT_NE(shop, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("pack_request/requestBtn")) << driver.lastError();
    EXPECT_NE(apptest::popupOf<svc::GuestPowerUp>(), nullptr);
    fw::UIManager::i()->removeAllPopupScreens();

    auto& collections = w.shell->summary()->collections().collections();
    std::vector<eco::CollectionItemPtr> items;
    for (std::int32_t room = 1; room < 100 && items.empty(); ++room)
        for (const auto& item : collections.getItemsByRoom(room, true, false))
            if (!item->isPremium && item->room != 0) items.push_back(item);
    ASSERT_FALSE(items.empty());
    bool artIn = false;
    w.shell->profile()->loadLibrary([&artIn] { artIn = true; });
    ASSERT_TRUE(w.runUntil([&artIn] { return artIn; }, 600));
    auto popup = w.shell->store()->openItemPopup(items, 0, {});
    ASSERT_NE(popup, nullptr);
    popup->send(false);
    EXPECT_EQ(apptest::popupOf<store::BuyItemPopup>(), nullptr);
    EXPECT_NE(apptest::popupOf<svc::GuestGift>(), nullptr);
}

// The starter pack is offered from the second start: its button stands on
// the top bar. A shop hides it; once the shop is gone (here by the popup
// list, as a tab switch or a closing owner takes it), it is back.
TEST(PhoneShopFlow, TheOfferButtonComesBackWhenThePowerUpOrSmileyShopIsGone) {
    std::filesystem::path home;
    {
        apptest::StartupWorld first("phone-offer-button-1", phone());
        first.starterPackOffer = true;
        ASSERT_TRUE(startOnPhone(first)) << first.error;
        home = first.shellOptions.dataHome;
        first.runUntil([] { return false; }, 120);
    }
    apptest::StartupWorld w("phone-offer-button-2", phone());
    w.shellOptions.dataHome = home;
    w.starterPackOffer = true;
    ASSERT_TRUE(startOnPhone(w)) << w.error;
    // The lobby's popups are closed as they come, until none has come for two seconds.
    int quiet = 0;
    ASSERT_TRUE(w.runUntil([&quiet] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        if (auto offer = apptest::popupOf<store::StarterPackScreen>()) offer->onCloseClick();
        quiet = fw::UIManager::i()->hasPopupScreen() ? 0 : quiet + 1;
        return quiet > 48;
    }, 2400));
    ASSERT_TRUE(w.shell->offers()->starterPackOffered());
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    auto button = bar->part("starterPackBtn");
    ASSERT_NE(button, nullptr);
    bar->showStarterPackButton();
    ASSERT_TRUE(button->visible()) << "the offer's button is up in the lobby";

    for (const char* which : {"PowerUpShop", "SmileyShop"}) {
        SCOPED_TRACE(which);
        std::shared_ptr<fw::BaseUIScreen> shop;
        if (std::string(which) == "PowerUpShop")
            shop = w.shell->store()->openPowerUpShop();
        else
            shop = w.shell->store()->openSmileyShop();
        ASSERT_NE(shop, nullptr);
        bar->showStarterPackButton();
        EXPECT_FALSE(button->visible()) << "not while a shop is open";
        fw::UIManager::i()->removePopupScreen(shop);
        w.runUntil([] { return false; }, 2);
        EXPECT_TRUE(button->visible()) << "back once the shop is gone";
    }
}

// The phone's shop has four once-per-round cells and the data fewer power-ups
// than cells: every cell a player sees names its power-up, and the art's
// cells the shop does not fill are not left standing as empty tiles.
TEST(PhoneShopFlow, EveryCellOfThePowerUpShopOnShowNamesItsPowerUp) {
    apptest::StartupWorld w("phone-powerup-cells", phone());
    ASSERT_TRUE(startOnPhone(w)) << w.error;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("storeBtn") && driver.click("storeBtn"); }, 200)) << driver.lastError();
    std::shared_ptr<store::PowerUpShop> shop;
    ASSERT_TRUE(w.runUntil([&] { return (shop = apptest::popupOf<store::PowerUpShop>()) && shop->content(); }, 600));
    int named = 0;
    for (const char* row : {"mult_", "once_"})
        for (int k = 1; k <= 5; ++k) {
            const std::string name = row + std::to_string(k);
            auto cell = shop->content()->getChildByNameAs<rt::DisplayObjectContainer>(name);
            if (!cell || !cell->visible()) continue;
            auto text = cell->getChildByNameAs<rt::TextField>("nameTxt");
            ASSERT_NE(text, nullptr) << name;
            EXPECT_FALSE(text->text().empty()) << name << " stands on the shop as an empty tile";
            ++named;
        }
    EXPECT_GT(named, 0);
}

// The top bar's Store button opens the power-up shop (the store's Power-Ups
// page); its close button asks for the "close_powerups" placement on a
// device other than the Amazon one when the player leaves without buying,
// and not after a coin pack was bought, nor on the web.
TEST(PhoneShopFlow, TheStoreButtonsShopAsksForItsPlacementWhenClosedWithoutBuyingOnADevice) {
    struct Case {
        const char* profile;
        bool buys;
        int asked;
    };
    for (const Case& c : {Case{"android-phone", false, 1}, Case{"android-phone", true, 0}, Case{"desktop", false, 1},
                          Case{"amazon", false, 0}, Case{"web", false, 0}}) {
        SCOPED_TRACE(std::string(c.profile) + (c.buys ? ", a pack bought" : ", nothing bought"));
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(c.profile);
        apptest::StartupWorld w(std::string("store-close-placement-") + c.profile + (c.buys ? "-buys" : ""), options);
        ASSERT_TRUE(startOnPhone(w)) << w.error;
        if (c.buys) {
            auto* service = w.shell->embeddedService();
            service->vault().credit(w.shell->login().connectionUserId(), 3000, "gift", service->nowMs());
            w.shell->economy()->coinMirror().update();
            ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 3000; }, 120));
        }
        fw::UIManager::i()->removeAllPopupScreens();
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("storeBtn") && driver.click("storeBtn"); }, 200)) << driver.lastError();
        std::shared_ptr<store::PowerUpShop> shop;
        ASSERT_TRUE(w.runUntil([&] { return (shop = apptest::popupOf<store::PowerUpShop>()) && shop->content(); }, 600));
        if (c.buys) {
            const int before = w.shell->economy()->powerUpInventory().totalCount();
            ASSERT_TRUE(driver.click("pack_1/buy_1")) << driver.lastError();
            ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->powerUpInventory().totalCount() > before; }, 300));
        }
        apptest::PlacementRequests placements("close_powerups");
        ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 24);
        EXPECT_EQ(apptest::popupOf<store::PowerUpShop>(), nullptr) << "the shop closed";
        EXPECT_EQ(placements.count, c.asked);
    }
}

} // namespace
