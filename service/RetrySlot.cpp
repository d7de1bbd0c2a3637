/*
 * Arms and cancels the shared retry timer; id 0 marks the empty slot, which start() requires and
 * stop() restores.
 */
#include "service/RetrySlot.h"

namespace svc {

bool RetrySlot::start(std::function<void()> handler, double ms) {
    if (m_timer != 0) return false;
    m_timer = m_loop.setInterval(ms, m_life.guard([handler = std::move(handler)] { handler(); }));
    return true;
}

void RetrySlot::stop() {
    if (m_timer != 0) m_loop.cancelTimer(m_timer);
    m_timer = 0;
}

} // namespace svc
