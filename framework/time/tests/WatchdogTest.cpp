/*
 * Checks a timer that calls back once when no kick arrives within its period. Construction arms
 * it, a kick starts the period again, and after an expiry it waits for the next kick. The static
 * freeze and resume work across watchdogs through a shared registry, so its count is compared with
 * one taken earlier.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/time/Watchdog.h"

using fw::Watchdog;

namespace {

class FwWatchdogTest : public ::testing::Test {
protected:
    rt::Loop m_loop{true};
    int m_fired = 0;
    std::function<void()> counter() {
        return [this] { ++m_fired; };
    }
};

} // namespace

TEST_F(FwWatchdogTest, KicksHoldOffExpiry) {
    Watchdog dog(m_loop, 5000, counter());
    for (int i = 0; i < 5; ++i) {
        m_loop.advanceMs(4000);
        dog.kick();
    }
    EXPECT_EQ(m_fired, 0);
    m_loop.advanceMs(4999);
    EXPECT_EQ(m_fired, 0);
    m_loop.advanceMs(2);
    EXPECT_EQ(m_fired, 1);
    m_loop.advanceMs(20000); // expiry leaves it running but unarmed
    EXPECT_EQ(m_fired, 1);
    EXPECT_TRUE(dog.running());
    dog.kick();
    m_loop.advanceMs(5001);
    EXPECT_EQ(m_fired, 2);
    // 20000 + 4999 + 2 + 20000 + 5001 ms since construction: neither a kick nor an expiry restarts
    // this count.
    EXPECT_EQ(dog.runningTime(), 50002u);
}

TEST_F(FwWatchdogTest, OneShortKickThenDefaultAgain) {
    Watchdog dog(m_loop, 5000, counter());
    dog.kick(200);
    m_loop.advanceMs(201);
    EXPECT_EQ(m_fired, 1);
    dog.kick();
    // The kick came at 201 ms, so the default period ends at 5201: nothing yet at 5101, fired by
    // 5202.
    m_loop.advanceMs(4900);
    EXPECT_EQ(m_fired, 1);
    m_loop.advanceMs(101);
    EXPECT_EQ(m_fired, 2);
}

TEST_F(FwWatchdogTest, StopEndsKicks) {
    Watchdog dog(m_loop, 1000, counter());
    dog.stop();
    dog.kick();
    m_loop.advanceMs(5000);
    EXPECT_EQ(m_fired, 0);
    EXPECT_FALSE(dog.running());
}

TEST_F(FwWatchdogTest, FreezeAndResumeGiveAFullPeriod) {
    Watchdog running(m_loop, 5000, counter());
    Watchdog stopped(m_loop, 5000, counter());
    stopped.stop();
    m_loop.advanceMs(3000);
    Watchdog::freeze();
    Watchdog::freeze(); // a second freeze changes nothing
    running.kick();     // no lasting effect while frozen
    m_loop.advanceMs(60000);
    EXPECT_EQ(m_fired, 0);
    Watchdog::resume();
    EXPECT_TRUE(running.running());
    EXPECT_FALSE(stopped.running());
    // The 2000 ms left at the freeze are not carried over. Both watchdogs share m_fired, so an
    // expiry of the stopped one would show as 2.
    m_loop.advanceMs(4999);
    EXPECT_EQ(m_fired, 0);
    m_loop.advanceMs(2);
    EXPECT_EQ(m_fired, 1);
}

TEST_F(FwWatchdogTest, DestroyedWatchdogLeavesTheRegistry) {
    const std::size_t before = Watchdog::registeredCount();
    auto dog = std::make_unique<Watchdog>(m_loop, 1000, counter());
    EXPECT_EQ(Watchdog::registeredCount(), before + 1);
    dog.reset();
    EXPECT_EQ(Watchdog::registeredCount(), before);
    Watchdog::freeze(); // must not reach the destroyed watchdog
    Watchdog::resume();
    m_loop.advanceMs(2000);
    EXPECT_EQ(m_fired, 0);
}

TEST_F(FwWatchdogTest, ExpiryCallbackMayDestroyItsWatchdog) {
    std::unique_ptr<Watchdog> dog;
    // The increment after the reset still reads the lambda's captures, so the callable has to
    // outlive the watchdog until the call returns.
    dog = std::make_unique<Watchdog>(m_loop, 100, [&] { dog.reset(); ++m_fired; });
    m_loop.advanceMs(200);
    EXPECT_EQ(m_fired, 1);
    EXPECT_EQ(dog, nullptr);
}
