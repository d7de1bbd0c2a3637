#pragma once
// A decoded sound held in memory as 44.1 kHz stereo float frames. Copies
// share the samples. Made from samples, or by decodeSound/loadSoundFile.
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

class Sound {
public:
    Sound(); // silent, zero length
    // Interleaved left/right samples; a trailing half frame is dropped.
    explicit Sound(std::vector<float> interleaved);

    std::size_t frames() const { return m_samples->size() / 2; }
    double lengthMs() const;
    const std::shared_ptr<const std::vector<float>>& samples() const { return m_samples; }

    // Appends up to `frames` frames from `startFrame` on to `target` (left,
    // right, ...); returns the frames appended, fewer near the end.
    std::size_t extract(std::vector<float>& target, std::size_t frames, std::size_t startFrame = 0) const;

    // Plays from startMs; `loops` is the number of plays in all (0 and 1 both
    // play once), each from startMs. Null when no backend is installed.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {}) const;

    // Stops every channel still playing this sound or a copy of it (an
    // unloaded library or load takes its sounds with it).
    void stopChannels() const;

private:
    std::shared_ptr<const std::vector<float>> m_samples;
    // The channels of this sound and its copies, shared like the samples.
    std::shared_ptr<std::vector<std::weak_ptr<SoundChannel>>> m_channels =
        std::make_shared<std::vector<std::weak_ptr<SoundChannel>>>();
};

} // namespace rt
