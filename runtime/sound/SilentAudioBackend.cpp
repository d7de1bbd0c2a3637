/*
 * Simulates playback from the loop clock: a decoded sound gets its end timer in play(), a stream
 * gets one once its handler writes a short block. There is no mutex, as play, feeding and timers
 * are meant for the loop thread. Voices live in a vector, so a Voice pointer holds only until a
 * sound is added or removed; code that calls out looks the voice up again by its channel.
 */
#include "runtime/sound/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "runtime/sound/AudioFormat.h"

namespace rt {

SilentAudioBackend::SilentAudioBackend(Loop& loop) : m_loop(loop) {
    m_feeder = m_loop.addPhaseHandler(Phase::Input, [this] { feedStreams(); });
}

SilentAudioBackend::~SilentAudioBackend() {
    m_loop.removePhaseHandler(m_feeder);
    // The timers capture this, so they must not outlive the backend.
    for (auto& v : m_voices) m_loop.cancelTimer(v.endTimer);
}

std::shared_ptr<SoundChannel> SilentAudioBackend::play(PlayRequest request) {
    Voice voice;
    voice.channel = std::make_shared<SoundChannel>(weak_from_this(), request.transform);
    voice.startedAt = m_loop.nowMs();
    voice.generator = std::move(request.generator);
    if (!voice.generator) {
        const std::size_t frames = request.samples ? request.samples->size() / audio::kChannels : 0;
        voice.plan = PlayPlan::of(frames, request.startMs, request.loops);
        voice.endMs = voice.plan.totalMs();
    }
    auto channel = voice.channel;
    m_voices.push_back(std::move(voice));
    // Scheduled on the stored voice, since the local one has been moved from and the timer id must
    // end up in the vector for stop() to cancel.
    if (!m_voices.back().generator) scheduleEnd(m_voices.back());
    return channel;
}

void SilentAudioBackend::scheduleEnd(Voice& voice) {
    SoundChannel* channel = voice.channel.get();
    // Counted from the start of the sound, not from now, so a stream whose end becomes known late
    // still ends at the right time.
    voice.endTimer = m_loop.setTimeout(voice.startedAt + voice.endMs - m_loop.nowMs(), [this, channel] { end(channel); });
}

SilentAudioBackend::Voice* SilentAudioBackend::find(const SoundChannel& channel) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.channel.get() == &channel; });
    return it == m_voices.end() ? nullptr : &*it;
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(const SoundChannel& channel) const {
    return const_cast<SilentAudioBackend*>(this)->find(channel);
}

double SilentAudioBackend::position(const Voice& voice) const {
    // An open stream has an infinite endMs, so the cap has no effect until its end is known.
    const double elapsed = std::min(m_loop.nowMs() - voice.startedAt, voice.endMs);
    if (voice.generator) return elapsed;
    const double loopMs = voice.plan.loopMs();
    // A sound with no frames left to play would make fmod divide by zero and return NaN.
    if (loopMs <= 0) return voice.plan.startMs();
    // At the very end fmod would wrap to the start. With a 250 ms start, 750 ms loops and 2 plays,
    // 900 ms elapsed gives 400, and 1500 gives 1000 rather than 250.
    if (elapsed >= voice.endMs) return voice.plan.startMs() + loopMs;
    return voice.plan.startMs() + std::fmod(elapsed, loopMs);
}

double SilentAudioBackend::positionMs(const SoundChannel& channel) const {
    const Voice* voice = find(channel);
    return voice ? position(*voice) : 0.0;
}

void SilentAudioBackend::remove(SoundChannel* channel) {
    std::erase_if(m_voices, [channel](const Voice& v) { return v.channel.get() == channel; });
}

void SilentAudioBackend::end(SoundChannel* channel) {
    Voice* voice = find(*channel);
    if (!voice) return;
    // Keeps the channel alive after remove() drops the voice's reference. Completion goes out
    // last, when the voice is gone, so a listener can start or stop sounds freely.
    auto keep = voice->channel;
    keep->markEnded(position(*voice));
    remove(channel);
    keep->dispatchComplete();
}

void SilentAudioBackend::stop(SoundChannel& channel) {
    Voice* voice = find(channel);
    if (!voice) return;
    auto keep = voice->channel;
    m_loop.cancelTimer(voice->endTimer);
    keep->markEnded(position(*voice));
    remove(&channel);
}

void SilentAudioBackend::stopAll() {
    auto voices = std::move(m_voices);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    m_voices.clear();
    for (auto& v : voices) {
        m_loop.cancelTimer(v.endTimer);
        v.channel->markEnded(position(v));
    }
}

void SilentAudioBackend::feedStreams() {
    // Handlers may start or stop sounds, so walk a list of channels, not the voices.
    std::vector<std::shared_ptr<SoundChannel>> streams;
    // endTimer doubles as the state of a stream: 0 while it still wants blocks, set once its last
    // frame is known.
    for (const auto& v : m_voices)
        if (v.generator && v.endTimer == 0) streams.push_back(v.channel);
    std::vector<float> block;
    for (const auto& channel : streams) {
        for (;;) {
            Voice* voice = find(*channel);
            if (!voice || voice->endTimer != 0) break;
            // One block ahead of playback, as a device buffer would be, so a
            // stream's end is known before it is reached.
            const double aheadMs = m_loop.nowMs() - voice->startedAt + audio::framesToMs(audio::kBlockFrames);
            // 20 ms into a new stream the limit is about 66.4 ms: 0 and 46.4 ms given both ask for
            // another block, and 92.9 ms stops. After a slow frame the loop asks as often as it
            // takes to catch up.
            if (audio::framesToMs(static_cast<double>(voice->framesGiven)) > aheadMs) break;
            const std::uint64_t at = voice->framesGiven;
            // A copy, so the handler can stop its own sound without destroying the function that
            // is running.
            auto generator = voice->generator;
            block.clear();
            generator(block, at);
            voice = find(*channel); // the handler may have stopped it
            if (!voice) break;
            const std::uint64_t frames = block.size() / audio::kChannels;
            voice->framesGiven += frames;
            if (frames < audio::kBlockFrames) {
                // The frames of the short block still count, so the stream ends after they would
                // have played.
                voice->endMs = audio::framesToMs(static_cast<double>(voice->framesGiven));
                scheduleEnd(*voice);
            }
        }
    }
}

} // namespace rt
