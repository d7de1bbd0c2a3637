// The purchase panel's count carried over to the next round: paid at its
// click, bought at the next round's reset, given back once whichever way
// the player leaves before then.
#include <gtest/gtest.h>

#include <memory>

#include "BuyCardWallet.h"
#include "round/controls/BuyCard.h"
#include "round/engine/Room.h"

using namespace bingo::round;
using buycardtest::Wallet;

namespace {

// Leaving the room before the next round gives a carried-over count back as
// any unplayed purchase (the room never heard of it), also after a reset
// that came before the room waited again; once sent at a waiting reset it is
// an ordinary purchase, given back once whichever way it goes back.
TEST(BuyCard, ACarriedOverPurchaseGoesBackOnceWhenTheRoomIsLeftBeforeItIsSent) {
    struct Case {
        const char* name;
        bool swipePath;
        std::vector<int> resetsIn; // the room's state at each reset before leaving
        bool refused;              // the room refuses the count sent at the reset
        std::vector<int> sent;
    };
    const int playing = Room::STATE_PLAYING, waiting = Room::STATE_WAITING;
    const Case cases[] = {
        {"left before the reset", false, {}, false, {}},
        {"the swipe path, left before the reset", true, {}, false, {}},
        {"a reset as the running round ends, then left", false, {playing}, false, {}},
        {"sent at the waiting reset, then left", false, {playing, waiting}, false, {4, -4}},
        {"sent at the reset and refused, then left", false, {waiting}, true, {4}},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 20;
        w.state = Room::STATE_PLAYING;
        w.balls = 10;
        BuyCardHooks h = w.hooks();
        int opened = 0;
        h.swipeTutorialDue = [&] { return c.swipePath; };
        h.openSwipeTutorial = [&](int) {
            ++opened;
            return std::unique_ptr<SwipeGuide>();
        };
        BuyCard panel({2, 4, 6, 8}, h);
        panel.optionBuyClick(4);
        ASSERT_EQ(panel.waitCards(), 4) << c.name;
        ASSERT_EQ(w.tickets, 12) << c.name;
        ASSERT_EQ(w.refund, 8) << c.name;
        EXPECT_EQ(opened, c.swipePath ? 1 : 0) << c.name;
        for (int state : c.resetsIn) {
            w.state = state;
            panel.reset(1);
            EXPECT_EQ(panel.paidPrice(), 8) << c.name << ": the purchase keeps what it paid";
        }
        if (c.refused) {
            panel.roomAnswered(false, 0, 0);
            EXPECT_EQ(w.tickets, 20) << c.name << ": the refusal gave the tickets back";
        }
        panel.refund();
        EXPECT_EQ(w.tickets, 20) << c.name;
        EXPECT_EQ(w.refund, 0) << c.name << ": a restart owes nothing more";
        EXPECT_EQ(panel.waitCards(), 0) << c.name;
        EXPECT_EQ(panel.paidPrice(), 0) << c.name;
        panel.refund();
        w.state = Room::STATE_WAITING;
        panel.reset(1);
        EXPECT_EQ(w.tickets, 20) << c.name << ": never twice";
        EXPECT_EQ(w.sent, c.sent) << c.name << ": nothing bought at the next reset";
        EXPECT_EQ(panel.boughtCards(), 0) << c.name;
    }
}

// A count carried over, then a swipe buy in a round that can still be
// joined: the demonstration gives the whole price paid back, the carried
// count's share with it, and a leave gives nothing more.
TEST(BuyCard, ASwipeBuysGiveBackOverACarriedCountIsTheOnlyOne) {
    Wallet w;
    w.tickets = 20;
    w.state = Room::STATE_PLAYING;
    w.balls = 10;
    BuyCardHooks h = w.hooks();
    bool swipe = false;
    h.swipeTutorialDue = [&] { return swipe; };
    h.openSwipeTutorial = [](int) { return std::unique_ptr<SwipeGuide>(); };
    BuyCard* panelOf = nullptr;
    h.resetWorld = [&] {
        if (panelOf) panelOf->reset(1);
    };
    BuyCard panel({2, 4, 6, 8}, h);
    panelOf = &panel;
    panel.optionBuyClick(2);
    ASSERT_EQ(panel.waitCards(), 2) << "too late for the running round";
    ASSERT_EQ(w.tickets, 16);
    w.balls = 0;
    swipe = true;
    panel.optionBuyClick(4);
    EXPECT_EQ(w.tickets, 20) << "the demonstration gives the whole price back";
    EXPECT_EQ(panel.waitCards(), 0);
    panel.refund();
    EXPECT_EQ(w.tickets, 20) << "never twice";
    w.state = Room::STATE_WAITING;
    panel.reset(1);
    EXPECT_EQ(w.tickets, 20);
    EXPECT_EQ(panel.boughtCards(), 0) << "nothing carried into the next round";
}

} // namespace
