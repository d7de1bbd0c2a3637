/*
 * Drives the client's switch between foreground and background through hooks and two loop timers.
 * Coming back starts a short tick timer whose count decides when each part returns, and a slower
 * timer that polls for messages; going away stops both before silencing the client. A timer id of
 * 0 means not running, and the code relies on this to avoid a second timer.
 */
#include "app/startup/Activation.h"
#include "runtime/core/Wiring.h"

namespace bingo {

Activation::Activation(rt::Loop& loop, ActivationSteps steps) : m_loop(loop), m_steps(std::move(steps)) {}

Activation::~Activation() {
    stop(m_timerActive);
    stop(m_timerUpdateMessages);
}

// Takes the id by reference so that it is cleared along with the timer. A stale id would make
// createTimerUpdateMessages return early after a deactivation, and polling would not resume.
void Activation::stop(rt::TimerId& id) {
    if (id) m_loop.cancelTimer(id);
    id = 0;
}

void Activation::activateHandler() {
    // A repeated activation restarts the count from zero instead of leaving two tick timers
    // running.
    stop(m_timerActive);
    m_activeTicks = 0;
    m_timerActive = m_loop.setInterval(kActiveTickMs, m_life.guard([this] { onTimerActive(); }));
    run(m_steps.startAnalyticsSession);
    createTimerUpdateMessages();
    if (m_steps.upgradingGuestNotConnected && m_steps.upgradingGuestNotConnected()) run(m_steps.hideLoading);
    // An unset query skips the download; it does not count as "not checked".
    if (m_steps.roomListCheckedToday && !m_steps.roomListCheckedToday()) run(m_steps.downloadRoomList);
    m_active = true;
}

void Activation::onTimerActive() {
    ++m_activeTicks;
    if (m_activeTicks == TIME_ACTIVE_HANDLERS) {
        // Detached first, so a handler is never attached twice.
        run(m_steps.detachRoomHandlers);
        run(m_steps.attachRoomHandlers);
    } else if (m_activeTicks >= TIME_ACTIVE_SOUNDS) {
        // With a 1000 ms tick this is reached about two seconds after activation. The timer ends
        // itself here, so the music hook runs once per activation.
        stop(m_timerActive);
        run(m_steps.applyMusicSwitch);
    }
}

void Activation::deactivateHandler() {
    // Going away before the first tick, say after 500 ms, must cancel the pending steps, or the
    // room handlers would be attached in the background.
    stop(m_timerActive);
    stop(m_timerUpdateMessages);
    run(m_steps.stopMusicStream);
    run(m_steps.stopMusics);
    run(m_steps.stopSounds);
    run(m_steps.detachRoomHandlers);
    run(m_steps.endAnalyticsSession);
    m_active = false;
}

void Activation::onStageDeactive() { run(m_steps.forceSave); }

void Activation::createTimerUpdateMessages() {
    // Activating again while the poll runs keeps the current timer and its phase.
    if (m_timerUpdateMessages) return;
    m_timerUpdateMessages = m_loop.setInterval(kMessagesMs, m_life.guard([this] { onTimerUpdateMessages(); }));
}

void Activation::onTimerUpdateMessages() {
    if (m_steps.canFetchMessages && m_steps.canFetchMessages()) run(m_steps.fetchMessages);
}

std::vector<std::string> ActivationSteps::missingSlots() const {
    return rt::unsetSlots("activation", {RT_SLOT(*this, startAnalyticsSession),
                            RT_SLOT(*this, endAnalyticsSession),
                            RT_SLOT(*this, upgradingGuestNotConnected),
                            RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, roomListCheckedToday),
                            RT_SLOT(*this, downloadRoomList),
                            RT_SLOT(*this, attachRoomHandlers),
                            RT_SLOT(*this, detachRoomHandlers),
                            RT_SLOT(*this, applyMusicSwitch),
                            RT_SLOT(*this, stopMusicStream),
                            RT_SLOT(*this, stopMusics),
                            RT_SLOT(*this, stopSounds),
                            RT_SLOT(*this, forceSave),
                            RT_SLOT(*this, canFetchMessages),
                            RT_SLOT(*this, fetchMessages)});
}

} // namespace bingo
