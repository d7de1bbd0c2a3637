#include "runtime/sound/Sound.h"

#include <algorithm>

#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

Sound::Sound() : m_samples(std::make_shared<const std::vector<float>>()) {}

Sound::Sound(std::vector<float> interleaved) {
    interleaved.resize(interleaved.size() / audio::kChannels * audio::kChannels);
    m_samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
}

double Sound::lengthMs() const { return audio::framesToMs(static_cast<double>(frames())); }

std::size_t Sound::extract(std::vector<float>& target, std::size_t count, std::size_t startFrame) const {
    if (startFrame >= frames()) return 0;
    const std::size_t n = std::min(count, frames() - startFrame);
    const auto first = m_samples->begin() + static_cast<std::ptrdiff_t>(startFrame * audio::kChannels);
    target.insert(target.end(), first, first + static_cast<std::ptrdiff_t>(n * audio::kChannels));
    return n;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    auto backend = SoundMixer::backend();
    if (!backend) return nullptr;
    PlayRequest request;
    request.samples = m_samples;
    request.startMs = startMs;
    request.loops = loops;
    request.transform = transform;
    auto channel = backend->play(std::move(request));
    if (channel) {
        std::erase_if(*m_channels, [](const std::weak_ptr<SoundChannel>& c) {
            auto held = c.lock();
            return !held || !held->isPlaying();
        });
        m_channels->push_back(channel);
    }
    return channel;
}

void Sound::stopChannels() const {
    const auto channels = std::move(*m_channels);
    m_channels->clear();
    for (const auto& weak : channels)
        if (auto channel = weak.lock()) channel->stop();
}

} // namespace rt
