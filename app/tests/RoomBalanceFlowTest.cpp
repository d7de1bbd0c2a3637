// The room's player box after a purchase in the lobby, headless on the
// virtual clock, along the player's way (the lobby's Store, its Coins tab,
// the device store, the thank-you notice): the room's world is kept between
// entries, so the box must read the balances again each time the player
// comes back, whatever changed them while the room was closed.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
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
#include "store/PowerUpShop.h"
#include "store/ResultNotices.h"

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

// The session room is in, the player object saved and the device store
// ready to take a payment.
bool readyToBuy(apptest::StartupWorld& w) {
    auto* economy = w.shell->economy();
    return w.runUntil([&] {
        return economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               bingo::Platform::isPaymentsReady();
    }, 900);
}

// The player's way to coins: the lobby's Store, its Coins tab, a pack
// bought through the device store, and the thank-you notice closed.
void buyCoinsThroughTheStore(apptest::StartupWorld& w) {
    auto* economy = w.shell->economy();
    const std::int64_t before = economy->coins();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("storeBtn") && driver.click("storeBtn"); }, 120)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 600));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("tabCoins") && driver.click("tabCoins"); }, 120)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 600));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("coins1") && driver.click("coins1"); }, 120)) << driver.lastError();
    auto& store = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !store.waitingPurchases().empty(); }, 60));
    ASSERT_TRUE(store.grantNext());
    std::shared_ptr<store::ResultNotice> thanks;
    ASSERT_TRUE(w.runUntil([&] { return economy->coins() > before && (thanks = apptest::popupOf<store::ResultNotice>()); }, 900));
    EXPECT_STREQ(thanks->className(), "TransactionSuccess");
    ASSERT_TRUE(w.runUntil([&] { return driver.find("okBtn") && driver.click("okBtn"); }, 120)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 600)) << "a popup is left over the lobby";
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

    ASSERT_TRUE(readyToBuy(w));
    ASSERT_NO_FATAL_FAILURE(buyCoinsThroughTheStore(w));
    world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(boxCoins(*world), bingo::round::ProfileBox::balance(economy->coins()))
        << "the box shows the coins bought while the room was closed";
}

// The window's way: a round played to its summary (which credits its coins
// in the room), back to the lobby, coins bought in the store, and the same
// room entered again.
TEST(RoomBalanceFlow, AfterARoundAndItsSummaryThePlayerBoxShowsTheCoinsBoughtSince) {
    apptest::StartupWorld w("room-balance-round", apptest::slowBotsOptions("desktop", "", 20270103));
    ASSERT_NO_FATAL_FAILURE(apptest::startAndPlayToSummary(w));
    ASSERT_NO_FATAL_FAILURE(apptest::summaryToLobby(w));
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 600);
    fw::UIManager::i()->removeAllPopupScreens();
    auto* economy = w.shell->economy();
    ASSERT_TRUE(readyToBuy(w));
    ASSERT_NO_FATAL_FAILURE(buyCoinsThroughTheStore(w));
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(boxCoins(*world), bingo::round::ProfileBox::balance(economy->coins()))
        << "the box shows the coins bought since the round";
}

// Coins bought from the room itself, through the player box's own button,
// after a round whose summary credited its coins: the box shows them once
// the service has them, without leaving the room.
TEST(RoomBalanceFlow, CoinsBoughtFromThePlayerBoxShowInItAtOnce) {
    apptest::StartupWorld w("room-balance-in-room", apptest::slowBotsOptions("desktop", "", 20270104));
    ASSERT_NO_FATAL_FAILURE(apptest::startAndPlayToSummary(w));
    rt::TestDriver driver(w.shell->stage());
    auto* summary = w.shell->summary()->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, apptest::kRoundFrames * 60));
    summary->press(eco::summary::GameResume::Button::Continue);
    ASSERT_TRUE(w.runUntil([&] {
        if (auto levelUp = apptest::popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto unlocked = apptest::popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        return w.shell->summary()->current() == nullptr && !fw::UIManager::i()->hasPopupScreen();
    }, apptest::kRoundFrames * 60));
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    auto* economy = w.shell->economy();
    ASSERT_TRUE(readyToBuy(w));
    const std::int64_t before = economy->coins();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("profileBox/moneyBar/plusCoinBtn") && driver.click("profileBox/moneyBar/plusCoinBtn"); }, 240))
        << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 600));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("coins1") && driver.click("coins1"); }, 120)) << driver.lastError();
    auto& store = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !store.waitingPurchases().empty(); }, 60));
    ASSERT_TRUE(store.grantNext());
    ASSERT_TRUE(w.runUntil([&] { return economy->coins() > before; }, 900));
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(boxCoins(*world), bingo::round::ProfileBox::balance(economy->coins()))
        << "the box shows the coins bought in the room";
}

} // namespace
