// The standalone service's loop on a real clock: a timer runs when it is
// due, between the sockets' events, not with the next frame's timers. Only
// the order of what ran is checked, never how long it took. The margins are
// parts of one frame on the real clock, which a loaded machine can miss once:
// each case tries three times, while a frame loop gets the order wrong every
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/ServiceEventLoop.h"
#include "standins/gameservice/service/TcpServer.h"

namespace gs {
namespace {

constexpr int kTries = 3;

std::vector<std::string> timersAroundASocketEvent() {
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
    return ran;
}

TEST(ServiceEventLoop, TimerDueBetweenFramesRunsAtItsTimeBeforeLaterEvents) {
    const std::vector<std::string> expected{"early timer", "timer made by the early timer", "socket event",
                                            "late timer"};
    std::vector<std::string> ran;
    for (int i = 0; i < kTries && ran != expected; ++i) ran = timersAroundASocketEvent();
    EXPECT_EQ(ran, expected);
}

// The service itself on a loopback socket: a request sent by one timer is
// read, carried out and answered before a timer due later in the same
// frame's time runs. A frame loop would run both timers in that frame and
// read the request only in the next.
std::vector<std::string> aRequestBetweenTwoTimers() {
    rt::Loop loop(false);
    asio::io_context io;
    Service service(loop, ServiceSettings{});
    TcpServer server(service, io, 0);
    asio::ip::tcp::socket client(io);
    client.connect({asio::ip::make_address("127.0.0.1"), server.port()});
    std::vector<std::string> ran;
    FrameDecoder decoder;
    std::array<std::uint8_t, 4096> chunk{};
    std::function<void()> readReplies = [&] {
        client.async_read_some(asio::buffer(chunk), [&](const asio::error_code& error, std::size_t n) {
            if (error) return;
            decoder.feed(chunk.data(), n);
            while (auto frame = decoder.next()) {
                ran.push_back("reply " + std::to_string(frame->value("re", 0)) +
                              (frame->contains("error") ? " refused" : ""));
            }
            readReplies();
        });
    };
    readReplies();
    const std::vector<std::uint8_t> admit =
        encodeFrame({{"op", "connect"}, {"id", 1}, {"gameId", ""}, {"userId", "mbloop"}, {"auth", ""}});
    asio::write(client, asio::buffer(admit));
    const std::vector<std::uint8_t> request = encodeFrame({{"op", "vault.refresh"}, {"id", 2}});
    const double frame = loop.frameMs();
    loop.setTimeout(frame * 0.1, [&] {
        ran.push_back("early timer");
        asio::write(client, asio::buffer(request));
    });
    loop.setTimeout(frame * 0.9, [&] {
        ran.push_back("late timer");
        loop.quit();
    });
    runServiceLoop(loop, io);
    return ran;
}

TEST(ServiceEventLoop, ARequestArrivingBetweenTwoTimersIsAnsweredBeforeTheLaterOne) {
    std::vector<std::string> ran;
    const auto at = [&ran](const std::string& what) { return std::find(ran.begin(), ran.end(), what) - ran.begin(); };
    const auto inOrder = [&] {
        return at("reply 1") < static_cast<std::ptrdiff_t>(ran.size()) && at("early timer") < at("reply 2") &&
               at("reply 2") < at("late timer");
    };
    for (int i = 0; i < kTries && (ran.empty() || !inOrder()); ++i) ran = aRequestBetweenTwoTimers();
    ASSERT_LT(at("reply 1"), static_cast<std::ptrdiff_t>(ran.size())) << "the connection was not admitted";
    EXPECT_LT(at("early timer"), at("reply 2"));
    EXPECT_LT(at("reply 2"), at("late timer")) << "what ran: " << testing::PrintToString(ran);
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
