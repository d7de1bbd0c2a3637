#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/sound/SoundDecoder.h"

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
    for (const auto& [name, bytes] : cases) {
        try {
            rt::decodeSound(bytes);
            ADD_FAILURE() << name << " decoded";
        } catch (const rt::SoundError& e) {
            EXPECT_GT(std::strlen(e.what()), 5u) << name;
        }
    }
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
