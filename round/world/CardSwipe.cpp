// Phones: a swipe over the drawn card holder shows the other pair of cards,
// as its tabs and buttons do; the swipe tutorial that a purchase of three or
// four cards opens hears of the holder's first switch to the lower pair.
#include "round/world/BingoWorld.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/display/Event.h"

namespace bingo::round {

void BingoWorld::listenCardSwipe() {
    stopCardSwipe();
    listenFirstSwitch();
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
    m_switchLife.reset();
    if (!m_stopCardSwipe) return;
    auto stop = std::move(m_stopCardSwipe);
    m_stopCardSwipe = nullptr;
    stop();
}

void BingoWorld::listenFirstSwitch() {
    m_switchedDown = false;
    if (m_services.device != CardDevice::Phone || !m_cardsView || !m_cardsView->content()) return;
    auto sw = m_cardsView->content()->getChildByNameAs<rt::DisplayObjectContainer>("switchCards");
    if (!sw) return;
    // Ahead of the view's own handler, which switches the pair: down still
    // enabled means this click shows the lower pair.
    constexpr int BEFORE_THE_SWITCH = 1;
    sw->addEventListener(
        rt::MouseEvent::CLICK, m_switchLife,
        [this](rt::Event&) {
            if (m_switchedDown || !m_fourCards || !m_fourCards->downEnabled()) return;
            m_switchedDown = true;
            if (SwipeGuide* guide = m_options.swipe()) guide->swipeButtoms();
        },
        false, BEFORE_THE_SWITCH);
}

void BingoWorld::wireSwipePurchase(BuyCardHooks& hooks) {
    hooks.swipeTutorialDue = [this] {
        if (m_services.device != CardDevice::Phone || m_services.ipad) return false;
        // Without the tutorial's stored flag the tutorial counts as done.
        const auto& done = m_services.swipeTutorial.done;
        return done && !done();
    };
    hooks.openSwipeTutorial = [this](int cards) -> std::unique_ptr<SwipeGuide> {
        // The purchase goes ahead without the guide.
        if (!m_services.swipeTutorial.open) {
            rt::emptyHook("swipe tutorial: open");
            return nullptr;
        }
        return m_services.swipeTutorial.open(cards);
    };
    hooks.sendUserEnds = [this] { m_room.sendUserEnds(); };
    hooks.resetWorld = [this] { reset(); };
}

} // namespace bingo::round
