// The collection shops in the running game, headless on the virtual clock:
// collection items bought in the shop and from the rescue room's panel count
// once and are kept over a restart; a refused purchase gives everything back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "LobbyDoors.h"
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
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "standins/gameservice/service/Service.h"
#include "store/Purchases.h"
#include "tracking/InertTrackers.h"

#include "ShopsWorld.h"

namespace {

using namespace shopsworld;

TEST(ShopsFlow, CollectionItemsBoughtInTheShopCountOnceAndAreKeptOverARestart) {
    bingo::ShellOptions first;
    std::int64_t coinsBefore = 0, price = 0;
    std::string key;
    {
        apptest::StartupWorld w("shops-collections", options(Where::StandalonePage));
        ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
        first = w.shellOptions;
        auto* service = w.shell->embeddedService();
        const std::string user = w.shell->login().connectionUserId();
        service->vault().credit(user, 20000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 20000; }, 120));
        coinsBefore = w.shell->economy()->coins();
        ASSERT_TRUE(w.shell->store()->openSmileyShop());
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("tabAchievements")) << driver.lastError();
        auto shop = apptest::popupOf<store::CollectionShop>();
        ASSERT_NE(shop, nullptr);
        ASSERT_GT(shop->cells(), 1u) << "room " << shop->roomId();
        auto* collections = w.shell->summary() ? &w.shell->summary()->collections().collections() : nullptr;
        ASSERT_NE(collections, nullptr);
        const auto items = collections->getItemsByRoom(shop->roomId(), true, false);
        ASSERT_FALSE(items.empty());
        key = items.front()->key;
        price = items.front()->price;
        const std::int64_t owned = collections->count(key);
        shop->buy(0);
        EXPECT_TRUE(store::CollectionShop::lock().buying);
        EXPECT_EQ(shop->shownCount(0), owned) << "not counted before it is confirmed";
        // A gift while the purchase settles.
        service->vault().credit(user, 5000, "gift", service->nowMs());
        ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
        EXPECT_EQ(shop->shownCount(0), owned + 1);
        EXPECT_EQ(collections->count(key), owned + 1);
        // The next purchase is not held back.
        shop->buy(0);
        ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
        EXPECT_EQ(collections->count(key), owned + 2);
        ASSERT_TRUE(settled(w));
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(w.shell->economy()->coins(), coinsBefore + 5000 - 2 * price);
        shop->close();
        EXPECT_EQ(apptest::popupOf<store::CollectionShop>(), nullptr);
    }
    apptest::StartupWorld again("shops-collections-2", options(Where::StandalonePage));
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again, Where::StandalonePage)) << again.error;
    again.runUntil([] { return false; }, 120);
    again.shell->economy()->coinMirror().update();
    again.runUntil([] { return false; }, 30);
    EXPECT_EQ(again.shell->summary()->collections().collections().count(key) >= 2, true);
    EXPECT_EQ(again.shell->economy()->coins(), coinsBefore + 5000 - 2 * price);
}


bool greyed(const std::shared_ptr<rt::DisplayObjectContainer>& panel, const std::string& key) {
    auto child = panel ? panel->getChildByName(key) : nullptr;
    return child && !child->filters().empty();
}

// The vault refuses a collection purchase the client let through (the
// server's balance went while the client still showed it): the coins and
// the item come back, and the shop's lock is free again.
TEST(ShopsFlow, ARefusedCollectionPurchaseGivesTheCoinsAndTheItemBackAndFreesTheShop) {
    apptest::StartupWorld w("shops-collection-refused", options(Where::StandalonePage));
    ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
    auto* service = w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    service->vault().credit(user, 20000, "gift", service->nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 20000; }, 120));
    ASSERT_TRUE(w.shell->store()->openCollectionShop());
    auto shop = apptest::popupOf<store::CollectionShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_GT(shop->cells(), 0u);
    auto& collections = w.shell->summary()->collections().collections();
    const auto items = collections.getItemsByRoom(shop->roomId(), true, false);
    ASSERT_FALSE(items.empty());
    const std::string key = items.front()->key;
    const std::int64_t owned = collections.count(key);
    // The server's coins go elsewhere; the client does not know yet.
    service->vault().debit(user, service->vault().coins(user), "spent elsewhere", service->nowMs());
    shop->buy(0);
    ASSERT_TRUE(store::CollectionShop::lock().buying);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    EXPECT_EQ(collections.count(key), owned);
    EXPECT_EQ(shop->shownCount(0), owned);
    ASSERT_TRUE(settled(w));
    w.shell->economy()->coinMirror().update();
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(w.shell->economy()->coins(), 0);
    shop->close();
}

// The rescue room's door brought to the middle and its collection button
// pressed, as a player does: its collection panel opens.
void openRescueCollection(apptest::StartupWorld& w, std::shared_ptr<store::RescueCollectionPopup>& rescue) {
    std::shared_ptr<lobby::MainMenu> menu;
    ASSERT_NO_FATAL_FAILURE(apptest::turnTheLobbyToRoom(w, 36, menu));
    auto door = menu->entry()->rescueCollectionButton();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->visible());
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    door->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::RescueCollectionPopup>() != nullptr; }, 300));
    rescue = apptest::popupOf<store::RescueCollectionPopup>();
}

// The rescue room's door opens its collection panel, where the missing
// keepsakes are grey; one clicked opens the item popup on it, which pages
// and buys it for coins. The count and the coins change once, the panel
// colours the item, and both are kept over a restart.
TEST(ShopsFlow, AKeepsakeBoughtFromTheRescueRoomsPanelCountsOnceAndIsKeptOverARestart) {
    bingo::ShellOptions first;
    std::int64_t coinsBefore = 0, price = 0;
    const std::string key = "rescue_2";
    {
        apptest::StartupWorld w("shops-rescue", options(Where::StandalonePage));
        ASSERT_TRUE(startToLobby(w, Where::StandalonePage)) << w.error;
        first = w.shellOptions;
        auto* service = w.shell->embeddedService();
        const std::string user = w.shell->login().connectionUserId();
        service->vault().credit(user, 20000, "gift", service->nowMs());
        w.shell->economy()->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 20000; }, 120));
        coinsBefore = w.shell->economy()->coins();
        auto& collections = w.shell->summary()->collections().collections();
        ASSERT_EQ(collections.count(key), 0);

        std::shared_ptr<store::RescueCollectionPopup> rescue;
        ASSERT_NO_FATAL_FAILURE(openRescueCollection(w, rescue));
        auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rescue->panel());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(rescue->countdown(), nullptr);
        EXPECT_TRUE(greyed(panel, key));

        clickChild(panel, key);
        auto popup = apptest::popupOf<store::BuyItemPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->item()->key, key);
        price = popup->item()->price;
        ASSERT_GT(price, 0);
        // The standalone page sends and asks for nothing.
        EXPECT_FALSE(popup->content()->getChildByName("sendBtn")->visible());
        clickChild(popup->content(), "rightArrowBtn");
        EXPECT_EQ(popup->index(), 2u);
        clickChild(popup->content(), "leftArrowBtn");
        EXPECT_EQ(popup->item()->key, key);
        clickChild(popup->content(), "buyBtn");
        EXPECT_EQ(apptest::popupOf<store::BuyItemPopup>(), nullptr) << "the popup closes on a purchase";
        ASSERT_TRUE(w.runUntil([&] { return collections.count(key) == 1 && !greyed(panel, key); }, 300));
        ASSERT_TRUE(settled(w));
        w.shell->economy()->coinMirror().update();
        w.runUntil([] { return false; }, 30);
        EXPECT_EQ(collections.count(key), 1);
        EXPECT_EQ(w.shell->economy()->coins(), coinsBefore - price);
        rescue->close();
        EXPECT_EQ(apptest::popupOf<store::RescueCollectionPopup>(), nullptr);
    }
    apptest::StartupWorld again("shops-rescue-2", options(Where::StandalonePage));
    again.shellOptions = first;
    ASSERT_TRUE(startToLobby(again, Where::StandalonePage)) << again.error;
    again.runUntil([] { return false; }, 120);
    again.shell->economy()->coinMirror().update();
    again.runUntil([] { return false; }, 30);
    EXPECT_EQ(again.shell->summary()->collections().collections().count(key), 1);
    EXPECT_EQ(again.shell->economy()->coins(), coinsBefore - price);
}

// A keepsake's item popup from the rescue room's panel stands in the middle
// of the stage over a shade that dims the whole stage behind it, and shows
// no button without a label: on the page's stage and on a phone's.
class RescueItemPopup : public ::testing::TestWithParam<Where> {};

TEST_P(RescueItemPopup, StandsCentredOverAShadeOfTheWholeStage) {
    apptest::StartupWorld w("shops-rescue-item", options(GetParam()));
    ASSERT_TRUE(startToLobby(w, GetParam())) << w.error;
    std::shared_ptr<store::RescueCollectionPopup> rescue;
    ASSERT_NO_FATAL_FAILURE(openRescueCollection(w, rescue));
    clickChild(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rescue->panel()), "rescue_2");
    auto popup = apptest::popupOf<store::BuyItemPopup>();
    ASSERT_NE(popup, nullptr);
    auto frame = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popup->content());
    ASSERT_NE(frame, nullptr);
    rt::Stage* stage = frame->stage();
    ASSERT_NE(stage, nullptr);
    const double width = stage->stageWidth(), height = stage->stageHeight();
    const rt::Rect panel = frame->getChildByName("bg")->getBounds(stage);
    EXPECT_NEAR(panel.x + panel.width / 2, width / 2, 1);
    EXPECT_NEAR(panel.y + panel.height / 2, height / 2, 1);
    // The shade is behind everything the popup draws and covers the stage.
    ASSERT_GT(frame->numChildren(), 0);
    const rt::Rect shade = frame->getChildAt(0)->getBounds(stage);
    EXPECT_LE(shade.x, 0);
    EXPECT_LE(shade.y, 0);
    EXPECT_GE(shade.x + shade.width, width);
    EXPECT_GE(shade.y + shade.height, height);
    bool shadeTakesIt = false;
    for (auto* o = static_cast<const rt::DisplayObject*>(stage->hitTarget(width / 2, 4)); o; o = o->parent())
        shadeTakesIt = shadeTakesIt || o == frame.get();
    EXPECT_TRUE(shadeTakesIt) << "the shade takes the clicks beside the popup";
    // Every button (a clip of the art) on show but the arrows and the close
    // corner says what it does.
    std::function<bool(const rt::DisplayObject&)> labelled = [&](const rt::DisplayObject& o) {
        if (auto* t = dynamic_cast<const rt::TextField*>(&o)) return o.visible() && !t->text().empty();
        auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
        for (int i = 0; box && i < box->numChildren(); ++i)
            if (labelled(*box->getChildAt(i))) return true;
        return false;
    };
    for (int i = 0; i < frame->numChildren(); ++i) {
        auto button = std::dynamic_pointer_cast<rt::MovieClip>(frame->getChildAt(i));
        if (!button || !button->visible()) continue;
        const std::string& name = button->name();
        if (name == "closeBtn" || name == "leftArrowBtn" || name == "rightArrowBtn") continue;
        EXPECT_TRUE(labelled(*button)) << name << " shows no label";
    }
    popup->close();
}

INSTANTIATE_TEST_SUITE_P(Hosts, RescueItemPopup, ::testing::Values(Where::StandalonePage, Where::Phone),
                         [](const auto& p) { return p.param == Where::Phone ? "phone" : "page"; });

// A power-up of the profile's power-ups tab opens its detail, which pages
// through the power-ups owned of its kind and closes.

} // namespace
