// Phones: a swipe over the drawn card holder shows the other pair of cards,
// as its tabs and buttons do.
#include "round/world/BingoWorld.h"

namespace bingo::round {

void BingoWorld::listenCardSwipe() {
    stopCardSwipe();
    if (m_services.device != CardDevice::Phone || !m_services.listenSwipe || !m_cardsView || !m_cardsView->content())
        return;
    // One pair or less has nothing to switch to.
    if (!m_fourCards || m_fourCards->cards().size() <= 2) return;
    m_stopCardSwipe = m_services.listenSwipe(m_cardsView->content(), m_life.guard([this](int dx, int dy) {
        if (!m_fourCards) return;
        m_fourCards->touchInputHandler(dx, dy);
        notify();
    }));
}

void BingoWorld::stopCardSwipe() {
    if (!m_stopCardSwipe) return;
    auto stop = std::move(m_stopCardSwipe);
    m_stopCardSwipe = nullptr;
    stop();
}

} // namespace bingo::round
