/*
 * Each watchdog keeps at most one pending timer on its loop, and a kick replaces it. Construction
 * registers the object and starts it at once. Freezing stops every registered watchdog and
 * remembers which were running, so that resuming restarts only those.
 */
#include "framework/time/Watchdog.h"

#include <map>
#include <vector>


namespace fw {

namespace {

std::map<std::uint32_t, Watchdog*>& registry() {
    static std::map<std::uint32_t, Watchdog*> watchdogs;
    return watchdogs;
}
std::uint32_t s_watchdogCount = 0;

// A snapshot, so a callback that destroys watchdogs cannot break the walk.
std::vector<Watchdog*> snapshot() {
    std::vector<Watchdog*> out;
    for (auto& [key, w] : registry()) out.push_back(w);
    return out;
}

} // namespace

Watchdog::Watchdog(rt::Loop& loop, std::uint32_t timeout, std::function<void()> expirationCallback)
    : m_loop(loop),
      m_startTimestamp(static_cast<std::uint32_t>(loop.uptimeMs())),
      m_defaultTimeout(timeout),
      m_expirationCallback(std::move(expirationCallback)),
      m_key(s_watchdogCount++) {
    registry()[m_key] = this;
    // Must come before kick(), which does nothing on a stopped watchdog.
    m_running = true;
    kick();
}

Watchdog::~Watchdog() {
    cancelTimeout();
    registry().erase(m_key);
}

void Watchdog::cancelTimeout() {
    if (m_timeoutId != 0) {
        m_loop.cancelTimer(m_timeoutId);
        m_timeoutId = 0;
    }
}

void Watchdog::kick(std::uint32_t timeout) {
    if (!m_running) return;
    cancelTimeout();
    const std::uint32_t ms = timeout == kDefaultTimeout ? m_defaultTimeout : timeout;
    m_timeoutId = m_loop.setTimeout(ms, m_life.guard([this] { expire(); }));
}

void Watchdog::expire() {
    // Cleared first, so a kick from the callback does not cancel a timer that has already fired.
    // Expiry leaves m_running set, so later kicks still re-arm.
    m_timeoutId = 0;
    // A copy: the callback may destroy this watchdog.
    if (auto cb = m_expirationCallback) cb();
}

void Watchdog::stop() {
    cancelTimeout();
    m_running = false;
}

std::uint32_t Watchdog::runningTime() const {
    return static_cast<std::uint32_t>(m_loop.uptimeMs()) - m_startTimestamp;
}

void Watchdog::freezeOne() {
    // A second freeze must not overwrite the saved state with the stopped one.
    if (m_frozen) return;
    m_frozen = true;
    m_frozenState = m_running;
    stop();
}

void Watchdog::resumeOne() {
    if (!m_frozen) return;
    m_frozen = false;
    m_running = m_frozenState;
    // The full default time-out starts over; time already spent, or a custom kick length, is not
    // carried across.
    if (m_running) kick(m_defaultTimeout);
}

void Watchdog::freeze() {
    for (Watchdog* w : snapshot()) w->freezeOne();
}

void Watchdog::resume() {
    for (Watchdog* w : snapshot()) w->resumeOne();
}

std::size_t Watchdog::registeredCount() { return registry().size(); }

} // namespace fw
