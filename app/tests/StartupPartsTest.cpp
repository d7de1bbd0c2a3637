/*
 * Exercises the version comparison, the preloader's text and percentage, and the post loader on a
 * virtual clock, so that seconds of waiting pass at once. Time moves only when a test advances the
 * loop, which makes the frame counts below exact. No real loading takes place: the post loader is
 * handed a function that returns the requests and a fake loader, which counts its starts or hands
 * its callbacks to the test. The test then plays the network by calling them, or by staying
 * silent.
 */
#include <gtest/gtest.h>

#include "app/startup/PostLoader.h"
#include "app/startup/PreloaderScreen.h"
#include "app/startup/VersionGate.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace {

// Parts compare as numbers from the left: 3.9 is behind 3.10 because 9 < 10, though a text
// comparison would say otherwise, and 3.5 beats 3.4.12 on the second part alone. A missing part
// does not put 3.4 behind 3.4.0, an empty newest version passes, and the x in 3.x.1 does not count
// as less than 4.
TEST(VersionGate, ComparesDottedVersionsPartByPart) {
    struct Case {
        const char* installed;
        const char* newest;
        bool passes;
    } cases[] = {
        {"3.4", "3.4.0", true},   {"3.9", "3.10", false}, {"3.4.10", "3.4.9", true},
        {"3.5", "3.4.12", true},  {"1.0.0", "3.4.3", false}, {"3.4.3", "", true},
        {"3.x.1", "3.4.0", true}, {"3.4.3", "3.4.3", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bingo::installedVersionIsCurrent(c.installed, c.newest), c.passes) << c.installed << " vs " << c.newest;
}

// The screen is given only the loop and the layout, so both fields are named and attached before a
// screen is built. A test declares its screen after this world, so the screen is destroyed first.
struct ScreenWorld {
    rt::Loop loop{true};
    std::shared_ptr<rt::Sprite> layout = rt::make<rt::Sprite>();
    std::shared_ptr<rt::TextField> msg = rt::make<rt::TextField>();
    std::shared_ptr<rt::TextField> pct = rt::make<rt::TextField>();
    ScreenWorld() {
        msg->setName("msgTxt");
        pct->setName("pct");
        layout->addChild(msg);
        layout->addChild(pct);
    }
};

TEST(PreloaderScreen, DotsCycleEvery250msAndNullKeepsTheText) {
    ScreenWorld w;
    w.loop.setFrameRate(100); // 10 ms frames: the dots' own clock shows
    bingo::PreloaderScreen screen(w.loop, w.layout, false);
    EXPECT_TRUE(screen.dotsRunning());
    screen.setMsg("Loading Duzaz Orozi");
    std::vector<std::string> seen;
    // Each step is 25 frames of 10 ms, one interval of 250 ms. Four steps make a cycle of one,
    // two, three and no dots, so the fifth shows one dot again.
    for (int i = 0; i < 5; ++i) {
        w.loop.advanceFrames(25);
        seen.push_back(screen.shownMessage());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading Duzaz Orozi.", "Loading Duzaz Orozi..", "Loading Duzaz Orozi...",
                                              "Loading Duzaz Orozi", "Loading Duzaz Orozi."}));
    // A new message restarts the wait.
    w.loop.advanceFrames(20);
    // The old message was 200 ms into its interval. Had the clock run on, a dot would show 50 ms
    // later; instead the text is still bare after 200 ms and gets its dot by 260 ms.
    screen.setMsg("Building Lobby");
    w.loop.advanceFrames(20);
    EXPECT_EQ(screen.shownMessage(), "Building Lobby");
    w.loop.advanceFrames(6);
    EXPECT_EQ(screen.shownMessage(), "Building Lobby.");
    // Null stops the dots and keeps what is shown, dots included.
    screen.setMsg(std::nullopt);
    // These 1000 ms are four intervals, a whole cycle, after which running dots would show the
    // same text again. That is why dotsRunning is checked as well.
    w.loop.advanceFrames(100);
    EXPECT_EQ(screen.shownMessage(), "Building Lobby.");
    EXPECT_FALSE(screen.dotsRunning());
    screen.setMsg("Initializing lobby");
    w.loop.advanceFrames(100);
    EXPECT_EQ(screen.shownMessage(), "Initializing lobby");
}

// Loading fills the first 40 percent: 0.5 gives 20%, and 0.3 would give 12% but leaves the higher
// figure standing.
TEST(PreloaderScreen, LoadProgressRunsTo40AndNeverFalls) {
    ScreenWorld w;
    bingo::PreloaderScreen screen(w.loop, w.layout, false);
    screen.loadProgress(0.5);
    EXPECT_EQ(screen.shownPercent(), "20%");
    screen.loadProgress(0.3);
    EXPECT_EQ(screen.shownPercent(), "20%");
    screen.loadProgress(1.0);
    EXPECT_EQ(screen.shownPercent(), "40%");
}

// With no requests the batch completes inside start, without needing the loader, which is empty
// here. Two callbacks under the id "a" give one run, so an id counts once. After
// setCanAddCallbacks(false) even the new id "b" is not run.
TEST(PostLoader, DeviceBatchIsDoneAtOnceAndLaterCallbacksRunWithinTheCall) {
    rt::Loop loop(true);
    bingo::PostLoader post(loop, [] { return std::vector<rt::LoadRequest>{}; }, {});
    int runs = 0;
    post.addDoneCallback([&] { ++runs; }, "a");
    post.addDoneCallback([&] { ++runs; }, "a");
    post.start();
    EXPECT_TRUE(post.isDone());
    EXPECT_EQ(runs, 1);
    post.setCanAddCallbacks(false);
    post.addDoneCallback([&] { ++runs; }, "b");
    EXPECT_EQ(runs, 1);
}

TEST(PostLoader, ARestartsAfter50sWithoutProgress) {
    rt::Loop loop(true);
    int started = 0;
    // One default request keeps the batch from being empty, so the loader is called. It never
    // reports back, and 51 s of silence crosses the 50 s limit once.
    bingo::PostLoader post(
        loop, [] { return std::vector<rt::LoadRequest>(1); },
        [&](std::vector<rt::LoadRequest>, bingo::PostLoader::Callback, bingo::PostLoader::Callback,
            std::function<void(const std::string&)>) { ++started; });
    post.start();
    EXPECT_EQ(started, 1);
    loop.advanceMs(51000);
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(post.isDone());
}

} // namespace

namespace {

// Keeps the loader's callbacks so a test can report progress or completion when it chooses.
struct HeldBatch {
    bingo::PostLoader::Callback done;
    bingo::PostLoader::Callback progress;
};

TEST(PostLoader, QueuedCallbacksRunOnePerFrameOldestFirst) {
    rt::Loop loop(true);
    HeldBatch batch;
    bingo::PostLoader post(
        loop, [] { return std::vector<rt::LoadRequest>(1); },
        [&](std::vector<rt::LoadRequest>, bingo::PostLoader::Callback done, bingo::PostLoader::Callback progress,
            std::function<void(const std::string&)>) { batch = {std::move(done), std::move(progress)}; });
    std::vector<std::pair<std::string, std::uint64_t>> runs;
    // The id is captured by value because the loop variable changes before the callbacks run.
    for (const char* id : {"a", "b", "c"})
        post.addDoneCallback([&, id] { runs.emplace_back(id, loop.frameCount()); }, id);
    post.start();
    ASSERT_TRUE(batch.done);
    // Read before done is called, so an equal frame number proves that "a" ran inside that call
    // and not on a later frame.
    const auto frame = loop.frameCount();
    batch.done();
    ASSERT_EQ(runs.size(), 1u) << "the first within the completion itself";
    loop.advanceFrames(3);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(std::string("a"), frame));
    EXPECT_EQ(runs[1].first, "b");
    EXPECT_EQ(runs[2].first, "c");
    EXPECT_EQ(runs[1].second + 1, runs[2].second) << "one frame apart";
    EXPECT_LT(runs[0].second, runs[1].second);
    // After the loop has ended a new callback runs within the call.
    post.addDoneCallback([&] { runs.emplace_back("d", loop.frameCount()); }, "d");
    EXPECT_EQ(runs.size(), 4u);
}

TEST(PostLoader, ProgressKeepsTheBatchAliveAndAThrowingCallbackIsSkipped) {
    rt::Loop loop(true);
    HeldBatch batch;
    int started = 0;
    bingo::PostLoader post(
        loop, [] { return std::vector<rt::LoadRequest>(1); },
        [&](std::vector<rt::LoadRequest>, bingo::PostLoader::Callback done, bingo::PostLoader::Callback progress,
            std::function<void(const std::string&)>) {
            ++started;
            batch = {std::move(done), std::move(progress)};
        });
    post.start();
    // The three waits add up to 120 s, but none reaches 50 s, because each progress call starts
    // the count anew.
    for (int i = 0; i < 3; ++i) {
        loop.advanceMs(40000);
        batch.progress();
    }
    EXPECT_EQ(started, 1);
    int after = 0;
    // "bad" is first in the queue and throws inside done; the exception must not reach the caller
    // or keep "good" from running.
    post.addDoneCallback([] { throw std::runtime_error("broken build step"); }, "bad");
    post.addDoneCallback([&] { ++after; }, "good");
    batch.done();
    loop.advanceFrames(2);
    EXPECT_EQ(after, 1);
    post.start();
    EXPECT_EQ(started, 1) << "start after completion does nothing";
}

} // namespace
