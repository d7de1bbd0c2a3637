#include "runtime/sound/Sound.h"

#include <algorithm>
#include <string>

#include "runtime/core/DebugOut.h"
#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/SoundDecoder.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

namespace {

std::shared_ptr<const std::vector<float>> noSamples() { return std::make_shared<const std::vector<float>>(); }

} // namespace

Sound::Sound() : m_data(std::make_shared<Data>()) { m_data->samples = noSamples(); }

Sound::Sound(std::vector<float> interleaved) : m_data(std::make_shared<Data>()) {
    interleaved.resize(interleaved.size() / audio::kChannels * audio::kChannels);
    m_data->samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
}

Sound Sound::encoded(std::vector<std::uint8_t> file) {
    Sound sound;
    sound.m_data->samples = nullptr;
    sound.m_data->file = std::move(file);
    return sound;
}

bool Sound::isDecoded() const {
    std::lock_guard lock(m_data->decoding);
    return m_data->samples != nullptr;
}

bool Sound::releaseSamples() const {
    Data& data = *m_data;
    std::lock_guard lock(data.decoding);
    if (data.file.empty() || !data.samples) return false;
    data.samples = nullptr;
    return true;
}

std::shared_ptr<const std::vector<float>> Sound::samples() const {
    Data& data = *m_data;
    std::lock_guard lock(data.decoding);
    if (data.samples) return data.samples;
    try {
        data.samples = decodeSound(data.file).samples();
    } catch (const SoundError& e) {
        debugOut(std::string("a sound does not decode and stays silent: ") + e.what());
        // Decoding it again would fail again: the file goes, the silence stays.
        data.samples = noSamples();
        std::vector<std::uint8_t>().swap(data.file);
    }
    return data.samples;
}

double Sound::lengthMs() const { return audio::framesToMs(static_cast<double>(frames())); }

std::size_t Sound::extract(std::vector<float>& target, std::size_t count, std::size_t startFrame) const {
    const auto held = samples();
    const std::vector<float>& all = *held;
    if (startFrame >= frames()) return 0;
    const std::size_t n = std::min(count, frames() - startFrame);
    const auto first = all.begin() + static_cast<std::ptrdiff_t>(startFrame * audio::kChannels);
    target.insert(target.end(), first, first + static_cast<std::ptrdiff_t>(n * audio::kChannels));
    return n;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    auto backend = SoundMixer::backend();
    if (!backend) return nullptr;
    PlayRequest request;
    request.samples = samples();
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
