#pragma once
// One door picture of the carousel: the room's frame "d<id>" of the door
// clip, its "button" part on "normal", the "new_word" badge and the
// "masteredTag" once the room's collection is complete. A side door of a
// room above the player's level wears its lock and the level that opens it
// wherever it stands; centred, the door panel over it says so instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/controls/LoadingImage.h"

#include "lobby/LobbyServices.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace lobby {

// Door pictures of rooms whose content is a downloaded package: which rooms
// those are; the picture is read from the content store.
struct DoorPictures {
    std::function<bool(std::int32_t roomId)> downloaded;
    // What the room's frame adds to "d" and its id ("saturday" or "week"
    // for the disco room); none or "": nothing.
    std::function<std::string(std::int32_t roomId)> mode;
    // The room's name, written over a downloaded door's picture in the
    // built-in doors' own "title" field, so every door reads alike.
    std::function<std::string(std::int32_t roomId)> name;
};

// "mobile/btn_main/btn_main_<id>_carrousel.png".
std::string doorPicturePath(std::int32_t roomId);

class MainButton {
public:
    // (room id) -> {owned, total}; none shows no mastered tag.
    using Mastery = std::function<std::pair<std::int64_t, std::int64_t>(std::int32_t roomId)>;
    // (room id) -> the level that opens the room while the player is below
    // it, 0 for a room the player may enter.
    using LockLevel = std::function<std::int32_t(std::int32_t roomId)>;
    static constexpr const char* LOCK_TAG = "lockTag";

    MainButton(std::shared_ptr<rt::MovieClip> clip, int index, Mastery mastery = {}, DoorPictures pictures = {},
               LockLevel lockLevel = {});
    ~MainButton();
    MainButton(const MainButton&) = delete;
    MainButton& operator=(const MainButton&) = delete;
    void setDoor(std::int32_t roomId);
    void setNew(bool on);
    void setMask(bool on);
    int pos() const { return m_pos; }
    void setPos(int p) { m_pos = p; }
    std::int32_t room() const { return m_room; }
    int index() const { return m_index; }
    const std::shared_ptr<rt::MovieClip>& content() const { return m_clip; }
    // The downloaded picture being shown (null on a built-in door).
    const fw::LoadingImage* picture() const { return m_picture.get(); }
    // The level the door's lock names, 0 when the room is open.
    std::int32_t lockedBelow() const { return m_lockedBelow; }

private:
    void showDownloaded(std::int32_t roomId);
    void dropPicture();
    // The lock badge over the door, made at the first locked room.
    void showLock();

    std::shared_ptr<rt::MovieClip> m_clip;
    int m_index;
    int m_pos;
    std::int32_t m_room = -1;
    Mastery m_mastery;
    DoorPictures m_pictures;
    LockLevel m_lockLevel;
    std::int32_t m_lockedBelow = 0;
    bool m_masked = false;
    std::shared_ptr<rt::Sprite> m_lock;
    std::shared_ptr<fw::LoadingImage> m_picture;
};

} // namespace lobby
