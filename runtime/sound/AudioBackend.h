#pragma once
// Where sounds play: a device, or nothing at all with the same timing.
// A backend belongs to one loop and must be destroyed before it; the
// program makes one with makeAudioBackend and installs it in SoundMixer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

// Fills `out` (empty on entry) with up to a block of interleaved stereo
// frames; `position` is the stream's frame index of the block's first frame.
// Writing fewer than a block ends the stream once those frames have played.
using SampleDataHandler = std::function<void(std::vector<float>& out, std::uint64_t position)>;

struct PlayRequest {
    std::shared_ptr<const std::vector<float>> samples; // a decoded sound, or
    SampleDataHandler generator;                       // a generated stream
    double startMs = 0;                                // decoded sounds only
    int loops = 0;                                     // plays in all; 0 counts as 1
    SoundTransform transform;
};

class AudioBackend : public std::enable_shared_from_this<AudioBackend> {
public:
    virtual ~AudioBackend() = default;

    virtual std::shared_ptr<SoundChannel> play(PlayRequest request) = 0;
    virtual void stop(SoundChannel& channel) = 0;
    virtual double positionMs(const SoundChannel& channel) const = 0;
    virtual void applyTransform(const SoundChannel& channel) = 0;
    virtual void setMasterVolume(double volume) = 0;
    virtual void stopAll() = 0;
    virtual bool isSilent() const = 0;
};

struct AudioOptions {
    bool forceSilent = false; // also forced by the environment BINGO_HEADLESS=1
};

// The device backend when audio opens, else the silent one.
std::shared_ptr<AudioBackend> makeAudioBackend(Loop& loop, AudioOptions options = {});

} // namespace rt
