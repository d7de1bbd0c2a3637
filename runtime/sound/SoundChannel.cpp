#include "runtime/sound/SoundChannel.h"

#include <algorithm>

#include "runtime/sound/AudioBackend.h"

namespace rt {

SoundChannel::SoundChannel(std::weak_ptr<AudioBackend> backend, SoundTransform transform)
    : m_backend(std::move(backend)), m_transform(transform) {}

double SoundChannel::positionMs() const {
    if (!m_playing) return m_endPositionMs;
    auto backend = m_backend.lock();
    return backend ? backend->positionMs(*this) : m_endPositionMs;
}

void SoundChannel::stop() {
    if (!m_playing) return;
    if (auto backend = m_backend.lock()) {
        backend->stop(*this); // marks this channel ended
    } else {
        m_playing = false;
    }
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    m_transform = transform;
    if (m_playing)
        if (auto backend = m_backend.lock()) backend->applyTransform(*this);
}

SoundChannel::ListenerId SoundChannel::addCompleteListener(std::function<void()> fn) {
    const ListenerId id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(fn));
    return id;
}

void SoundChannel::removeCompleteListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
}

void SoundChannel::dispatchComplete() {
    // A notice started while one is being told waits for it to finish, so
    // every listener hears the notices one after another in the order they
    // began (the backend's end before an owner's own announcement).
    ++m_pendingNotices;
    if (m_dispatching) return;
    m_dispatching = true;
    // A listener that throws leaves the channel able to tell later notices.
    struct Done {
        SoundChannel& channel;
        ~Done() {
            channel.m_dispatching = false;
            channel.m_pendingNotices = 0;
        }
    } done{*this};
    while (m_pendingNotices > 0) {
        --m_pendingNotices;
        std::vector<ListenerId> ids;
        for (const auto& l : m_listeners) ids.push_back(l.first);
        for (ListenerId id : ids) {
            auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const auto& l) { return l.first == id; });
            if (it == m_listeners.end()) continue; // removed by an earlier listener
            auto fn = it->second;
            if (fn) fn();
        }
    }
}

void SoundChannel::markEnded(double positionMs) {
    m_playing = false;
    m_endPositionMs = positionMs;
}

} // namespace rt
