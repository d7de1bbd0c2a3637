// The purchase panel's arithmetic: the difference charged against the
// previous purchase, the pending refund, the refund button and the entry
// window of a running round (the carried-over count: BuyCardCarriedTest.cpp).
#include <gtest/gtest.h>

#include "BuyCardWallet.h"
#include "round/controls/BuyCard.h"
#include "round/engine/Room.h"

using namespace bingo::round;
using buycardtest::Wallet;

// Each click charges the new option's price minus what the current selection already cost, so a
// smaller option yields a negative charge and gives tickets back. A click the balance can't cover
// leaves the earlier selection, its refund and the room untouched and raises the no-money offer
// instead.
TEST(BuyCard, PurchasesAreChargedAsTheDifferenceFromThePreviousOne) {
    // `balance` and `clicks` are the input, the rest is the state after the last click. `sent`
    // holds changes in the number of cards, not totals, so its sum equals `cards`.
    struct Case {
        const char* name;
        int balance;
        std::vector<int> clicks;
        int tickets, refund, cards;
        std::vector<int> sent;
        int noMoney;
    };
    // With prices 2, 4, 6 and 8, "four then one" goes 20 - 8 = 12, then 12 + 6 = 18, and the room
    // hears 4 and then -3. In the last row one card leaves 2 tickets; three cards would need 6 - 2
    // = 4 more, so the click is refused and one card stays.
    const Case cases[] = {
        {"one card of 2 from 5", 5, {1}, 3, 2, 1, {1}, 0},
        {"two then four", 20, {2, 4}, 12, 8, 4, {2, 2}, 0},
        {"four then one gives tickets back", 20, {4, 1}, 18, 2, 1, {4, -3}, 0},
        {"the same option twice does nothing", 20, {3, 3}, 14, 6, 3, {3}, 0},
        {"a balance short of the difference", 3, {2}, 3, 0, 0, {}, 1},
        {"the difference suffices", 4, {1, 2}, 0, 4, 2, {1, 1}, 0},
        {"the difference falls short", 4, {1, 3}, 2, 2, 1, {1}, 1},
    };
    for (const Case& c : cases) {
        // The hooks capture the wallet's address, so it has to be declared before the panel and
        // stay in place while the panel lives. They read its fields at every call, which lets
        // tests change the balance, the state or the balls after the panel is built.
        Wallet w;
        w.tickets = c.balance;
        BuyCard panel({2, 4, 6, 8}, w.hooks());
        for (int n : c.clicks) panel.optionBuyClick(n);
        EXPECT_EQ(w.tickets, c.tickets) << c.name;
        EXPECT_EQ(w.refund, c.refund) << c.name;
        EXPECT_EQ(panel.boughtCards(), c.cards) << c.name;
        EXPECT_EQ(w.sent, c.sent) << c.name;
        EXPECT_EQ(w.noMoney, c.noMoney) << c.name;
    }
}

TEST(BuyCard, ARunningRoundTakesPurchasesOnlyInsideTheEntryWindow) {
    Wallet w;
    w.tickets = 20;
    w.state = Room::STATE_PLAYING;
    // Four balls here and five in the second half sit on either side of the limit: at four the
    // purchase goes to the room at once and hands over, at five it is kept for later.
    w.balls = 4;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    panel.optionBuyClick(1);
    EXPECT_EQ(w.handOvers, 1) << "four balls called: the player joins the round";
    EXPECT_EQ(w.sent, std::vector<int>{1});

    // A second wallet and panel keep the counts of the late purchase apart from those of the
    // purchase that joined.
    Wallet late;
    late.tickets = 20;
    late.state = Room::STATE_PLAYING;
    late.balls = 5;
    BuyCard carried({2, 4, 6, 8}, late.hooks());
    carried.optionBuyClick(2);
    EXPECT_EQ(late.tickets, 16) << "the tickets are taken now";
    // The tickets leave at the click, but the room isn't told until the reset. Sending now would
    // buy cards for a round the player can't enter.
    EXPECT_TRUE(late.sent.empty());
    EXPECT_EQ(late.handOvers, 0);
    // Bought and waiting cards are separate counts; a carried purchase shows only in the second
    // until a reset moves it over.
    EXPECT_EQ(carried.boughtCards(), 0);
    EXPECT_EQ(carried.waitCards(), 2);

    // Still clickable in the final state: choosing 4 takes 4 more tickets
    // and is carried as well; the next waiting reset buys the count.
    late.state = Room::STATE_PLAYING_FINAL;
    carried.optionBuyClick(4);
    // Two waiting cards already cost 4, so four cards take only 8 - 4 = 4 more, leaving 16 - 4 =
    // 12. The refund covers the whole 8, not just the last charge.
    EXPECT_EQ(late.tickets, 12);
    EXPECT_EQ(late.refund, 8);
    EXPECT_EQ(carried.waitCards(), 4);
    late.state = Room::STATE_WAITING;
    carried.reset(2);
    // The carried count reaches the room as one purchase of 4, not as the two clicks of 2 and 2
    // that built it up.
    EXPECT_EQ(late.sent, std::vector<int>{4});
    EXPECT_EQ(carried.boughtCards(), 4);
    EXPECT_EQ(carried.boughtPrice(), 8);
    EXPECT_EQ(carried.waitCards(), 0);
    EXPECT_EQ(late.tickets, 12) << "no tickets at the reset: they were taken at the click";
}

TEST(BuyCard, TheRefundButtonGivesThePriceBackAndTellsTheRoom) {
    Wallet w;
    w.tickets = 20;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    panel.optionBuyClick(3);
    // A fatal check, because the steps below mean nothing unless there is a purchase to refund.
    ASSERT_TRUE(panel.refundButtonShown());
    panel.refund();
    EXPECT_EQ(w.tickets, 20);
    EXPECT_EQ(w.refund, 0);
    EXPECT_EQ(w.sent, (std::vector<int>{3, -3})) << "the room stops counting the cards given back";
    EXPECT_EQ(panel.boughtCards(), 0);
    EXPECT_FALSE(panel.stripShown());
    // Had the refund left the old selection of three in place, this click would count as a change
    // from 6 to 2 and give 4 tickets back, ending at 24 instead of 18.
    panel.optionBuyClick(1);
    EXPECT_EQ(w.tickets, 18) << "a new purchase starts from nothing";
}

TEST(BuyCard, TheFirstPurchaseOfARoundIsReportedOnceAndTheRefundOffersTheSwipeTutorial) {
    Wallet w;
    w.tickets = 20;
    int firsts = 0, offers = 0;
    // The wallet's hooks are taken first and two more are added to them, so the purchases below
    // still move the wallet's tickets while the counters watch the extra calls.
    BuyCardHooks h = w.hooks();
    h.firstPurchaseOfRound = [&] { ++firsts; };
    h.offerSwipeTutorial = [&] { ++offers; };
    BuyCard panel({2, 4, 6, 8}, std::move(h));
    // One ticket is less than the 2 that one card costs, so the next click is refused and must not
    // use up the round's single report.
    w.tickets = 1;
    panel.optionBuyClick(1);
    EXPECT_EQ(firsts, 0) << "a refused purchase is none";
    w.tickets = 20;
    panel.optionBuyClick(1);
    // Changing the selection from one card to two is a purchase too, but not the round's first, so
    // the count stays at 1.
    panel.optionBuyClick(2);
    EXPECT_EQ(firsts, 1);
    panel.refund();
    EXPECT_EQ(offers, 1);
    // The refund empties the selection without starting a new round. This click buys from nothing
    // again and is still not reported; only the reset below rearms the report.
    panel.optionBuyClick(1);
    EXPECT_EQ(firsts, 1) << "once a round";
    panel.reset(2, {2, 4, 6, 8});
    panel.optionBuyClick(1);
    EXPECT_EQ(firsts, 2) << "the next round reports again";
}

// The hand-over ends the time for refunds in both runs, so the button goes either way. The hook
// decides only whether the recorded refund of 4, the price of two cards, is cleared or kept.
TEST(BuyCard, TheHandOverClearsThePendingRefundUnlessItLastsTheRound) {
    for (bool lasts : {false, true}) {
        Wallet w;
        w.tickets = 20;
        BuyCardHooks h = w.hooks();
        h.refundLastsTheRound = [lasts] { return lasts; };
        BuyCard panel({2, 4, 6, 8}, h);
        panel.optionBuyClick(2);
        panel.gameStart();
        EXPECT_EQ(w.refund, lasts ? 4 : 0) << (lasts ? "newer phone mechanism" : "web");
        EXPECT_FALSE(panel.refundButtonShown());
    }
}

TEST(BuyCard, GoingToTheBackgroundGivesBackWhatTheLastPurchaseAdded) {
    Wallet w;
    w.tickets = 20;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    // The result tells whether a purchase was given back, so with no selection it is false and
    // nothing moves.
    EXPECT_FALSE(panel.giveBackInBackground()) << "nothing bought";
    panel.optionBuyClick(3);
    EXPECT_TRUE(panel.giveBackInBackground());
    EXPECT_EQ(w.tickets, 20);
    EXPECT_EQ(w.refund, 0);
    EXPECT_EQ(w.sent, (std::vector<int>{3, -3}));
    EXPECT_EQ(panel.boughtCards(), 0);
    EXPECT_FALSE(panel.giveBackInBackground()) << "given back once";
    panel.optionBuyClick(1);
    // Once the round has started the one card is in play. The 2 tickets stay spent, and going to
    // the background must not return them.
    panel.gameStart();
    EXPECT_FALSE(panel.giveBackInBackground()) << "the cards play: their price is spent";
    EXPECT_EQ(w.tickets, 18);
    // The reset drops the played card from the selection. Without that, the two cards bought next
    // would be charged as a change from one, 2 tickets instead of 4, and the balance would end at
    // 16 rather than 14.
    panel.reset(0);

    // Bought too late for the running round: the count waits for the next
    // round, already paid, and stays.
    w.state = Room::STATE_PLAYING;
    w.balls = 10;
    panel.optionBuyClick(2);
    EXPECT_EQ(panel.waitCards(), 2);
    // A carried purchase is not given back even though its round hasn't begun: the balance stays
    // at 18 - 4 = 14 and both cards keep waiting.
    EXPECT_FALSE(panel.giveBackInBackground());
    EXPECT_EQ(w.tickets, 14);
    EXPECT_EQ(panel.waitCards(), 2);
}

TEST(BuyCard, FreeTutorialsTakeNoTicketsAndClicksDuringARejoinDoNothing) {
    Wallet w;
    // The wallet reports this flag through the `special` tutorial hook. Its balance is left at 0,
    // so the purchase of four cards can only succeed if no price is asked, and any charge would
    // show as a negative balance.
    w.free = true;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    panel.optionBuyClick(4);
    EXPECT_EQ(w.tickets, 0);
    EXPECT_EQ(w.refund, 0);
    EXPECT_EQ(panel.boughtCards(), 4);

    Wallet r;
    r.tickets = 20;
    BuyCard rejoining({2, 4, 6, 8}, r.hooks());
    // This wallet has plenty of tickets and is not free, so the blocked click can't be mistaken
    // for a refusal over money.
    rejoining.setCanBuy(false);
    rejoining.optionBuyClick(1);
    EXPECT_EQ(rejoining.boughtCards(), 0);
    EXPECT_TRUE(r.sent.empty());
}

TEST(BuyCard, TheAutoModeSurchargeMovesEveryPriceAndTheResetTakesANewRoomsList) {
    Wallet w;
    w.tickets = 30;
    BuyCard panel({1, 2, 3, 4}, w.hooks());
    // The surcharge is a flat amount per purchase, not per card: four cards go from 4 to 4 + 5 =
    // 9.
    panel.addSurcharge(5);
    EXPECT_EQ(panel.priceFor(1), 6);
    EXPECT_EQ(panel.priceFor(4), 9);
    panel.addSurcharge(-5);
    EXPECT_EQ(panel.priceFor(4), 4);
    // The list passed to the reset replaces the one from the constructor, so two cards now cost 4
    // instead of 2 and the click leaves 30 - 4 = 26.
    panel.reset(7, {2, 4, 6, 8});
    EXPECT_EQ(panel.priceFor(2), 4);
    panel.optionBuyClick(2);
    EXPECT_EQ(w.tickets, 26);
}

// The tutorial's free first card: the card is free, not auto mode. The box
// adds its price to what the option costs at the time, so auto mode checked
// once the card was made free costs its price, and auto mode checked before
// rides along for nothing.
TEST(BuyCard, TheFreeFirstCardStillCostsTheAutoModeCheckedAfterIt) {
    struct Case {
        const char* name;
        // The two lists are applied around `makeOptionCard1Free()`, so the same surcharge can be
        // tried on both sides of it.
        std::vector<int> before, after; // surcharge changes before and after the card was made free
        int price;                     // option 1's price then
        int paidAfterReset;            // option 1's price once the hint puts the room's price back
    };
    // Making the card free sets its price to 0 whatever it was, and later changes count from
    // there. Checked after: 0 + 5 = 5, and 1 + 5 = 6 once the room's price is back. Checked before
    // and unchecked after: 6, then 0, and the -5 must stop at 0 rather than go to -5.
    const Case cases[] = {
        {"auto mode checked after the card was made free", {}, {5}, 5, 6},
        {"auto mode checked before", {5}, {}, 0, 6},
        {"checked after, then unchecked", {}, {5, -5}, 0, 1},
        {"checked before, then unchecked", {5}, {-5}, 0, 1},
        {"never checked", {}, {}, 0, 1},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 10;
        BuyCard panel({1, 2, 3, 4}, w.hooks());
        for (int change : c.before) panel.addSurcharge(change);
        panel.makeOptionCard1Free();
        for (int change : c.after) panel.addSurcharge(change);
        EXPECT_EQ(panel.priceFor(1), c.price) << c.name;
        // The second option follows the plain rule, room price 2 plus the current surcharge, in
        // every row.
        EXPECT_EQ(panel.priceFor(2), 2 + panel.surcharge()) << c.name << ": only the first option is free";
        panel.optionBuyClick(1);
        EXPECT_EQ(w.tickets, 10 - c.price) << c.name;
        EXPECT_EQ(panel.paidPrice(), c.price) << c.name << ": what a refund gives back";
        // Putting the price back ends the free card but not the surcharge. The price is worked out
        // from the room's list and whatever surcharge is still on, hence 6 in the rows that leave
        // it checked and 1 in the others.
        panel.resetOptionCard1();
        EXPECT_EQ(panel.priceFor(1), c.paidAfterReset) << c.name;
    }
}

TEST(BuyCard, PricesAreTheRoomsListPlusTheSurchargeAndNeverBelowIt) {
    Wallet w;
    w.tickets = 100;
    const std::vector<int> room = {1, 2, 3, 4};
    BuyCard panel(room, w.hooks());
    // The surcharge stops at 0. If it went down to -10, the +10 below would merely cancel it and
    // the first option would cost 2 after the reset, not 2 + 10 = 12.
    panel.addSurcharge(-10); // unchecked with nothing added: no discount
    EXPECT_EQ(panel.priceFor(1), 1);
    panel.addSurcharge(10);
    // The reset swaps the room's list but keeps the surcharge, so the new prices are 12 to 18
    // straight away and taking off 10 leads to the new list, not the old one.
    panel.reset(9, {2, 4, 6, 8}); // another room while checked
    EXPECT_EQ(panel.priceFor(1), 12);
    EXPECT_EQ(panel.priceFor(4), 18);
    panel.addSurcharge(-10);
    EXPECT_EQ(panel.priceFor(4), 8);
    // Surcharges add up and come off again one by one, so two of each must land exactly on the
    // list price of 4.
    panel.addSurcharge(5);
    panel.addSurcharge(5);
    panel.addSurcharge(-5);
    panel.addSurcharge(-5);
    EXPECT_EQ(panel.priceFor(2), 4);
}

namespace {

// The phone's swipe path: the tutorial it opens, and what the panel asks of
// the room and the play world.
struct SwipePhone : Wallet {
    // Read each time the panel asks whether the tutorial is due. It stays true after the tutorial
    // opens, so opening it only once has to be the panel's doing.
    bool due = true;
    int opened = 0, openedFor = 0, closed = 0, userEnds = 0, resets = 0;

    struct Guide : SwipeGuide {
        explicit Guide(int& closed) : closed(closed) {}
        void swipeButtoms() override {}
        void close() override { ++closed; }
        int& closed;
    };

    // Hides the wallet's function of the same name rather than overriding it, so it must be called
    // on a `SwipePhone` itself. A call through a `Wallet` reference would give hooks without the
    // swipe path.
    BuyCardHooks hooks() {
        BuyCardHooks h = Wallet::hooks();
        h.swipeTutorialDue = [this] { return due; };
        h.openSwipeTutorial = [this](int cards) -> std::unique_ptr<SwipeGuide> {
            ++opened;
            openedFor = cards;
            return std::make_unique<Guide>(closed);
        };
        h.sendUserEnds = [this] { ++userEnds; };
        h.resetWorld = [this] { ++resets; };
        return h;
    }
};

} // namespace

TEST(BuyCard, APhonesFirstPurchaseOfThreeOrFourCardsTakesTheSwipePath) {
    struct Case {
        const char* name;
        bool due;
        int state, balls;
        std::vector<int> clicks;
        int balance;
        // After the clicks:
        int tickets, refund, cards, waitCards;
        std::vector<int> sent;
        int opened, userEnds, resets, noMoney;
    };
    // The whole-price rows differ by one ticket. From 7, one card leaves 5, and three cards are
    // refused because 5 is below 6, although the difference is only 4. From 8, one card leaves 6,
    // which is enough, and then just the difference of 4 is charged, leaving 2. The refused
    // purchase has still opened the tutorial.
    const Case cases[] = {
        {"waiting: the tutorial opens and the cards are bought", true, Room::STATE_WAITING, 0, {4}, 20,
         12, 8, 4, 0, {4}, 1, 0, 0, 0},
        {"one or two cards keep the regular path", true, Room::STATE_WAITING, 0, {2}, 20, 16, 4, 2, 0, {2}, 0, 0, 0, 0},
        {"a done tutorial keeps the regular path", false, Room::STATE_WAITING, 0, {3}, 20, 14, 6, 3, 0, {3}, 0, 0, 0,
         0},
        {"the tutorial opens once for two purchases", true, Room::STATE_WAITING, 0, {3, 4}, 20, 12, 8, 4, 0, {3, 1},
         1, 0, 0, 0},
        {"playing inside the window: the player does not join and is paid back", true, Room::STATE_PLAYING, 3, {3},
         20, 20, 0, 3, 0, {}, 1, 1, 1, 0},
        {"playing past the window: carried over", true, Room::STATE_PLAYING, 5, {4}, 20, 12, 8, 0, 4, {}, 1, 0, 0, 0},
        {"the whole price is needed, not the difference", true, Room::STATE_WAITING, 0, {1, 3}, 7, 5, 2, 1, 0, {1}, 1,
         0, 0, 1},
        {"enough for the whole price", true, Room::STATE_WAITING, 0, {1, 3}, 8, 2, 6, 3, 0, {1, 2}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SwipePhone w;
        w.due = c.due;
        w.state = c.state;
        w.balls = c.balls;
        w.tickets = c.balance;
        BuyCard panel({2, 4, 6, 8}, w.hooks());
        for (int n : c.clicks) panel.optionBuyClick(n);
        EXPECT_EQ(w.tickets, c.tickets) << c.name;
        EXPECT_EQ(w.refund, c.refund) << c.name;
        EXPECT_EQ(panel.boughtCards(), c.cards) << c.name;
        EXPECT_EQ(panel.waitCards(), c.waitCards) << c.name;
        EXPECT_EQ(w.sent, c.sent) << c.name;
        EXPECT_EQ(w.opened, c.opened) << c.name;
        // In the row inside the entry window the price is returned, the user's end is sent and the
        // world is reset, while the panel still counts three cards and the room receives no
        // purchase.
        EXPECT_EQ(w.userEnds, c.userEnds) << c.name;
        EXPECT_EQ(w.resets, c.resets) << c.name;
        EXPECT_EQ(w.noMoney, c.noMoney) << c.name;
        EXPECT_EQ(w.handOvers, 0) << c.name << ": the swipe path never joins a running round";
        // The guide stays with the panel after the purchase, refused or not, so it is present in
        // exactly the rows that opened it.
        EXPECT_EQ(panel.swipe() != nullptr, c.opened > 0) << c.name;
    }
}

TEST(BuyCard, TheSwipeTutorialIsOpenedForTheCountAndClosedOnceByRemoveSwipe) {
    SwipePhone w;
    w.tickets = 20;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    int calls = 0;
    // Set on the panel itself, not through the hooks, so it can be attached after construction.
    panel.buyCallBack = [&] { ++calls; };
    panel.optionBuyClick(3);
    EXPECT_EQ(w.openedFor, 3);
    EXPECT_EQ(calls, 1) << "the tutorial's buy callback runs on the swipe path too";
    panel.reset(2, {2, 4, 6, 8});
    EXPECT_NE(panel.swipe(), nullptr) << "the popup outlives the round's reset";
    panel.removeSwipe();
    // The second call finds no guide and does nothing; closing twice would raise the count to 2.
    panel.removeSwipe();
    EXPECT_EQ(w.closed, 1);
    EXPECT_EQ(panel.swipe(), nullptr);
}

// Which tutorial shows decides whether a purchase needs tickets, whether it
// hands over, and whether the refund button stays through the round.
TEST(BuyCard, TheTutorialsDecideWhatAPurchaseCostsAndWhenItHandsOver) {
    enum Tutorial { None, Basic, Caterpillar, Puppies };
    struct Case {
        const char* name;
        Tutorial tutorial;
        int state, balls;
        bool instant;
        int balance;      // prices 2 4 6 8, one card bought
        int tickets;
        int handOvers, noMoney;
        bool refundShownAfterStart;
    };
    // One card costs 2, so a balance of 1 shows whether the price is asked at all. Two balls are
    // inside the entry window, where a plain purchase would hand over; the puppies row buys there
    // without doing so. The rows with 20 tickets really pay, 20 - 2 = 18, to compare the refund
    // button after the start.
    const Case cases[] = {
        {"no tutorial: one card is short of tickets", None, Room::STATE_WAITING, 0, false, 1, 1, 0, 1, false},
        {"the caterpillar tutorial hands over at once, free", Caterpillar, Room::STATE_WAITING, 0, false, 1, 1, 1, 0,
         false},
        {"the puppies tutorial joins a running round without handing over", Puppies, Room::STATE_PLAYING, 2, false, 1, 1,
         0, 0, false},
        {"the basic tutorial's instant purchase is free", Basic, Room::STATE_WAITING, 0, true, 1, 1, 1, 0, false},
        {"without a tutorial the instant purchase needs the price", None, Room::STATE_WAITING, 0, true, 1, 1, 0, 1,
         false},
        {"the basic tutorial keeps the refund button through its round", Basic, Room::STATE_WAITING, 0, false, 20, 18, 0,
         0, true},
        {"without it the hand-over hides the button", None, Room::STATE_WAITING, 0, false, 20, 18, 0, 0, false},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = c.balance;
        w.state = c.state;
        w.balls = c.balls;
        BuyCardHooks h = w.hooks();
        h.tutorials.basic = [&c] { return c.tutorial == Basic; };
        // Replaces the wallet's own `special` hook, which follows its `free` flag. Both the
        // caterpillar and the puppies tutorial count as special, and the narrower hooks below tell
        // them apart.
        h.tutorials.special = [&c] { return c.tutorial == Caterpillar || c.tutorial == Puppies; };
        h.tutorials.caterpillarOrPanda = [&c] { return c.tutorial == Caterpillar; };
        h.tutorials.puppies = [&c] { return c.tutorial == Puppies; };
        BuyCard panel({2, 4, 6, 8}, h);
        if (c.instant) {
            panel.optionBuyClickInstant();
        } else {
            panel.optionBuyClick(1);
        }
        EXPECT_EQ(w.tickets, c.tickets) << c.name;
        EXPECT_EQ(w.handOvers, c.handOvers) << c.name;
        EXPECT_EQ(w.noMoney, c.noMoney) << c.name;
        // Every row either is refused or buys exactly one card, so the expected message follows
        // from `noMoney` and needs no column of its own.
        EXPECT_EQ(w.sent, c.noMoney ? std::vector<int>{} : std::vector<int>{1}) << c.name;
        // Runs after refused purchases as well, where the button has to stay hidden.
        panel.gameStart();
        EXPECT_EQ(panel.refundButtonShown(), c.refundShownAfterStart) << c.name;
    }
}

TEST(BuyCard, ShowingTheOptionsAgainClearsTheBoughtMark) {
    Wallet w;
    w.tickets = 20;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    panel.optionBuyClick(2);
    ASSERT_TRUE(panel.wasBought());
    // Hiding the options leaves the mark alone; only showing them clears it.
    panel.cardsAreVisible(false);
    EXPECT_TRUE(panel.wasBought());
    panel.cardsAreVisible(true);
    EXPECT_FALSE(panel.wasBought());
    EXPECT_EQ(panel.boughtCards(), 2) << "the selection itself stays";
}

TEST(BuyCard, EveryGiveBackReturnsOnlyWhatWasTakenSoRefundsCannotCreateTickets) {
    enum Tutorial { None, Basic, Special };
    enum GiveBack { Button, Background };
    struct Case {
        const char* name;
        Tutorial tutorial;
        bool instant;           // the round starts with the free instant card
        std::vector<int> clicks; // prices 2 4 6 8, from 20 tickets
        GiveBack how;
        int pendingBefore;      // the restart refund recorded before giving back
    };
    // Clicks 1, 4, 2 charge 2, then 6, then give back 4, so 4 is pending. After the free instant
    // card, two cards are charged 4 - 2 = 2 and three cards 6 - 2 = 4: the first card counts
    // towards the selection but was never paid, so its price must not come back.
    const Case cases[] = {
        {"a paid purchase comes back in full", None, false, {3}, Button, 6},
        {"a paid change comes back as the sum of its charges", None, false, {1, 4, 2}, Button, 4},
        {"the basic tutorial's instant card is free to give back", Basic, true, {}, Button, 0},
        {"the same in the background", Basic, true, {}, Background, 0},
        {"a special room's free cards give nothing back", Special, false, {4}, Button, 0},
        {"more cards after the free one pay and return only the difference", Basic, true, {2}, Button, 2},
        {"the same in the background", Basic, true, {3}, Background, 4},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 20;
        // The special room is driven by the wallet's flag and the basic tutorial by the hook
        // below, so exactly one of them is on in the rows that name one.
        w.free = c.tutorial == Special;
        BuyCardHooks h = w.hooks();
        h.tutorials.basic = [&c] { return c.tutorial == Basic; };
        BuyCard panel({2, 4, 6, 8}, h);
        if (c.instant) panel.optionBuyClickInstant();
        for (int n : c.clicks) panel.optionBuyClick(n);
        EXPECT_EQ(w.refund, c.pendingBefore) << c.name;
        // The panel's paid price must equal what really left the wallet, not the list price of the
        // selection; every give-back relies on it.
        EXPECT_EQ(panel.paidPrice(), 20 - w.tickets) << c.name;
        if (c.how == Button) {
            panel.refund();
        } else {
            // True even in the row where the only card was free: the result says that a selection
            // was given back, not that tickets moved.
            EXPECT_TRUE(panel.giveBackInBackground()) << c.name;
        }
        EXPECT_EQ(w.tickets, 20) << c.name << ": the balance is where it started";
        EXPECT_EQ(panel.paidPrice(), 0) << c.name;
        panel.refund();
        EXPECT_EQ(w.tickets, 20) << c.name << ": a second press gives nothing";
    }
}

// The room charges the cards' tickets and answers every purchase: the panel's
// count takes the room's charge, a refused purchase goes back to the room's
// selection with its tickets, and an answer to a selection changed since, or
// to a count carried over, changes nothing.
TEST(BuyCard, TheRoomsAnswerPutsThePriceRightAndUndoesARefusedPurchase) {
    // What the room reports: whether it took the purchase, how many cards it holds for the player
    // and what it charged for them.
    struct Answer {
        bool accepted;
        int cards, paid;
    };
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<Answer> answers;
        // A refusal restores the room's selection. With clicks 1 and 4 the panel holds 20 - 8 =
        // 12; refused with one card at 2, it returns 6 and ends at 18. When the room charges 5 for
        // a card the panel sold for 2, the missing 3 are taken and the refund grows to 5.
        int tickets, refund, cards, noMoney;
    };
    // 20 tickets, a room priced 2, 4, 6 and 8.
    const Case cases[] = {
        {"the room charges what the panel took", {2}, {{true, 2, 4}}, 16, 4, 2, 0},
        {"the room charges less: the panel's price stands", {2}, {{true, 2, 1}}, 16, 4, 2, 0},
        {"the room charges more", {1}, {{true, 1, 5}}, 15, 5, 1, 0},
        {"refused: nothing held", {3}, {{false, 0, 0}}, 20, 0, 0, 1},
        {"refused: the smaller selection stays", {1, 4}, {{true, 1, 2}, {false, 1, 2}}, 18, 2, 1, 1},
        {"an answer to a selection changed since waits", {1, 3}, {{true, 1, 2}}, 14, 6, 3, 0},
        {"a second refusal of the same selection opens no second offer", {4, 1}, {{false, 0, 0}, {false, 0, 0}}, 20, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.tickets = 20;
        BuyCard panel({2, 4, 6, 8}, w.hooks());
        for (int n : c.clicks) panel.optionBuyClick(n);
        // All clicks come before the first answer, so answers may lag behind the selection. In the
        // row with clicks 1 and 4, the approval of one card arrives when four are selected and is
        // passed over; the refusal after it does the work.
        for (const Answer& a : c.answers) panel.roomAnswered(a.accepted, a.cards, a.paid);
        EXPECT_EQ(w.tickets, c.tickets) << c.name;
        EXPECT_EQ(w.refund, c.refund) << c.name;
        EXPECT_EQ(panel.boughtCards(), c.cards) << c.name;
        EXPECT_EQ(w.noMoney, c.noMoney) << c.name;
    }
}

TEST(BuyCard, TheRoomsAnswerLeavesTheSurchargeAndACarriedCountAlone) {
    Wallet w;
    w.tickets = 20;
    BuyCard panel({2, 4, 6, 8}, w.hooks());
    panel.addSurcharge(5);
    // The panel takes 2 + 5 = 7 tickets. The room knows only its own price of 2, so its answer
    // must neither return the 5 nor add to them.
    panel.optionBuyClick(1);
    ASSERT_EQ(w.tickets, 13);
    panel.roomAnswered(true, 1, 2);
    EXPECT_EQ(w.tickets, 13) << "the room's price and the panel's surcharge";

    Wallet late;
    late.tickets = 20;
    late.state = Room::STATE_PLAYING;
    late.balls = 5;
    BuyCard carried({2, 4, 6, 8}, late.hooks());
    carried.optionBuyClick(2);
    ASSERT_EQ(late.tickets, 16);
    // The panel has no bought cards while two wait, so an answer about zero cards matches its
    // count. It still must not return the 4 tickets paid for the waiting ones.
    carried.roomAnswered(true, 0, 0);
    EXPECT_EQ(late.tickets, 16) << "a carried count was paid at its click";
    late.state = Room::STATE_WAITING;
    carried.reset(1);
    ASSERT_EQ(late.sent, std::vector<int>{2});
    // The reset has sent the two cards, and the room's charge of 4 equals what the click took.
    // Charging it again would leave 12.
    carried.roomAnswered(true, 2, 4);
    EXPECT_EQ(late.tickets, 16) << "its purchase at the reset is the one paid at the click";
    EXPECT_EQ(carried.boughtCards(), 2);
}
