// The root's side of the music (the lobby's module makes the music manager,
// app/lobby/LobbyModule.cpp): the player's switches once the record is known,
// and the top bar's sound and music switches, stored, saved and told to the
// sound manager.
#include "app/StartupShell.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbySound.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "framework/context/AppContext.h"

namespace bingo {

// The player's switches are known: the sound manager, made muted before the
// save was there, takes them, and the lobby's music may start.
void StartupShell::applySoundSettings() {
    if (fw::SfxMgr* sfx = lobbySoundManager()) {
        sfx->toggleSound(m_startupModule->save->soundEnabled());
        sfx->toggleMusic(m_startupModule->save->musicEnabled());
    }
    if (m_lobbyModule->music) m_lobbyModule->music->settingsLoaded = true;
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
