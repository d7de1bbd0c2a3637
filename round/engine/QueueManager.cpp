#include "round/engine/QueueManager.h"

#include <algorithm>

namespace bingo::round {

void QueueManager::reset() {
    idTurn = 0;
    m_current = 0;
    m_steps.clear();
    m_held.clear();
}

void QueueManager::runHeld(int turn) {
    m_held.erase(std::remove(m_held.begin(), m_held.end(), turn), m_held.end());
    auto it = m_steps.find(turn);
    if (it == m_steps.end()) return;
    Step step = std::move(it->second);
    m_steps.erase(it);
    // A step may send a new request, which can come back here; the held
    // lists are consistent before it runs.
    step();
}

void QueueManager::setQueueFunction(int turn, Step step) {
    m_steps[turn] = std::move(step);
    m_held.insert(std::upper_bound(m_held.begin(), m_held.end(), turn), turn);
    const std::size_t n = m_held.size();

    for (std::size_t round = 0; round < n && !m_held.empty(); ++round) {
        const int s = m_held.front();
        if (!m_steps.count(s)) break;
        if (s == m_current + 1) {
            m_current = s;
            runHeld(s);
        } else if (s < m_current) {
            runHeld(s);
        } else {
            break;
        }
    }

    if (n > 2) {
        while (!m_held.empty()) {
            const int s = m_held.front();
            if (!m_steps.count(s)) {
                // A turn without a step stays held; nothing after it can be
                // told apart from it, so the flush ends here.
                break;
            }
            if (s > m_current) m_current = s;
            runHeld(s);
        }
    }
}

} // namespace bingo::round
