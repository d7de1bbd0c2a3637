#pragma once
// Mixes the playing voices into an output buffer, the work of the device
// callback. It holds no lock and knows no device: the device backend guards
// it with its mutex, and tests drive it directly.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/PlayPlan.h"

namespace rt {

class VoiceMixer {
public:
    struct Voice {
        std::shared_ptr<SoundChannel> channel;
        std::shared_ptr<const std::vector<float>> samples;
        PlayPlan plan;
        std::uint64_t played = 0; // frames output so far
        // Generated streams: frames handed over by the loop thread, not yet played.
        SampleDataHandler generator;
        std::deque<float> queued;
        std::uint64_t given = 0; // frames handed over in all
        bool streamEnded = false;
        float left = 1, right = 1;
        bool ended = false; // reached its end; stays until the loop thread removes it
    };

    void add(Voice voice);
    // Removes a voice; its position when removed, or a negative value if unknown.
    double remove(const SoundChannel& channel);
    std::vector<std::shared_ptr<SoundChannel>> removeAll();
    Voice* find(const SoundChannel& channel);
    double positionMs(const SoundChannel& channel) const;
    void setGains(const SoundChannel& channel, const SoundTransform& transform);
    void setMasterVolume(double volume) { m_master = static_cast<float>(std::max(0.0, volume)); }
    const std::vector<Voice>& voices() const { return m_voices; }

    // Overwrites `frames` stereo frames of `out` with the mix; returns the
    // channels whose voices reached their end in this call (they stay, silent,
    // until removed). A stream that has run out of frames handed over plays
    // silence and waits.
    std::vector<std::shared_ptr<SoundChannel>> mix(float* out, std::size_t frames);

private:
    static double positionOf(const Voice& voice);

    std::vector<Voice> m_voices;
    float m_master = 1;
};

} // namespace rt
