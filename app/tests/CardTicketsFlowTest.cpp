// The room charges the cards' tickets on the service, and the running game's
// own purchase panel takes the same price: after a round bought and played,
// and after cards given back before their round, the client's tickets are
// the ones the service stores; after the round its coins are the service's
// vault too.
#include <gtest/gtest.h>

#include "OtherPlayer.h"
#include "RoundPlay.h"
#include "app/economy/ShellEconomy.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "round/controls/BuyCard.h"
#include "round/engine/Refunds.h"
#include "round/engine/Room.h"
#include "store/NoMoney.h"

namespace {

using apptest::kRoundFrames;

// Every ticket change answered and saved on a live session.
bool ticketsSettled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
               economy->coinMirror().inFlight() == 0;
    }, kRoundFrames * 60);
}

bool lobbyWithTickets(apptest::StartupWorld& w) {
    w.passGate = true;
    if (!w.start() || !w.reachLobby() || !w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return false;
    w.giveTickets(20);
    return ticketsSettled(w);
}

TEST(CardTicketsFlow, ARoundBoughtAndPlayedLeavesTheClientsTicketsAndCoinsAsTheServiceHoldsThem) {
    apptest::StartupWorld w("card-tickets-round", apptest::slowBotsOptions("android-phone", "", 20270102));
    ASSERT_TRUE(lobbyWithTickets(w)) << w.error;
    const std::int64_t before = w.shell->economy()->tickets();
    ASSERT_EQ(w.storedTickets(), before);
    const std::int64_t coinsBefore = w.vaultCoins();
    rt::TestDriver driver(w.shell->stage());
    int price = 0;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        price = std::max(price, world.options().boughtPrice());
    });
    ASSERT_GT(price, 0);
    apptest::summaryToLobby(w);
    ASSERT_TRUE(ticketsSettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), w.storedTickets());
    EXPECT_GT(w.vaultCoins(), coinsBefore) << "the round's coins were credited";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
}

// The ways out of a room whose cards go back: the top bar's leave, the
// room's own Lobby button in its settings box (which leaves through it), the
// session's restart notice, and the lost connection's popup left with its
// refund.
enum class Exit { TopBar, RoomButton, Restart, LostConnection };

// Out of the room that way, until the lobby is built.
void leaveTheRoom(apptest::StartupWorld& w, rt::TestDriver& driver, Exit exit) {
    if (exit == Exit::TopBar) return apptest::leaveByTopBar(w);
    if (exit == Exit::RoomButton) {
        ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 48)) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return driver.click("lobbyBtn"); }, 48)) << driver.lastError();
    } else if (exit == Exit::Restart) {
        ASSERT_EQ(w.shell->embeddedService()->operatorNotice("", "restart"), 1);
    } else {
        w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
        ASSERT_TRUE(w.runUntil([&] { return w.shell->roomLink()->lostConnection() != nullptr; }, kRoundFrames * 30));
        ASSERT_TRUE(w.runUntil([&] { return driver.click("closeRefundBtn"); }, 48)) << driver.lastError();
    }
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); }, 600));
}

// The ticket refund a restart of the program would pay.
int pendingRefund(apptest::StartupWorld& w) {
    return bingo::round::TicketRefunder(w.shell->platform().localStores().store(bingo::round::TicketRefunder::STORE))
        .verifyRefund();
}

// Every way out of the room before the round gives the price back once: the
// client's count, the refund a restart would pay and the service's record.
TEST(CardTicketsFlow, CardsGivenBackBeforeTheirRoundReturnTheirPriceOnBothSides) {
    struct Case {
        const char* name;
        Exit exit;
    };
    const Case cases[] = {
        {"card-tickets-refund", Exit::TopBar},
        {"card-tickets-refund-room-button", Exit::RoomButton},
        {"card-tickets-refund-restart", Exit::Restart},
        {"card-tickets-refund-lost", Exit::LostConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool roomsOwnButton = c.exit == Exit::RoomButton;
        apptest::StartupWorld w(c.name, apptest::slowBotsOptions("android-phone", "", 20270103));
        ASSERT_TRUE(lobbyWithTickets(w)) << w.error;
        const std::int64_t before = w.shell->economy()->tickets();
        rt::TestDriver driver(w.shell->stage());
        apptest::BingoWorld* world = apptest::enterTheCentreRoom(w);
        ASSERT_NE(world, nullptr) << "the lobby's centre room loads";
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
        const int price = world->options().boughtPrice();
        ASSERT_GT(price, 0);
        ASSERT_TRUE(ticketsSettled(w));
        EXPECT_EQ(w.storedTickets(), before - price) << "charged on the service";
        EXPECT_EQ(w.shell->economy()->tickets(), before - price);
        if (roomsOwnButton) {
            ASSERT_FALSE(world->gameStarted());
        }
        ASSERT_NO_FATAL_FAILURE(leaveTheRoom(w, driver, c.exit));
        EXPECT_EQ(pendingRefund(w), 0) << "a restart of the program owes nothing";
        // The popup's new session is not awaited: the service's owed refund
        // is checked by the popup's own flow.
        if (c.exit == Exit::LostConnection) continue;
        svc::Save::i()->save();
        ASSERT_TRUE(ticketsSettled(w));
        EXPECT_EQ(w.shell->economy()->tickets(), before) << "the leave gives the price back, once";
        EXPECT_EQ(w.storedTickets(), before);
    }
}

// Cards bought in a running round past its chances to enter wait, paid, for
// the next round; the room has not been told of them. Leaving before that
// round gives their tickets back, whether the running round has ended (the
// count sent at the room's reset) or not, or the player joined the room again
// while the round ran (the join's reset keeps the count and its price), and
// the save that follows stores the count the player had.
TEST(CardTicketsFlow, CardsBoughtTooLateForTheRunningRoundComeBackWhenTheRoomIsLeftBeforeTheNextRound) {
    struct Case {
        const char* name;
        Exit exit;
        bool afterTheRunningRound;
        bool rejoinMidRound;
    };
    const Case cases[] = {
        {"card-tickets-late", Exit::TopBar, false, false},
        {"card-tickets-late-room-button", Exit::RoomButton, false, false},
        {"card-tickets-late-round-over", Exit::TopBar, true, false},
        {"card-tickets-late-rejoin", Exit::TopBar, false, true},
        {"card-tickets-late-restart", Exit::Restart, false, false},
        {"card-tickets-late-lost", Exit::LostConnection, false, false},
    };
    using bingo::round::Room;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::StartupWorld w(c.name, apptest::slowBotsOptions("android-phone", "", 20270105));
        ASSERT_TRUE(lobbyWithTickets(w)) << w.error;
        const std::int64_t before = w.shell->economy()->tickets();
        ASSERT_EQ(w.storedTickets(), before);
        rt::TestDriver driver(w.shell->stage());
        apptest::BingoWorld* world = apptest::enterTheCentreRoom(w);
        ASSERT_NE(world, nullptr) << "the lobby's centre room loads";
        apptest::OtherPlayer other;
        ASSERT_TRUE(other.joinAndBuy(w, world->room())) << other.error << " in " << world->room().roomInstanceTrack;
        const auto pastTheEntryWindow = [&] {
            return world->room().state == Room::STATE_PLAYING &&
                   static_cast<int>(world->allBalls().size()) > bingo::round::BuyCard::DEFAULT_ENTRY_WINDOW;
        };
        ASSERT_TRUE(w.runUntil(pastTheEntryWindow, kRoundFrames * 400)) << "balls " << world->allBalls().size();
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
        ASSERT_EQ(world->options().waitCards(), 2) << "carried over to the next round; holds " << world->options().boughtCards();
        ASSERT_TRUE(pastTheEntryWindow());
        const int price = world->options().paidPrice();
        ASSERT_GT(price, 0);
        EXPECT_EQ(w.shell->economy()->tickets(), before - price) << "taken at the click";
        if (c.rejoinMidRound) {
            // The same instance joined again, its round still running.
            Room& room = world->room();
            const std::string instance = room.roomInstanceTrack;
            const std::string round = room.roundID;
            const int id = room.roomId;
            room.disconnect(false);
            room.loadData(id);
            room.createJoinRoom(instance);
            ASSERT_TRUE(w.runUntil([&] { return room.connected() && !room.roundID.empty(); }, kRoundFrames * 40))
                << "the room is joined again";
            w.runUntil([] { return false; }, kRoundFrames);
            ASSERT_EQ(w.shell->roomLink()->world(), world);
            ASSERT_EQ(room.roundID, round) << "joined while the round runs";
            ASSERT_EQ(room.state, Room::STATE_PLAYING);
            EXPECT_EQ(world->options().waitCards(), 2) << "the join's reset keeps the count";
            EXPECT_EQ(world->options().paidPrice(), price) << "and what it paid";
            EXPECT_EQ(w.shell->economy()->tickets(), before - price);
        }
        if (c.afterTheRunningRound) {
            ASSERT_TRUE(w.runUntil([&] {
                const int s = world->room().state;
                return s == Room::STATE_WAITING || s == Room::STATE_WAITING_ALONE;
            }, kRoundFrames * 1200)) << "the running round ends";
            w.runUntil([] { return false; }, kRoundFrames);
            ASSERT_FALSE(world->gameStarted());
            EXPECT_EQ(world->options().paidPrice(), price) << "the purchase still knows what it paid";
        }
        ASSERT_NO_FATAL_FAILURE(leaveTheRoom(w, driver, c.exit));
        EXPECT_EQ(w.shell->economy()->tickets(), before) << "the leave gives the carried-over price back";
        EXPECT_EQ(pendingRefund(w), 0) << "a restart of the program owes nothing";
        // The popup's new session is not awaited: the service's owed refund
        // is checked by the popup's own flow.
        if (c.exit == Exit::LostConnection) continue;
        svc::Save::i()->save();
        ASSERT_TRUE(ticketsSettled(w));
        EXPECT_EQ(w.storedTickets(), before) << "the save stores the count the player had";
        EXPECT_EQ(w.shell->economy()->tickets(), before);
    }
}

// The tickets stored fell under the client's count (another device spent
// them): the room refuses the cards, and the panel takes the refusal from
// the room's answer: no cards held, nothing taken, the out-of-tickets offer.
TEST(CardTicketsFlow, CardsTheStoredTicketsCannotPayAreGivenUpOnTheClientToo) {
    apptest::StartupWorld w("card-tickets-refused", apptest::slowBotsOptions("android-phone", "", 20270104));
    ASSERT_TRUE(lobbyWithTickets(w)) << w.error;
    const std::int64_t before = w.shell->economy()->tickets();
    ASSERT_EQ(w.storedTickets(), before);
    // Another device spent them all: the stored record only, this device has not heard of it.
    w.shell->embeddedService()->objects().update(
        "PlayerObjects", w.shell->login().connectionUserId(), std::nullopt,
        [](gs::DbObject& props) {
            props.getObject("data")->getObject("tickets")->set("tickets", gs::Value(gs::Ledger::kCounterBias));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    ASSERT_EQ(w.storedTickets(), 0);
    rt::TestDriver driver(w.shell->stage());
    apptest::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr) << "the lobby's centre room loads";
    ASSERT_EQ(w.shell->economy()->tickets(), before);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->options().boughtCards() == 0; }, 120))
        << "the panel still holds " << world->options().boughtCards() << " cards the room refused";
    EXPECT_NE(apptest::popupOf<store::NoMoney>(), nullptr) << "the out-of-tickets offer";
    ASSERT_TRUE(ticketsSettled(w));
    EXPECT_EQ(w.storedTickets(), 0) << "nothing charged";
    EXPECT_EQ(w.shell->economy()->tickets(), 0) << "the client's count follows the stored one";
}

} // namespace
