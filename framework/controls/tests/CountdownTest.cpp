/*
 * Runs countdowns on a virtual loop with a clock built from the loop's time, so seconds pass only
 * when a test advances them. make() sets the end relative to the current clock and appends each
 * report to ticks, which a test must clear before it reuses it for another countdown.
 */
#include <gtest/gtest.h>

#include "framework/controls/Countdown.h"

namespace {

using fw::Countdown;
using R = Countdown::Remaining;

class CountdownTest : public ::testing::Test {
protected:
    std::unique_ptr<Countdown> make(double msBeforeEnd, std::string units = "dhms", double startTime = 0) {
        return std::make_unique<Countdown>(loop, clockMs() + msBeforeEnd, [this](const R& r) { ticks.push_back(r); },
                                           startTime, std::move(units), [this] { return clockMs(); });
    }
    // Advancing the loop moves both the timer and this clock; skew moves the clock alone.
    double clockMs() const { return kBase + loop.nowMs() + skew; }

    static constexpr double kBase = 1'700'000'000'000.0;
    rt::Loop loop{true};
    double skew = 0; // the device clock running ahead of the loop
    std::vector<R> ticks;
};

TEST_F(CountdownTest, TicksDownEachSecondAndReportsZeroAsItStops) {
    struct Case { double before; std::vector<std::int64_t> seconds; };
    // Part seconds are dropped: 2500 ms reports 2, then 1 (1500 left) and 0 (500 left), and the
    // tick past the end reports the last 0. With 3000 the fourth report falls exactly on the end,
    // which does not stop it yet, hence one more 0.
    const Case cases[] = {{2500, {2, 1, 0, 0}}, {3000, {3, 2, 1, 0, 0}}};
    for (const auto& c : cases) {
        ticks.clear();
        auto cd = make(c.before);
        loop.advanceMs(10'000);
        std::vector<std::int64_t> seconds;
        for (const auto& r : ticks) seconds.push_back(r.s);
        EXPECT_EQ(seconds, c.seconds) << c.before;
        EXPECT_FALSE(cd->isRunning());
        cd->start(); // an ended countdown stays ended
        loop.advanceMs(3000);
        EXPECT_FALSE(cd->isRunning());
        EXPECT_EQ(ticks.size(), c.seconds.size()) << c.before;
    }
}

// Without a clock of its own the countdown reads the loop's: on the virtual
// loop it moves as the loop is advanced instead of waiting for real time.
TEST_F(CountdownTest, DefaultClockIsTheLoops) {
    // The spare half second absorbs a small offset between the two clocks: 5500 gives 5, and 3500
    // two seconds later gives 3.
    Countdown cd(loop, Countdown::systemClockMs() + 5'500, [this](const R& r) { ticks.push_back(r); }, 0, "s");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().s, 5);
    loop.advanceMs(2000);
    EXPECT_EQ(ticks.back().s, 3);
    loop.advanceMs(10'000);
    EXPECT_EQ(ticks.back().s, 0);
    EXPECT_FALSE(cd.isRunning());
}

TEST_F(CountdownTest, TimeLeftFollowsTheClockNotTheTickCount) {
    auto cd = make(60'000);
    skew = 20'000; // the device slept, or the timer was throttled
    loop.advanceMs(1000);
    // 60 - 20 - 1 = 39; counting ticks would give 59.
    EXPECT_EQ(ticks.back(), (R{0, 0, 0, 39}));
}

TEST_F(CountdownTest, SplitsIntoTheChosenUnits) {
    // 1 day, 2 h, 30 min and 40 s, or 95,440 s. A unit left out is carried into the next smaller
    // chosen one: without days the hours are 26, without hours the minutes are 150. What is below
    // the smallest chosen unit is dropped.
    const double t = 86'400'000.0 + 2 * 3'600'000.0 + 30 * 60'000.0 + 40'000.0;
    struct Case { const char* units; R expected; };
    const Case cases[] = {
        {"dhms", {1, 2, 30, 40}},
        {"hm", {0, 26, 30, 0}},
        {"s", {0, 0, 0, 95'440}},
        {"DM", {1, 0, 150, 0}},
    };
    for (const auto& c : cases) {
        ticks.clear();
        auto cd = make(t, c.units);
        EXPECT_EQ(cd->remainingTime(), c.expected) << c.units;
        EXPECT_EQ(ticks.front(), c.expected) << c.units;
    }
}

TEST_F(CountdownTest, PastEndNeverStartsAndKeepsTheNegativeDifference) {
    auto cd = make(-5000);
    EXPECT_FALSE(cd->isRunning());
    loop.advanceMs(3000);
    EXPECT_TRUE(ticks.empty());
    // Still -5 and not -8 after three more seconds: the value dates from construction, as no tick
    // has updated it.
    EXPECT_EQ(cd->remainingTime(), (R{0, 0, 0, -5}));
}

TEST_F(CountdownTest, ALaterStartWaitsForTheOwner) {
    auto cd = make(10'000, "dhms", clockMs() + 5000);
    loop.advanceMs(2000);
    EXPECT_FALSE(cd->isRunning());
    EXPECT_TRUE(ticks.empty());
    cd->start();
    loop.advanceMs(1000);
    ASSERT_EQ(ticks.size(), 1u);
    // 10 - 2 - 1 = 7. start() works before the start time is reached, and its first report comes a
    // second later, not at once.
    EXPECT_EQ(ticks[0].s, 7);
    cd->stop();
    loop.advanceMs(3000);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(CountdownTest, UnitLettersIgnoreCaseAndDropTheFirstStrayCharacter) {
    auto cd = make(1000);
    EXPECT_TRUE(cd->hasUnit("D"));
    EXPECT_FALSE(cd->hasUnit("x"));
    cd->setUnits("hxmy");
    // Only x goes; y, the second stray, stays.
    EXPECT_EQ(cd->units(), "hmy");
    cd->setUnits("HM");
    EXPECT_EQ(cd->units(), "HM");
    EXPECT_TRUE(cd->hasUnit("h"));
}

} // namespace
