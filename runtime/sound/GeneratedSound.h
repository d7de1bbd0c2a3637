#pragma once
// A sound whose samples come from a handler, asked on the loop thread for
// one block of 2048 frames at a time as playback needs them; it plays until
// the handler writes a short block or the channel is stopped.
#include "runtime/sound/AudioBackend.h"

namespace rt {

class GeneratedSound {
public:
    explicit GeneratedSound(SampleDataHandler handler) : m_handler(std::move(handler)) {}

    // Null when no backend is installed.
    std::shared_ptr<SoundChannel> play(SoundTransform transform = {}) const;

private:
    SampleDataHandler m_handler;
};

} // namespace rt
