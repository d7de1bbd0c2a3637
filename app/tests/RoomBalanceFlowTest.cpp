// The room's player box after a purchase in the lobby, headless on the
// virtual clock: the room's world is kept between entries, so the box must
// read the balances again each time the player comes back, whatever changed
// them while the room was closed.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/ShellEconomy.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "round/world/BingoWorld.h"
#include "round/controls/ProfileBox.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "service/Session.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"

namespace {

std::shared_ptr<rt::TextField> fieldNamed(const rt::DisplayObjectContainer& in, const std::string& name) {
    for (int i = 0; i < in.numChildren(); ++i) {
        const auto child = in.getChildAt(i);
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(child); text && text->name() == name) return text;
        if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child))
            if (auto found = fieldNamed(*inner, name)) return found;
    }
    return nullptr;
}

std::string boxCoins(bingo::round::BingoWorld& world) {
    bingo::round::ProfileBox* box = world.profileBox();
    if (!box || !box->content()) return "(no box)";
    const auto text = fieldNamed(*box->content(), "textCoin");
    return text ? text->text() : "(no coin text)";
}

TEST(RoomBalanceFlow, ThePlayerBoxShowsCoinsBoughtInTheLobbySinceTheLastEntry) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("desktop");
    apptest::StartupWorld w("room-balance", o);
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    // No wheel introduction or free spins on the way back to the lobby.
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return world->profileBox() && world->profileBox()->content(); }, 600));
    auto* economy = w.shell->economy();
    EXPECT_EQ(boxCoins(*world), bingo::round::ProfileBox::balance(economy->coins()));
    ASSERT_NO_FATAL_FAILURE(apptest::leaveByTopBar(w));
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 600);
    fw::UIManager::i()->removeAllPopupScreens();

    ASSERT_TRUE(w.runUntil([&] {
        return economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               bingo::Platform::isPaymentsReady();
    }, 900));
    const std::int64_t before = economy->coins();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("moneyBar/plusCoinBtn") && driver.click("moneyBar/plusCoinBtn"); }, 120))
        << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 30));
    ASSERT_TRUE(driver.click("coins1")) << driver.lastError();
    auto& store = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !store.waitingPurchases().empty(); }, 60));
    ASSERT_TRUE(store.grantNext());
    ASSERT_TRUE(w.runUntil([&] { return economy->coins() > before && apptest::popupOf<store::BundleShop>() == nullptr; }, 900));

    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return false; }, 10);
    world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(boxCoins(*world), bingo::round::ProfileBox::balance(economy->coins()))
        << "the box shows the coins bought while the room was closed";
}

} // namespace
