#pragma once
// Which music plays: the menu music in the lobby, and in a bingo room that
// room's own track, fetched through the content resolver (so a track
// played once comes from the asset cache afterwards) and looped. Carries
// the player's music switch into effect.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoaderQueue.h"

namespace content {

struct MusicHooks {
    std::function<std::string(const std::string& path)> resolve; // the content resolver
    std::function<bool()> musicEnabled;                          // the saved music setting
    std::function<std::int32_t()> discoRoomId;
    std::function<std::string()> discoDayWord; // "saturday" on show days, "week" on the others
    std::function<void()> stopMusics;          // the sound manager's musics
    std::function<void()> playMenuMusic;       // "music_menu", looping, other musics stopped
    std::function<void(const rt::Sound&)> playTrack; // looping, other musics stopped
};

class MusicManager {
public:
    // Room tracks are Ogg Vorbis files: this is the one place their format
    // is named.
    static constexpr const char* FILENAME_BASE = "mobile/music/music_$.ogg";

    MusicManager(rt::Loop& loop, rt::LoadTransport& transport, rt::LoadedItems& registry, MusicHooks hooks);

    void reset();
    void playRoomMusic(std::int32_t musicId);
    void playMenuMusic();
    void stopMusic();
    void setMusicEnabled(bool on);
    bool isMenu() const { return m_roomId == 0; }

    bool settingsLoaded = false;
    const std::string& musicName() const { return m_musicName; }
    std::int32_t roomId() const { return m_roomId; }
    // The track key of a music id: 200 plays room 1's track, the disco room
    // adds its day word.
    std::string trackKey(std::int32_t musicId) const;
    static std::string trackPath(const std::string& key);

private:
    rt::Loop& m_loop;
    rt::LoadTransport& m_transport;
    rt::LoadedItems& m_registry;
    MusicHooks m_hooks;
    void dropLoader();

    std::unique_ptr<rt::LoaderQueue> m_loader;
    std::vector<std::unique_ptr<rt::LoaderQueue>> m_retired;
    std::string m_musicName;
    std::int32_t m_roomId = 0;
    rt::Lifetime m_lifetime;
};

} // namespace content
