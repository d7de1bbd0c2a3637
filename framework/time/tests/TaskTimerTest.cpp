/*
 * The tests drive a TaskTimer on a virtual clock, so time-outs fire exactly when advanceMs()
 * reaches them. The fixture's execute callback stores a wrapped completion per attempt, and each
 * test decides when, or whether, to call it. Counters and captured log lines then show which
 * callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/time/TaskTimer.h"
#include "framework/util/Errors.h"
#include "runtime/core/DebugOut.h"

using fw::TaskTimer;

namespace {

// A guard over a fake asynchronous call that hands out wrapped completions.
class FwTaskTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, which is why TearDown puts the old one back.
        m_oldSink = rt::setDebugSink([this](std::string_view l) { m_log.emplace_back(l); });
        m_guard.setExecuteCallback([this] {
            ++m_executes;
            // The closure returns twice its argument, so a test can tell an accepted call (21
            // gives 42) from an ignored one, which gives an empty optional.
            m_completions.push_back(TaskTimer::wrap([this](int v) { m_results.push_back(v); return v * 2; }));
        });
        m_guard.setTimeoutCallback([this] {
            ++m_timeouts;
            // currentGuard() works only while a user callback is running, so it is captured here
            // for later comparison.
            m_timedOut = &TaskTimer::currentGuard();
        });
        m_guard.setSuccessCallback([this] { ++m_successes; });
    }
    void TearDown() override { rt::setDebugSink(m_oldSink); }

    bool logged(const std::string& text) const {
        for (const auto& l : m_log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before the guard, which refers to it and cancels its timer on it when destroyed.
    rt::Loop m_loop{true};
    TaskTimer m_guard{m_loop, "connect", 5000};
    std::vector<std::function<std::optional<int>(int)>> m_completions;
    std::vector<int> m_results;
    std::vector<std::string> m_log;
    int m_executes = 0, m_timeouts = 0, m_successes = 0;
    TaskTimer* m_timedOut = nullptr;
    rt::DebugSink m_oldSink;
};

// An empty string means nothing was thrown; exceptions of other types pass through to the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const fw::IllegalOperationError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(FwTaskTimerTest, CompletionCancelsTheTimeout) {
    m_guard.run();
    EXPECT_EQ(m_executes, 1);
    EXPECT_EQ(m_completions[0](21), 42);
    EXPECT_EQ(m_successes, 1);
    m_loop.advanceMs(10000);
    EXPECT_EQ(m_timeouts, 0);
    EXPECT_EQ(errorOf([&] { m_guard.run(); }), "run() already called"); // the attempt is still under way
    // A wrapper is not spent by its first call, so the success callback runs a second time.
    m_completions[0](1);
    EXPECT_EQ(m_successes, 2);
}

TEST_F(FwTaskTimerTest, TimeoutThenLateCompletionIsStillAccepted) {
    m_guard.run();
    // One millisecond short of the 5000 ms limit, to pin the exact moment of expiry.
    m_loop.advanceMs(4999);
    EXPECT_EQ(m_timeouts, 0);
    m_loop.advanceMs(1);
    EXPECT_EQ(m_timeouts, 1);
    EXPECT_EQ(m_timedOut, &m_guard);
    // The prefix reads name(nonce: elapsed ms), here the first attempt after 5000 ms.
    EXPECT_TRUE(logged("TaskTimer: connect(1: 5000) - timed out"));
    EXPECT_EQ(m_completions[0](5), 10);
    EXPECT_EQ(m_successes, 1);
}

TEST_F(FwTaskTimerTest, RetryDisownsEarlierWrappers) {
    m_guard.run();
    m_loop.advanceMs(6000);
    m_guard.retry();
    EXPECT_EQ(m_guard.nonce(), 2u);
    EXPECT_EQ(m_executes, 2);
    EXPECT_TRUE(logged("retrying..."));
    EXPECT_EQ(m_completions[0](1), std::nullopt);
    // The line shows nonce 2 and 0 ms because the retry restarted the elapsed time and the clock
    // has not moved since.
    EXPECT_TRUE(logged("TaskTimer: connect(2: 0) - cb#1 called for previous nonce 1. Ignoring..."));
    EXPECT_TRUE(m_results.empty());
    EXPECT_EQ(m_successes, 0);
    EXPECT_EQ(m_completions[1](3), 6);
    m_loop.advanceMs(10000);
    EXPECT_EQ(m_timeouts, 1); // the second attempt's time-out was cancelled
}

TEST_F(FwTaskTimerTest, TwoWrappersOfOneAttempt) {
    std::vector<std::function<void()>> done;
    m_guard.setExecuteCallback([&] {
        done.push_back(TaskTimer::wrap([] {}));
        // Wrapping an empty std::function is allowed: its completion cancels the time-out and
        // counts as a success, and there is simply no closure to call.
        done.push_back(TaskTimer::wrap(std::function<void()>()));
    });
    m_guard.run();
    done[1]();
    EXPECT_EQ(m_successes, 1);
    done[0]();
    EXPECT_EQ(m_successes, 2);
    m_loop.advanceMs(6000);
    EXPECT_EQ(m_timeouts, 0);
}

TEST_F(FwTaskTimerTest, MisuseErrors) {
    struct Case { const char* expected; std::function<void()> act; };
    TaskTimer bare(m_loop, "bare");
    bool started = false;
    TaskTimer unwrapped(m_loop, "unwrapped");
    unwrapped.setExecuteCallback([&] { started = true; });
    unwrapped.setTimeoutCallback([] {});
    TaskTimer nested(m_loop, "nested");
    nested.setTimeoutCallback([] {});
    // Calling retry() from inside the execute callback leads back into run() while a user call is
    // still active, which is refused as nesting.
    nested.setExecuteCallback([&] {
        TaskTimer::wrap([] {});
        nested.retry();
    });
    const Case cases[] = {
        {"run() - callbacks are null", [&] { bare.run(); }},
        {"run() - callbacks are null", [&] { bare.retry(); }},
        {"Must call .wrap() on all callbacks", [&] { unwrapped.run(); }},
        {"currentGuard()", [] { TaskTimer::currentGuard(); }},
        {"wrap()", [] { TaskTimer::wrap([] {}); }},
        {"userCall()", [&] { nested.run(); }},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.act), c.expected);
    EXPECT_TRUE(started); // the work started although nothing was wrapped
    m_loop.advanceMs(10000);
    EXPECT_TRUE(logged("exception calling executeCallback"));
}

TEST_F(FwTaskTimerTest, SuccessCallbackInsideExecuteIsANestedCall) {
    m_guard.setExecuteCallback([] { TaskTimer::wrap([] {})(); });
    EXPECT_EQ(errorOf([&] { m_guard.run(); }), "userCall()");
    EXPECT_EQ(errorOf([] { TaskTimer::currentGuard(); }), "currentGuard()"); // cleared after the error
}

TEST_F(FwTaskTimerTest, UserErrorsPassThroughAndClearTheGuard) {
    m_guard.setExecuteCallback([] {
        TaskTimer::wrap([] {});
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(m_guard.run(), std::runtime_error);
    EXPECT_TRUE(logged("exception calling executeCallback"));
    EXPECT_EQ(errorOf([] { TaskTimer::wrap([] {}); }), "wrap()");
}

TEST_F(FwTaskTimerTest, WrapperOutlivingItsGuardDoesNothing) {
    std::function<void()> late;
    {
        TaskTimer shortLived(m_loop, "short");
        shortLived.setExecuteCallback([&] { late = TaskTimer::wrap([this] { ++m_executes; }); });
        shortLived.setTimeoutCallback([this] { ++m_timeouts; });
        shortLived.run();
    }
    late();
    m_loop.advanceMs(10000);
    EXPECT_EQ(m_executes, 0);
    EXPECT_EQ(m_timeouts, 0);
}
