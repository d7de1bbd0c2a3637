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

// A click that sends "buy" while a count is carried: the room never heard of
// the carried count, so it is told the whole count the player now holds, the
// carried count is not bought again at the next reset, and a give-back
// returns what was paid, once.
TEST(BuyCard, APurchaseSentOverACarriedCountSendsTheWholeCountOnce) {
    struct Case {
        const char* name;
        int carried;             // bought past the entry window, prices 2 4 6 8
        bool resetBefore;        // a reset as the running round ends (the count kept)
        int stateAtClick, balls; // the room when the player clicks again
        int click;
        int tickets;             // from 20, after the click
        std::vector<int> sent;   // by the click
    };
    const int playing = Room::STATE_PLAYING, waiting = Room::STATE_WAITING;
    const Case cases[] = {
        {"more cards once the room waits", 2, true, waiting, 0, 3, 14, {3}},
        {"fewer cards once the room waits", 3, true, waiting, 0, 1, 18, {1}},
        {"the same count once the room waits", 2, true, waiting, 0, 2, 16, {2}},
        {"more cards inside the next round's entry window", 2, false, playing, 2, 4, 12, {4}},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 20;
        w.state = playing;
        w.balls = 10;
        BuyCard panel({2, 4, 6, 8}, w.hooks());
        panel.optionBuyClick(c.carried);
        ASSERT_EQ(panel.waitCards(), c.carried) << c.name;
        if (c.resetBefore) {
            w.state = Room::STATE_PLAYING_FINAL;
            panel.reset(1);
        }
        w.state = c.stateAtClick;
        w.balls = c.balls;
        panel.optionBuyClick(c.click);
        EXPECT_EQ(panel.waitCards(), 0) << c.name << ": the carried count went with the purchase";
        EXPECT_EQ(w.tickets, c.tickets) << c.name << ": the click takes only what the count adds";
        EXPECT_EQ(w.refund, 20 - c.tickets) << c.name;
        EXPECT_EQ(panel.boughtCards(), c.click) << c.name << ": the count the room holds";
        EXPECT_EQ(w.sent, c.sent) << c.name;
        EXPECT_EQ(panel.paidPrice(), 20 - c.tickets) << c.name;
        if (c.stateAtClick != waiting) continue; // handed over: the round plays them
        panel.refund();
        EXPECT_EQ(w.tickets, 20) << c.name;
        std::vector<int> back = c.sent;
        back.push_back(-c.click);
        EXPECT_EQ(w.sent, back) << c.name << ": the room stops counting them";
        panel.refund();
        panel.reset(1);
        EXPECT_EQ(w.tickets, 20) << c.name << ": never twice";
        EXPECT_EQ(w.sent, back) << c.name << ": nothing bought again at the next reset";
    }
}

// The ways out of a round give a purchase back through the panel: once,
// whichever comes first, also from a round already handed over (the room is
// told nothing then: the leave settles its cards).
TEST(BuyCard, AGiveBackLeavesThePanelHoldingNothing) {
    struct Case {
        const char* name;
        int state, balls;
        int click;
        int given;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"before the round", Room::STATE_WAITING, 0, 2, 4, {2, -2}},
        {"carried over", Room::STATE_PLAYING, 10, 3, 6, {}},
        {"handed over", Room::STATE_PLAYING, 1, 4, 8, {4}},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 20;
        w.state = c.state;
        w.balls = c.balls;
        BuyCardHooks h = w.hooks();
        BuyCard* panelOf = nullptr;
        h.handOver = [&] { panelOf->gameStart(); };
        int offers = 0;
        h.offerSwipeTutorial = [&] { ++offers; };
        BuyCard panel({2, 4, 6, 8}, h);
        panelOf = &panel;
        panel.optionBuyClick(c.click);
        EXPECT_EQ(panel.giveBack(), c.given) << c.name;
        EXPECT_EQ(w.tickets, 20) << c.name;
        EXPECT_EQ(w.refund, 0) << c.name << ": a restart owes nothing";
        EXPECT_EQ(panel.giveBack(), 0) << c.name;
        panel.refund();
        w.state = Room::STATE_WAITING;
        panel.reset(1);
        EXPECT_EQ(w.tickets, 20) << c.name << ": never twice";
        EXPECT_EQ(w.sent, c.sent) << c.name;
        EXPECT_EQ(offers, 0) << c.name << ": a way out offers no tutorial";
    }
}

} // namespace
