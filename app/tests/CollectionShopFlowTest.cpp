// The collection shop over the lobby, headless: an item of the room the
// lobby's door panel shows, bought in the shop, counts on that panel as soon
// as the purchase is confirmed, with the shop still open.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/ShellEconomy.h"
#include "app/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/TextField.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/CollectionShop.h"

namespace {

std::shared_ptr<rt::TextField> findText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->numChildren(); ++i) {
        auto child = parent->getChildAt(i);
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child); field && child->name() == name) return field;
        if (auto found = findText(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child), name)) return found;
    }
    return nullptr;
}

TEST(CollectionShopFlow, AnItemBoughtInTheShopCountsOnTheLobbysDoorPanelOnceConfirmed) {
    const std::string secret = "site-login-secret-of-the-collection-shop-test";
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = secret;
    o.pageParameters = {{"guest", "false"}, {"userId", "collector1"},
                        {"qor_login_proof", rt::hmacSha256Hex(secret, "collector1")}};
    apptest::StartupWorld w("collection-shop-lobby", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    ASSERT_TRUE(w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900));
    auto* service = w.shell->embeddedService();
    service->vault().credit(w.shell->login().connectionUserId(), 20000, "gift", service->nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 20000; }, 120));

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
    shop->close();
}

} // namespace
