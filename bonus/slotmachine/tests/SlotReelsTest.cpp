// The reels' timing on the frames' clock: a delayed call fires once, on the
// first frame that passes its delay; a reel stops and ends on time, after
// its start delay, and a pause holds its timing without the first frame
// after it counting the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/slotmachine/Roll.h"
#include "bonus/slotmachine/Task.h"

namespace {

TEST(SlotTask, FiresOnceOnTheFirstFrameThatPassesItsDelay) {
    struct Case {
        std::vector<double> frames;
        int firedAt;  // index of the frame, -1: never
    };
    const std::vector<Case> cases = {
        {{50, 50}, -1},          // equalling the delay is not enough
        {{50, 50, 1}, 2},
        {{150}, 0},
        {{99, 2, 500, 500}, 1},  // once
        {{0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        int fired = 0, at = -1;
        bonus::Task task([&] { ++fired; }, 100);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const int before = fired;
            task.update(c.frames[i]);
            if (fired > before) at = static_cast<int>(i);
        }
        EXPECT_EQ(at, c.firedAt) << "frames starting " << c.frames.front();
        EXPECT_LE(fired, 1);
        EXPECT_EQ(task.toClean(), c.firedAt >= 0);
    }
}

TEST(SlotTask, ACleanedTaskNeverFiresAndAListEmptiedByItsOwnCallStopsWalking) {
    int fired = 0;
    bonus::Task task([&] { ++fired; }, 10);
    task.clean();
    task.update(100);
    EXPECT_EQ(fired, 0);

    bonus::TaskList list;
    list.add([&] { ++fired; list.clear(); }, 10);
    list.add([&] { fired += 100; }, 10);
    list.advance(20);
    EXPECT_EQ(fired, 1) << "the second call went with the list";
    EXPECT_EQ(list.size(), 0u);
}

struct Reel {
    explicit Reel(int number, bool tablet = false) {
        bonus::RollHooks h;
        h.result = [] { return std::array<std::int32_t, 3>{4, 9, 2}; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.tablet = tablet;
        roll = std::make_unique<bonus::Roll>(nullptr, nullptr, number, std::move(h));
    }
    // Frames of `ms` each until the reel has ended; the clock reading of the
    // end (-1 when it did not within the frames).
    double runToEnd(double& clock, double ms, int frames) {
        for (int i = 0; i < frames; ++i) {
            clock += ms;
            roll->onFrame(clock);
            if (ended >= 0) return ended;
        }
        return -1;
    }
    std::unique_ptr<bonus::Roll> roll;
    std::vector<std::string> sounds;
    double ended = -1;
};

TEST(SlotRoll, EachReelEndsItsSpinTimeAndAHundredMillisecondsAfterItsStart) {
    struct Case {
        int number;
        bool tablet;
        double startDelayS, expectedEndMs;
    };
    // Spin times 150 + m + 150 (m 1500, reel 3 2500; tablet 700 and 1200),
    // the end 100 ms after the stop, the start after the screen's delay.
    const std::vector<Case> cases = {{1, false, 0, 1900},   {2, false, 0.3, 2200}, {3, false, 0.6, 3500},
                                     {1, true, 0, 1100},    {3, true, 0.6, 2200}};
    for (const Case& c : cases) {
        Reel r(c.number, c.tablet);
        double clock = 1000;
        r.roll->onFrame(clock);  // the reel's clock is set on its first frame
        const double clicked = clock;
        r.roll->spin(c.startDelayS, [&] { r.ended = clock; });
        const double end = r.runToEnd(clock, 10, 1000);
        // Frame granularity: the end comes on the frame past its time.
        EXPECT_GT(end - clicked, c.expectedEndMs) << "reel " << c.number << (c.tablet ? " tablet" : "");
        EXPECT_LE(end - clicked, c.expectedEndMs + 20) << "reel " << c.number << (c.tablet ? " tablet" : "");
        EXPECT_EQ(r.sounds, std::vector<std::string>{"slot_stop"});
        EXPECT_FALSE(r.roll->spinning());
    }
}

TEST(SlotRoll, APauseHoldsTheTimingAndTheFirstFrameAfterItDoesNotCountIt) {
    Reel r(3);
    double clock = 0;
    r.roll->onFrame(clock);
    r.roll->spin(0, [&] { r.ended = clock; });
    for (int i = 0; i < 100; ++i) r.roll->onFrame(clock += 10);  // 1 s
    r.roll->setPause(true);
    for (int i = 0; i < 100; ++i) r.roll->onFrame(clock += 100);  // 10 s paused
    EXPECT_TRUE(r.roll->spinning());
    r.roll->setPause(false);
    // 2.9 s of spin are left; the ten paused seconds count for nothing.
    const double resumed = clock;
    const double end = r.runToEnd(clock, 10, 1000);
    EXPECT_GT(end - resumed, 1900);
    EXPECT_LE(end - resumed, 1930);
}

TEST(SlotRoll, BeforeTheFirstSpinNoCellIsVisibleAndDestroyDropsTheCall) {
    Reel r(1);
    EXPECT_TRUE(r.roll->visibleItems().empty());
    double clock = 0;
    r.roll->onFrame(clock);
    r.roll->spin(0, [&] { r.ended = clock; });
    r.roll->destroy();
    EXPECT_EQ(r.runToEnd(clock, 10, 400), -1);
    EXPECT_TRUE(r.sounds.empty());
}

} // namespace
