/*
 * Plays one sound on any number of channels, or on a single shared one when multiplay is off.
 * play() starts a channel directly or, for sounds whose speed can change, through a generated
 * stream that fillStream feeds from extracted samples. m_channels and m_listenerIds run in
 * parallel: index i in both belongs to the same channel, so they must grow and shrink together.
 * Natural ends and stops both go through removeChannel, which keeps them in step and tells the
 * channel's listeners.
 */
#include "framework/sound/SfxSound.h"

#include <algorithm>
#include <cmath>

#include "framework/time/TimeStamp.h"
#include "runtime/core/DebugOut.h"

namespace fw {

namespace {
// Shared by all sounds and consulted only during construction, so it must be set before sounds
// given by name are created.
SfxSound::SoundResolver s_resolver;
std::function<void()> s_firstPlayHook;
bool s_soundOutputInitialised = false;
} // namespace

bool SfxSound::useEmbeddedSounds = false;

void SfxSound::setSoundResolver(SoundResolver resolver) { s_resolver = std::move(resolver); }

void SfxSound::setFirstPlayHook(std::function<void()> hook) {
    s_firstPlayHook = std::move(hook);
    // Arms the new hook again, even if an earlier one has already run.
    s_soundOutputInitialised = false;
}

// A name that cannot be resolved is not an error: m_sound stays empty and play() returns null.
// Fields the descriptor leaves unset take the class defaults.
SfxSound::SfxSound(const SoundDescriptor& descriptor) {
    if (const auto* name = std::get_if<std::string>(&descriptor.sound)) {
        m_id = descriptor.id.empty() ? *name : descriptor.id;
        if (s_resolver) m_sound = s_resolver(*name, useEmbeddedSounds);
        if (!m_sound) rt::debugOut("SfxSound: no sound class \"" + *name + "\"; it will stay silent");
    } else {
        m_id = descriptor.id;
        m_sound = std::get<rt::Sound>(descriptor.sound);
    }
    m_multiplay = descriptor.multiplay.value_or(DEFAULT_MULTIPLAY);
    m_volume = descriptor.volume.value_or(DEFAULT_VOLUME);
    m_canChangeSpeed = descriptor.canChangeSpeed.value_or(false);
}

SfxSound::~SfxSound() {
    // Channels play on after the object is gone; only our listeners go.
    for (std::size_t i = 0; i < m_channels.size(); ++i) m_channels[i]->removeCompleteListener(m_listenerIds[i]);
}

std::shared_ptr<rt::SoundChannel> SfxSound::play(double startTime, bool loops, double minRepeatTime) {
    const std::int64_t now = TimeStamp::uptimeMs();
    // A negative last time means no play yet. With minRepeatTime 0.5, a call 300 ms after the last
    // accepted one is refused and one at 500 ms passes. A refused call does not move the time, so
    // rapid calls cannot push the next play back for ever.
    if (m_lastPlayTime >= 0 && static_cast<double>(now - m_lastPlayTime) < minRepeatTime * 1000) return nullptr;
    m_lastPlayTime = now;
    if (!m_multiplay) {
        // Counts play calls so that stop() can balance them: after two plays of a single-channel
        // sound, the first stop only lowers the count to 1 and the second ends the channel.
        ++m_timesCalled;
        if (m_channels.size() == 1) return m_channels.front();
    }
    if (!m_sound) return nullptr;

    std::shared_ptr<rt::SoundChannel> channel;
    if (m_canChangeSpeed) {
        // The stream takes neither startTime nor loops: it starts at the first frame and wraps
        // round until stopped.
        channel = startStream();
    } else {
        channel = m_sound->play(startTime, loops ? kLoopForever : 0, rt::SoundTransform{m_volume, 0});
    }
    if (!channel) return nullptr;

    // The listener lives in the channel, so a strong pointer in it would make the channel keep
    // itself alive.
    const auto id = channel->addCompleteListener(m_life.guard([this, weak = std::weak_ptr<rt::SoundChannel>(channel)] {
        if (auto ended = weak.lock()) removeChannel(ended);
    }));
    m_channels.push_back(channel);
    m_listenerIds.push_back(id);
    m_isPlaying = true;
    if (s_firstPlayHook && !s_soundOutputInitialised) {
        // Set before the hook runs, so a hook that itself plays a sound does not call itself
        // again.
        s_soundOutputInitialised = true;
        s_firstPlayHook();
    }
    return channel;
}

std::shared_ptr<rt::SoundChannel> SfxSound::startStream() {
    m_loadedSamples.clear();
    // Length in milliseconds times 44.1 frames per millisecond: 2000 ms asks for 88200 frames.
    const auto frames = static_cast<std::size_t>(m_sound->lengthMs() * 44.1);
    m_sound->extract(m_loadedSamples, frames);
    // Samples are stored as left and right pairs, so frames are half the values. Counting what was
    // really extracted keeps the read index within the data if fewer frames came back than
    // requested.
    m_numSamples = m_loadedSamples.size() / 2;
    m_phase = 0;
    if (m_numSamples == 0) return nullptr; // nothing to stream
    m_dynamicSound.emplace(m_life.guard([this](std::vector<float>& out, std::uint64_t) { fillStream(out); }));
    return m_dynamicSound->play(rt::SoundTransform{m_volume, 0});
}

// Steps through the frames by the playback speed and drops the fraction when reading. With 4
// frames and speed 1.5 the phase runs 0, 1.5, 3, 0.5, which reads frames 0, 1, 3, 0.
void SfxSound::fillStream(std::vector<float>& out) {
    out.clear();
    if (m_numSamples == 0) return;
    out.reserve(kStreamBlockFrames * 2);
    const auto count = static_cast<double>(m_numSamples);
    for (std::size_t i = 0; i < kStreamBlockFrames; ++i) {
        // The read index stays inside the sound whatever the speed does.
        const auto frame = std::min(static_cast<std::size_t>(std::max(0.0, m_phase)), m_numSamples - 1);
        out.push_back(m_loadedSamples[frame * 2]);
        out.push_back(m_loadedSamples[frame * 2 + 1]);
        m_phase = std::fmod(m_phase + m_playbackSpeed, count);
        // std::fmod keeps the sign of its input, so a negative speed gives a negative phase: with
        // 4 frames, -1 becomes 3 and the sound runs backwards.
        if (m_phase < 0) m_phase += count;
        // An infinite or NaN speed would otherwise stay in the phase for good.
        if (!std::isfinite(m_phase)) m_phase = 0;
    }
}

void SfxSound::applyVolume(rt::SoundChannel& channel, double volume) {
    // Reads the current transform first, so that its other settings survive the volume change.
    rt::SoundTransform t = channel.soundTransform();
    t.volume = volume;
    channel.setSoundTransform(t);
}

void SfxSound::setVolume(double volume, rt::SoundChannel* channel) {
    // Only a positive level is remembered. After setVolume(0.6) and setVolume(0) the channels are
    // silent, but mute(false) brings back 0.6. This also holds when only one channel is addressed.
    if (volume > 0) m_volume = volume;
    if (channel) {
        applyVolume(*channel, volume);
        return;
    }
    for (const auto& c : m_channels) applyVolume(*c, volume);
}

void SfxSound::mute(bool mute, rt::SoundChannel* channel) {
    const double volume = mute ? 0 : m_volume;
    if (channel) {
        applyVolume(*channel, volume);
        return;
    }
    for (const auto& c : m_channels) applyVolume(*c, volume);
}

void SfxSound::stop(rt::SoundChannel* channel) {
    if (!m_multiplay) {
        --m_timesCalled;
        if (m_timesCalled > 0) return;
    }
    if (channel) {
        const auto it = std::find_if(m_channels.begin(), m_channels.end(),
                                     [&](const auto& c) { return c.get() == channel; });
        channel->stop();
        if (it != m_channels.end()) removeChannel(*it);
    } else {
        // Takes the front anew each time instead of iterating, since removeChannel erases from the
        // list and its listeners may change it too.
        while (!m_channels.empty()) {
            const std::shared_ptr<rt::SoundChannel> front = m_channels.front();
            front->stop();
            removeChannel(front);
        }
    }
    if (m_dynamicSound) {
        m_dynamicSound.reset();
        m_loadedSamples.clear();
        m_loadedSamples.shrink_to_fit();
        m_numSamples = 0;
    }
}

void SfxSound::removeChannel(std::shared_ptr<rt::SoundChannel> channel) {
    // Taken by value: callers pass an element of m_channels, which the erase
    // below would shift under a reference.
    const auto it = std::find(m_channels.begin(), m_channels.end(), channel);
    if (it == m_channels.end()) return;
    const auto index = static_cast<std::size_t>(it - m_channels.begin());
    // Our own listener goes first and the channel leaves both lists before the completion is sent
    // out below. The notice therefore does not come back into this method through that listener,
    // and a repeated call for the same channel ends at the check above.
    channel->removeCompleteListener(m_listenerIds[index]);
    m_isPlaying = false;
    m_channels.erase(it);
    m_listenerIds.erase(m_listenerIds.begin() + static_cast<std::ptrdiff_t>(index));
    // Tell whoever holds the channel about every end, a stop included.
    channel->dispatchComplete();
}

} // namespace fw
