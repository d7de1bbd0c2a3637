#include "round/controls/BuyCard.h"

#include <algorithm>

#include "round/engine/Room.h"

namespace bingo::round {

namespace {
template <class F, class... A>
auto callOr(const F& f, decltype(f(std::declval<A>()...)) fallback, A&&... a) {
    return f ? f(std::forward<A>(a)...) : fallback;
}
} // namespace

BuyCard::BuyCard(std::vector<int> prices, BuyCardHooks hooks, int chancesToEnterInGame)
    : m_prices(std::move(prices)), m_hooks(std::move(hooks)), m_chancesToEnterInGame(chancesToEnterInGame) {}

int BuyCard::priceFor(int n) const {
    if (n < 1 || n > static_cast<int>(m_prices.size())) return 0;
    if (n == 1 && m_firstFree) return std::max(0, m_surcharge - m_surchargeWhenFreed);
    return m_prices[static_cast<std::size_t>(n - 1)] + m_surcharge;
}

int BuyCard::roomPrice(int n) const {
    if (n < 1 || n > static_cast<int>(m_prices.size())) return 0;
    if (n == 1 && m_firstFree) return 0;
    return m_prices[static_cast<std::size_t>(n - 1)];
}

std::vector<int> BuyCard::derivedPrices() const {
    std::vector<int> out;
    for (int n = 1; n <= static_cast<int>(m_prices.size()); ++n) out.push_back(priceFor(n));
    return out;
}

void BuyCard::makeOptionCard1Free() {
    m_firstFree = true;
    m_surchargeWhenFreed = m_surcharge;
    if (m_view) m_view->setPrices(derivedPrices());
}

void BuyCard::resetOptionCard1() {
    if (!m_firstFree) return;
    m_firstFree = false;
    if (m_view) m_view->setPrices(derivedPrices());
}

void BuyCard::addSurcharge(int change) {
    // An unchecked box never takes more off than was added.
    m_surcharge = std::max(0, m_surcharge + change);
    if (m_view) m_view->setPrices(derivedPrices());
}

void BuyCard::setOptionsView(BuyCardOptionsView* view) {
    m_view = view;
    if (m_view) {
        m_view->setPrices(derivedPrices());
        m_view->resetAll();
    }
}

void BuyCard::callBuyCallBack() {
    if (!buyCallBack) return;
    auto cb = std::move(buyCallBack);
    buyCallBack = nullptr;
    cb();
}

void BuyCard::takePurchase(int n, int price, bool free) {
    const int difference = price - m_priceLast;
    if (!m_isPlayhavenBoughtCard) {
        m_isPlayhavenBoughtCard = true;
        if (m_hooks.firstPurchaseOfRound) m_hooks.firstPurchaseOfRound();
    }
    m_cards = n;
    if (!free) {
        if (m_hooks.addTickets) m_hooks.addTickets(-difference);
        m_paid += difference;
        m_roomPaid += roomPrice(n) - roomPrice(m_cardsLast);
        // A restart gives back what this selection took, not its list price.
        if (m_hooks.recordRefund) m_hooks.recordRefund(m_paid);
    }
    m_priceLast = price;
    m_boughtPrice = price;
    if (m_hooks.playSound) m_hooks.playSound("buy");
    if (m_view) m_view->select(n, -difference, true);
    takeCount(n);
}

int BuyCard::roomHeld() const { return m_waitCards > 0 ? 0 : m_cardsLast; }

void BuyCard::takeCount(int n) {
    // The room is told the change from what it holds: a carried-over count
    // was never sent, so a purchase sent over it is the whole count, and
    // the count is not carried past it. A purchase still too late carries
    // its count again.
    m_boughtCards = n - roomHeld();
    m_cardsLast = n;
    m_waitCards = 0;
}

void BuyCard::optionBuyClick(int n) {
    if (n < 1 || n > 4) return;
    if (callOr(m_hooks.refusePurchase, false)) return;
    if (!m_canBuy) return;
    m_cardWasBought = true;
    const int before = callOr(m_hooks.balance, 0);
    if (n == m_cards) return;
    if (n >= 3 && callOr(m_hooks.swipeTutorialDue, false)) return swipePurchase(n, before);
    const int price = priceFor(n);
    const bool free = callOr(m_hooks.tutorials.special, false);
    if (!free && before + m_priceLast - price < 0) {
        return refuseForTickets();
    }
    takePurchase(n, price, free);

    const int state = callOr(m_hooks.roomState, Room::STATE_WAITING);
    const int balls = callOr(m_hooks.ballsCalled, 0);
    if (callOr(m_hooks.tutorials.caterpillarOrPanda, false)) {
        // The tutorial's round starts with its purchase.
        if (m_hooks.sendBuy) m_hooks.sendBuy(m_boughtCards);
        if (m_hooks.handOver) m_hooks.handOver();
    } else if (state == Room::STATE_WAITING || state == Room::STATE_WAITING_ALONE) {
        if (m_hooks.sendBuy) m_hooks.sendBuy(m_boughtCards);
        m_stripShown = true;
        m_refundShown = true;
    } else if (state == Room::STATE_PLAYING && balls <= m_chancesToEnterInGame) {
        if (m_hooks.sendBuy) m_hooks.sendBuy(m_boughtCards);
        // The puppies tutorial hands over in its own time.
        if (!callOr(m_hooks.tutorials.puppies, false) && m_hooks.handOver) m_hooks.handOver();
    } else {
        // Too late for the running round: the tickets are taken now and the
        // cards are bought at the next round's reset.
        m_waitCards = n;
        m_cards = 0;
    }
    callBuyCallBack();
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
}

void BuyCard::refuseForTickets() {
    if (m_hooks.noMoney) m_hooks.noMoney();
    callBuyCallBack();
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
}

void BuyCard::swipePurchase(int n, int before) {
    // The tutorial opens first, whether the tickets suffice or not.
    if (!m_swipe && m_hooks.openSwipeTutorial) m_swipe = m_hooks.openSwipeTutorial(n);
    const int price = priceFor(n);
    // The whole price, not only the difference from a carried-over purchase.
    if (before - price < 0) {
        return refuseForTickets();
    }
    takePurchase(n, price, false);

    const int state = callOr(m_hooks.roomState, Room::STATE_WAITING);
    const int balls = callOr(m_hooks.ballsCalled, 0);
    if (state == Room::STATE_WAITING || state == Room::STATE_WAITING_ALONE) {
        if (m_hooks.sendBuy) m_hooks.sendBuy(m_boughtCards);
        m_stripShown = true;
        m_refundShown = true;
    } else if (state == Room::STATE_PLAYING && balls <= m_chancesToEnterInGame) {
        // The demo cards stand in for the running round: the player does not
        // join it, and what was paid goes back.
        if (m_hooks.sendUserEnds) m_hooks.sendUserEnds();
        if (m_hooks.addTickets) m_hooks.addTickets(m_paid);
        if (m_hooks.clearRefund) m_hooks.clearRefund();
        // The whole price went back, a carried-over count's with it: the
        // reset must not keep that purchase for a later give-back.
        m_waitCards = 0;
        if (m_hooks.resetWorld) m_hooks.resetWorld();
        else clearSelection();
    } else {
        m_waitCards = n;
        m_cards = 0;
    }
    callBuyCallBack();
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
}

void BuyCard::removeSwipe() {
    if (!m_swipe) return;
    auto swipe = std::move(m_swipe);
    swipe->close();
}

void BuyCard::optionBuyClickInstant() {
    const int n = 1;
    if (n == m_cards) return;
    const int price = priceFor(n);
    if (callOr(m_hooks.tutorials.basic, false) || callOr(m_hooks.tutorials.special, false) ||
        callOr(m_hooks.balance, 0) - price >= 0) {
        if (m_view) m_view->select(n, -(price - m_priceLast), false);
        m_cards = n;
        m_priceLast = price;
        m_boughtPrice = price;
        takeCount(n);
        if (m_hooks.sendBuy) m_hooks.sendBuy(m_boughtCards);
        if (m_hooks.handOver) m_hooks.handOver();
    } else if (m_hooks.noMoney) {
        m_hooks.noMoney();
    }
    callBuyCallBack();
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
}

void BuyCard::clearSelection() {
    m_cards = 0;
    m_boughtPrice = 0;
    m_paid = 0;
    m_roomPaid = 0;
    m_boughtCards = 0;
    m_cardsLast = 0;
    m_priceLast = 0;
}

int BuyCard::giveBack() {
    // A count carried over to the next round was paid at its click and not
    // yet sent: it goes back as any other unplayed purchase does.
    if (m_cards == 0 && m_waitCards == 0) return 0;
    const int cards = m_cards;
    const int paid = m_paid;
    if (m_hooks.addTickets) m_hooks.addTickets(paid);
    if (m_hooks.clearRefund) m_hooks.clearRefund();
    // The room stops counting the cards given back; it never heard of a
    // carried-over count, and a running round's cards are settled by the
    // leave that follows (the room takes no card back from it).
    if (cards > 0 && !m_handedOver && m_hooks.sendBuy) m_hooks.sendBuy(-cards);
    // The selection is spent: whatever gives back after this finds nothing.
    clearSelection();
    m_waitCards = 0;
    if (m_view) m_view->resetAll();
    m_stripShown = false;
    m_refundShown = false;
    m_cardWasBought = false;
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
    return paid;
}

void BuyCard::refund() {
    if (m_cards == 0 && m_waitCards == 0) return;
    giveBack();
    if (m_hooks.offerSwipeTutorial) m_hooks.offerSwipeTutorial();
}

void BuyCard::roomAnswered(bool accepted, int cards, int paid) {
    // A carried-over count was paid at its click; its purchase, and the
    // answer that counts, come at the next round's reset.
    if (m_waitCards > 0) return;
    if (accepted && cards != m_cards) return;
    // A refusal before the hand-over takes the panel back to the room's
    // selection; after it the round has begun, and only the price is put right.
    const bool undone = !accepted && cards != m_cards && !m_handedOver;
    // A room that sold for less leaves the panel's price (the player's own
    // count fell by it, and the stored one follows that fall); one that took
    // more is followed at once, so the count is never above what it stores.
    const int over = accepted ? std::min(0, m_roomPaid - paid) : m_roomPaid - paid;
    if (over != 0) {
        if (m_hooks.addTickets) m_hooks.addTickets(over);
        m_paid -= over;
        m_roomPaid = paid;
    }
    if (undone) {
        if (cards <= 0) {
            clearSelection();
            if (m_view) m_view->resetAll();
            m_stripShown = false;
            m_refundShown = false;
            m_cardWasBought = false;
        } else {
            m_cards = m_cardsLast = cards;
            m_boughtPrice = m_priceLast = priceFor(cards);
            if (m_view) m_view->select(cards, std::nullopt, false);
        }
        m_boughtCards = 0;
    }
    if (over == 0 && !undone) return;
    if (m_hooks.recordRefund && (!m_handedOver || callOr(m_hooks.refundLastsTheRound, false)))
        m_hooks.recordRefund(std::max(0, m_paid));
    if (undone && m_hooks.noMoney) m_hooks.noMoney();
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
}

void BuyCard::cardsAreVisible(bool visible) {
    m_cardWasBought = !visible;
    if (m_view) m_view->showOptions(visible);
}

void BuyCard::gameStart() {
    m_handedOver = true;
    // The basic tutorial keeps the refund button through its round.
    if (!callOr(m_hooks.tutorials.basic, false)) m_refundShown = false;
    const bool keep = m_hooks.refundLastsTheRound && m_hooks.refundLastsTheRound();
    if (!keep && m_hooks.clearRefund) m_hooks.clearRefund();
}

bool BuyCard::giveBackInBackground() {
    // Once the cards play, their price is spent.
    if (m_handedOver || m_boughtCards <= 0 || m_cards == 0) return false;
    const int cards = m_cards;
    if (m_hooks.addTickets) m_hooks.addTickets(m_paid);
    if (m_hooks.clearRefund) m_hooks.clearRefund();
    // As with the refund button, the room stops counting the cards.
    if (m_hooks.sendBuy) m_hooks.sendBuy(-cards);
    clearSelection();
    m_refundShown = false;
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
    return true;
}

void BuyCard::reset(int roomId, const std::vector<int>& roomPrices) {
    m_canBuy = true;
    m_handedOver = false;
    m_isPlayhavenBoughtCard = false;
    const int state = callOr(m_hooks.roomState, Room::STATE_WAITING);
    const bool waiting = state == Room::STATE_WAITING || state == Room::STATE_WAITING_ALONE;
    // Cards carried over were paid for at their click. A reset before the
    // room waits again (the running round's end) keeps that purchase whole,
    // so its price is still known when it is bought or given back.
    const bool keepCarried = m_waitCards > 0 && !waiting;
    const int carriedPaid = m_waitCards > 0 ? m_paid : 0;
    const int carriedRoomPaid = m_waitCards > 0 ? m_roomPaid : 0;
    if (!keepCarried) clearSelection();
    if (roomId != m_roomId && !roomPrices.empty()) {
        m_prices = roomPrices;
        if (m_view) m_view->setPrices(derivedPrices());
    }
    m_roomId = roomId;
    if (m_view) m_view->resetAll();
    if (waiting && m_waitCards > 0) {
        const int n = m_waitCards;
        m_cards = m_cardsLast = m_boughtCards = n;
        m_boughtPrice = m_priceLast = priceFor(n);
        m_paid = carriedPaid;
        m_roomPaid = carriedRoomPaid;
        m_waitCards = 0;
        if (m_view) m_view->select(n, std::nullopt, false);
        if (m_hooks.sendBuy) m_hooks.sendBuy(n);
    }
    m_stripShown = false;
    m_refundShown = m_cards > 0;
    m_cardWasBought = false;
}

} // namespace bingo::round
