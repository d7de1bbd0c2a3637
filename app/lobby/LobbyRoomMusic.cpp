// The room link's side of the lobby's music manager: the room's music while
// its content loads, the settings box's switch, and the room's streamed
// track stopped when it pauses (the menu's music is left as it is).
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "content/MusicManager.h"

namespace bingo {

namespace {

class RoomMusic final : public RoomLinkMusic {
public:
    explicit RoomMusic(LateNeighbour<content::MusicManager> music) : m_music(music) {}
    void playRoomMusic(int musicId) override {
        if (content::MusicManager* music = m_music.get()) music->playRoomMusic(musicId);
    }
    void setMusicEnabled(bool on) override {
        if (content::MusicManager* music = m_music.get()) music->setMusicEnabled(on);
    }
    void pauseRoomTrack() override {
        content::MusicManager* music = m_music.get();
        if (music && !music->isMenu()) music->stopMusic();
    }

private:
    LateNeighbour<content::MusicManager> m_music;
};

} // namespace

std::shared_ptr<RoomLinkMusic> roomLinkMusic(const std::unique_ptr<content::MusicManager>& music) {
    return std::make_shared<RoomMusic>(LateNeighbour<content::MusicManager>::of(music));
}

} // namespace bingo
