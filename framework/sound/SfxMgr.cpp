/*
 * Keeps registered sounds by id and plays them as effects or as music, each family with its own
 * switch and level. Registration fills m_sfxResources; the first play of an id in a family also
 * enters the same SfxSound object in that family's map. Toggles and family stops walk those maps,
 * so they reach only sounds that have been played in that family. A disabled family still starts
 * its channels, at volume 0, which lets a later toggle make them audible in mid-play.
 */
#include "framework/sound/SfxMgr.h"

#include "framework/context/AppContext.h"
#include "runtime/sound/SoundMixer.h"

namespace fw {

namespace {
// An explicit id wins, then the sound's name: an empty id with the sound "click" is registered as
// "click". A sound object without an id yields an empty string, which addSound ignores.
std::string idOf(const SoundDescriptor& d) {
    if (!d.id.empty()) return d.id;
    if (const auto* name = std::get_if<std::string>(&d.sound)) return *name;
    return "";
}
} // namespace

SfxMgr& SfxMgr::create(const std::vector<SoundDescriptor>& sounds, const SfxParams& params) {
    // The constructor is private, which rules out std::make_unique. The manager is filled
    // completely before it is handed to the context, which then owns it; the returned reference is
    // valid only as long as the context keeps it.
    std::unique_ptr<SfxMgr> mgr(new SfxMgr());
    mgr->m_soundEnabled = params.soundEnable;
    mgr->m_musicEnabled = params.musicEnable;
    mgr->m_sfxVolume = params.sfxVolume;
    mgr->m_bgmVolume = params.bgmVolume;
    for (const auto& d : sounds) mgr->addSound(d);
    AppContext& context = AppContext::current("SfxMgr::create");
    context.setSound(AppContext::hold(std::move(mgr)));
    return context.sound();
}

SfxMgr* SfxMgr::i() { return &AppContext::current("SfxMgr::i()").sound(); }

void SfxMgr::destroy() {
    // Done before the context is looked at, so the mixer is silenced even when no context exists.
    rt::SoundMixer::stopAll();
    if (AppContext::exists()) AppContext::current().setSound({nullptr, nullptr});
}

SoundDescriptor SfxMgr::makeSoundObjectByClass(const std::string& id, const rt::Sound& soundClass, bool multiplay,
                                               double volume) {
    return SoundDescriptor{soundClass, id, multiplay, volume, std::nullopt};
}

// Finds only sounds already played as effects; a sound that is merely registered gives null here,
// so use hasSound to test for registration. The manager keeps ownership of the result.
SfxSound* SfxMgr::getSfxSound(std::string_view id) const {
    const auto it = m_sounds.find(id);
    return it == m_sounds.end() ? nullptr : it->second.get();
}

// The same lookup for music: null until playMusic has been called for the id.
SfxSound* SfxMgr::getMusicSfxSound(std::string_view id) const {
    const auto it = m_musics.find(id);
    return it == m_musics.end() ? nullptr : it->second.get();
}

void SfxMgr::addSound(const SoundDescriptor& descriptor) {
    const std::string id = idOf(descriptor);
    if (id.empty() || m_sfxResources.count(id)) return;
    auto sound = std::make_shared<SfxSound>(descriptor);
    m_sfxResources.emplace(id, std::move(sound));
}

void SfxMgr::removeSound(std::string_view id) {
    const auto it = m_sfxResources.find(id);
    if (it == m_sfxResources.end()) return;
    // Stop while the entry still exists, and erase it from m_sfxResources last, since the two
    // erases between use its key.
    it->second->stop();
    m_sounds.erase(it->first);
    m_musics.erase(it->first);
    m_sfxResources.erase(it);
}

void SfxMgr::stopSound(std::string_view id) {
    const auto it = m_sfxResources.find(id);
    if (it != m_sfxResources.end()) it->second->stop();
}

// Both families share one object per id, so an id played both as effect and as music has one
// volume and one channel list. The returned shared pointer keeps the sound alive for the caller
// even if its entry is removed meanwhile.
std::shared_ptr<SfxSound> SfxMgr::familyEntry(SoundMap& family, std::string_view id) {
    if (const auto it = family.find(id); it != family.end()) return it->second;
    const auto res = m_sfxResources.find(id);
    if (res == m_sfxResources.end()) return nullptr;
    family.emplace(res->first, res->second);
    return res->second;
}

// A sound's own volume, when it differs from the default, beats the family level: own 0.4 in a
// family at 0.8 gives 0.4. A disabled family gives 0 in every case.
double SfxMgr::effectiveVolume(const SfxSound& sound, bool enabled, double familyVolume) const {
    if (!enabled) return 0;
    return sound.volume() != SfxSound::DEFAULT_VOLUME ? sound.volume() : familyVolume;
}

std::shared_ptr<rt::SoundChannel> SfxMgr::playSound(std::string_view id, bool loops, double minRepeatTime) {
    const auto sound = familyEntry(m_sounds, id);
    if (!sound) return nullptr;
    auto channel = sound->play(0, loops, minRepeatTime);
    // Set after play, because setVolume works on the channels in the sound's list and the new one
    // must be among them.
    sound->setVolume(effectiveVolume(*sound, m_soundEnabled, m_sfxVolume));
    return channel;
}

std::shared_ptr<rt::SoundChannel> SfxMgr::playMusic(std::string_view id, bool loops, bool restartIfPlaying,
                                                    bool stopOtherMusics) {
    const auto sound = familyEntry(m_musics, id);
    if (!sound) return nullptr;
    // Comes before the early return below, so asking for a track that is already playing still
    // silences the others while the track itself runs on.
    if (stopOtherMusics) stopMusics({std::string(id)});
    if (!restartIfPlaying && !sound->channels().empty()) return sound->channels().front();
    auto channel = sound->play(0, loops);
    sound->setVolume(effectiveVolume(*sound, m_musicEnabled, m_bgmVolume));
    return channel;
}

void SfxMgr::applySwitch(SoundMap& family, bool enabled, double familyVolume) {
    for (const auto& [id, sound] : family) {
        // A volume of 0 reaches the channels but is not stored in the sound, so enabling the
        // family again finds the earlier level.
        if (!enabled) sound->setVolume(0);
        else sound->setVolume(sound->volume() != SfxSound::DEFAULT_VOLUME ? sound->volume() : familyVolume);
    }
}

void SfxMgr::toggleSound(bool enable) {
    // The flag covers plays still to come, the call below it the channels already running; both
    // are needed.
    m_soundEnabled = enable;
    applySwitch(m_sounds, enable, m_sfxVolume);
}

void SfxMgr::toggleMusic(bool enable) {
    m_musicEnabled = enable;
    applySwitch(m_musics, enable, m_bgmVolume);
}

// The copied map holds shared pointers, so a sound also survives its own stop if a listener
// removes it from the manager.
void SfxMgr::stopFamily(SoundMap& family, const std::set<std::string, std::less<>>& ignoreList) {
    // A copy: a stop tells listeners, which may change the maps.
    const SoundMap snapshot = family;
    for (const auto& [id, sound] : snapshot)
        if (!ignoreList.count(id)) sound->stop();
}

void SfxMgr::stopSounds(const std::set<std::string, std::less<>>& ignoreList) { stopFamily(m_sounds, ignoreList); }
void SfxMgr::stopMusics(const std::set<std::string, std::less<>>& ignoreList) { stopFamily(m_musics, ignoreList); }

} // namespace fw
