#pragma once
// The card purchase panel's state: which of the four options the player
// holds for the coming round, what it cost, the purchase charged as the
// difference from the previous one, the count carried over to the next round
// when it was bought too late, the refund button and the hand-over to the
// play world. The room, the wallet and the pending-refund store come in as
// hooks, so the arithmetic runs without art.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bingo::round {

// The phone's swipe-tutorial popup that a purchase opened: it teaches the
// card swipe on demo cards while the purchase goes ahead.
class SwipeGuide {
public:
    virtual ~SwipeGuide() = default;
    // The card holder's switch showed the lower pair for the first time.
    virtual void swipeButtoms() = 0;
    virtual void close() = 0;
};

// The tutorials the panel's rules look at; the tutorial keeps their state.
// None: that tutorial is not showing.
struct PanelTutorials {
    std::function<bool()> basic;              // the basic tutorial
    // The pattern, caterpillar, puppies or panda tutorial: its purchases
    // need no tickets and take none.
    std::function<bool()> special;
    // The caterpillar or the panda tutorial: a purchase hands over at once,
    // whatever the room's state.
    std::function<bool()> caterpillarOrPanda;
    // The puppies tutorial: a purchase inside a running round's entry window
    // is sent but does not hand over.
    std::function<bool()> puppies;
};

struct BuyCardHooks {
    std::function<int()> balance;                       // the ticket balance
    std::function<void(int delta)> addTickets;          // negative debits
    std::function<void(int price)> recordRefund;        // the pending ticket refund
    std::function<void()> clearRefund;
    std::function<void(int cards)> sendBuy;             // "buy" with the cards added (may be negative)
    std::function<int()> roomState;                     // Room::STATE_*
    std::function<int()> ballsCalled;                   // the play world's called balls
    std::function<void()> handOver;                     // the play world's preStartGame
    std::function<void()> noMoney;                      // the out-of-tickets popup
    // The room takes no purchase now (the surprise room once the day's
    // quests are used up); the refusal tells the player itself.
    std::function<bool()> refusePurchase;
    PanelTutorials tutorials;
    std::function<void(const std::string& sound)> playSound;
    std::function<void()> ticketsChanged;               // the top bar's tickets
    // Phones on the newer refund mechanism keep the pending refund through
    // the round (the summary clears it); elsewhere the hand-over clears it.
    std::function<bool()> refundLastsTheRound;
    // The refund button offers the phone's swipe tutorial, forced.
    std::function<void()> offerSwipeTutorial;
    // The first purchase of a round (phones other than Amazon ask for the
    // "cards_selected" content placement).
    std::function<void()> firstPurchaseOfRound;

    // ---- the phone's swipe path ----
    // A phone other than an iPad whose swipe tutorial was never done: a
    // first purchase of 3 or 4 cards takes the swipe path.
    std::function<bool()> swipeTutorialDue;
    // Sets the tutorial's new-tutorial and swipe-showing flags and opens the
    // swipe tutorial for that many cards (it builds the demo cards); none
    // when it could not open.
    std::function<std::unique_ptr<SwipeGuide>(int cards)> openSwipeTutorial;
    std::function<void()> sendUserEnds;   // "userEnds"
    std::function<void()> resetWorld;     // the play world's reset
};

// What the four card-count options show of the purchases (the option clips,
// when the panel has its art).
class BuyCardOptionsView {
public:
    virtual ~BuyCardOptionsView() = default;
    // Option n (1 to 4) is the choice, showing the payment when one is given;
    // every other option is reset.
    virtual void select(int n, std::optional<int> payment, bool animate) = 0;
    virtual void resetAll() = 0;
    // The options take these prices for 1 to 4 cards.
    virtual void setPrices(const std::vector<int>& prices) = 0;
    virtual void addToPrices(int change) = 0;
    // The four options on show or hidden.
    virtual void showOptions(bool shown) = 0;
};

class BuyCard {
public:
    static constexpr int DEFAULT_ENTRY_WINDOW = 4;

    BuyCard(std::vector<int> prices, BuyCardHooks hooks, int chancesToEnterInGame = DEFAULT_ENTRY_WINDOW);

    // A click on option n (1 to 4).
    void optionBuyClick(int n);
    // The first option, bought without a click and without taking tickets.
    void optionBuyClickInstant();
    // The refund button of the bought-cards strip, and the way out of a room
    // before the round of its cards: what the selection took goes back, a
    // count carried over to the next round included.
    void refund();
    // The refund without the button's swipe-tutorial offer, for the ways out
    // of a round (a lost connection, the session's restart): what the
    // selection took goes back once, even from a round already handed over,
    // and the panel holds nothing after. Returns the tickets given back.
    int giveBack();
    // The play world hands the round over to the cards.
    void gameStart();
    // The room's answer to a purchase: accepted or refused, and the cards it
    // holds for the player with what they cost there. The room charges the
    // tickets: a selection it charged more for than the panel took takes
    // the rest here too (the auto-mode surcharge apart, which only the panel
    // knows), and a refused purchase goes back to the room's selection with
    // its tickets and the out-of-tickets offer. An answer to a selection
    // changed since (its cards are not the panel's) waits for the next one.
    void roomAnswered(bool accepted, int cards, int paid);
    // The application went to the background with cards just bought: their
    // price goes back, as with the refund button. True when it gave back.
    bool giveBackInBackground();
    // Before every round; takes the room's prices when the room changed and
    // buys a carried-over count in the waiting states.
    void reset(int roomId, const std::vector<int>& roomPrices = {});
    // The room's price list changed (another room).
    void setPrices(std::vector<int> prices) { m_prices = std::move(prices); }
    // The auto-mode surcharge moves by `change` (its price when the box is
    // checked, minus it when unchecked). Every card price is the room's price
    // plus the surcharge, never below the room's price; the room's list
    // itself is never changed.
    void addSurcharge(int change);
    int surcharge() const { return m_surcharge; }

    int boughtCards() const { return m_cards; }
    int boughtPrice() const { return m_boughtPrice; }
    // The tickets this selection actually took: nothing for a free tutorial
    // purchase or the instant one. Every give-back returns this, never the
    // list price, so a refund cannot create tickets.
    int paidPrice() const { return m_paid; }
    int lastBought() const { return m_boughtCards; }
    int waitCards() const { return m_waitCards; }
    void setWaitCards(int n) { m_waitCards = n; }
    bool wasBought() const { return m_cardWasBought; }
    // The options shown (the next round's choice) or hidden; shown clears
    // the bought mark.
    void cardsAreVisible(bool visible);
    bool stripShown() const { return m_stripShown; }
    bool refundButtonShown() const { return m_refundShown; }
    void setCanBuy(bool on) { m_canBuy = on; }
    int priceFor(int n) const;
    // The first option costs nothing until resetOptionCard1 puts it back to
    // the room's one-card price (the tutorial's first game in room 1). The
    // card is what is free: auto mode checked after it was made free still
    // costs its price on that option, as the box adds its price to whatever
    // the option costs.
    void makeOptionCard1Free();
    void resetOptionCard1();
    bool optionCard1Free() const { return m_firstFree; }
    int optionPrice(int n) const { return priceFor(n); }
    std::function<void()> buyCallBack;
    // The swipe tutorial this panel opened, none otherwise; removeSwipe
    // closes it and forgets it.
    SwipeGuide* swipe() const { return m_swipe.get(); }
    void removeSwipe();
    // The options on show; none without panel art. Not owned.
    void setOptionsView(BuyCardOptionsView* view);

private:
    void callBuyCallBack();
    // A purchase of n cards at `price` that passed its ticket check: the
    // charge, the pending refund, the options and the counts.
    void takePurchase(int n, int price, bool free);
    void swipePurchase(int n, int before);
    // The cards the room holds for the player's coming round, and the count
    // of a purchase taken: what the room is sent.
    int roomHeld() const;
    void takeCount(int n);
    // Too few tickets: the out-of-tickets offer, and the panel redrawn as it was.
    void refuseForTickets();
    void clearSelection();

    std::vector<int> derivedPrices() const;
    // The room's own price of n cards (0 for none): the option's price
    // without the auto-mode surcharge.
    int roomPrice(int n) const;

    std::vector<int> m_prices; // the room's list
    bool m_firstFree = false;
    int m_surcharge = 0;
    int m_surchargeWhenFreed = 0; // the free option pays what was added since
    BuyCardHooks m_hooks;
    BuyCardOptionsView* m_view = nullptr;
    std::unique_ptr<SwipeGuide> m_swipe;
    int m_chancesToEnterInGame;
    int m_cards = 0;
    int m_boughtPrice = 0;
    int m_paid = 0;
    int m_roomPaid = 0; // of m_paid, what the room's prices took (no surcharge)
    int m_cardsLast = 0;
    int m_priceLast = 0;
    int m_boughtCards = 0;
    int m_waitCards = 0;
    int m_roomId = -1;
    bool m_cardWasBought = false;
    bool m_canBuy = true;
    bool m_stripShown = false;
    bool m_refundShown = false;
    bool m_handedOver = false; // the round of these cards has started
    bool m_isPlayhavenBoughtCard = false; // the round's first purchase was reported
};

} // namespace bingo::round
