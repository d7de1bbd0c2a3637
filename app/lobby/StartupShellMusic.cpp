// The shell's music: the lobby's music once the lobby has built, each room's
// own track while the room loads (the disco room's by its show day), nothing
// in the background, and the player's music switch again on return; the top
// bar's sound and music switches, stored, saved and told to the sound manager.
#include "app/StartupShell.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "framework/context/AppContext.h"

namespace bingo {

namespace {

fw::SfxMgr* soundManager() {
    return fw::AppContext::exists() && fw::AppContext::current().hasSound() ? fw::SfxMgr::i() : nullptr;
}

} // namespace

void StartupShell::createMusic() {
    if (m_lobbyModule->music) return;
    content::MusicHooks h;
    // Room tracks go through the content resolver: on a device a track
    // played once comes from the asset cache afterwards.
    h.resolve = [this](const std::string& path) { return m_roomModule->roomContent->resolve(path); };
    h.musicEnabled = [this] { return !m_startupModule->save || m_startupModule->save->musicEnabled(); };
    h.discoRoomId = [this] { return m_startupModule->roles.discoRoomId; };
    h.discoDayWord = [this] {
        return m_roomModule->roomLink && m_roomModule->roomLink->specialRooms().isDiscoDay() ? std::string("saturday") : std::string("week");
    };
    h.stopMusics = [] {
        if (auto* sfx = soundManager()) sfx->stopMusics();
    };
    h.playMenuMusic = [] {
        if (auto* sfx = soundManager()) sfx->playMusic("music_menu");
    };
    h.playTrack = [this](const rt::Sound& track) {
        fw::SfxMgr* sfx = soundManager();
        if (!sfx || !m_lobbyModule->music) return;
        const std::string& name = m_lobbyModule->music->musicName();
        sfx->addSound(fw::SfxMgr::makeSoundObjectByClass(name, track));
        sfx->playMusic(name);
    };
    m_lobbyModule->music = std::make_unique<content::MusicManager>(m_loop, *m_platformModule->transport, m_platformModule->loaded, std::move(h));
    m_lobbyModule->music->reset();
}

// The player's switches are known: the sound manager, made muted before the
// save was there, takes them, and the lobby's music may start.
void StartupShell::applySoundSettings() {
    if (fw::SfxMgr* sfx = soundManager()) {
        sfx->toggleSound(m_startupModule->save->soundEnabled());
        sfx->toggleMusic(m_startupModule->save->musicEnabled());
    }
    if (m_lobbyModule->music) m_lobbyModule->music->settingsLoaded = true;
}

// Sound effects, then music, off as the top bar's switches turn them off.
void StartupShell::switchSoundsOff() {
    setSoundOn(false);
    setMusicOn(false);
    if (lobby::TopBar* bar = topBar()) bar->showHideSoundButtons();
}

void StartupShell::setSoundOn(bool on) {
    const bool sound = fw::AppContext::exists() && fw::AppContext::current().hasSound();
    if (m_startupModule->save) m_startupModule->save->setSoundEnabled(on);
    if (sound) fw::SfxMgr::i()->toggleSound(on);
    if (m_startupModule->save) m_startupModule->save->save();
    if (!on) track("APP_SWITHOFF", {{"object_set_off", "SN"}});
}

void StartupShell::setMusicOn(bool on) {
    const bool sound = fw::AppContext::exists() && fw::AppContext::current().hasSound();
    if (m_startupModule->save) m_startupModule->save->setMusicEnabled(on);
    if (sound) fw::SfxMgr::i()->toggleMusic(on);
    if (m_startupModule->save) m_startupModule->save->save();
    if (m_lobbyModule->music) m_lobbyModule->music->setMusicEnabled(on);
    if (!on) track("APP_SWITHOFF", {{"object_set_off", "MS"}});
}

} // namespace bingo
