#pragma once
// The one owner of every sound of the client. Sounds are addressed by id
// and fall into two families switched and levelled apart: effects
// (playSound) and music (playMusic). The switches live in the player save;
// the application passes them in and re-applies them with the toggles.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/SfxSound.h"

namespace fw {

struct SfxParams {
    bool soundEnable = true;
    bool musicEnable = true;
    double sfxVolume = 1;
    double bgmVolume = 1;
};

class SfxMgr {
public:
    // A new manager with the table's sounds, put in the application context;
    // sounds started through an earlier manager keep playing.
    static SfxMgr& create(const std::vector<SoundDescriptor>& sounds, const SfxParams& params = {});
    // The context's manager, never null: throws ContextError when unset.
    static SfxMgr* i();
    // Stops every sound of the mixer and drops the context's manager.
    static void destroy();
    static SoundDescriptor makeSoundObjectByClass(const std::string& id, const rt::Sound& soundClass,
                                                  bool multiplay = false, double volume = 1);

    bool soundEnabled() const { return m_soundEnabled; }
    bool musicEnabled() const { return m_musicEnabled; }
    SfxSound* getSfxSound(std::string_view id) const;
    SfxSound* getMusicSfxSound(std::string_view id) const;

    // Whether a sound is registered under the id (played or not).
    bool hasSound(std::string_view id) const { return m_sfxResources.count(id) > 0; }
    // Ignored when the id is already registered.
    void addSound(const SoundDescriptor& descriptor);
    void removeSound(std::string_view id);
    void stopSound(std::string_view id);
    // Null for an unregistered id, a refused play or no free channel.
    std::shared_ptr<rt::SoundChannel> playSound(std::string_view id, bool loops = false, double minRepeatTime = 0);
    std::shared_ptr<rt::SoundChannel> playMusic(std::string_view id, bool loops = true, bool restartIfPlaying = false,
                                                bool stopOtherMusics = true);
    void toggleSound(bool enable);
    void toggleMusic(bool enable);
    void stopSounds(const std::set<std::string, std::less<>>& ignoreList = {});
    void stopMusics(const std::set<std::string, std::less<>>& ignoreList = {});

private:
    using SoundMap = std::map<std::string, std::shared_ptr<SfxSound>, std::less<>>;
    SfxMgr() = default;
    std::shared_ptr<SfxSound> familyEntry(SoundMap& family, std::string_view id);
    double effectiveVolume(const SfxSound& sound, bool enabled, double familyVolume) const;
    static void applySwitch(SoundMap& family, bool enabled, double familyVolume);
    static void stopFamily(SoundMap& family, const std::set<std::string, std::less<>>& ignoreList);

    double m_sfxVolume = 1;
    double m_bgmVolume = 1;
    bool m_soundEnabled = true;
    bool m_musicEnabled = true;
    SoundMap m_sfxResources;
    SoundMap m_sounds;
    SoundMap m_musics;
};

} // namespace fw
