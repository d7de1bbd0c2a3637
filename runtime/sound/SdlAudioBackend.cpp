/*
 * Connects three parties around one VoiceMixer: callers on the loop, the device thread that pulls
 * mixed frames, and the loop phase that refills generated streams. m_mutex guards the mixer and is
 * held for short steps only; it is released before handlers, markEnded() and dispatchComplete()
 * run. A sound that ends by itself travels from mixCallback through the loop to deliverEnd, while
 * stop() and stopAll() remove it at once and send no completion.
 */
#include "runtime/sound/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include "runtime/core/DebugOut.h"
#include "runtime/sound/AudioFormat.h"
#include "runtime/sound/MixerDevice.h"

namespace rt {

namespace {
// Blocks a stream keeps handed over ahead of the device, and the most it is
// asked for in one frame (to catch up after a slow frame).
constexpr std::size_t kBlocksAhead = 2;
constexpr int kMaxRequestsPerFrame = 4;
} // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::open(Loop& loop) {
    std::lock_guard<std::mutex> guard(mixer_device::lock());
    std::string error;
    if (!mixer_device::openForPlayback(error)) {
        debugOut("sound: no audio device (" + error + "), playing silently");
        return nullptr;
    }
    // The mixer gets a raw pointer to the backend, which stays valid because the destructor
    // unhooks the callback before anything else goes.
    auto backend = std::make_shared<SdlAudioBackend>(Token{}, loop);
    Mix_HookMusic(&SdlAudioBackend::mixCallback, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(Token, Loop& loop) : m_loop(loop) {
    m_feeder = m_loop.addPhaseHandler(Phase::Input, [this] { feedStreams(); });
}

SdlAudioBackend::~SdlAudioBackend() {
    {
        std::lock_guard<std::mutex> guard(mixer_device::lock());
        Mix_HookMusic(nullptr, nullptr); // waits out a running callback
        mixer_device::closePlayback();
    }
    // The handler captures this, so leaving it registered would let the loop call into a destroyed
    // backend.
    m_loop.removePhaseHandler(m_feeder);
}

void SdlAudioBackend::mixCallback(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * audio::kChannels);
    std::vector<std::shared_ptr<SoundChannel>> ended;
    {
        std::lock_guard<std::mutex> guard(backend->m_mutex);
        ended = backend->m_mixer.mix(reinterpret_cast<float*>(stream), frames);
    }
    for (auto& channel : ended) {
        // Weak, because the backend may be destroyed before the loop runs the posted task; the end
        // is then dropped.
        std::weak_ptr<AudioBackend> weak = backend->weak_from_this();
        backend->m_loop.post([weak, channel] {
            if (auto alive = weak.lock()) static_cast<SdlAudioBackend&>(*alive).deliverEnd(channel);
        });
    }
}

void SdlAudioBackend::deliverEnd(const std::shared_ptr<SoundChannel>& channel) {
    double at = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Removal decides who ends the channel: if stop() or stopAll() took it out first, the
        // result is negative and no completion is sent.
        at = m_mixer.remove(*channel);
    }
    if (at < 0) return; // stopped before the end reached the loop
    channel->markEnded(at);
    channel->dispatchComplete();
}

std::shared_ptr<SoundChannel> SdlAudioBackend::play(PlayRequest request) {
    VoiceMixer::Voice voice;
    voice.channel = std::make_shared<SoundChannel>(weak_from_this(), request.transform);
    voice.left = static_cast<float>(request.transform.leftGain());
    voice.right = static_cast<float>(request.transform.rightGain());
    voice.generator = std::move(request.generator);
    if (!voice.generator) {
        // Missing samples become an empty sound, so a voice without a generator has samples to
        // point at. A stream skips this branch, and with it the start offset and loop count.
        voice.samples = request.samples ? request.samples : std::make_shared<const std::vector<float>>();
        // Samples are counted in floats, the plan in frames: 88200 floats are 44100 frames, or one
        // second. Starting at 250 ms with 2 loops gives firstFrame 11025, loopFrames 33075 and
        // 1500 ms in all.
        voice.plan = PlayPlan::of(voice.samples->size() / audio::kChannels, request.startMs, request.loops);
    }
    auto channel = voice.channel;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_mixer.add(std::move(voice));
    return channel;
}

void SdlAudioBackend::stop(SoundChannel& channel) {
    double at = 0;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        at = m_mixer.remove(channel);
    }
    channel.markEnded(at < 0 ? 0 : at);
}

double SdlAudioBackend::positionMs(const SoundChannel& channel) const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return std::max(0.0, m_mixer.positionMs(channel));
}

void SdlAudioBackend::applyTransform(const SoundChannel& channel) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_mixer.setGains(channel, channel.soundTransform());
}

void SdlAudioBackend::setMasterVolume(double volume) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_mixer.setMasterVolume(volume);
}

void SdlAudioBackend::stopAll() {
    std::vector<std::pair<std::shared_ptr<SoundChannel>, double>> stopped;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Channels and positions are collected before removeAll(), since afterwards the mixer no
        // longer has them; the shared pointers keep the channels alive for markEnded().
        for (const auto& v : m_mixer.voices()) stopped.emplace_back(v.channel, m_mixer.positionMs(*v.channel));
        m_mixer.removeAll();
    }
    for (auto& [channel, at] : stopped) channel->markEnded(at);
}

void SdlAudioBackend::feedStreams() {
    struct Need {
        std::shared_ptr<SoundChannel> channel;
        SampleDataHandler generator;
    };
    std::vector<Need> needs;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const auto& v : m_mixer.voices())
            if (v.generator && !v.streamEnded) needs.push_back({v.channel, v.generator});
    }
    // Handlers run without the lock: they may start or stop sounds.
    std::vector<float> block;
    for (auto& need : needs) {
        for (int request = 0; request < kMaxRequestsPerFrame; ++request) {
            std::uint64_t at = 0;
            {
                std::lock_guard<std::mutex> guard(m_mutex);
                VoiceMixer::Voice* voice = m_mixer.find(*need.channel);
                // Two blocks are 8192 floats. An empty queue with a handler that fills its blocks
                // goes to 4096, then 8192, and the next check stops, unless the device has
                // consumed some meanwhile.
                if (!voice || voice->streamEnded ||
                    voice->queued.size() >= kBlocksAhead * audio::kBlockFrames * audio::kChannels)
                    break;
                at = voice->given;
            }
            block.clear();
            need.generator(block, at);
            const std::size_t frames = block.size() / audio::kChannels;
            std::lock_guard<std::mutex> guard(m_mutex);
            // Looked up again because the handler may have stopped this sound or started others,
            // so the earlier pointer can't be reused.
            VoiceMixer::Voice* voice = m_mixer.find(*need.channel);
            if (!voice) break;
            // Copies whole frames only; an odd float at the end of the block is dropped. A block
            // with no frames adds nothing and ends the stream just below.
            voice->queued.insert(voice->queued.end(), block.begin(), block.begin() + frames * audio::kChannels);
            voice->given += frames;
            if (frames < audio::kBlockFrames) voice->streamEnded = true;
        }
    }
}

} // namespace rt
