/*
 * Starts a new stream on the installed backend with each play(), handing over a copy of the
 * handler.
 */
#include "runtime/sound/GeneratedSound.h"

#include "runtime/sound/SoundMixer.h"

namespace rt {

std::shared_ptr<SoundChannel> GeneratedSound::play(SoundTransform transform) const {
    auto backend = SoundMixer::backend();
    // An empty handler gives null too.
    if (!backend || !m_handler) return nullptr;
    PlayRequest request;
    request.generator = m_handler;
    request.transform = transform;
    return backend->play(std::move(request));
}

} // namespace rt
