#pragma once
// One play of a sound. It plays on its own once started (the backend keeps
// it alive); the holder may stop it, move its volume and pan, read its
// position and hear "soundComplete" when it reaches its natural end.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/sound/SoundTransform.h"

namespace rt {

class AudioBackend;

class SoundChannel {
public:
    using ListenerId = std::uint64_t;

    SoundChannel(std::weak_ptr<AudioBackend> backend, SoundTransform transform);

    // Milliseconds into the sound; frozen once stopped or ended.
    double positionMs() const;
    bool isPlaying() const { return m_playing; }
    void stop();

    const SoundTransform& soundTransform() const { return m_transform; }
    void setSoundTransform(const SoundTransform& transform);

    // "soundComplete" listeners, told on the loop thread. A listener may
    // remove itself or others while being told.
    ListenerId addCompleteListener(std::function<void()> fn);
    void removeCompleteListener(ListenerId id);
    // Tells every listener; the backend calls it on a natural end, and an
    // owner may call it to announce an end of its own (such as a stop). Called
    // from a listener, the new notice is told once the current one is done.
    void dispatchComplete();

    // Backends only: the channel ended at this position (no event).
    void markEnded(double positionMs);

private:
    std::weak_ptr<AudioBackend> m_backend;
    SoundTransform m_transform;
    bool m_playing = true;
    double m_endPositionMs = 0;
    ListenerId m_nextListener = 1;
    bool m_dispatching = false;
    int m_pendingNotices = 0;
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
};

} // namespace rt
