// The player's sound and music switches (the lobby's module makes the music
// manager, app/lobby/LobbyModule.cpp): applied once the record is known, and
// the top bar's switches, stored, saved and told to the sound manager.
#include "app/lobby/LobbyModule.h"

#include "app/lobby/LobbySound.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "framework/context/AppContext.h"

namespace bingo {

// The player's switches are known: the sound manager, made muted before the
// save was there, takes them, and the lobby's music may start.
void LobbyModule::applySoundSettings() {
    if (fw::SfxMgr* sfx = lobbySoundManager()) {
        sfx->toggleSound(m_startup.save->soundEnabled());
        sfx->toggleMusic(m_startup.save->musicEnabled());
    }
    if (music) music->settingsLoaded = true;
}

// Sound effects, then music, off as the top bar's switches turn them off.
void LobbyModule::switchSoundsOff() {
    setSoundOn(false);
    setMusicOn(false);
    if (lobby::TopBar* bar = lobby.topBar ? lobby.topBar() : nullptr) bar->showHideSoundButtons();
}

void LobbyModule::setSoundOn(bool on) {
    const bool sound = fw::AppContext::exists() && fw::AppContext::current().hasSound();
    if (m_startup.save) m_startup.save->setSoundEnabled(on);
    if (sound) fw::SfxMgr::i()->toggleSound(on);
    if (m_startup.save) m_startup.save->save();
    if (!on) m_tracking.track("APP_SWITHOFF", {{"object_set_off", "SN"}});
}

void LobbyModule::setMusicOn(bool on) {
    const bool sound = fw::AppContext::exists() && fw::AppContext::current().hasSound();
    if (m_startup.save) m_startup.save->setMusicEnabled(on);
    if (sound) fw::SfxMgr::i()->toggleMusic(on);
    if (m_startup.save) m_startup.save->save();
    if (music) music->setMusicEnabled(on);
    if (!on) m_tracking.track("APP_SWITHOFF", {{"object_set_off", "MS"}});
}

} // namespace bingo
