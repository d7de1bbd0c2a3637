/*
 * Counts down by comparing a clock with the moment of construction, using the loop's interval
 * timer merely as a prompt to look again. A tick updates m_difTime, and remainingTime() splits
 * that figure into the chosen units for the callback. Stopping can be undone by start(),
 * destroying can't.
 */
#include "framework/controls/Countdown.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace fw {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

double Countdown::systemClockMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

Countdown::Clock Countdown::loopClock(const rt::Loop& loop) {
    // With the system at 1000000 ms and the loop at 400, base is 999600; at loop time 1400 the
    // clock reads 1001000. The returned clock refers to the loop, which must outlive it.
    const double base = systemClockMs() - loop.nowMs();
    return [&loop, base] { return base + loop.nowMs(); };
}

Countdown::Countdown(rt::Loop& loop, double endTime, OnTick onTick, double startTime, std::string units, Clock clock)
    : m_endTime(endTime),
      m_startTime(startTime),
      m_units(std::move(units)),
      m_onTick(std::move(onTick)),
      m_loop(loop),
      m_clock(clock ? std::move(clock) : loopClock(loop)) {
    m_curTime = m_clock();
    m_difTime = m_endTime - m_curTime;
    if (m_curTime >= m_startTime && m_difTime > 0) {
        start();
        if (m_onTick) m_onTick(remainingTime());
    }
}

Countdown::~Countdown() { stop(); }

void Countdown::start() {
    // A second start() doesn't add a timer. Time spent stopped still counts, since ticks measure
    // from construction.
    if (m_timer || m_destroyed) return;
    m_timer = m_loop.setInterval(SEC_IN_MS, m_lifetime.guard([this] { tick(); }));
}

void Countdown::stop() {
    if (!m_timer) return;
    m_loop.cancelTimer(m_timer);
    m_timer = 0;
}

void Countdown::tick() {
    // Whole seconds since construction by the clock, so a late or throttled
    // timer catches up, while the figures stay on the construction's grid.
    const double elapsedSeconds = std::round((m_clock() - m_curTime) / SEC_IN_MS);
    m_difTime = (m_endTime - m_curTime) - elapsedSeconds * SEC_IN_MS;
    // Exactly zero is not yet the end: the timer runs one more tick, which is clamped to zero and
    // reported after the timer has stopped.
    if (m_difTime < 0) {
        m_difTime = 0;
        destroy();
    }
    if (m_onTick) m_onTick(remainingTime());
}

Countdown::Remaining Countdown::remainingTime() const {
    Remaining out;
    double r = m_difTime;
    const std::string letters = lower(m_units);
    auto take = [&](char letter, double unitMs, std::int64_t& field) {
        if (letters.find(letter) == std::string::npos) return;
        field = static_cast<std::int64_t>(std::trunc(r / unitMs));
        r = std::fmod(r, unitMs);
    };
    // Largest unit first, each passing on its remainder: 90061000 ms is 1d 1h 1m 1s with "dhms",
    // but 25h 1m 1s with "hms".
    take('d', DAY_IN_MS, out.d);
    take('h', HR_IN_MS, out.h);
    take('m', MIN_IN_MS, out.m);
    take('s', SEC_IN_MS, out.s);
    return out;
}

void Countdown::setUnits(std::string units) {
    auto bad = std::find_if(units.begin(), units.end(), [](unsigned char c) {
        return std::string_view("dhms").find(static_cast<char>(std::tolower(c))) == std::string_view::npos;
    });
    // For example, "d-h-s" becomes "dh-s".
    if (bad != units.end()) units.erase(bad);
    m_units = std::move(units);
}

bool Countdown::hasUnit(const std::string& unit) const { return lower(m_units).find(lower(unit)) != std::string::npos; }

} // namespace fw
