// The room charges the cards' tickets on the service, and the running game's
// own purchase panel takes the same price: after a round bought and played,
// and after cards given back before their round, the client's tickets are
// the ones the service stores.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "app/ShellEconomy.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"

namespace {

using apptest::kRoundFrames;

bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               economy->coinMirror().inFlight() == 0;
    }, kRoundFrames * 60);
}

// The tickets of the player's record as the service stores them.
std::int64_t storedTickets(apptest::StartupWorld& w) {
    auto record = w.shell->embeddedService()->objects().load("PlayerObjects", w.shell->login().connectionUserId());
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::DbObject* counts = data ? data->getObject("tickets") : nullptr;
    const gs::Value* n = counts ? counts->find("tickets") : nullptr;
    return n ? static_cast<std::int64_t>(n->asNumber().value_or(0)) - gs::Ledger::kCounterBias : -1;
}

bool startWithTickets(apptest::StartupWorld& w) {
    w.passGate = true;
    if (!w.start() || !w.reachLobby() || !w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return false;
    w.giveTickets(20);
    return settled(w);
}

TEST(CardTicketsFlow, ARoundBoughtAndPlayedLeavesTheClientsTicketsAsTheServiceStoresThem) {
    apptest::StartupWorld w("card-tickets-round", apptest::slowBotsOptions("android-phone", "", 20270102));
    ASSERT_TRUE(startWithTickets(w)) << w.error;
    const std::int64_t before = w.shell->economy()->tickets();
    ASSERT_EQ(storedTickets(w), before);
    rt::TestDriver driver(w.shell->stage());
    int price = 0;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        price = std::max(price, world.options().boughtPrice());
    });
    ASSERT_GT(price, 0);
    apptest::summaryToLobby(w);
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), storedTickets(w));
}

TEST(CardTicketsFlow, CardsGivenBackBeforeTheirRoundReturnTheirPriceOnBothSides) {
    apptest::StartupWorld w("card-tickets-refund", apptest::slowBotsOptions("android-phone", "", 20270103));
    ASSERT_TRUE(startWithTickets(w)) << w.error;
    const std::int64_t before = w.shell->economy()->tickets();
    rt::TestDriver driver(w.shell->stage());
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(click);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    apptest::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    const int price = world->options().boughtPrice();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(storedTickets(w), before - price) << "charged on the service";
    EXPECT_EQ(w.shell->economy()->tickets(), before - price);
    apptest::leaveByTopBar(w);
    ASSERT_TRUE(settled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before) << "the top bar's leave gives the price back";
    EXPECT_EQ(storedTickets(w), before);
}

} // namespace
