#pragma once
// Auto mode's dauber: while enabled, every called number is daubed on each
// of the player's cards that is not done, by a click on the cell that holds
// it, and a card calls its bingo the moment it becomes ready; the cards then
// ignore the player's pointer. The card holder is reached through a small
// interface, which the play world implements over its cards.
#include <functional>
#include <vector>

#include "runtime/core/Lifetime.h"

namespace bingo::round {

// The round's cards as the dauber sees them, in the holder's order.
class AutoModeCards {
public:
    virtual ~AutoModeCards() = default;
    virtual int count() const = 0;
    virtual bool done(int card) const = 0;
    // Clicks the card's cell of that number (the cell's own click handling);
    // false when the card has no such cell.
    virtual bool clickCell(int card, int number) = 0;
    virtual void setInteraction(int card, bool on) = 0;
    // `ready` runs once when the card's bingo becomes ready ("BingoCardEvent.bingo_ready").
    virtual void listenBingoReady(int card, const rt::Lifetime& owner, std::function<void()> ready) = 0;
    virtual void callBingo(int card) = 0;
};

class AutoModeDauber {
public:
    // The round's new card holder; none when the round's cards are gone.
    void setCards(AutoModeCards* cards);
    AutoModeCards* cards() const { return m_cards; }
    // True when auto mode took the number (whether or not a cell held it).
    bool daub(int number);
    void enable();
    void disable();
    bool enabled() const { return m_enabled; }
    void enableCardInteraction() { setInteraction(true); }
    void disableCardInteraction() { setInteraction(false); }

private:
    void setInteraction(bool on);

    bool m_enabled = false;
    AutoModeCards* m_cards = nullptr;
    std::vector<bool> m_listening; // per card: its bingo is not called yet
    rt::Lifetime m_cardsLife; // the listeners on the current holder's cards
};

} // namespace bingo::round
