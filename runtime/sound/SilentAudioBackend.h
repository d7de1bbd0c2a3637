#pragma once
// Plays nothing, but keeps time: positions follow the loop clock, generated
// streams are asked for their blocks one block ahead of playback, and each
// channel completes at the exact clock time its sound would end (for a
// stream, as long as a loop frame is shorter than a block).
#include <limits>
#include <vector>

#include "runtime/sound/AudioBackend.h"
#include "runtime/sound/PlayPlan.h"

namespace rt {

class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(Loop& loop);
    ~SilentAudioBackend() override;

    std::shared_ptr<SoundChannel> play(PlayRequest request) override;
    void stop(SoundChannel& channel) override;
    double positionMs(const SoundChannel& channel) const override;
    void applyTransform(const SoundChannel&) override {}
    void setMasterVolume(double) override {}
    void stopAll() override;
    bool isSilent() const override { return true; }

private:
    struct Voice {
        std::shared_ptr<SoundChannel> channel;
        double startedAt = 0;
        PlayPlan plan;               // decoded sounds
        SampleDataHandler generator; // generated streams
        std::uint64_t framesGiven = 0;
        double endMs = std::numeric_limits<double>::infinity(); // from startedAt; unknown for an open stream
        TimerId endTimer = 0;
    };
    Voice* find(const SoundChannel& channel);
    const Voice* find(const SoundChannel& channel) const;
    double position(const Voice& voice) const;
    void scheduleEnd(Voice& voice);
    void end(SoundChannel* channel);
    void feedStreams();
    void remove(SoundChannel* channel);

    Loop& m_loop;
    HandlerId m_feeder = 0;
    std::vector<Voice> m_voices;
};

} // namespace rt
