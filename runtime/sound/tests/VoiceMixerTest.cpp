/*
 * Checks the arithmetic of mixing: the gains that volume and pan give, the summing of voices,
 * looping from an offset, and streams that run short of frames. Each test adds voices to a
 * VoiceMixer and calls mix() by hand, with no backend or clock involved. A call fills the buffer
 * it is given and returns the channels whose voices ended in it. The channel serves as the key for
 * later calls, so tests keep a copy of it before moving the voice in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/VoiceMixer.h"

namespace {

// The empty weak pointer leaves the channel without a backend, which is enough here because it
// only identifies a voice.
std::shared_ptr<rt::SoundChannel> channel() { return std::make_shared<rt::SoundChannel>(std::weak_ptr<rt::AudioBackend>(), rt::SoundTransform{}); }

rt::VoiceMixer::Voice pcmVoice(std::vector<float> samples, double startMs, int loops) {
    rt::VoiceMixer::Voice v;
    v.channel = channel();
    // The plan has to be made before the next line, which moves the samples away and would leave a
    // size of 0.
    v.plan = rt::PlayPlan::of(samples.size() / 2, startMs, loops);
    v.samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return v;
}

TEST(SoundTransform, PanFadesTheFarSideAndVolumeScalesBoth) {
    struct Case { double volume; double pan; double left; double right; };
    // Pan lowers the side it moves away from: volume 0.8 with pan 0.5 gives left 0.8 * (1 - 0.5) =
    // 0.4 and right 0.8. Pan 3 counts as 1 and volume -2 as 0.
    const Case cases[] = {{1, 0, 1, 1},     {0.5, 0, 0.5, 0.5}, {1, -1, 1, 0},    {1, 1, 0, 1},
                          {0.8, 0.5, 0.4, 0.8}, {1, -0.25, 1, 0.75}, {1, 3, 0, 1},     {-2, 0, 0, 0}};
    for (const auto& c : cases) {
        const rt::SoundTransform t{c.volume, c.pan};
        EXPECT_DOUBLE_EQ(t.leftGain(), c.left) << c.volume << " " << c.pan;
        EXPECT_DOUBLE_EQ(t.rightGain(), c.right) << c.volume << " " << c.pan;
    }
}

TEST(VoiceMixer, AppliesChannelGainsAndTheGlobalVolume) {
    rt::VoiceMixer mixer;
    auto v = pcmVoice(std::vector<float>(200, 1.0f), 0, 1);
    auto ch = v.channel;
    mixer.add(std::move(v));
    mixer.add(pcmVoice(std::vector<float>(200, 0.25f), 0, 1));
    mixer.setGains(*ch, {0.5, 0.5}); // left 0.25, right 0.5
    mixer.setMasterVolume(0.5);
    // Filled with 9 to show that mix() overwrites the buffer and does not add to it.
    std::vector<float> out(8, 9.0f);
    mixer.mix(out.data(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Voices are summed first and then scaled by the master volume: 0.25 on the left, 0.375 on
        // the right.
        EXPECT_FLOAT_EQ(out[2 * i], (0.25f + 0.25f) * 0.5f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], (0.5f + 0.25f) * 0.5f);
    }
}

TEST(VoiceMixer, PlaysFromTheOffsetForEachLoopAndEndsOnTheLastFrame) {
    // Frames 0..4; left = frame number. 1 ms is 44.1 frames, so the offset is
    // given in frames through the conversion.
    std::vector<float> samples;
    for (int i = 0; i < 5; ++i) samples.insert(samples.end(), {float(i), float(-i)});
    rt::VoiceMixer mixer;
    auto v = pcmVoice(samples, rt::audio::framesToMs(2), 3); // frames 2,3,4 three times
    auto ch = v.channel;
    mixer.add(std::move(v));
    std::vector<float> out(16);
    EXPECT_TRUE(mixer.mix(out.data(), 8).empty());
    const float expected[] = {2, 3, 4, 2, 3, 4, 2, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[2 * i], expected[i]) << i;
    // Eight of the nine frames are out, so frame 4 is next.
    EXPECT_NEAR(mixer.positionMs(*ch), rt::audio::framesToMs(4), 1e-9);
    auto ended = mixer.mix(out.data(), 8);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], ch);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[2], 0); // silence after the end
    EXPECT_TRUE(mixer.mix(out.data(), 8).empty()); // ends are reported once
    // An ended voice stays in the mixer with its final position until it is removed. Removing a
    // channel that is not there gives a negative number.
    EXPECT_NEAR(mixer.remove(*ch), rt::audio::framesToMs(5), 1e-9);
    EXPECT_LT(mixer.remove(*ch), 0);
}

TEST(VoiceMixer, AStreamWaitsForFramesAndEndsAfterItsLastOnes) {
    rt::VoiceMixer mixer;
    rt::VoiceMixer::Voice v;
    v.channel = channel();
    // This generator adds nothing, so the stream has just the frames the test queues by hand.
    v.generator = [](std::vector<float>&, std::uint64_t) {};
    v.queued = {0.5f, -0.5f, 0.25f, -0.25f};
    auto ch = v.channel;
    mixer.add(std::move(v));
    std::vector<float> out(8);
    EXPECT_TRUE(mixer.mix(out.data(), 4).empty()); // underrun: two frames, then silence
    EXPECT_EQ(out[2], 0.25f);
    EXPECT_EQ(out[4], 0.0f);
    // The silence of an underrun does not count: the position stays at the two frames really
    // played.
    EXPECT_NEAR(mixer.positionMs(*ch), rt::audio::framesToMs(2), 1e-9);
    mixer.find(*ch)->queued = {1.0f, 1.0f};
    // An empty queue alone meant waiting. With this flag set, the voice ends in the mix that uses
    // up its last frame.
    mixer.find(*ch)->streamEnded = true;
    EXPECT_EQ(mixer.mix(out.data(), 4).size(), 1u);
    EXPECT_EQ(out[0], 1.0f);
}

} // namespace
