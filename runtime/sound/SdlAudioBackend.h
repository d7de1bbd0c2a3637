#pragma once
// Plays through the sound device: the device thread mixes every channel
// (VoiceMixer, under a mutex); ends are handed back to the loop with post,
// and generated streams are asked for their blocks on the loop thread.
#include <mutex>

#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/VoiceMixer.h"

namespace rt {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in the debug output, when no device opens.
    static std::shared_ptr<SdlAudioBackend> open(Loop& loop);
    ~SdlAudioBackend() override;

    std::shared_ptr<SoundChannel> play(PlayRequest request) override;
    void stop(SoundChannel& channel) override;
    double positionMs(const SoundChannel& channel) const override;
    void applyTransform(const SoundChannel& channel) override;
    void setMasterVolume(double volume) override;
    void stopAll() override;
    bool isSilent() const override { return false; }

    struct Token {}; // keeps construction to open()
    SdlAudioBackend(Token, Loop& loop);

private:
    static void mixCallback(void* self, unsigned char* stream, int bytes);
    void deliverEnd(const std::shared_ptr<SoundChannel>& channel);
    void feedStreams();

    Loop& m_loop;
    HandlerId m_feeder = 0;
    mutable std::mutex m_mutex;
    VoiceMixer m_mixer;
};

} // namespace rt
