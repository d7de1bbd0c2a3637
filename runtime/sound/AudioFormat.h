#pragma once
// The one sample format of the sound runtime: interleaved stereo 32-bit
// float frames at 44.1 kHz, left before right.
#include <cstddef>

namespace rt::audio {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// Whole-number arithmetic first, so whole milliseconds and frames convert exactly.
constexpr double framesToMs(double frames) { return frames * 1000.0 / kSampleRate; }
constexpr double msToFrames(double ms) { return ms * kSampleRate / 1000.0; }
// Frames a generated sound is asked for at a time (about 46 ms).
constexpr std::size_t kBlockFrames = 2048;

} // namespace rt::audio
