/*
 * Keeps the list of voices and adds them up into the output buffer, each either reading a sound's
 * samples by its plan or draining a generator's queue. mix() marks a finished voice and returns
 * its channel, but the voice stays listed, its position readable, until remove() or removeAll().
 */
#include "runtime/sound/VoiceMixer.h"

#include <algorithm>

#include "runtime/sound/AudioFormat.h"

namespace rt {

void VoiceMixer::add(Voice voice) { m_voices.push_back(std::move(voice)); }

// Voices are matched by the channel's address. The pointer returned lasts only until the list
// changes.
VoiceMixer::Voice* VoiceMixer::find(const SoundChannel& channel) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.channel.get() == &channel; });
    return it == m_voices.end() ? nullptr : &*it;
}

double VoiceMixer::positionOf(const Voice& voice) {
    if (voice.generator) return audio::framesToMs(static_cast<double>(voice.played));
    // An empty loop would make the modulo below divide by zero.
    if (voice.plan.loopFrames == 0) return voice.plan.startMs();
    const std::uint64_t total = voice.plan.loopFrames * voice.plan.plays;
    // A finished voice reports the end of its last pass, not a wrap to the start: with firstFrame
    // 100, loopFrames 1000 and 2 plays, 1500 played gives frame 600 and 2000 gives 1100.
    const std::uint64_t within = voice.played >= total ? voice.plan.loopFrames : voice.played % voice.plan.loopFrames;
    return audio::framesToMs(static_cast<double>(voice.plan.firstFrame + within));
}

double VoiceMixer::positionMs(const SoundChannel& channel) const {
    const Voice* voice = const_cast<VoiceMixer*>(this)->find(channel);
    return voice ? positionOf(*voice) : -1.0;
}

double VoiceMixer::remove(const SoundChannel& channel) {
    // Read before the erase, after which the position is unknown.
    const double at = positionMs(channel);
    std::erase_if(m_voices, [&](const Voice& v) { return v.channel.get() == &channel; });
    return at;
}

std::vector<std::shared_ptr<SoundChannel>> VoiceMixer::removeAll() {
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (auto& v : m_voices) channels.push_back(v.channel);
    m_voices.clear();
    return channels;
}

void VoiceMixer::setGains(const SoundChannel& channel, const SoundTransform& transform) {
    if (Voice* voice = find(channel)) {
        voice->left = static_cast<float>(transform.leftGain());
        voice->right = static_cast<float>(transform.rightGain());
    }
}

std::vector<std::shared_ptr<SoundChannel>> VoiceMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * audio::kChannels, 0.0f);
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (auto& v : m_voices) {
        // Skipping it keeps a channel from being reported twice.
        if (v.ended) continue;
        const float left = v.left * m_master;
        const float right = v.right * m_master;
        bool done = false;
        if (v.generator) {
            std::size_t i = 0;
            // Two floats make a frame; a lone one waits for its partner, so left and right stay in
            // step.
            for (; i < frames && v.queued.size() >= 2; ++i) {
                out[2 * i] += v.queued.front() * left;
                v.queued.pop_front();
                out[2 * i + 1] += v.queued.front() * right;
                v.queued.pop_front();
            }
            // Counts only frames taken from the queue, so the position stands still while a stream
            // is starved.
            v.played += i;
            done = v.streamEnded && v.queued.size() < 2;
        } else {
            const std::uint64_t total = v.plan.loopFrames * v.plan.plays;
            const float* pcm = v.samples->data();
            std::size_t i = 0;
            // With loopFrames 0 the total is 0 too, so the modulo is not reached and the voice
            // ends in this call.
            for (; i < frames && v.played < total; ++i, ++v.played) {
                const std::uint64_t frame = v.plan.firstFrame + v.played % v.plan.loopFrames;
                out[2 * i] += pcm[2 * frame] * left;
                out[2 * i + 1] += pcm[2 * frame + 1] * right;
            }
            done = v.played >= total;
        }
        if (done) {
            v.ended = true;
            ended.push_back(v.channel);
        }
    }
    return ended;
}

} // namespace rt
