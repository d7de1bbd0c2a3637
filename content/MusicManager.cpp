/*
 * Switches between the menu music, which a hook plays, and a room's track, which is loaded here
 * and handed to a hook when ready. m_roomId remembers where the player is (0 for the menu) and
 * m_musicName what was last asked for. A new room track or a stop retires the current queue, and a
 * completion from a retired queue is ignored. The menu music waits until settingsLoaded is set
 * from outside.
 */
#include "content/MusicManager.h"

#include "framework/dev/Dev.h"
#include "runtime/loader/LoadItem.h"

namespace content {

MusicManager::MusicManager(rt::Loop& loop, rt::LoadTransport& transport, rt::LoadedItems& registry, MusicHooks hooks)
    : m_loop(loop), m_transport(transport), m_registry(registry), m_hooks(std::move(hooks)) {}

void MusicManager::reset() {
    m_musicName.clear();
    settingsLoaded = false;
    m_roomId = 0;
}

std::string MusicManager::trackKey(std::int32_t musicId) const {
    // Mapped before the disco test, so 200 is compared as room 1. A disco room 7 on a show day
    // gives "7_saturday".
    if (musicId == 200) musicId = 1;
    std::string key = std::to_string(musicId);
    if (m_hooks.discoRoomId && musicId == m_hooks.discoRoomId())
        key += "_" + (m_hooks.discoDayWord ? m_hooks.discoDayWord() : std::string("week"));
    return key;
}

std::string MusicManager::trackPath(const std::string& key) {
    std::string path = FILENAME_BASE;
    path.replace(path.find('$'), 1, key);
    return path;
}

void MusicManager::playRoomMusic(std::int32_t musicId) {
    std::string key = trackKey(musicId);
    m_musicName = "music_" + key;
    std::string path = trackPath(key);
    std::string url = m_hooks.resolve ? m_hooks.resolve(path) : path;
    fw::Dev::log("Play music url: " + url);
    // The one stream of room music is this manager's own: the earlier one goes.
    dropLoader();
    m_roomId = musicId == 200 ? 1 : musicId;

    auto queue = std::make_unique<rt::LoaderQueue>(m_transport, m_registry, rt::LoaderQueueOptions{m_musicName, 1, true});
    rt::LoadRequest request;
    request.name = m_musicName;
    request.source = url;
    request.kind = rt::LoadKind::Sound;
    std::string name = m_musicName;
    rt::LoaderQueue* own = queue.get();
    request.onComplete = m_lifetime.guard([this, name, own](rt::LoadItem& item) {
        fw::Dev::log("Music loaded: " + name);
        // The setting is read on completion, not at the request, so the answer is the one valid
        // when the track could start.
        bool on = m_hooks.musicEnabled && m_hooks.musicEnabled();
        // Only the track still wanted plays: not one stopped or replaced.
        if (!on || m_loader.get() != own || !item.sound()) return;
        if (m_hooks.stopMusics) m_hooks.stopMusics();
        if (m_hooks.playTrack) m_hooks.playTrack(*item.sound());
    });
    // A track that does not load leaves the room silent.
    queue->add(std::move(request));
    // Stored before start, because the completion compares its own queue with m_loader and would
    // drop the track if it were not there yet.
    m_loader = std::move(queue);
    m_loader->start();
}

void MusicManager::dropLoader() {
    // The queue may be reporting right now: it goes at the next turn of the
    // loop, and its transfer is cancelled then.
    if (!m_loader) return;
    m_retired.push_back(std::move(m_loader));
    m_loop.post(m_lifetime.guard([this] { m_retired.clear(); }));
}

void MusicManager::playMenuMusic() {
    // Set even when nothing starts below, so that setMusicEnabled later picks the menu.
    m_roomId = 0;
    if (m_musicName == "music_menu") return;
    if (!settingsLoaded) {
        m_loop.setTimeout(1000, m_lifetime.guard([this] { playMenuMusic(); }));
        return;
    }
    stopMusic();
    if (m_hooks.musicEnabled && m_hooks.musicEnabled()) {
        m_musicName = "music_menu";
        if (m_hooks.playMenuMusic) m_hooks.playMenuMusic();
    }
}

void MusicManager::stopMusic() {
    if (m_hooks.stopMusics) m_hooks.stopMusics();
    dropLoader();
    // Without this, the next playMenuMusic would take the menu music for playing and return.
    // m_roomId stays, so switching music on again resumes the right place.
    m_musicName.clear();
}

void MusicManager::setMusicEnabled(bool on) {
    if (!on) {
        stopMusic();
        return;
    }
    if (m_roomId == 0)
        playMenuMusic();
    else
        playRoomMusic(m_roomId);
}

} // namespace content
