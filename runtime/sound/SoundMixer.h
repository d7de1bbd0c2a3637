#pragma once
// The program-wide sound controls: which backend plays, the global volume
// over every channel, and stopping everything.
#include <memory>

#include "runtime/sound/AudioBackend.h"

namespace rt {

class SoundMixer {
public:
    // The backend sounds play on; held weakly, the program owns it. The
    // global volume carries over to it.
    static void setBackend(const std::shared_ptr<AudioBackend>& backend);
    // Null when none is installed (or it is gone): plays then give no channel.
    static std::shared_ptr<AudioBackend> backend();

    static double volume();
    static void setVolume(double volume);
    // Stops every playing channel; none of them reports "soundComplete".
    static void stopAll();
};

} // namespace rt
