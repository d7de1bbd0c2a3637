// The collection shop over the lobby, headless: an item of the room the
// lobby's door panel shows, bought in the shop, counts on that panel as soon
// as the purchase is confirmed, with the shop still open; the shop shows the
// room's own door, and its close runs the lobby's entry sequence again.
// During a tutorial the cells stand in one column without their badges, a
// purchase runs the one-shot buy callback, and the close leaves the shop to
// the tutorial.
#include <gtest/gtest.h>

#include "SiteShopper.h"
#include "StartupWorld.h"
#include "app/ShellEconomy.h"
#include "app/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/CollectionShop.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::findText;

bingo::ShellOptions collector(const std::string& id) {
    return apptest::siteAccount(id, "site-login-secret-of-the-collection-shop-test");
}

using apptest::startWithCoins;

std::shared_ptr<rt::DisplayObjectContainer> doorHolder(const store::CollectionShop& shop) {
    auto browser = shop.content()->getChildByNameAs<rt::DisplayObjectContainer>("perRoomMc");
    return browser ? browser->getChildByNameAs<rt::DisplayObjectContainer>("roomMc") : nullptr;
}

TEST(CollectionShopFlow, AnItemBoughtInTheShopCountsOnTheLobbysDoorPanelOnceConfirmed) {
    apptest::StartupWorld w("collection-shop-lobby", collector("collector1"));
    startWithCoins(w);
    if (HasFatalFailure()) return;

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->entry(), nullptr);
    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // The carousel turns to an open door whose room the shop lists.
    for (int turn = 0; turn < 40; ++turn) {
        shop->gotoRoom(menu->entry()->roomId());
        if (shop->roomId() == menu->entry()->roomId() && menu->entry()->unlocked()) break;
        menu->acceptDoorMoves();
        menu->onChangeDoor(lobby::Arrow::Right);
        w.runUntil([] { return false; }, 2);
    }
    const std::int32_t roomId = menu->entry()->roomId();
    ASSERT_EQ(shop->roomId(), roomId) << "a door's room is listed in the shop";
    auto door = doorHolder(*shop);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->numChildren(), 1);
    EXPECT_EQ(door->getChildAt(0)->name(), "sDoor_" + std::to_string(roomId)) << "the store's door of the room";
    EXPECT_TRUE(rt::TestDriver(w.shell->stage()).screenshot((w.folder / "collection_shop.png").string()));
    auto progress = findText(menu->entry()->content(), "team_txt");
    ASSERT_NE(progress, nullptr);
    const std::string before = progress->text();
    std::size_t cell = 0;
    while (cell < shop->cells() && shop->shownCount(cell) > 0) ++cell;
    ASSERT_LT(cell, shop->cells()) << "an item the player has none of";
    shop->buy(cell);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    ASSERT_EQ(shop->shownCount(cell), 1);
    EXPECT_NE(apptest::popupOf<store::CollectionShop>(), nullptr) << "the shop is still open";
    EXPECT_NE(progress->text(), before) << "the door panel counts the new item";
    EXPECT_EQ(w.shell->trackedFields("GAME_ITEMBUY").value("room_id", -1), 0) << "bought in the lobby";
    const std::size_t passes = w.shell->entryChain()->journal().size();
    shop->close();
    EXPECT_EQ(apptest::popupOf<store::CollectionShop>(), nullptr);
    EXPECT_EQ(w.shell->entryChain()->journal().size(), passes + 1) << "the lobby's entry sequence ran again";
}

TEST(CollectionShopFlow, DuringATutorialTheCellsStandInOneColumnWithoutBadgesAndABuyCallsBackOnce) {
    apptest::StartupWorld w("collection-shop-tutorial", collector("collector2"));
    startWithCoins(w);
    if (HasFatalFailure()) return;
    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // A room of at least three cells, of which the player owns one.
    std::size_t owned = 0;
    for (int turn = 0; turn < 30 && shop->cells() < 3; ++turn) shop->step(1);
    ASSERT_GE(shop->cells(), 3u);
    shop->buy(0);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    ASSERT_EQ(shop->shownCount(owned), 1);

    w.shell->tutorialState()->flags.isShowingTutorial = true;
    shop->updateCollections();
    for (std::size_t k = 0; k < shop->cells(); ++k) {
        SCOPED_TRACE(k);
        const auto& cell = shop->cellClip(k);
        EXPECT_EQ(cell->x(), 0) << "one column on the web";
        EXPECT_EQ(cell->y(), 135.0 * static_cast<double>(k));
        auto badge = cell->getChildByName("countMc");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->visible()) << "no count badge during a tutorial";
    }
    int calls = 0;
    shop->setBuyCallBack([&calls] { ++calls; });
    shop->buy(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shop->buyCallBack()) << "called once, then forgotten";
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    w.runUntil([] { return false; }, 30);
    shop->buy(2);
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    EXPECT_EQ(calls, 1);
    shop->close();
    EXPECT_NE(apptest::popupOf<store::CollectionShop>(), nullptr) << "the tutorial takes the shop away itself";

    w.shell->tutorialState()->flags.isShowingTutorial = false;
    shop->updateCollections();
    EXPECT_EQ(shop->cellClip(1)->x(), 135) << "two columns again";
    EXPECT_EQ(shop->cellClip(1)->y(), 0);
    EXPECT_TRUE(shop->cellClip(owned)->getChildByName("countMc")->visible());
    shop->close();
    EXPECT_EQ(apptest::popupOf<store::CollectionShop>(), nullptr);
}

} // namespace
