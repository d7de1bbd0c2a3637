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

// Out of the room by the top bar's leave, or by the room's own Lobby button
// in its settings box, which leaves through it; until the lobby is built.
void leaveTheRoom(apptest::StartupWorld& w, rt::TestDriver& driver, bool roomsOwnButton) {
    if (!roomsOwnButton) return apptest::leaveByTopBar(w);
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("lobbyBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); }, 600));
}

// Either way out of the room before the round: the top bar's leave, or the
// room's own Lobby button in its settings box, which leaves through it.
TEST(CardTicketsFlow, CardsGivenBackBeforeTheirRoundReturnTheirPriceOnBothSides) {
    for (const bool roomsOwnButton : {false, true}) {
        SCOPED_TRACE(roomsOwnButton ? "the room's Lobby button" : "the top bar's leave");
        apptest::StartupWorld w(roomsOwnButton ? "card-tickets-refund-room-button" : "card-tickets-refund",
                                apptest::slowBotsOptions("android-phone", "", 20270103));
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
        ASSERT_NO_FATAL_FAILURE(leaveTheRoom(w, driver, roomsOwnButton));
        ASSERT_TRUE(ticketsSettled(w));
        EXPECT_EQ(w.shell->economy()->tickets(), before) << "the leave gives the price back";
        EXPECT_EQ(w.storedTickets(), before);
    }
}

// Cards bought in a running round past its chances to enter wait, paid, for
// the next round; the room has not been told of them. Leaving before that
// round gives their tickets back, whether the running round has ended (the
// count sent at the room's reset) or not, and the save that follows stores
// the count the player had.
TEST(CardTicketsFlow, CardsBoughtTooLateForTheRunningRoundComeBackWhenTheRoomIsLeftBeforeTheNextRound) {
    struct Case {
        const char* name;
        bool roomsOwnButton;
        bool afterTheRunningRound;
    };
    const Case cases[] = {
        {"card-tickets-late", false, false},
        {"card-tickets-late-room-button", true, false},
        {"card-tickets-late-round-over", false, true},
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
        if (c.afterTheRunningRound) {
            ASSERT_TRUE(w.runUntil([&] {
                const int s = world->room().state;
                return s == Room::STATE_WAITING || s == Room::STATE_WAITING_ALONE;
            }, kRoundFrames * 1200)) << "the running round ends";
            w.runUntil([] { return false; }, kRoundFrames);
            ASSERT_FALSE(world->gameStarted());
            EXPECT_EQ(world->options().paidPrice(), price) << "the purchase still knows what it paid";
        }
        ASSERT_NO_FATAL_FAILURE(leaveTheRoom(w, driver, c.roomsOwnButton));
        EXPECT_EQ(w.shell->economy()->tickets(), before) << "the leave gives the carried-over price back";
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
