// What a paid round owes the player when it never takes place, through the
// game's own wallet: the purchase records its price, a crash before the
// round leaves it for the next start, the lost-connection popup gives it back
// with the round's compensation, and a settled round owes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "economy/PowerUps.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "round/controls/AutoModeFeature.h"
#include "round/controls/PowerUpPanel.h"
#include "round/engine/Refunds.h"
#include "round/engine/RoomProtocol.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "store/NoMoney.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;
using bingo::round::BingoWorld;
using bingo::round::TicketRefunder;
using apptest::screenName;

constexpr int kFrames = 24;

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// From the lobby's centre door into its room, two cards bought.
BingoWorld* enterAndBuyTwo(apptest::StartupWorld& w, rt::TestDriver& driver) {
    if (!apptest::enterTheCentreRoom(w)) return nullptr;
    if (!w.runUntil([] { return screenName() == "GameUIDummy"; }, 200)) return nullptr;
    BingoWorld* world = w.shell->roomLink()->world();
    if (!world || !w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) return nullptr;
    return world->boughtCards() == 2 ? world : nullptr;
}

TicketRefunder ticketStore(apptest::StartupWorld& w) {
    return TicketRefunder(w.shell->platform().localStores().store(TicketRefunder::STORE));
}

TEST(RefundFlow, TicketsPaidForARoundLostToACrashComeBackAtTheNextStart) {
    const std::string home = "refund-crash";
    std::int64_t ticketsBeforeBuying = 0;
    int price = 0;
    {
        apptest::StartupWorld first(home, phone());
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        ASSERT_TRUE(first.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        bingo::ShellEconomy* economy = first.shell->economy();
        first.giveTickets(20);
        ticketsBeforeBuying = economy->tickets();
        rt::TestDriver driver(first.shell->stage());
        BingoWorld* world = enterAndBuyTwo(first, driver);
        ASSERT_NE(world, nullptr) << driver.lastError();
        price = world->options().boughtPrice();
        ASSERT_GT(price, 0);
        EXPECT_EQ(economy->tickets(), ticketsBeforeBuying - price);
        EXPECT_EQ(ticketStore(first).verifyRefund(), price) << "the purchase records what it paid";
        // The record goes out with the debit; the program then ends before the round.
        ASSERT_TRUE(first.shell->saveBeforeQuit());
    }
    apptest::StartupWorld second(home + "-2", phone());
    second.shellOptions.dataHome = apptest::casePath(home) / "home";
    second.passGate = false;
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    // Paid with the start's own load of the record: no later reload is needed.
    ASSERT_TRUE(second.runUntil([&] { return second.shell->refundOutcome().has_value(); }, 120));
    EXPECT_EQ(*second.shell->refundOutcome(), bingo::RefundOutcome::Paid);
    EXPECT_NE(second.shell->refundNotice().find(std::to_string(price) + " tickets"), std::string::npos)
        << second.shell->refundNotice();
    EXPECT_EQ(second.shell->economy()->tickets(), ticketsBeforeBuying);
    EXPECT_EQ(ticketStore(second).verifyRefund(), 0);
}

TEST(RefundFlow, LeavingThroughTheLostConnectionPopupGivesBackTheRoundAndPaysItsCompensationXp) {
    apptest::StartupWorld w("refund-lost", phone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    // Tickets the service knows of: the room charges the cards from the stored record.
    w.giveTickets(20);
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, kFrames * 20));
    const std::int64_t ticketsBefore = economy->tickets();
    rt::TestDriver driver(w.shell->stage());
    BingoWorld* world = enterAndBuyTwo(w, driver);
    ASSERT_NE(world, nullptr) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, kFrames * 160));
    EXPECT_GT(ticketStore(w).verifyRefund(), 0) << "a phone keeps the refund through the round";
    // A power-up used this round, and the service's compensation for it.
    economy->powerUpRefunds().add(bingo::round::powerup::kSingleCover);
    world->compensation().xp = 40;
    const std::int64_t xpBefore = economy->xp();

    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->lostConnection() != nullptr; }, kFrames * 30));
    ASSERT_TRUE(driver.click("closeRefundBtn")) << driver.lastError();
    EXPECT_EQ(economy->tickets(), ticketsBefore) << "the round's tickets come back";
    EXPECT_EQ(economy->xp(), xpBefore + 40) << "the compensation's XP is paid";
    EXPECT_EQ(ticketStore(w).verifyRefund(), 0);
    EXPECT_FALSE(economy->powerUpRefunds().verifyRefund()) << "the power-up record is spent";
    EXPECT_TRUE(w.runUntil([] { return screenName() == "MainMenu"; }, kFrames * 25));
}

// The count of a power-up id in the service's stored record (-1 for none).
double storedStock(gs::Service& service, const std::string& user, const std::string& id) {
    const auto record = service.objects().load("PlayerObjects", user);
    const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
    const gs::DbObject* counts = data ? data->getObject("powerUps") : nullptr;
    const gs::Value* v = counts ? counts->find(id) : nullptr;
    return v ? v->asNumber().value_or(-1) : -1;
}

// A power-up used in a round the connection was lost in comes back at the
// next start, of its own id: the service owes that id back, and takes the
// save that writes it in.
TEST(RefundFlow, APowerUpUsedInALostRoundComesBackAtTheNextStartAndTheServiceTakesIt) {
    const std::string home = "refund-power-up";
    const std::string id = bingo::round::powerup::kDoubleCover;
    std::string user;
    {
        apptest::StartupWorld first(home, phone());
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        ASSERT_TRUE(first.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        bingo::ShellEconomy* economy = first.shell->economy();
        gs::Service* service = first.shell->embeddedService();
        user = first.shell->login().connectionUserId();
        first.giveTickets(20);
        // Only double covers in the stock, so the room grants one.
        service->ledger().record(user, "the test's stock", gs::Ledger::powerUp(id), 3);
        economy->powerUpInventory().removeAll();
        economy->powerUpInventory().add(id, 3);
        svc::Save::i()->save();
        ASSERT_TRUE(first.runUntil([&] { return storedStock(*service, user, id) == 3; }, kFrames * 20));
        rt::TestDriver driver(first.shell->stage());
        BingoWorld* world = enterAndBuyTwo(first, driver);
        ASSERT_NE(world, nullptr) << driver.lastError();
        ASSERT_TRUE(first.runUntil([&] { return world->gameStarted() && world->powerUpPanel(); }, kFrames * 160));
        bingo::round::AutoModeFeature::i().powerUpper().enable();
        world->powerUpPanel()->getPowerUpServer();
        const bool used = first.runUntil([&] { return economy->powerUpRefunds().verifyRefund().has_value(); }, kFrames * 10);
        bingo::round::AutoModeFeature::i().powerUpper().disable();
        ASSERT_TRUE(used) << "the room accepted the double cover";
        EXPECT_EQ(economy->powerUpInventory().count(id), 2);
        // The connection goes in the round.
        service->dropConnections(user);
        ASSERT_TRUE(first.runUntil([&] { return first.shell->roomLink()->lostConnection() != nullptr; }, kFrames * 30));
        EXPECT_EQ(service->ledger().allowance(user, gs::Ledger::powerUp(id)), 1) << "owed back, of its id";
        // The power-up's record on the device is flushed at every write: the
        // program ends here, its connection lost.
    }
    apptest::StartupWorld second(home + "-2", phone());
    second.shellOptions.dataHome = apptest::casePath(home) / "home";
    second.passGate = false;
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    ASSERT_TRUE(second.runUntil([&] { return second.shell->refundOutcome().has_value(); }, 120));
    eco::PowerUps& stock = second.shell->economy()->powerUpInventory();
    EXPECT_EQ(stock.count(id), 3) << "the double cover is back";
    gs::Service* service = second.shell->embeddedService();
    EXPECT_TRUE(second.runUntil([&] {
        return storedStock(*service, user, id) == 3 && service->ledger().allowance(user, gs::Ledger::powerUp(id)) == 0;
    }, kFrames * 20)) << "stored " << storedStock(*service, user, id);
    EXPECT_EQ(stock.count(id), 3) << "the service did not take it back";
}

// A click on cards the balance does not cover opens the store's
// out-of-currency popup, which names the tickets and the cards.
TEST(RefundFlow, CardsWithoutTheTicketsForThemShowANoticeAndTakeNothing) {
    apptest::StartupWorld w("refund-no-tickets", phone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellEconomy* economy = w.shell->economy();
    economy->ticketCounter().setTickets(0);
    rt::TestDriver driver(w.shell->stage());
    EXPECT_EQ(enterAndBuyTwo(w, driver), nullptr) << "no cards are bought";
    const auto popup = apptest::popupOf<store::NoMoney>();
    ASSERT_NE(popup, nullptr) << "the player reads why, and where more tickets are";
    EXPECT_NE(popup->message().find("Tickets for cards"), std::string::npos) << popup->message();
    EXPECT_EQ(apptest::popupOf<lobby::AssetFail>(), nullptr) << "no bare notice beside it";
    EXPECT_EQ(economy->tickets(), 0);
    EXPECT_EQ(ticketStore(w).verifyRefund(), 0) << "nothing was paid, nothing is owed";
}

} // namespace
