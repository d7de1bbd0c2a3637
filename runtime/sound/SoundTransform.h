#pragma once
// Loudness and stereo position of a playing sound.
#include <algorithm>

namespace rt {

struct SoundTransform {
    double volume = 1.0; // 0 silent .. 1 full
    double pan = 0.0;    // -1 left only .. 0 centre .. 1 right only

    // Panning to one side fades the other side out; the near side keeps full volume.
    double leftGain() const { return clampedVolume() * (1.0 - std::clamp(pan, 0.0, 1.0)); }
    double rightGain() const { return clampedVolume() * (1.0 + std::clamp(pan, -1.0, 0.0)); }

private:
    double clampedVolume() const { return std::max(0.0, volume); }
};

} // namespace rt
