#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"

using rt::EaseFamily;
using rt::EaseMode;
using rt::TweenOptions;

namespace {

struct Box {
    double x = 0;
    double y = 0;
};

// A property of a box, read and written through a raw pointer as the
// display adapter does: a tween that touched a destroyed box would be a
// use-after-free the sanitizer reports.
rt::TweenProperty xOf(Box* box, double value) {
    return {[box] { return box->x; }, [box](double v) { box->x = v; }, value};
}

class TweenerTest : public ::testing::Test {
protected:
    rt::Loop loop{true};
    rt::Tweener tweener{loop};
    std::shared_ptr<Box> box = std::make_shared<Box>();

    TweenOptions linear() {
        TweenOptions o;
        o.ease = rt::ease(EaseFamily::Linear, EaseMode::In);
        return o;
    }
    TweenOptions linearFrames() {
        auto o = linear();
        o.useFrames = true;
        return o;
    }
};

TEST_F(TweenerTest, EveryEaseLandsOnTheExactEndValue) {
    // 0.1 + (0.3 - 0.1) * 1 is not 0.3 in binary: the end must be set, not computed.
    for (auto family : {EaseFamily::Linear, EaseFamily::Quad, EaseFamily::Sine, EaseFamily::Expo, EaseFamily::Back,
                        EaseFamily::Elastic, EaseFamily::Bounce})
        for (auto mode : {EaseMode::In, EaseMode::Out, EaseMode::InOut}) {
            box->x = 0.1;
            TweenOptions o;
            o.ease = rt::ease(family, mode);
            tweener.to(box, 1.0, {xOf(box.get(), 0.3)}, o);
            loop.advanceFrames(24);
            EXPECT_EQ(box->x, 0.3) << static_cast<int>(family) << "/" << static_cast<int>(mode);
            EXPECT_FALSE(tweener.isTweening(box));
        }
}

TEST_F(TweenerTest, SecondsFollowTheClockAndFramesCountFrames) {
    struct Case { double fps; bool useFrames; double duration; int framesToEnd; };
    const Case cases[] = {{24, false, 1.0, 24}, {10, false, 1.0, 10}, {24, false, 0.5, 12},
                          {24, true, 10, 10},   {10, true, 10, 10},    {60, true, 3, 3}};
    for (const auto& c : cases) {
        loop.setFrameRate(c.fps);
        box->x = 0;
        auto o = linear();
        o.useFrames = c.useFrames;
        int completedAt = -1;
        const auto startFrame = loop.frameCount();
        o.onComplete = [&] { completedAt = static_cast<int>(loop.frameCount() - startFrame); };
        tweener.to(box, c.duration, {xOf(box.get(), 100)}, o);
        loop.advanceFrames(c.framesToEnd - 1);
        EXPECT_LT(box->x, 100) << c.fps << " " << c.useFrames;
        loop.advanceFrames(1);
        EXPECT_EQ(completedAt, c.framesToEnd) << c.fps << " " << c.useFrames;
        EXPECT_EQ(box->x, 100);
    }
}

TEST_F(TweenerTest, DelayHoldsTheStartAndReadsStartValuesWhenItEnds) {
    auto o = linearFrames();
    o.delay = 5;
    bool started = false;
    o.onStart = [&] { started = true; };
    tweener.to(box, 10, {xOf(box.get(), 100)}, o);
    loop.advanceFrames(4);
    box->x = 50; // moved by someone else during the delay
    loop.advanceFrames(1);
    EXPECT_TRUE(started);
    EXPECT_EQ(box->x, 50);
    loop.advanceFrames(5);
    EXPECT_DOUBLE_EQ(box->x, 75);
    loop.advanceFrames(5);
    EXPECT_EQ(box->x, 100);
}

TEST_F(TweenerTest, RepeatAndYoyoCycles) {
    struct Case { int repeat; bool yoyo; double atFrame12; double final; int endFrame; };
    const Case cases[] = {{0, false, 100, 100, 10},
                          {2, false, 20, 100, 30},
                          {1, true, 80, 0, 20},
                          {2, true, 80, 100, 30}};
    for (const auto& c : cases) {
        box->x = 0;
        auto o = linearFrames();
        o.repeat = c.repeat;
        o.yoyo = c.yoyo;
        int completions = 0;
        o.onComplete = [&] { ++completions; };
        const auto id = tweener.to(box, 10, {xOf(box.get(), 100)}, o);
        loop.advanceFrames(12);
        EXPECT_DOUBLE_EQ(box->x, c.atFrame12) << c.repeat << c.yoyo;
        loop.advanceFrames(c.endFrame - 13);
        EXPECT_TRUE(tweener.isActive(id) || c.endFrame <= 12);
        loop.advanceFrames(c.endFrame > 12 ? 1 : 0);
        EXPECT_EQ(box->x, c.final) << c.repeat << c.yoyo;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweener.isActive(id));
    }
}

TEST_F(TweenerTest, RepeatForeverRunsUntilKilled) {
    auto o = linearFrames();
    o.repeat = -1;
    o.yoyo = true;
    bool completed = false;
    o.onComplete = [&] { completed = true; };
    const auto id = tweener.to(box, 4, {xOf(box.get(), 8)}, o);
    loop.advanceFrames(1002); // cycle 250 (forwards), halfway
    EXPECT_DOUBLE_EQ(box->x, 4);
    EXPECT_TRUE(tweener.isTweening(box));
    tweener.kill(id);
    loop.advanceFrames(2);
    EXPECT_DOUBLE_EQ(box->x, 4);
    EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, CallbacksRunStartThenUpdatesThenComplete) {
    std::vector<std::string> calls;
    auto o = linearFrames();
    o.onStart = [&] { calls.push_back("start:" + std::to_string(box->x)); };
    o.onUpdate = [&] { calls.push_back("update"); };
    o.onComplete = [&] { calls.push_back("complete:" + std::to_string(box->x)); };
    tweener.to(box, 3, {xOf(box.get(), 3)}, o);
    loop.advanceFrames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:0.000000", "update", "update", "update", "complete:3.000000"}));
}

TEST_F(TweenerTest, FromShowsTheGivenValuesAtOnceAndReturnsToTheCurrentOnes) {
    box->x = 10;
    auto o = linearFrames();
    o.delay = 2;
    tweener.from(box, 4, {xOf(box.get(), 50)}, o);
    EXPECT_EQ(box->x, 50);
    loop.advanceFrames(4);
    EXPECT_DOUBLE_EQ(box->x, 30);
    loop.advanceFrames(2);
    EXPECT_EQ(box->x, 10);

    tweener.fromTo(box, 2, {{[&] { return box->y; }, [&](double v) { box->y = v; }, -1, 1}}, linearFrames());
    EXPECT_EQ(box->y, -1);
    loop.advanceFrames(2);
    EXPECT_EQ(box->y, 1);
}

TEST_F(TweenerTest, KillStopsInPlaceAndCompleteJumpsToTheEnd) {
    std::vector<std::string> calls;
    auto o = linearFrames();
    o.onStart = [&] { calls.push_back("start"); };
    o.onUpdate = [&] { calls.push_back("update"); };
    o.onComplete = [&] { calls.push_back("complete"); };

    const auto killed = tweener.to(box, 10, {xOf(box.get(), 100)}, o);
    loop.advanceFrames(5);
    tweener.kill(killed);
    loop.advanceFrames(10);
    EXPECT_DOUBLE_EQ(box->x, 50);
    EXPECT_EQ(calls.back(), "update");

    calls.clear();
    o.delay = 100;
    const auto completed = tweener.to(box, 10, {xOf(box.get(), 0)}, o);
    tweener.complete(completed); // still in its delay: starts, then ends
    EXPECT_EQ(box->x, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "complete"}));
    tweener.complete(completed);
    tweener.kill(completed);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TweenerTest, KillTweensOfTouchesOnlyThatTargetsTweens) {
    auto other = std::make_shared<Box>();
    bool callRan = false;
    tweener.to(box, 10, {xOf(box.get(), 100)}, linearFrames());
    tweener.to(other, 10, {xOf(other.get(), 100)}, linearFrames());
    tweener.delayedCallFrames(3, [&] { callRan = true; }, box);
    loop.advanceFrames(2);

    tweener.killTweensOf(box, /*complete=*/true);
    EXPECT_EQ(box->x, 100);
    EXPECT_FALSE(tweener.isTweening(box));
    EXPECT_TRUE(tweener.isTweening(other));
    tweener.killTweensOf(other);
    loop.advanceFrames(2);
    EXPECT_DOUBLE_EQ(other->x, 20);
    EXPECT_TRUE(callRan); // delayed calls are not tweens of their owner
}

TEST_F(TweenerTest, CallbacksMayKillAddAndCompleteTweens) {
    auto o = linearFrames();
    rt::TweenId self = 0;
    int updates = 0;
    o.onUpdate = [&] {
        if (++updates == 2) tweener.kill(self);
    };
    self = tweener.to(box, 10, {xOf(box.get(), 100)}, o);

    // A chain: each completion starts the next leg on the same target.
    auto other = std::make_shared<Box>();
    std::vector<double> legs;
    std::function<void()> next = [&] {
        legs.push_back(other->x);
        if (legs.size() < 3) {
            auto leg = linearFrames();
            leg.onComplete = next;
            tweener.to(other, 2, {xOf(other.get(), other->x + 1)}, leg);
        }
    };
    auto first = linearFrames();
    first.onComplete = next;
    tweener.to(other, 2, {xOf(other.get(), 1)}, first);

    // A tween that completes another from its own update, then itself.
    auto third = std::make_shared<Box>();
    const auto victim = tweener.to(third, 50, {{[&] { return third->y; }, [&](double v) { third->y = v; }, 7}}, linearFrames());
    auto killer = linearFrames();
    rt::TweenId killerId = 0;
    killer.onUpdate = [&] {
        tweener.complete(victim);
        tweener.complete(killerId);
    };
    killerId = tweener.to(third, 50, {xOf(third.get(), 9)}, killer);

    loop.advanceFrames(10);
    EXPECT_DOUBLE_EQ(box->x, 20);
    EXPECT_EQ(legs, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(third->x, 9);
    EXPECT_EQ(third->y, 7);
    EXPECT_FALSE(tweener.isTweening(third));
}

TEST_F(TweenerTest, ATweenOfADestroyedTargetNeverRunsAgain) {
    bool completed = false;
    auto o = linearFrames();
    o.onComplete = [&] { completed = true; };
    tweener.to(box, 10, {xOf(box.get(), 100)}, o);
    loop.advanceFrames(3);
    std::weak_ptr<Box> watch = box;
    box.reset();
    ASSERT_TRUE(watch.expired());
    loop.advanceFrames(20);
    EXPECT_FALSE(completed);

    auto owner = std::make_unique<rt::Lifetime>();
    double value = 0;
    const auto id = tweener.to(*owner, 10, {{[&] { return value; }, [&](double v) { value = v; }, 1}}, o);
    owner.reset();
    tweener.complete(id);
    loop.advanceFrames(20);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(completed);

    // Made for an object already gone: from() must not read it.
    auto doomed = std::make_shared<Box>();
    Box* raw = doomed.get();
    std::weak_ptr<Box> late = doomed;
    doomed.reset();
    tweener.from(late, 10, {xOf(raw, 5)}, o);
    tweener.fromTo(late, 10, {{[raw] { return raw->x; }, [raw](double v) { raw->x = v; }, 0, 1}}, o);
    loop.advanceFrames(20);
    EXPECT_FALSE(completed);
}

TEST_F(TweenerTest, DelayedCallsRunOnceOnTimeUnlessKilledOrOrphaned) {
    std::vector<std::string> ran;
    rt::Lifetime keeper;
    auto gone = std::make_unique<rt::Lifetime>();
    tweener.delayedCall(0.5, [&] { ran.push_back("seconds@" + std::to_string(loop.frameCount())); });
    tweener.delayedCallFrames(3, [&] { ran.push_back("frames@" + std::to_string(loop.frameCount())); }, keeper);
    const auto killed = tweener.delayedCall(0.2, [&] { ran.push_back("killed"); });
    tweener.delayedCallFrames(1, [&] { ran.push_back("byOwner"); }, keeper);
    tweener.delayedCallFrames(1, [&] { ran.push_back("orphan"); }, *gone);
    tweener.kill(killed);
    tweener.killDelayedCallsTo(keeper);
    tweener.delayedCallFrames(3, [&] { ran.push_back("frames@" + std::to_string(loop.frameCount())); }, keeper);
    gone.reset();
    loop.advanceFrames(30);
    EXPECT_EQ(ran, (std::vector<std::string>{"frames@3", "seconds@12"}));
}

} // namespace
