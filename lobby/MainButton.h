#pragma once
// One door picture of the carousel: the room's frame "d<id>" of the door
// clip, its "button" part on "normal", the "new_word" badge and the
// "masteredTag" once the room's collection is complete.
#include <cstdint>
#include <functional>
#include <memory>

#include "lobby/LobbyServices.h"
#include "runtime/display/MovieClip.h"

namespace lobby {

class MainButton {
public:
    // (room id) -> {owned, total}; none shows no mastered tag.
    using Mastery = std::function<std::pair<std::int64_t, std::int64_t>(std::int32_t roomId)>;

    MainButton(std::shared_ptr<rt::MovieClip> clip, int index, Mastery mastery = {});
    void setDoor(std::int32_t roomId);
    void setNew(bool on);
    void setMask(bool on);
    int pos() const { return m_pos; }
    void setPos(int p) { m_pos = p; }
    std::int32_t room() const { return m_room; }
    int index() const { return m_index; }
    const std::shared_ptr<rt::MovieClip>& content() const { return m_clip; }

private:
    std::shared_ptr<rt::MovieClip> m_clip;
    int m_index;
    int m_pos;
    std::int32_t m_room = -1;
    Mastery m_mastery;
};

} // namespace lobby
