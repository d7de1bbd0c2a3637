/*
 * Drives the loop on its virtual clock: a test moves time itself through advanceFrames(),
 * advanceMs() or run(), then checks which callbacks ran, in what order and how often. The
 * callbacks write to locals captured by reference, so those locals must outlive the calls that
 * move time. The last tests cover exceptions leaving a callback and the static marks for the
 * current and the running loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

using rt::Loop;
using rt::Phase;

TEST(Loop, PhasesRunInFixedOrderEachFrame) {
    Loop loop(true);
    std::vector<std::string> order;
    // Registered in another order than the phases run, so the expected list can't come from
    // registration order.
    loop.addPhaseHandler(Phase::Render, [&] { order.push_back("render"); });
    loop.addPhaseHandler(Phase::Tweens, [&] { order.push_back("tweens"); });
    loop.addPhaseHandler(Phase::EnterFrame, [&] { order.push_back("enterFrame"); });
    loop.addPhaseHandler(Phase::Input, [&] { order.push_back("input"); });
    loop.post([&] { order.push_back("posted"); });
    loop.setTimeout(0, [&] { order.push_back("timer"); });
    loop.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "input", "timer", "enterFrame", "tweens", "render"}));
}

// Every callback of a frame but the drawing runs inside that frame's scope,
// one scope a frame; the partial step of advanceMs is bracketed the same way.
TEST(Loop, TheFrameScopeBracketsEveryCallbackButTheDrawing) {
    Loop loop(true);
    int opened = 0;
    int open = 0;
    struct Scope {
        explicit Scope(int& count) : open(count) { ++open; }
        ~Scope() { --open; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        int& open;
    };
    // The shared_ptr<void> still destroys a Scope, because make_shared remembers the real type;
    // releasing it is what lowers `open` again.
    loop.setFrameScopeUnowned([&]() -> std::shared_ptr<void> {
        ++opened;
        return std::make_shared<Scope>(open);
    });
    std::vector<std::string> seen;
    // "in" means exactly one scope is open, so a second scope nested in the first would read "out"
    // and fail the comparison too.
    auto note = [&](const std::string& what) { seen.push_back(what + (open == 1 ? " in" : " out")); };
    loop.addPhaseHandler(Phase::Render, [&] { note("render"); });
    loop.addPhaseHandler(Phase::Tweens, [&] { note("tweens"); });
    loop.addPhaseHandler(Phase::EnterFrame, [&] { note("enterFrame"); });
    loop.addPhaseHandler(Phase::Input, [&] { note("input"); });
    loop.post([&] { note("posted"); });
    loop.setTimeout(0, [&] { note("timer"); });
    loop.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted in", "input in", "timer in", "enterFrame in", "tweens in",
                                              "render out"}));
    EXPECT_EQ(opened, 1);
    seen.clear();
    loop.post([&] { note("posted"); });
    loop.advanceMs(loop.frameMs() / 2); // no whole frame: posted tasks and timers only
    EXPECT_EQ(seen, (std::vector<std::string>{"posted in"}));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(open, 0);
    // A scope that takes itself away stays alive for the frame it opened.
    loop.setFrameScopeUnowned([&]() -> std::shared_ptr<void> {
        loop.setFrameScopeUnowned({});
        ++opened;
        return nullptr;
    });
    // The first frame calls the function, which raises the count from 2 to 3 and unsets itself;
    // the second frame finds none, so the count stays at 3. The null scope it returned is
    // accepted.
    loop.advanceFrames(2);
    EXPECT_EQ(opened, 3);
}

TEST(Loop, VirtualClockAdvancesByFramesAndMilliseconds) {
    Loop loop(true);
    EXPECT_DOUBLE_EQ(loop.frameRate(), 24.0);
    // At 24 frames a second a frame lasts 41.67 ms, so 24 of them make 1000 ms, give or take
    // rounding.
    loop.advanceFrames(24);
    EXPECT_NEAR(loop.nowMs(), 1000.0, 1e-6);
    EXPECT_EQ(loop.frameCount(), 24u);
    loop.advanceMs(100); // two frames (83.3 ms) and a partial step
    EXPECT_NEAR(loop.nowMs(), 1100.0, 1e-6);
    EXPECT_EQ(loop.frameCount(), 26u);
}

// By 250 ms the interval has been due at 100 and 200, which makes two firings; by 550 ms also at
// 300, 400 and 500, which makes five. The timeout stays at one throughout.
TEST(Loop, TimersFireAtTheirDueTimesAndCatchUp) {
    Loop loop(true);
    std::vector<double> fired;
    int once = 0;
    loop.setTimeout(250, [&] { ++once; });
    auto id = loop.setInterval(100, [&] { fired.push_back(loop.nowMs()); });
    loop.advanceMs(249);
    EXPECT_EQ(once, 0);
    loop.advanceMs(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(fired.size(), 2u);
    loop.advanceMs(300);
    EXPECT_EQ(fired.size(), 5u);
    loop.cancelTimer(id);
    loop.advanceMs(1000);
    EXPECT_EQ(fired.size(), 5u);
    EXPECT_EQ(once, 1);
}

TEST(Loop, TimerCanCancelItselfAndZeroDelayChainsWaitAFrame) {
    Loop loop(true);
    int n = 0;
    rt::TimerId id = 0;
    // The callback captures `id` by reference because the value is assigned only after setInterval
    // returns.
    id = loop.setInterval(10, [&] {
        ++n;
        loop.cancelTimer(id);
    });
    // The first frame of 41.67 ms already owes firings at 10, 20, 30 and 40 ms; cancelling inside
    // the first one must drop the rest, not just those of later frames.
    loop.advanceMs(100);
    EXPECT_EQ(n, 1);

    int chain = 0;
    // Each run sets a new zero-delay timer. If that one ran in the same pass, the pass would never
    // end; waiting a frame gives one run per frame, three in all. `again` is captured by reference
    // and names itself, so it must outlive the frames.
    std::function<void()> again = [&] {
        ++chain;
        loop.setTimeout(0, again);
    };
    loop.setTimeout(0, again);
    loop.advanceFrames(3);
    EXPECT_EQ(chain, 3);
}

TEST(Loop, DueTimersRunEarliestFirstOlderFirstOnATie) {
    Loop loop(true);
    std::vector<std::string> order;
    loop.setTimeout(30, [&] { order.push_back("c30"); });
    loop.setTimeout(10, [&] { order.push_back("a10"); });
    rt::TimerId doomed = loop.setTimeout(20, [&] { order.push_back("doomed"); });
    loop.setTimeout(20, [&] { order.push_back("b20"); });
    loop.setTimeout(10, [&] {
        order.push_back("a10-second");
        loop.cancelTimer(doomed); // due in this same pass, so it must not run
    });
    // The label takes the clock's time, not the due time: the clock already stands at 40 when the
    // pass runs, so both catch-up firings read "i40".
    auto interval = loop.setInterval(15, [&] { order.push_back("i" + std::to_string(static_cast<int>(loop.nowMs()))); });
    loop.cancelTimer(12345); // an unknown id is ignored
    // 40 ms is less than a frame: the whole backlog runs in one pass, in due
    // order, the interval catching up (due 15, then 30, after the older c30).
    loop.advanceMs(40);
    EXPECT_EQ(order, (std::vector<std::string>{"a10", "a10-second", "i40", "b20", "c30", "i40"}));
    loop.cancelTimer(interval);
    EXPECT_FALSE(loop.timerActive(interval));
}

// The first handler leaves the list while the list is being run. The second must neither be
// skipped in that frame nor lost afterwards, so it counts all three frames.
TEST(Loop, PhaseHandlerRemovingItselfDuringDispatch) {
    Loop loop(true);
    int a = 0, b = 0;
    rt::HandlerId ha = 0;
    ha = loop.addPhaseHandler(Phase::EnterFrame, [&] {
        ++a;
        loop.removePhaseHandler(ha);
    });
    loop.addPhaseHandler(Phase::EnterFrame, [&] { ++b; });
    loop.advanceFrames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST(Lifetime, GuardedCallbackDoesNotRunAfterOwnerIsGone) {
    Loop loop(true);
    int calls = 0;
    {
        struct Owner {
            rt::Lifetime life;
        } owner;
        loop.setTimeout(10, owner.life.guard([&] { ++calls; }));
        loop.setTimeout(5, owner.life.guard([&] { ++calls; }));
        // At 6 ms the 5 ms timer has run and the 10 ms one is still pending when the owner dies;
        // its guard then turns it into a no-op.
        loop.advanceMs(6);
        EXPECT_EQ(calls, 1);
    }
    loop.advanceMs(100);
    EXPECT_EQ(calls, 1);

    // reset() ends the lifetime with the object still there. The guard passes arguments on, so a
    // callback that still ran would make `calls` 6.
    rt::Lifetime life;
    auto cb = life.guard([&](int x) { calls += x; });
    life.reset();
    cb(5);
    EXPECT_EQ(calls, 1);
}

TEST(Loop, RunStopsAfterMaxFramesOrQuit) {
    Loop loop(true);
    int frames = 0;
    loop.addPhaseHandler(Phase::EnterFrame, [&] {
        // True once, at frame 10. The quit ends that run alone: the next run(5) does its five
        // frames and brings the count to 15.
        if (++frames == 10) loop.quit();
    });
    loop.run(100);
    EXPECT_EQ(frames, 10);
    loop.run(5);
    EXPECT_EQ(frames, 15);
}

// Every kind of callback the loop runs: each throws once, the handler sees
// each with where it ran, and the callbacks after it in the same frame and
// the next frame still run.
TEST(LoopErrors, EachCallbackKindReachesTheHandlerAndTheFrameGoesOn) {
    Loop loop(true);
    std::vector<std::string> seen;
    loop.setErrorHandler([&](std::exception_ptr error, const std::string& where) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            seen.push_back(where + ": " + e.what());
        }
    });
    std::vector<std::string> ran;
    // Each throwing callback is followed by one that records itself, which shows that the rest of
    // the same queue still runs after the error.
    loop.post([] { throw std::runtime_error("p"); });
    loop.post([&] { ran.push_back("posted after"); });
    loop.setTimeout(0, [] { throw std::runtime_error("t"); });
    loop.setTimeout(0, [&] { ran.push_back("timer after"); });
    int enterFrames = 0;
    loop.addPhaseHandler(Phase::EnterFrame, [&] {
        if (++enterFrames == 1) throw std::logic_error("e");
    });
    loop.addPhaseHandler(Phase::Render, [&] { ran.push_back("render"); });
    loop.advanceFrames(2);
    // The handler is told the kind of callback, and for a phase its name. Frame two adds nothing
    // here, as the one-shot callbacks are spent and the phase handler throws only on its first
    // call.
    EXPECT_EQ(seen, (std::vector<std::string>{"posted task: p", "timer: t", "enterFrame phase: e"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"posted after", "timer after", "render", "render"}));
    EXPECT_EQ(enterFrames, 2);
}

TEST(LoopErrors, WithoutAHandlerTheErrorLeavesTheFrame) {
    Loop loop(true);
    loop.setTimeout(0, [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(loop.advanceFrames(1), std::runtime_error);
    EXPECT_EQ(Loop::running(), nullptr); // the running mark is cleared on the way out
}

TEST(LoopErrors, AHandlerThatThrowsDoesNotRecurseOrEscape) {
    Loop loop(true);
    int calls = 0;
    loop.setErrorHandler([&](std::exception_ptr, const std::string&) {
        ++calls;
        throw std::runtime_error("handler broke");
    });
    loop.setTimeout(0, [] { throw std::runtime_error("first"); });
    // The exception from the handler is neither handed back to the handler, which would make
    // `calls` 2, nor let out of the frame.
    EXPECT_NO_THROW(loop.advanceFrames(1));
    EXPECT_EQ(calls, 1);
}

// The current loop is the newest one still alive. Destroying an older loop leaves it unchanged;
// destroying the newest falls back to an older survivor, or to null when none is left.
TEST(LoopCurrent, DestroyingLoopsInAnyOrderLeavesNoDanglingCurrent) {
    auto a = std::make_unique<Loop>(true);
    auto b = std::make_unique<Loop>(true);
    EXPECT_EQ(Loop::current(), b.get());
    a.reset(); // the older one first
    EXPECT_EQ(Loop::current(), b.get());
    b.reset();
    EXPECT_EQ(Loop::current(), nullptr);

    auto c = std::make_unique<Loop>(true);
    auto d = std::make_unique<Loop>(true);
    d.reset();
    EXPECT_EQ(Loop::current(), c.get());
}

TEST(LoopCurrent, RunningIsSetOnlyDuringAFrame) {
    Loop loop(true);
    Loop* seen = nullptr;
    loop.post([&] { seen = Loop::running(); });
    // Unlike current(), running() stays null for a loop that merely exists.
    EXPECT_EQ(Loop::running(), nullptr);
    loop.advanceFrames(1);
    EXPECT_EQ(seen, &loop);
    EXPECT_EQ(Loop::running(), nullptr);
}
