/*
 * Keeps the state of the next-round countdown popup and tells its view about changes; closing
 * works once, and later updates are ignored.
 */
#include "round/controls/NextRound.h"

namespace bingo::round {

NextRound::NextRound(NextRoundHooks hooks)
    : m_hooks(std::move(hooks)),
      m_msgTxt(m_hooks.mobile ? "IDS_TAVI_NEXTROUND_MSG_MOBILE" : "IDS_TAVI_NEXTROUND_MSG") {}

NextRound::~NextRound() {
    auto view = std::move(m_view);
    // The view is detached before its last call, so anything that call triggers here finds no view
    // to notify again.
    m_view = nullptr;
    if (view) view(true);
}

void NextRound::updateSeconds(int seconds) {
    if (!m_open) return;
    if (seconds > 0) {
        m_number = std::to_string(seconds);
        m_seconds = seconds == 1 ? "second." : "seconds.";
    } else {
        // At zero or below the count gives way to the round message; the last number is kept but
        // no longer flagged as shown.
        m_countShown = false;
        m_roundShown = true;
    }
    tellView(false);
}

void NextRound::close() {
    if (!m_open) return;
    // Cleared before the hook runs, so a close from inside the hook returns at once.
    m_open = false;
    if (m_hooks.closed) m_hooks.closed();
    tellView(true);
}

void NextRound::onClose() {
    if (!(m_hooks.popupOpen && m_hooks.popupOpen())) return;
    close();
}

void NextRound::onBack() {
    if (!(m_hooks.popupOpen && m_hooks.popupOpen())) return;
    close();
    if (m_hooks.closeAllPopups) m_hooks.closeAllPopups();
}

} // namespace bingo::round
