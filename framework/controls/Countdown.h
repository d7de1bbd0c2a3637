#pragma once
// A one-second ticker counting down to an end time, reporting what is left
// as days, hours, minutes and seconds in a chosen set of units ("d", "h",
// "m", "s"; a unit left out flows into the next smaller one present).
//
// The time left is taken from the clock at every tick (in whole seconds
// since construction), so a late or throttled timer never shows a wrong
// figure.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace fw {

class Countdown {
public:
    static constexpr std::uint32_t DAY_IN_MS = 86400000;
    static constexpr std::uint32_t HR_IN_MS = 3600000;
    static constexpr std::uint32_t MIN_IN_MS = 60000;
    static constexpr std::uint32_t SEC_IN_MS = 1000;

    struct Remaining {
        std::int64_t d = 0;
        std::int64_t h = 0;
        std::int64_t m = 0;
        std::int64_t s = 0;
        bool operator==(const Remaining&) const = default;
    };
    using OnTick = std::function<void(const Remaining&)>;
    // Milliseconds since 1 January 1970.
    using Clock = std::function<double()>;
    static double systemClockMs();
    // The loop's clock, read as milliseconds since 1970: the wall-clock time
    // at this call plus the loop's time since. On a virtual loop it moves
    // only as the loop is advanced, so countdowns run in headless tests.
    static Clock loopClock(const rt::Loop& loop);

    // Starts at once, calling back with the time left, when the clock is at
    // or after startTime and the end is still ahead. The loop runs the timer;
    // without a clock the loop's clock (loopClock) is read.
    Countdown(rt::Loop& loop, double endTime, OnTick onTick = {}, double startTime = 0, std::string units = "dhms",
              Clock clock = {});
    ~Countdown();
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    Remaining remainingTime() const;
    double timeLeftMs() const { return m_difTime; }
    bool isRunning() const { return m_timer != 0; }
    const std::string& units() const { return m_units; }
    // Drops the first character that is not a unit letter and keeps the rest.
    void setUnits(std::string units);
    // Whether the letter occurs in the units, ignoring case.
    bool hasUnit(const std::string& unit) const;

    void start();
    void stop();
    // Stops the timer for good: a later start() does nothing.
    void destroy() {
        stop();
        m_destroyed = true;
    }

private:
    void tick();

    double m_endTime;
    double m_startTime;
    double m_curTime;
    double m_difTime;
    std::string m_units;
    OnTick m_onTick;
    rt::Loop& m_loop;
    Clock m_clock;
    rt::TimerId m_timer = 0;
    bool m_destroyed = false;
    rt::Lifetime m_lifetime;
};

} // namespace fw
