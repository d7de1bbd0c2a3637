// The lost-connection popup: its button variants, waiting on a dropped
// room, leaving with the refund, and a new session that never answers; then
// a round whose room goes silent mid-round, end to end.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "round/world/LostConnection.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Backs every test here with a real play world while the popup's outward calls are recorded: each
// hook adds to a counter, stores a value or passes the call on to the world or the host. The two
// session callbacks are kept and not answered, so a test decides whether a new session joins,
// fails or stays silent.
class Popup : public WorldFixture {
protected:
    int xp = 0, coins = 0, destroyed = 0, menus = 0, cleared = 0, removed = 0;
    std::vector<std::string> powerUps;
    std::string coinReason;
    // Both are empty until the popup asks for a new session. Calling an empty std::function
    // throws, so a test must first press a button that starts the session.
    std::function<void()> joined;
    std::function<void(const std::string&)> failed;

    // The lambdas capture the fixture, so it must outlive the popup, which is a local of the test.
    // Popups built from separate calls still share the same counters.
    LostConnectionHooks hooks() {
        LostConnectionHooks h;
        // An id without a text here comes back unchanged, which is why the label checks can
        // compare with the id itself.
        h.text = [](const std::string& id) {
            if (id == "IDS_TAVI_DISCONNECT") return std::string("You have been disconnected");
            if (id == "IDS_TAVI_ROOM_DISCONNECT") return std::string("You have been disconnected from the room");
            return id;
        };
        // Neither callback runs here. The session stays pending until a test calls one or the
        // loop's clock reaches the popup's time limit.
        h.restartSession = [this](std::function<void()> j, std::function<void(const std::string&)> f) {
            joined = std::move(j);
            failed = std::move(f);
        };
        // Refunded tickets go to the balance the purchases are charged to, so a full refund shows
        // as the starting balance.
        h.addTickets = [this](int t) { host.tickets += t; };
        h.addXp = [this](int v) { xp += v; };
        h.addCoins = [this](int v, const std::string& reason) {
            coins += v;
            coinReason = reason;
        };
        h.addPowerUp = [this](const std::string& id) { powerUps.push_back(id); };
        h.clearRefundStores = [this] { ++cleared; };
        // The world is really torn down, not just counted, so tests can check the effects on the
        // room. The world object itself stays alive and can still be queried afterwards.
        h.destroyGame = [this] {
            ++destroyed;
            world->destroy();
        };
        h.inRoomScreen = [] { return true; };
        h.toMainMenu = [this] { ++menus; };
        h.removed = [this] { ++removed; };
        return h;
    }
    // Builds the world without connecting, so room.connected() stays false. The prices go by the
    // number of cards: two cards cost 4 tickets.
    void offlineRoom() {
        room.roomId = 2;
        room.type = Room::TYPE_CLASSIC;
        room.allPrices = {2, 4, 6, 8};
        makeWorld();
    }
};

} // namespace

// Wait depends on the text alone and shows when it is empty. The two close buttons exclude each
// other here: the plain one when nothing was paid, the refund one when cards were bought.
TEST_F(Popup, TheButtonsFollowTheTextAndWhatWasPaid) {
    offlineRoom();
    struct Case {
        const char* name;
        std::string text;
        int cards;
        bool wait, close, closeRefund;
    };
    const Case cases[] = {
        {"watchdog, cards paid", "", 2, true, false, true},
        {"watchdog, nothing paid", "", 0, true, true, false},
        {"room dropped, cards paid", "You have been disconnected from the room", 1, false, false, true},
        {"room dropped, nothing paid", "You have been disconnected from the room", 0, false, true, false},
    };
    for (const Case& c : cases) {
        // Drops the purchase of the case before. Without it the two cards of the first case would
        // still count as paid in the second, which expects nothing paid.
        world->reset();
        if (c.cards) world->options().optionBuyClick(c.cards);
        LostConnection popup(loop, room, world.get(), hooks(), c.text);
        EXPECT_EQ(popup.waitShown(), c.wait) << c.name;
        EXPECT_EQ(popup.closeShown(), c.close) << c.name;
        EXPECT_EQ(popup.closeRefundShown(), c.closeRefund) << c.name;
    }
    // With no world there is no purchase to ask about, so the popup must take the null pointer as
    // nothing paid.
    LostConnection none(loop, room, nullptr, hooks());
    EXPECT_TRUE(none.closeShown()) << "no play world: nothing to give back";
    EXPECT_EQ(none.closeLabel(), "") << "the clip's own label";
    LostConnectionHooks phone = hooks();
    phone.mobile = true;
    // The reconnect label needs both the phone flag and a text; the popup after this one has the
    // flag but no text and keeps the clip's label.
    LostConnection withText(loop, room, nullptr, phone, "You have been disconnected");
    EXPECT_EQ(withText.closeLabel(), "IDS_TAVI_RECONECT") << "phones offer to reconnect";
    LostConnection watchdog(loop, room, nullptr, phone);
    EXPECT_EQ(watchdog.closeLabel(), "");
}

TEST_F(Popup, WaitingOnADroppedRoomLeavesOnlyTheRefund) {
    offlineRoom();
    // The text is left out, which gives the watchdog's variant, the one that offers Wait.
    LostConnection popup(loop, room, world.get(), hooks());
    // Waiting leads to the room-dropped text because the room is not connected, so that has to
    // hold before the press.
    ASSERT_FALSE(room.connected());
    popup.onWait();
    EXPECT_TRUE(popup.open());
    EXPECT_EQ(popup.text(), "You have been disconnected from the room");
    EXPECT_FALSE(popup.waitShown());
    EXPECT_FALSE(popup.closeShown());
    EXPECT_TRUE(popup.closeRefundShown()) << "even with nothing paid";
}

// Close starts a new session and keeps the popup open with its buttons off. Only when
// SESSION_WAIT_MS has passed without an answer are the earnings paid, the game destroyed and the
// menu opened.
TEST_F(Popup, ANewSessionThatNeverAnswersStillLetsThePlayerOut) {
    offlineRoom();
    world->compensation().xp = 15;
    world->compensation().money = 30;
    LostConnection popup(loop, room, world.get(), hooks(), "You have been disconnected");
    popup.onClose();
    EXPECT_FALSE(popup.buttonsEnabled());
    EXPECT_TRUE(popup.open());
    // A second press during the wait must not start a second exit; the counts of one at the end
    // show it.
    popup.onClose();
    // One millisecond short of the limit the popup is still open, and the next millisecond closes
    // it, which pins the exact boundary.
    loop.advanceMs(LostConnection::SESSION_WAIT_MS - 1);
    EXPECT_TRUE(popup.open());
    loop.advanceMs(1);
    EXPECT_FALSE(popup.open());
    EXPECT_EQ(xp, 15);
    EXPECT_EQ(coins, 30);
    EXPECT_EQ(coinReason, "server_error");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(menus, 1);
    // A late answer of the session changes nothing more.
    joined();
    // Both answers arrive after the exit has run, so the popup must ignore them or the coins would
    // be paid a second time.
    failed("late");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(coins, 30);
}

TEST_F(Popup, ASessionErrorAlsoClosesThePopup) {
    offlineRoom();
    LostConnection popup(loop, room, world.get(), hooks(), "You have been disconnected from the room");
    // The press hands over the callbacks, so failed is set only from here on. The error then
    // closes the popup at once, with no time advanced.
    popup.onClose();
    ASSERT_TRUE(failed);
    failed("no service");
    EXPECT_FALSE(popup.open());
    EXPECT_EQ(menus, 1);
}

// The room goes silent mid-round: the watchdog's popup, close with refund,
// back in the lobby with the tickets returned and the round's earnings paid.
TEST_F(Popup, ARoomThatGoesSilentMidRoundEndsInTheLobbyWithTheTicketsBack) {
    makeWorld();
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(4);
    EXPECT_EQ(host.tickets, 42);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // Waits for a few balls so that the silence falls inside a running round and not at its start.
    ASSERT_TRUE(loop.runUntil([&] { return world->allBalls().size() >= 3; }, 24 * 60));
    // Set by hand, as no power-up is fired in this round; it gives the refund something to return
    // through addPowerUp.
    room.powersUsed = {"double_xp"};
    world->compensation().xp = 25;
    room.onRemoveMessageHandler(); // nothing reaches the room any more
    ASSERT_TRUE(loop.runUntil([&] { return !host.popups.empty(); }, 24 * 30)) << "the watchdog fires";
    EXPECT_EQ(host.popups.front(), "") << "the watchdog's popup has no text";

    LostConnection popup(loop, room, world.get(), hooks(), host.popups.front());
    EXPECT_TRUE(popup.waitShown());
    EXPECT_TRUE(popup.closeRefundShown());
    // With the watchdog's empty text the popup closes within this call, without waiting for a
    // session answer.
    popup.onCloseRefund();
    EXPECT_FALSE(popup.open());
    EXPECT_EQ(host.tickets, 50) << "the eight tickets of the four cards are back";
    EXPECT_EQ(powerUps, std::vector<std::string>{"double_xp"});
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(xp, 25);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(room.connected()) << "the world's teardown left the room";
    EXPECT_FALSE(world->hasCardHolder());
}

// Leaving with the refund while a new session is awaited: the purchase panel
// gives the cards back itself and holds nothing after, so a give-back that
// comes before the popup closes (the session's restart notice, a way out of
// the room) or the world's teardown pays nothing again.
TEST_F(Popup, TheRefundGivesThePurchaseBackOnce) {
    struct Case {
        const char* name;
        int state, balls;
    };
    const Case cases[] = {
        {"cards for the coming round", Room::STATE_WAITING, 0},
        {"a count carried over to the next round", Room::STATE_PLAYING, 10},
    };
    for (const Case& c : cases) {
        // Each case gets a newly built world, so the balls and purchase of the first do not reach
        // the second.
        offlineRoom();
        room.state = c.state;
        // Ten balls in the playing state mean the round is well under way, so the cards bought
        // next count for the following round.
        for (int b = 1; b <= c.balls; ++b) world->updateBingoBall(b);
        host.tickets = 50;
        world->options().optionBuyClick(2);
        // Two cards cost 4, so 50 becomes 46, and the same 4 stand as the pending refund.
        ASSERT_EQ(host.tickets, 46) << c.name;
        ASSERT_EQ(pendingRefund, 4) << c.name;
        LostConnection popup(loop, room, world.get(), hooks(), "You have been disconnected");
        ASSERT_TRUE(popup.closeRefundShown()) << c.name;
        popup.onCloseRefund();
        ASSERT_TRUE(popup.open()) << c.name << ": the new session is awaited";
        EXPECT_EQ(host.tickets, 50) << c.name;
        EXPECT_EQ(pendingRefund, 0) << c.name;
        EXPECT_EQ(world->options().paidPrice(), 0) << c.name << ": the panel holds nothing";
        EXPECT_EQ(world->options().giveBack(), 0) << c.name;
        // Repeats the give-back before the session answers, and joined() then closes the popup. A
        // second payment in either step would leave 54 tickets instead of 50.
        world->options().refund();
        joined();
        EXPECT_FALSE(popup.open()) << c.name;
        EXPECT_EQ(host.tickets, 50) << c.name << ": never twice";
    }
}
