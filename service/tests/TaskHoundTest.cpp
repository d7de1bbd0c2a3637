/*
 * Follows guarded tasks from their start through a timeout at five seconds, a shared retry dialog
 * and late, failed or repeated answers. The fixture runs each task on a loop whose clock the tests
 * move by hand, and keeps the wrapped callbacks so that a test can answer at a chosen moment.
 * Dialog changes and accepted answers go into one timestamped log, which the tests compare
 * together with the count of waiting tasks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "service/TaskHound.h"

namespace svc {
namespace {

// Each guarded task starts one fake call whose answers the test sends.
struct Watchdog : ::testing::Test {
    // Declared before hound, which is built on it, so the loop is constructed first and destroyed
    // after it.
    rt::Loop loop{true};
    TaskHound hound{loop};
    std::vector<std::string> log;
    std::map<std::string, std::function<void(int)>> success; // the latest attempt's callbacks
    std::map<std::string, std::function<void(int)>> failure;
    std::map<std::string, std::vector<std::function<void(int)>>> allSuccess; // of every attempt
    std::map<std::string, int> attempts;
    // Filled only when the dialog is shown, so a test must pass a timeout before calling it.
    TaskHound::RetryFunction dialogRetry;

    Watchdog() {
        hound.setOnShowDialog([this](TaskHound::RetryFunction retry) {
            log.push_back(at() + " show");
            dialogRetry = std::move(retry);
        });
        hound.setOnHideDialog([this] { log.push_back(at() + " hide"); });
    }
    // The fraction is cut off: an event at 5100 ms is logged as "5s".
    std::string at() const { return std::to_string(static_cast<int>(loop.nowMs() / 1000)) + "s"; }
    void start(const std::string& name) {
        // A retry runs this closure again, so it counts its own runs; each callback holds its
        // attempt number by value.
        hound.run(name, [this, name] {
            ++attempts[name];
            const int attempt = attempts[name];
            success[name] = TaskHound::wrap([this, name, attempt](int v) {
                log.push_back(at() + " " + name + "#" + std::to_string(attempt) + " ok " + std::to_string(v));
            });
            failure[name] = TaskHound::wrap([this, name, attempt](int) {
                log.push_back(at() + " " + name + "#" + std::to_string(attempt) + " failed");
            });
            allSuccess[name].push_back(success[name]);
        });
    }
    // Takes a time since the start, not a step: from 4.9 s, advanceTo(5.1) moves the clock by 200
    // ms.
    void advanceTo(double seconds) { loop.advanceMs(seconds * 1000 - loop.nowMs()); }
};

TEST_F(Watchdog, AnAnswerAfterTheTimeoutIsTakenAndClosesTheDialog) {
    start("connect");
    advanceTo(4.9);
    EXPECT_TRUE(log.empty());
    advanceTo(5.1);
    EXPECT_EQ(log, (std::vector<std::string>{"5s show"}));
    advanceTo(7);
    success["connect"](1);
    EXPECT_EQ(log, (std::vector<std::string>{"5s show", "7s hide", "7s connect#1 ok 1"}));
    EXPECT_EQ(hound.waitingCount(), 0u);
    advanceTo(30);
    EXPECT_EQ(log.size(), 3u) << "nothing more after the answer";
}

TEST_F(Watchdog, TwoTimeoutsShareOneDialogAndOneRetryRestartsBoth) {
    start("guest");
    advanceTo(2);
    start("save");
    // "save" started at 2 s and times out at 7 s, while the dialog for "guest" is already open.
    advanceTo(8);
    EXPECT_EQ(log, (std::vector<std::string>{"5s show"})) << "one dialog for both";
    EXPECT_EQ(hound.waitingCount(), 2u);

    advanceTo(12);
    dialogRetry();
    EXPECT_EQ(attempts["guest"], 2);
    EXPECT_EQ(attempts["save"], 2);
    EXPECT_EQ(hound.waitingCount(), 0u);

    allSuccess["guest"][0](9); // a late answer of the first attempt
    EXPECT_EQ(log, (std::vector<std::string>{"5s show", "12s hide"})) << "answers of earlier attempts are ignored";

    // The second attempts began at 12 s and would time out at 17 s, so answers at 16 s still come
    // in time.
    advanceTo(16);
    success["guest"](2);
    failure["save"](0);
    EXPECT_EQ(log, (std::vector<std::string>{"5s show", "12s hide", "16s guest#2 ok 2", "16s save#2 failed"}));
    advanceTo(30);
    EXPECT_EQ(log.size(), 4u) << "answered attempts arm no new timeout";
}

TEST_F(Watchdog, AFailureAnswerTakesTheTaskOffTheList) {
    start("a");
    start("b");
    advanceTo(6);
    ASSERT_EQ(hound.waitingCount(), 2u);
    failure["a"](0);
    EXPECT_EQ(hound.waitingCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"5s show", "6s a#1 failed"})) << "the dialog stays while b waits";
    success["b"](3);
    EXPECT_EQ(log.back(), "6s b#1 ok 3");
    // The dialog closes before the last waiting task's own callback runs, so "hide" precedes the
    // answer in the log.
    EXPECT_EQ(log[log.size() - 2], "6s hide");
}

TEST_F(Watchdog, WithoutADialogATimedOutTaskWaitsUntilItAnswers) {
    hound.setOnShowDialog({});
    hound.setOnHideDialog({});
    start("web");
    advanceTo(60);
    EXPECT_EQ(hound.waitingCount(), 1u) << "no dialog offers a retry on the web";
    success["web"](1);
    EXPECT_EQ(hound.waitingCount(), 0u);
}

TEST_F(Watchdog, AClosureThatGuardsNoCallbackIsAnError) {
    // The closure must call wrap at least once while it runs.
    EXPECT_ANY_THROW(hound.run("bad", [] {}));
    EXPECT_ANY_THROW(TaskHound::wrap([] {})) << "outside a running closure";
}

} // namespace
} // namespace svc
