#pragma once
// A restartable time-out: the owner kicks it whenever the guarded work shows
// progress; when no kick comes within the time-out the expiry callback runs.
// Every live watchdog is in a class-wide registry so all of them can be
// frozen and resumed at once; a watchdog leaves the registry when destroyed.
#include <cstdint>
#include <functional>
#include <limits>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace fw {

class Watchdog {
public:
    static constexpr std::uint32_t kDefaultTimeout = std::numeric_limits<std::uint32_t>::max();

    // The loop runs the time-out, so a watchdog always has one to fire on.
    Watchdog(rt::Loop& loop, std::uint32_t timeout, std::function<void()> expirationCallback);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Re-arms after timeout ms (the default time-out when none is given);
    // ignored unless running.
    void kick(std::uint32_t timeout = kDefaultTimeout);
    void stop();
    bool running() const { return m_running; }
    std::uint32_t startTimestamp() const { return m_startTimestamp; }
    std::uint32_t runningTime() const;

    static void freeze();
    static void resume();
    static std::size_t registeredCount();

private:
    void freezeOne();
    void resumeOne();
    void cancelTimeout();
    void expire();

    rt::Loop& m_loop;
    std::uint32_t m_startTimestamp = 0;
    std::uint32_t m_defaultTimeout = 0;
    std::function<void()> m_expirationCallback;
    rt::TimerId m_timeoutId = 0;
    bool m_running = false;
    bool m_frozen = false;
    bool m_frozenState = false;
    std::uint32_t m_key = 0;
    rt::Lifetime m_life;
};

} // namespace fw
