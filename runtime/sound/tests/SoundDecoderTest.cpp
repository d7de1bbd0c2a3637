#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/sound/SilentAudioBackend.h"
#include "runtime/sound/SoundDecoder.h"
#include "runtime/sound/SoundMixer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void le(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void be(Bytes& b, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void text(Bytes& b, const char* s) { b.insert(b.end(), s, s + std::strlen(s)); }

// A RIFF WAVE file: format tag 1 (integer PCM) or 3 (float).
Bytes wav(int tag, int channels, int rate, int bits, const Bytes& data) {
    Bytes b;
    text(b, "RIFF");
    le(b, static_cast<std::uint32_t>(36 + data.size()), 4);
    text(b, "WAVEfmt ");
    le(b, 16, 4);
    le(b, tag, 2);
    le(b, channels, 2);
    le(b, rate, 4);
    le(b, rate * channels * bits / 8, 4);
    le(b, channels * bits / 8, 2);
    le(b, bits, 2);
    text(b, "data");
    le(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes floats(const std::vector<float>& v) {
    Bytes b(v.size() * 4);
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

TEST(SoundDecoder, FloatStereoAtTheNativeRateIsKeptExactly) {
    const std::vector<float> samples{0.0f, 0.5f, -0.25f, 1.0f, 0.125f, -1.0f};
    const rt::Sound sound = rt::decodeSound(wav(3, 2, 44100, 32, floats(samples)));
    EXPECT_EQ(*sound.samples(), samples);
}

TEST(SoundDecoder, OtherLayoutsBecomeStereoFloatAt44k) {
    struct Case { const char* name; int channels; int rate; int bits; Bytes data; std::size_t frames; float value; };
    Bytes mono16;
    for (int i = 0; i < 2205; ++i) le(mono16, 16384, 2); // 0.5, 100 ms at 22.05 kHz
    Bytes stereo8(2 * 441, 192);                          // 0.5, 10 ms
    const Case cases[] = {{"16-bit mono 22 kHz", 1, 22050, 16, mono16, 4410, 0.5f},
                          {"8-bit stereo 44 kHz", 2, 44100, 8, stereo8, 441, 0.5f}};
    for (const auto& c : cases) {
        const rt::Sound sound = rt::decodeSound(wav(1, c.channels, c.rate, c.bits, c.data));
        EXPECT_NEAR(static_cast<double>(sound.frames()), static_cast<double>(c.frames), 4) << c.name;
        const auto& s = *sound.samples();
        const std::size_t mid = sound.frames() / 2;
        EXPECT_NEAR(s[2 * mid], c.value, 5e-3) << c.name;
        EXPECT_NEAR(s[2 * mid + 1], c.value, 5e-3) << c.name;
    }
}

TEST(SoundDecoder, OtherFormatsDecodeThroughTheMixerWithoutAPlayingDevice) {
    // A 16-bit big-endian stereo AIFF of three frames.
    Bytes ssnd;
    for (std::uint32_t v : {0x4000u, 0xC000u, 0x2000u, 0x0000u, 0x7FFFu, 0x8000u}) be(ssnd, v, 2);
    Bytes b;
    text(b, "FORM");
    be(b, static_cast<std::uint32_t>(4 + 26 + 16 + ssnd.size()), 4);
    text(b, "AIFFCOMM");
    be(b, 18, 4);
    be(b, 2, 2);
    be(b, 3, 4);
    be(b, 16, 2);
    for (std::uint8_t x : {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}) b.push_back(x); // 44100 as 80-bit float
    text(b, "SSND");
    be(b, static_cast<std::uint32_t>(8 + ssnd.size()), 4);
    be(b, 0, 4);
    be(b, 0, 4);
    b.insert(b.end(), ssnd.begin(), ssnd.end());
    const rt::Sound sound = rt::decodeSound(b);
    ASSERT_EQ(sound.frames(), 3u);
    EXPECT_NEAR((*sound.samples())[0], 0.5, 1e-4);
    EXPECT_NEAR((*sound.samples())[1], -0.5, 1e-4);
    EXPECT_NEAR((*sound.samples())[5], -1.0, 1e-4);
}

TEST(SoundDecoder, MalformedDataIsAClearError) {
    Bytes noFormat;
    text(noFormat, "RIFF");
    le(noFormat, 4, 4);
    text(noFormat, "WAVE");
    Bytes zeroChannels = wav(1, 0, 44100, 16, Bytes(8, 0));
    Bytes unknownTag = wav(0x1234, 2, 44100, 16, Bytes(8, 0));
    Bytes noise;
    text(noise, "this is not a sound at all, just some text");
    Bytes fakeAiff;
    text(fakeAiff, "FORM\x01\x02\x03\x04""AIFFjunk");
    const std::pair<const char*, Bytes> cases[] = {{"empty", {}},
                                                   {"header only", noFormat},
                                                   {"no channels", zeroChannels},
                                                   {"unknown encoding", unknownTag},
                                                   {"text", noise},
                                                   {"broken AIFF", fakeAiff}};
    // Decoded at once or when first played, bad data is refused on load.
    for (const auto decode : {&rt::decodeSound, &rt::decodeSoundWhenPlayed})
        for (const auto& [name, bytes] : cases) {
            try {
                decode(bytes);
                ADD_FAILURE() << name << " decoded";
            } catch (const rt::SoundError& e) {
                EXPECT_GT(std::strlen(e.what()), 5u) << name;
            }
        }
}

// A sound kept encoded is decoded by the first thing that needs its frames,
// whichever that is, into exactly what decoding at once gives; its copies
// share that one decoding, and it plays the same.
TEST(SoundDecoder, AKeptSoundIsDecodedWhenFirstNeededAndComesOutTheSame) {
    Bytes mono16;
    for (int i = 0; i < 2205; ++i) le(mono16, static_cast<std::uint32_t>(i * 13) & 0xffff, 2);
    const Bytes file = wav(1, 1, 22050, 16, mono16);
    const rt::Sound reference = rt::decodeSound(file);
    ASSERT_GT(reference.frames(), 4000u);

    rt::Loop loop(true);
    auto backend = std::make_shared<rt::SilentAudioBackend>(loop);
    rt::SoundMixer::setBackend(backend);
    struct Use { const char* name; std::function<void(const rt::Sound&)> use; };
    const Use uses[] = {
        {"played", [](const rt::Sound& s) { ASSERT_TRUE(s.play()); }},
        {"measured", [&](const rt::Sound& s) { EXPECT_DOUBLE_EQ(s.lengthMs(), reference.lengthMs()); }},
        {"extracted", [&](const rt::Sound& s) {
             std::vector<float> some;
             EXPECT_EQ(s.extract(some, 10, 100), 10u);
             EXPECT_EQ(some, std::vector<float>(reference.samples()->begin() + 200, reference.samples()->begin() + 220));
         }},
    };
    for (const auto& u : uses) {
        const rt::Sound kept = rt::decodeSoundWhenPlayed(file);
        const rt::Sound copy = kept;
        EXPECT_FALSE(kept.isDecoded()) << u.name;
        u.use(copy);
        EXPECT_TRUE(kept.isDecoded()) << u.name;
        EXPECT_EQ(kept.samples(), copy.samples()) << u.name << ": the copies share one decoding";
        EXPECT_EQ(*kept.samples(), *reference.samples()) << u.name;
    }

    // Played, it lasts exactly as long as the sound decoded at once.
    const rt::Sound kept = rt::decodeSoundWhenPlayed(file);
    auto channel = kept.play();
    ASSERT_TRUE(channel);
    bool ended = false;
    channel->addCompleteListener([&] { ended = true; });
    loop.advanceMs(reference.lengthMs() - 1);
    EXPECT_FALSE(ended);
    loop.advanceMs(1);
    EXPECT_TRUE(ended);
    rt::SoundMixer::setBackend(nullptr);
}

// A kept sound whose bytes turn out not to decode plays as silence (with a
// debug line) instead of failing whoever plays it.
TEST(SoundDecoder, AKeptSoundThatFailsToDecodeIsSilent) {
    Bytes noise;
    text(noise, "RIFF....WAVE");
    const rt::Sound kept = rt::Sound::encoded(noise);
    EXPECT_EQ(kept.frames(), 0u);
    EXPECT_TRUE(kept.isDecoded());
}

TEST(SoundDecoder, LoadsAFileAndReportsAMissingOne) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "rt_sound";
    std::filesystem::create_directories(dir);
    const auto path = dir / "tone.wav";
    {
        const Bytes file = wav(3, 2, 44100, 32, floats(std::vector<float>(2 * 4410, 0.25f)));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    EXPECT_DOUBLE_EQ(rt::loadSoundFile(path).lengthMs(), 100);
    EXPECT_THROW(rt::loadSoundFile(dir / "missing.wav"), rt::SoundError);
}

} // namespace

// A kept sound lets go of its samples when asked (a room left, its sounds
// not heard until the next one) and decodes them again, the same, when it is
// next needed; a channel playing it meanwhile plays to its end. A sound made
// from samples has no file to go back to and keeps them.
TEST(SoundDecoder, AKeptSoundReleasesItsSamplesAndDecodesThemAgainWhenNeeded) {
    Bytes mono16;
    for (int i = 0; i < 2205; ++i) le(mono16, static_cast<std::uint32_t>(i * 29) & 0xffff, 2);
    const Bytes file = wav(1, 1, 22050, 16, mono16);
    const rt::Sound reference = rt::decodeSound(file);

    rt::Loop loop(true);
    auto backend = std::make_shared<rt::SilentAudioBackend>(loop);
    rt::SoundMixer::setBackend(backend);
    const rt::Sound kept = rt::decodeSoundWhenPlayed(file);
    const rt::Sound copy = kept;
    EXPECT_FALSE(kept.releaseSamples()) << "nothing decoded yet";
    auto channel = copy.play();
    ASSERT_TRUE(channel);
    bool ended = false;
    channel->addCompleteListener([&] { ended = true; });

    EXPECT_TRUE(kept.releaseSamples());
    EXPECT_FALSE(copy.isDecoded()) << "the copies share the release";
    EXPECT_FALSE(kept.releaseSamples()) << "released once";
    EXPECT_TRUE(channel->isPlaying()) << "a channel playing it goes on";
    loop.advanceMs(reference.lengthMs());
    EXPECT_TRUE(ended) << "and plays to its end";

    EXPECT_EQ(*copy.samples(), *reference.samples()) << "decoded again from the kept file";
    EXPECT_TRUE(kept.isDecoded());
    EXPECT_DOUBLE_EQ(kept.lengthMs(), reference.lengthMs());

    EXPECT_FALSE(reference.releaseSamples()) << "decoded at once: no file to decode again";
    EXPECT_TRUE(reference.isDecoded());
    rt::SoundMixer::setBackend(nullptr);
}

// Only the recently used of the kept sounds hold their samples: past the
// budget the least recently played, measured or extracted let go of theirs
// (a channel playing one plays on to its end) and decode them again, the
// same, when next needed; their length stays known meanwhile. The one used
// last keeps its samples even when it alone is over the budget.
TEST(SoundDecoder, OnlyTheRecentlyUsedKeptSoundsHoldTheirSamples) {
    const auto file = [](int seed, int frames) {
        Bytes mono16;
        for (int i = 0; i < frames; ++i) le(mono16, static_cast<std::uint32_t>(i * seed) & 0xffff, 2);
        return wav(1, 1, 22050, 16, mono16);
    };
    const Bytes files[] = {file(29, 2205), file(31, 2205), file(37, 2205), file(41, 2205)};
    const rt::Sound reference = rt::decodeSound(files[0]);
    const std::size_t each = reference.samples()->size() * sizeof(float);
    const std::size_t before = rt::Sound::decodedBytes();
    const std::size_t budget = rt::Sound::setDecodedBudget(before + each * 5 / 2);

    rt::Loop loop(true);
    auto backend = std::make_shared<rt::SilentAudioBackend>(loop);
    rt::SoundMixer::setBackend(backend);
    {
        std::vector<rt::Sound> kept;
        for (const Bytes& f : files) kept.push_back(rt::decodeSoundWhenPlayed(f));
        auto channel = kept[0].play();
        ASSERT_TRUE(channel);
        bool ended = false;
        channel->addCompleteListener([&] { ended = true; });
        EXPECT_DOUBLE_EQ(kept[1].lengthMs(), reference.lengthMs());
        std::vector<float> some;
        EXPECT_EQ(kept[0].extract(some, 10), 10u) << "used again, the first is the most recent";
        EXPECT_EQ(kept[2].extract(some, 10), 10u);
        EXPECT_TRUE(kept[0].isDecoded());
        EXPECT_FALSE(kept[1].isDecoded()) << "the least recently used lets go first";
        EXPECT_TRUE(kept[2].isDecoded());
        EXPECT_EQ(rt::Sound::decodedBytes(), before + 2 * each);
        EXPECT_DOUBLE_EQ(kept[1].lengthMs(), reference.lengthMs());
        EXPECT_FALSE(kept[1].isDecoded()) << "its length is known without decoding it again";

        ASSERT_TRUE(kept[3].play());
        EXPECT_FALSE(kept[0].isDecoded());
        EXPECT_TRUE(channel->isPlaying()) << "a channel playing a sound let go goes on";
        loop.advanceMs(reference.lengthMs());
        EXPECT_TRUE(ended) << "and plays to its end";
        EXPECT_EQ(*kept[0].samples(), *reference.samples()) << "decoded again from the kept file";
        EXPECT_FALSE(kept[2].isDecoded());

        rt::Sound::setDecodedBudget(before + each / 2);
        EXPECT_EQ(kept[1].frames(), reference.frames());
        EXPECT_EQ(*kept[1].samples(), *rt::decodeSound(files[1]).samples());
        EXPECT_TRUE(kept[1].isDecoded()) << "the sound used last keeps its samples over the budget";
        EXPECT_FALSE(kept[0].isDecoded());
        EXPECT_EQ(rt::Sound::decodedBytes(), before + each);
    }
    EXPECT_EQ(rt::Sound::decodedBytes(), before) << "sounds gone are no longer counted";
    rt::Sound::setDecodedBudget(budget);
    rt::SoundMixer::setBackend(nullptr);
}
