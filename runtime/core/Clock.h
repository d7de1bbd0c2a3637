#pragma once
#include <chrono>
#include <cstdint>

namespace rt {

// Milliseconds since the program (or the test) started.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    virtual bool isVirtual() const = 0;
};

// Wall clock for the real window.
class RealClock final : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Clock that moves only when told to: tests and headless runs.
class VirtualClock final : public Clock {
public:
    double nowMs() const override { return m_now; }
    bool isVirtual() const override { return true; }
    void advance(double ms) { if (ms > 0) m_now += ms; }
    void set(double ms) { if (ms > m_now) m_now = ms; }

private:
    double m_now = 0;
};

} // namespace rt
