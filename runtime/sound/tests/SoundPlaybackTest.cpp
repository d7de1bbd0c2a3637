/*
 * Plays short sounds and generated streams through a silent backend and checks when they end, what
 * position they report and who is told. The fixture installs a backend tied to its own loop in
 * SoundMixer, whose state is shared by the whole process, so that play() can hand out channels.
 * The tests then advance the loop by hand and compare the channel's position and the listeners'
 * records with times worked out from the frame counts. The last two tests need no fixture: one
 * covers play() with no backend set, the other reads samples straight out of a Sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/GeneratedSound.h"
#include "runtime/sound/SilentAudioBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"

namespace {

// A sound of `frames` frames whose left sample is the frame index and right its negative.
rt::Sound ramp(std::size_t frames) {
    // Samples are interleaved, two floats to a frame, so ramp(2) holds 0, -0, 1, -1. Distinct
    // values per frame and side show up a wrong offset or swapped sides.
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<float>(i));
        samples.push_back(-static_cast<float>(i));
    }
    return rt::Sound(std::move(samples));
}

// The loop has to be declared before the backend: members are built in order and the backend is
// constructed from the loop.
class SilentPlayback : public ::testing::Test {
protected:
    rt::Loop loop{true};
    std::shared_ptr<rt::SilentAudioBackend> backend = std::make_shared<rt::SilentAudioBackend>(loop);
    rt::Sound tenth = ramp(4410); // 100 ms

    void SetUp() override { rt::SoundMixer::setBackend(backend); }
    // The backend and the volume live in SoundMixer and outlast the fixture, so both are put back
    // here. Otherwise a later test would start with this test's backend, or with the zero volume
    // one test sets.
    void TearDown() override {
        rt::SoundMixer::setBackend(nullptr);
        rt::SoundMixer::setVolume(1);
    }
};

TEST_F(SilentPlayback, CompletesAtTheExactEndOfItsPlays) {
    struct Case { double startMs; int loops; double endMs; };
    // The end is the plays times what is left after the start. 0 and 1 loops both mean one play,
    // and {40, 2} gives 2 * (100 - 40) = 120 ms. A start at or past the end, such as 100 or 250,
    // leaves nothing to play, whatever the loops.
    const Case cases[] = {{0, 0, 100}, {0, 1, 100}, {0, 3, 300}, {40, 2, 120}, {100, 5, 0}, {250, 0, 0}};
    for (const auto& c : cases) {
        const double startedAt = loop.nowMs();
        auto channel = tenth.play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        std::vector<double> completions;
        // The listener is added after play() has returned and must still hear the end of an empty
        // play, so that notice may not be sent from inside play().
        channel->addCompleteListener([&] { completions.push_back(loop.nowMs() - startedAt); });
        // A play with some length is checked 1 ms before its end, then moved onto it. An empty
        // play skips this and has to complete within the 0.5 ms step below.
        if (c.endMs > 1) {
            loop.advanceMs(c.endMs - 1);
            EXPECT_TRUE(completions.empty()) << c.startMs << "/" << c.loops;
            EXPECT_TRUE(channel->isPlaying());
        }
        loop.advanceMs(c.endMs > 1 ? 1 : 0.5);
        ASSERT_EQ(completions.size(), 1u) << c.startMs << "/" << c.loops;
        EXPECT_NEAR(completions[0], c.endMs, c.endMs > 1 ? 1e-9 : 0.5);
        EXPECT_FALSE(channel->isPlaying());
        // The final position is the length of the sound, even for the start of 250 ms that lay
        // beyond it.
        EXPECT_DOUBLE_EQ(channel->positionMs(), 100);
        loop.advanceMs(500);
        EXPECT_EQ(completions.size(), 1u);
    }
}

TEST_F(SilentPlayback, PositionRunsFromTheStartOffsetAndWrapsToItOnEachPlay) {
    auto channel = tenth.play(30, 2); // two plays of 70 ms each
    struct Step { double advanceMs; double position; };
    // The steps add up: at 69 ms the first play is at 30 + 69 = 99, at 80 ms the second is 10 ms
    // in and so at 40, and at 149 ms both plays (140 ms) are over and the position rests at 100.
    const Step steps[] = {{0, 30}, {20, 50}, {49, 99}, {11, 40}, {69, 100}};
    for (const auto& s : steps) {
        loop.advanceMs(s.advanceMs);
        EXPECT_NEAR(channel->positionMs(), s.position, 1e-9) << loop.nowMs();
    }
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SilentPlayback, StopFreezesThePositionAndPreventsCompletion) {
    auto channel = tenth.play(0, 3);
    bool completed = false;
    channel->addCompleteListener([&] { completed = true; });
    loop.advanceMs(150);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    // 150 ms is one whole play of 100 ms and 50 ms of the second.
    EXPECT_NEAR(channel->positionMs(), 50, 1e-9);
    loop.advanceMs(500);
    EXPECT_FALSE(completed);
    EXPECT_NEAR(channel->positionMs(), 50, 1e-9);
    channel->stop(); // a second stop is harmless

    // Two plays of one sound give separate channels, and stopAll has to end both without a
    // completion. The flag is still false from the first half, so it can be used again.
    auto a = tenth.play();
    auto b = tenth.play();
    a->addCompleteListener([&] { completed = true; });
    rt::SoundMixer::stopAll();
    loop.advanceMs(500);
    EXPECT_FALSE(a->isPlaying() || b->isPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(SilentPlayback, AChannelPlaysOnWhenNobodyHoldsIt) {
    bool completed = false;
    // The returned pointer is a temporary that dies with this statement, so something other than
    // the caller must keep the channel alive until its end.
    tenth.play()->addCompleteListener([&] { completed = true; });
    loop.advanceMs(100);
    EXPECT_TRUE(completed);
}

TEST_F(SilentPlayback, ListenersMayRemoveThemselvesAndOwnersMayAnnounceAnEnd) {
    auto channel = tenth.play();
    std::vector<int> heard;
    // Captured by reference and filled in below, before the loop advances, so the first listener
    // sees the real id when it runs.
    rt::SoundChannel::ListenerId second = 0;
    channel->addCompleteListener([&] {
        heard.push_back(1);
        // Removing a listener that is still waiting in the same notice must keep it from being
        // called, without skipping the third. On the second notice the id is already gone, and
        // removing it again must do no harm.
        channel->removeCompleteListener(second);
    });
    second = channel->addCompleteListener([&] { heard.push_back(2); });
    channel->addCompleteListener([&] { heard.push_back(3); });
    loop.advanceMs(100);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    // A notice can be sent by hand after the sound has ended, and it reaches the listeners that
    // are left.
    channel->dispatchComplete();
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 1, 3}));
}

// An owner that announces the end from its own listener (as a sound object
// does) must not cut into the backend's notice: the others hear the
// backend's end first, then the owner's.
TEST_F(SilentPlayback, ANoticeStartedByAListenerFollowsTheOneBeingTold) {
    auto channel = tenth.play();
    std::vector<std::string> heard;
    bool announced = false;
    channel->addCompleteListener([&] {
        heard.push_back("owner begins");
        // Without this flag every notice would start another one and the telling would not end.
        if (!announced) {
            announced = true;
            channel->dispatchComplete();
        }
        heard.push_back("owner ends");
    });
    channel->addCompleteListener([&] { heard.push_back("holder"); });
    loop.advanceMs(100);
    // "owner ends" comes straight after "owner begins", which shows that the inner
    // dispatchComplete() returns before its notice is delivered. That notice runs once the holder
    // has heard the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"owner begins", "owner ends", "holder", "owner begins", "owner ends",
                                               "holder"}));
}

TEST_F(SilentPlayback, TransformAndGlobalVolumeAreKept) {
    auto channel = tenth.play(0, 0, {0.5, -0.25});
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.5);
    EXPECT_DOUBLE_EQ(channel->soundTransform().pan, -0.25);
    channel->setSoundTransform({0.2, 1});
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.2);
    rt::SoundMixer::setVolume(0.3);
    // A volume below zero is held at 0. Setting 0.3 first makes sure that the 0 comes from this
    // call.
    rt::SoundMixer::setVolume(-1);
    EXPECT_EQ(rt::SoundMixer::volume(), 0);
}

TEST_F(SilentPlayback, GeneratedStreamIsAskedForBlocksInOrderUntilAShortOne) {
    std::vector<std::uint64_t> asked;
    rt::GeneratedSound stream([&](std::vector<float>& out, std::uint64_t position) {
        asked.push_back(position);
        // Three full blocks and then 100 frames; the short block marks the end of the stream. That
        // makes 3 * 2048 + 100 = 6244 frames, or about 141.6 ms at 44.1 frames per ms.
        const std::size_t frames = asked.size() < 4 ? rt::audio::kBlockFrames : 100;
        out.assign(frames * 2, 0.25f);
    });
    auto channel = stream.play();
    // Negative until the listener runs, so a missing completion cannot pass for one at time 0.
    double completedAt = -1;
    channel->addCompleteListener([&] { completedAt = loop.nowMs(); });
    loop.advanceFrames(1); // 42 ms: playing the first block, the second asked ahead
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{0, 2048}));
    loop.advanceFrames(2); // 125 ms: the short last block is known before its end
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{0, 2048, 4096, 6144}));
    EXPECT_TRUE(channel->isPlaying());
    const double end = rt::audio::framesToMs(3 * 2048 + 100);
    loop.advanceMs(end - loop.nowMs());
    EXPECT_DOUBLE_EQ(completedAt, end);
    EXPECT_NEAR(channel->positionMs(), end, 1e-9);
    // Once a short block has been given, the handler may not be asked again.
    loop.advanceFrames(10);
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(SilentPlayback, StoppingAStreamFromItsHandlerEndsIt) {
    int asked = 0;
    // The handler uses this pointer on its second call, while it is null until play() returns. The
    // test therefore relies on play() asking for at most one block itself.
    std::shared_ptr<rt::SoundChannel> channel;
    rt::GeneratedSound stream([&](std::vector<float>& out, std::uint64_t) {
        if (++asked == 2) channel->stop();
        // The block is full even after the stop, so the stream ends because of stop() and not
        // because of a short block.
        out.assign(rt::audio::kBlockFrames * 2, 0.0f);
    });
    channel = stream.play();
    // Thirty loop frames are 1250 ms, time for some 27 blocks, so a stream that went on would
    // raise the count well above 2.
    loop.advanceFrames(30);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(channel->isPlaying());
}

TEST(SoundWithoutBackend, PlayGivesNoChannel) {
    rt::SoundMixer::setBackend(nullptr);
    EXPECT_EQ(ramp(10).play(), nullptr);
    EXPECT_EQ(rt::GeneratedSound([](std::vector<float>&, std::uint64_t) {}).play(), nullptr);
    // Stopping everything with no backend set must be harmless too.
    rt::SoundMixer::stopAll();
}

TEST(Sound, ExtractCopiesFramesFromAStartAndStopsAtTheEnd) {
    const rt::Sound sound = ramp(10);
    struct Case { std::size_t count; std::size_t start; std::size_t got; };
    // The count is cut to what is left: 4 frames from frame 8 of 10 give 2, and a start at frame
    // 10 gives none.
    const Case cases[] = {{4, 0, 4}, {4, 8, 2}, {20, 0, 10}, {3, 10, 0}, {0, 2, 0}};
    for (const auto& c : cases) {
        std::vector<float> target{99.0f, 99.0f}; // extract appends
        EXPECT_EQ(sound.extract(target, c.count, c.start), c.got);
        ASSERT_EQ(target.size(), 2 + 2 * c.got);
        for (std::size_t i = 0; i < c.got; ++i) {
            // Skips the two floats that were in the target before the call; frame i then sits at 2
            // + 2 * i and 3 + 2 * i.
            EXPECT_EQ(target[2 + 2 * i], static_cast<float>(c.start + i));
            EXPECT_EQ(target[3 + 2 * i], -static_cast<float>(c.start + i));
        }
    }
    EXPECT_DOUBLE_EQ(ramp(44100).lengthMs(), 1000);
    // Three floats make one whole frame; the odd one is not counted.
    EXPECT_EQ(rt::Sound(std::vector<float>{1, 2, 3}).frames(), 1u);
}

} // namespace
