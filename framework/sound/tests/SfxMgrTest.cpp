/*
 * Exercises the sound manager and its sounds without audio hardware, with time moved by hand. The
 * fixture installs a silent backend and a name lookup over its own map, then creates the manager.
 * The tests play, wait with advanceMs() and check the returned channels, so a sound ends at a
 * known moment. The last test leaves the manager out: it drives one SfxSound directly through a
 * backend that captures the stream handler, then pulls sample blocks from it.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/context/AppContext.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/sound/SilentAudioBackend.h"
#include "runtime/sound/SoundMixer.h"

using fw::SfxMgr;
using fw::SfxSound;
using fw::SoundDescriptor;

namespace {

// Two floats per frame at 44.1 frames per ms: 1000 ms gives 44100 frames, so 88200 values. The
// level is constant because these tests look at timing and volume, not at the samples.
rt::Sound soundOfMs(double ms) { return rt::Sound(std::vector<float>(static_cast<std::size_t>(ms * 44.1) * 2, 0.25f)); }

// Sound manager over the silent backend on the virtual clock, with a small
// "sounds" library of one-second sounds.
class FwSfxMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SoundMixer::setBackend(m_backend);
        SfxSound::setSoundResolver([this](const std::string& name, bool) -> std::optional<rt::Sound> {
            const auto it = m_library.find(name);
            if (it == m_library.end()) return std::nullopt;
            return it->second;
        });
        SfxMgr::create({{.sound = "click"},
                        {.sound = "spinner", .multiplay = true},
                        {.sound = "quiet", .volume = 0.3},
                        {.sound = "menuMusic"},
                        {.sound = "roomMusic"}},
                       {.sfxVolume = 0.5, .bgmVolume = 0.8});
    }
    void TearDown() override {
        SfxMgr::destroy();
        // The resolver captures this fixture, so it must not stay installed after the test object
        // is gone.
        SfxSound::setSoundResolver(nullptr);
        rt::SoundMixer::setBackend(nullptr);
    }
    SfxMgr& mgr() { return *SfxMgr::i(); }

    // Declared first because the context and the backend are both built from this loop; members
    // are initialised in declaration order.
    rt::Loop m_loop{true};
    fw::AppContext m_context{m_loop};
    std::shared_ptr<rt::SilentAudioBackend> m_backend = std::make_shared<rt::SilentAudioBackend>(m_loop);
    std::map<std::string, rt::Sound> m_library{{"click", soundOfMs(1000)},     {"spinner", soundOfMs(1000)},
                                               {"quiet", soundOfMs(1000)},     {"menuMusic", soundOfMs(1000)},
                                               {"roomMusic", soundOfMs(1000)}};
};

} // namespace

// Two plays of a single-instance sound share one channel and count two users. The first stop
// lowers the count to 1 and leaves it playing; the second reaches 0 and ends it.
TEST_F(FwSfxMgrTest, SingleInstanceCountsItsUsers) {
    auto first = mgr().playSound("click");
    auto second = mgr().playSound("click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    mgr().stopSound("click");
    EXPECT_TRUE(first->isPlaying());
    mgr().stopSound("click");
    EXPECT_FALSE(first->isPlaying());
}

// The early stop takes the count to -1, so the play that follows brings it to 0, not 1. One more
// stop still ends the channel.
TEST_F(FwSfxMgrTest, StopBeforeAnyPlayDrivesTheCountBelowZero) {
    mgr().playSound("spinner"); // enters the effects family
    mgr().stopSound("click");
    EXPECT_EQ(mgr().getSfxSound("click"), nullptr);
    auto channel = mgr().playSound("click");
    EXPECT_EQ(mgr().getSfxSound("click")->timesCalled(), 0);
    mgr().stopSound("click");
    EXPECT_FALSE(channel->isPlaying());
}

// Three plays that run out leave the count at 3, and the fourth makes it 4. One stop only lowers
// it to 3, so the channel goes on until its own end.
TEST_F(FwSfxMgrTest, NaturalEndsDoNotLowerTheCount) {
    for (int i = 0; i < 3; ++i) {
        mgr().playSound("click");
        m_loop.advanceMs(1100);
    }
    auto fourth = mgr().playSound("click");
    mgr().stopSound("click");
    EXPECT_TRUE(fourth->isPlaying());
    m_loop.advanceMs(1100);
    EXPECT_FALSE(fourth->isPlaying());
    EXPECT_FALSE(mgr().getSfxSound("click")->isPlaying());
}

// The limit is in seconds while the clock moves in ms: at 1500 ms the 2 s have not passed, at 2100
// ms they have. The refused try does not restart the wait, or the third would come only 600 ms
// after it.
TEST_F(FwSfxMgrTest, RepeatThrottle) {
    EXPECT_NE(mgr().playSound("spinner", false, 2), nullptr);
    m_loop.advanceMs(1500);
    EXPECT_EQ(mgr().playSound("spinner", false, 2), nullptr);
    m_loop.advanceMs(600);
    EXPECT_NE(mgr().playSound("spinner", false, 2), nullptr);
}

// The first channel ends at 1000 ms and the later one at 1500 ms. At 1100 ms isPlaying() is
// already false with one channel still listed, so channels() is what tells whether anything still
// sounds.
TEST_F(FwSfxMgrTest, AnyEndingChannelClearsIsPlaying) {
    mgr().playSound("spinner");
    m_loop.advanceMs(500);
    auto later = mgr().playSound("spinner");
    SfxSound* spinner = mgr().getSfxSound("spinner");
    EXPECT_EQ(spinner->channels().size(), 2u);
    m_loop.advanceMs(600);
    EXPECT_FALSE(spinner->isPlaying());
    EXPECT_TRUE(later->isPlaying());
    EXPECT_EQ(spinner->channels().size(), 1u);
}

// A sound's own volume replaces the family volume and is not multiplied by it: "quiet" plays at
// 0.3, not 0.15. "click" has none and takes the 0.5. Switching back on must restore each sound's
// own level, also for one started while off.
TEST_F(FwSfxMgrTest, VolumesAndSwitches) {
    auto quiet = mgr().playSound("quiet");
    auto click = mgr().playSound("click");
    EXPECT_DOUBLE_EQ(quiet->soundTransform().volume, 0.3);
    EXPECT_DOUBLE_EQ(click->soundTransform().volume, 0.5);
    mgr().toggleSound(false);
    EXPECT_EQ(click->soundTransform().volume, 0);
    EXPECT_EQ(quiet->soundTransform().volume, 0);
    auto silent = mgr().playSound("spinner"); // starts, but silent
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->soundTransform().volume, 0);
    mgr().toggleSound(true);
    EXPECT_DOUBLE_EQ(silent->soundTransform().volume, 0.5);
    EXPECT_DOUBLE_EQ(quiet->soundTransform().volume, 0.3);
    EXPECT_FALSE(mgr().soundEnabled() == false);
}

TEST_F(FwSfxMgrTest, MusicKeepsPlayingAndStopsTheOthers) {
    auto room = mgr().playMusic("roomMusic");
    auto menu = mgr().playMusic("menuMusic");
    EXPECT_FALSE(room->isPlaying());
    EXPECT_DOUBLE_EQ(menu->soundTransform().volume, 0.8);
    // Asking for the music already playing gives back the same channel, with no restart.
    EXPECT_EQ(mgr().playMusic("menuMusic"), menu);
    // Switching music off mutes it but does not stop it, so switching on again continues the same
    // channel.
    mgr().toggleMusic(false);
    EXPECT_EQ(menu->soundTransform().volume, 0);
    EXPECT_TRUE(menu->isPlaying());
    mgr().toggleMusic(true);
    EXPECT_DOUBLE_EQ(menu->soundTransform().volume, 0.8);
    EXPECT_EQ(mgr().getMusicSfxSound("menuMusic")->channels().front(), menu);
    EXPECT_EQ(mgr().getSfxSound("menuMusic"), nullptr); // never played as an effect
    m_loop.advanceMs(5000);
    EXPECT_TRUE(menu->isPlaying()); // music loops
}

// A listener hears an explicit stop once but a natural end twice, so a callback added here must
// bear being called again.
TEST_F(FwSfxMgrTest, ChannelListenersHearEveryEnd) {
    int heard = 0;
    auto stopped = mgr().playSound("spinner");
    stopped->addCompleteListener([&] { ++heard; });
    mgr().stopSound("spinner");
    EXPECT_EQ(heard, 1);
    heard = 0;
    auto natural = mgr().playSound("spinner");
    natural->addCompleteListener([&] { ++heard; });
    m_loop.advanceMs(1100);
    EXPECT_EQ(heard, 2); // the runtime's notice and the sound object's
}

// Stopping one channel of a multi-instance sound leaves the next one alone:
// still listed, still playing, and told nothing until its own end.
TEST_F(FwSfxMgrTest, StoppingOneChannelLeavesTheNextPlaying) {
    auto first = mgr().playSound("spinner");
    auto second = mgr().playSound("spinner");
    auto third = mgr().playSound("spinner");
    int secondHeard = 0;
    second->addCompleteListener([&] { ++secondHeard; });
    SfxSound& sound = *mgr().getSfxSound("spinner");
    sound.stop(first.get());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(secondHeard, 0);
    // The remaining channels keep their starting order.
    EXPECT_EQ(sound.channels(), (std::vector<std::shared_ptr<rt::SoundChannel>>{second, third}));
    m_loop.advanceMs(1100);
    EXPECT_EQ(secondHeard, 2);
    EXPECT_TRUE(sound.channels().empty());
}

// With two users counted, removal takes the id out of the manager, so lookup and a new play give
// null. The channel already playing is not cut off.
TEST_F(FwSfxMgrTest, RemoveSoundStillHeldKeepsItsChannel) {
    auto channel = mgr().playSound("click");
    mgr().playSound("click");
    mgr().removeSound("click");
    EXPECT_EQ(mgr().getSfxSound("click"), nullptr);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(mgr().playSound("click"), nullptr);
}

TEST_F(FwSfxMgrTest, UnknownIdsAndMissingClasses) {
    EXPECT_EQ(mgr().playSound("nope"), nullptr);
    EXPECT_EQ(mgr().playMusic("nope"), nullptr);
    EXPECT_EQ(mgr().getSfxSound("nope"), nullptr);
    mgr().stopSound("nope");
    mgr().removeSound("nope");
    // Registering a class the lookup cannot find is accepted; the failure shows only as a null
    // channel at play.
    mgr().addSound({.sound = "notInLibrary"});
    EXPECT_EQ(mgr().playSound("notInLibrary"), nullptr);
    mgr().addSound({.sound = soundOfMs(100), .id = "made", .multiplay = true});
    mgr().addSound({.sound = "click", .id = "made"}); // already registered: ignored
    // A registered sound is not found as an effect until it has been played as one.
    EXPECT_TRUE(mgr().getSfxSound("made") == nullptr);
    ASSERT_NE(mgr().playSound("made"), nullptr);
    // Shows that the first registration was kept: the second did not ask for multiplay, which is
    // false by default.
    EXPECT_TRUE(mgr().getSfxSound("made")->multiplay());
}

TEST_F(FwSfxMgrTest, ReplacedManagerLeavesSoundsPlaying) {
    auto channel = mgr().playMusic("menuMusic");
    SfxMgr::create({});
    m_loop.advanceMs(100);
    EXPECT_TRUE(channel->isPlaying());
    // TearDown calls destroy() again after this, so it has to accept that no manager is left.
    SfxMgr::destroy();
    EXPECT_THROW(SfxMgr::i(), fw::ContextError); // gone, and asking says so
    EXPECT_FALSE(channel->isPlaying());
}

namespace {

// Plays nothing but keeps the stream handler, so a test can pull blocks.
class CapturingBackend final : public rt::AudioBackend {
public:
    std::shared_ptr<rt::SoundChannel> play(rt::PlayRequest request) override {
        generator = request.generator;
        return std::make_shared<rt::SoundChannel>(weak_from_this(), request.transform);
    }
    // Marks the channel ended at once, as no mixer runs here to do it.
    void stop(rt::SoundChannel& channel) override { channel.markEnded(0); }
    double positionMs(const rt::SoundChannel&) const override { return 0; }
    void applyTransform(const rt::SoundChannel&) override {}
    void setMasterVolume(double) override {}
    void stopAll() override {}
    bool isSilent() const override { return true; }
    // Runs the handler kept by the last play() on an empty buffer, so an empty result means that
    // the stream wrote nothing.
    std::vector<float> block() {
        std::vector<float> out;
        generator(out, 0);
        return out;
    }
    rt::SampleDataHandler generator;
};

} // namespace

// Frame i of the ramp holds i on the left and -i on the right. An output value therefore names the
// source frame it was read from, and right equal to -left shows that both sides came from the same
// frame.
TEST(FwSfxSoundStream, VariableSpeedReadsWrapAndStayInside) {
    rt::Loop loop(true);
    fw::AppContext context(loop);
    auto backend = std::make_shared<CapturingBackend>();
    rt::SoundMixer::setBackend(backend);
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i) {
        ramp.push_back(static_cast<float>(i));
        ramp.push_back(static_cast<float>(-i));
    }
    SfxSound sound(SoundDescriptor{.sound = rt::Sound(ramp), .id = "ramp", .multiplay = true, .canChangeSpeed = true});
    // The frame count is worked out again from the length in ms and cut to a whole number, so the
    // test does not rely on exactly 100.
    const auto n = static_cast<float>(static_cast<int>(sound.sound()->lengthMs() * 44.1));
    ASSERT_GT(n, 90);
    // Expected left values of the first frames. Positions are cut down to whole frames, so speed
    // 0.5 reads 0, 0.5, 1, 1.5 as 0, 0, 1, 1; speed -1 steps from 0 back round to n - 1. Each case
    // starts at 0, so a new play must restart the position.
    struct Case { double speed; std::vector<float> firstLefts; };
    const Case cases[] = {
        {1, {0, 1, 2, 3}},
        {2, {0, 2, 4, 6}},
        {0.5, {0, 0, 1, 1}},
        {-1, {0, n - 1, n - 2, n - 3}},
        {1e9, {0}},   // far beyond the length: still a frame of the sound
        {-1e12, {0}},
    };
    for (const auto& c : cases) {
        sound.setPlaybackSpeed(c.speed);
        ASSERT_NE(sound.play(), nullptr);
        const auto out = backend->block();
        ASSERT_EQ(out.size(), 2 * SfxSound::kStreamBlockFrames);
        for (std::size_t i = 0; i < c.firstLefts.size(); ++i) EXPECT_EQ(out[2 * i], c.firstLefts[i]) << c.speed;
        // A block of 2048 frames at speed 1 runs through the short ramp about 20 times, so this
        // checks the wrap as well as the start.
        for (std::size_t i = 0; i < out.size(); i += 2) {
            ASSERT_GE(out[i], 0);
            ASSERT_LT(out[i], n);
            ASSERT_EQ(out[i + 1], -out[i]);
        }
        sound.stop();
        EXPECT_TRUE(backend->block().empty()); // the stream is dropped at stop
    }
    rt::SoundMixer::setBackend(nullptr);
}
