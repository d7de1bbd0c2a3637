// The standalone service's loop on a real clock: a timer runs when it is
// due, between the sockets' events, not with the next frame's timers. Only
// the order of what ran is checked, never how long it took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "standins/gameservice/service/ServiceEventLoop.h"

namespace gs {
namespace {

TEST(ServiceEventLoop, TimerDueBetweenFramesRunsAtItsTimeBeforeLaterEvents) {
    rt::Loop loop(false);
    asio::io_context io;
    std::vector<std::string> ran;
    // All three fall within the first frame of a 24-frames-a-second loop,
    // which would run both timers together at the frame's end, after the
    // socket event.
    const double frame = loop.frameMs();
    loop.setTimeout(frame * 0.25, [&] {
        ran.push_back("early timer");
        loop.setTimeout(0, [&] { ran.push_back("timer made by the early timer"); });
    });
    asio::steady_timer event(io, std::chrono::microseconds(static_cast<long long>(frame * 500)));
    event.async_wait([&](const asio::error_code&) { ran.push_back("socket event"); });
    loop.setTimeout(frame * 0.75, [&] {
        ran.push_back("late timer");
        loop.quit();
    });
    runServiceLoop(loop, io);
    EXPECT_EQ(ran, (std::vector<std::string>{"early timer", "timer made by the early timer", "socket event",
                                             "late timer"}));
}

TEST(ServiceEventLoop, QuitFromASocketEventEndsTheRunWithNoTimerSet) {
    rt::Loop loop(false);
    asio::io_context io;
    bool ran = false;
    asio::post(io, [&] {
        ran = true;
        loop.quit();
    });
    runServiceLoop(loop, io);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace gs
