#pragma once
// A sound as 44.1 kHz stereo float frames. Copies share the samples. Made
// from samples, or by decodeSound/loadSoundFile; or kept as its encoded file
// (Sound::encoded) and decoded the first time its samples are asked for (to
// play, measure or extract it), so sounds that are loaded but never heard
// cost their file's bytes rather than their decoded frames. Such a sound
// keeps its file once decoded, so its samples can be let go again when
// nothing is going to play it for a while (releaseSamples). Only the
// recently used of such sounds keep their samples: within a budget of
// decoded bytes (setDecodedBudget), the least recently played, measured or
// extracted are let go first and decoded again when next needed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundTransform.h"

namespace rt {

class Sound {
public:
    Sound(); // silent, zero length
    // Interleaved left/right samples; a trailing half frame is dropped.
    explicit Sound(std::vector<float> interleaved);
    // Keeps the bytes of a sound file and decodes them when first needed.
    // Bytes that then fail to decode give a silent sound and one debug line:
    // check them first (checkSoundDecodes) to refuse them at load.
    static Sound encoded(std::vector<std::uint8_t> file);

    // Whether the samples are in memory yet (always, but for an encoded
    // sound that nothing has played, measured or extracted).
    bool isDecoded() const;

    // Lets go of the decoded samples of a sound kept as its file (and of its
    // copies): the next play decodes the file again. Channels playing keep
    // the samples they play until they end. False, and nothing changes, for
    // a sound made from samples or not decoded.
    bool releaseSamples() const;

    // Known without decoding again once the sound has been decoded.
    std::size_t frames() const;
    double lengthMs() const;
    std::shared_ptr<const std::vector<float>> samples() const;

    // Appends up to `frames` frames from `startFrame` on to `target` (left,
    // right, ...); returns the frames appended, fewer near the end.
    std::size_t extract(std::vector<float>& target, std::size_t frames, std::size_t startFrame = 0) const;

    // Plays from startMs; `loops` is the number of plays in all (0 and 1 both
    // play once), each from startMs. Null when no backend is installed.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {}) const;

    // Stops every channel still playing this sound or a copy of it (an
    // unloaded library or load takes its sounds with it).
    void stopChannels() const;

    // The decoded bytes the sounds kept as their files may hold in all: the
    // sound used last always keeps its samples, whatever its size. Returns
    // the budget it replaces.
    static std::size_t setDecodedBudget(std::size_t bytes);
    // The decoded bytes those sounds hold now.
    static std::size_t decodedBytes();

private:
    struct Recent;
    struct Data;
    static Recent& recent();
    // The samples of `data` were just decoded (or used again): they become
    // the most recent, and the oldest over the budget are let go.
    static void used(const std::shared_ptr<Data>& data, std::size_t bytes);
    static void forget(const Data* data);

    // What copies share: the samples, and the file they come from (empty
    // for a sound made from samples).
    struct Data {
        ~Data();
        std::mutex decoding;
        std::vector<std::uint8_t> file;
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t frames = 0;
        bool measured = false; // decoded once, so `frames` holds its length
    };
    std::shared_ptr<Data> m_data;
    // The channels of this sound and its copies, shared like the samples.
    std::shared_ptr<std::vector<std::weak_ptr<SoundChannel>>> m_channels =
        std::make_shared<std::vector<std::weak_ptr<SoundChannel>>>();
};

} // namespace rt
