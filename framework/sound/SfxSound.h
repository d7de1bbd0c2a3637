#pragma once
// One registered sound: the playable sound with its playing channels, its
// own volume, a single-instance reference count, a repeat throttle, and an
// optional variable-speed mode that streams the sound's samples at
// playbackSpeed source frames per output frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/sound/GeneratedSound.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"

namespace fw {

// A sound table entry: `sound` is the class name of a sound in the asset
// library "sounds", or a sound already made.
struct SoundDescriptor {
    std::variant<std::string, rt::Sound> sound;
    std::string id; // the class name when empty
    std::optional<bool> multiplay;
    std::optional<double> volume;
    std::optional<bool> canChangeSpeed;
};

class SfxSound {
public:
    static constexpr bool DEFAULT_MULTIPLAY = false;
    static constexpr double DEFAULT_VOLUME = 1;
    static constexpr int kLoopForever = 999999;
    static constexpr std::size_t kStreamBlockFrames = 2048;

    // Finds a sound by class name (the asset lookup installs it); embedded
    // asks for the compiled-in sounds instead of the library "sounds".
    using SoundResolver = std::function<std::optional<rt::Sound>(const std::string& className, bool embedded)>;
    static void setSoundResolver(SoundResolver resolver);
    static bool useEmbeddedSounds;
    // Runs once, at the first play of any sound that gets a channel (a
    // device build initialises its sound output there).
    static void setFirstPlayHook(std::function<void()> hook);

    explicit SfxSound(const SoundDescriptor& descriptor);
    ~SfxSound();
    SfxSound(const SfxSound&) = delete;
    SfxSound& operator=(const SfxSound&) = delete;

    const std::string& id() const { return m_id; }
    // Null when the class could not be found (then every play gives nothing).
    const rt::Sound* sound() const { return m_sound ? &*m_sound : nullptr; }
    const std::vector<std::shared_ptr<rt::SoundChannel>>& channels() const { return m_channels; }
    double volume() const { return m_volume; }
    bool canChangeSpeed() const { return m_canChangeSpeed; }
    bool isPlaying() const { return m_isPlaying; }
    bool multiplay() const { return m_multiplay; }
    void setMultiplay(bool v) { m_multiplay = v; }
    double playbackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(double v) { m_playbackSpeed = v; }
    int timesCalled() const { return m_timesCalled; }

    // startTime in ms, minRepeatTime in seconds; null when refused or when
    // no channel is free.
    std::shared_ptr<rt::SoundChannel> play(double startTime = 0, bool loops = false, double minRepeatTime = 0);
    void setVolume(double volume, rt::SoundChannel* channel = nullptr);
    void mute(bool mute, rt::SoundChannel* channel = nullptr);
    void stop(rt::SoundChannel* channel = nullptr);

private:
    struct Playing;
    std::shared_ptr<rt::SoundChannel> startStream();
    void fillStream(std::vector<float>& out);
    void removeChannel(std::shared_ptr<rt::SoundChannel> channel);
    static void applyVolume(rt::SoundChannel& channel, double volume);

    std::string m_id;
    std::optional<rt::Sound> m_sound;
    std::vector<std::shared_ptr<rt::SoundChannel>> m_channels;
    std::vector<rt::SoundChannel::ListenerId> m_listenerIds; // parallel to m_channels
    double m_volume = DEFAULT_VOLUME;
    bool m_multiplay = DEFAULT_MULTIPLAY;
    int m_timesCalled = 0;
    bool m_canChangeSpeed = false;
    double m_playbackSpeed = 1;
    std::optional<rt::GeneratedSound> m_dynamicSound;
    std::vector<float> m_loadedSamples; // interleaved left, right
    std::size_t m_numSamples = 0;       // frames
    double m_phase = 0;
    bool m_isPlaying = false;
    std::int64_t m_lastPlayTime = -1;
    rt::Lifetime m_life;
};

} // namespace fw
