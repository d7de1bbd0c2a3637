#include "round/controls/AutoModeDauber.h"

namespace bingo::round {

void AutoModeDauber::setCards(AutoModeCards* cards) {
    m_cardsLife.reset();
    m_cards = cards;
    m_listening.clear();
    if (!m_cards) return;
    m_listening.assign(static_cast<std::size_t>(m_cards->count()), true);
    for (int card = 0; card < m_cards->count(); ++card) {
        // Called once per card: the card announces readiness only once, and a
        // card that became ready while auto mode was off is not called later.
        m_cards->listenBingoReady(card, m_cardsLife, [this, card] {
            auto listening = m_listening.begin() + card;
            if (!m_enabled || !m_cards || !*listening) return;
            *listening = false; // one call per card
            m_cards->callBingo(card);
        });
    }
    setInteraction(!m_enabled);
}

bool AutoModeDauber::daub(int number) {
    if (!m_enabled || !m_cards || m_cards->count() == 0) return false;
    for (int card = 0; card < m_cards->count(); ++card)
        if (!m_cards->done(card)) m_cards->clickCell(card, number);
    return true;
}

void AutoModeDauber::enable() {
    m_enabled = true;
    setInteraction(false);
}

void AutoModeDauber::disable() {
    m_enabled = false;
    setInteraction(true);
}

void AutoModeDauber::setInteraction(bool on) {
    if (!m_cards) return;
    for (int card = 0; card < m_cards->count(); ++card) m_cards->setInteraction(card, on);
}

} // namespace bingo::round
