#pragma once
// One room's tile on the collections tab: the room's icon and name, the
// state of its collection (complete, locked by level, expired, active and
// maybe new), the progress bar, the ticket bonus, the time left before the
// room ends, the vintage notice and, on the web, the wheel collection's help
// button. Everything is worked out once, when the tile is made.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/controls/LoadingImage.h"
#include "profile/CollectionRules.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"
#include "runtime/display/MovieClip.h"

namespace profile {

struct ProfileServices;

// What a tile shows, from its room element and the collection rules.
struct RoomTileFacts {
    std::int32_t id = 0;
    std::string name;
    std::int32_t level = 1;
    std::string type;
    TileState state;
    Progress progress;
    std::string bonus;
    std::string expiry;
    bool vintage = false;
    static RoomTileFacts of(const rt::XmlNode& room, const CollectionRules& rules);
};

// Puts the facts on a tile clip of the class "itemcollectionMc".
void applyRoomTileLook(rt::DisplayObjectContainer& tile, const RoomTileFacts& facts);

class ProfileEntryRoom {
public:
    static constexpr const char* EVENT_ROOM_EXPIRED = "room_expired";

    // Throws when the library lacks the tile's class.
    ProfileEntryRoom(rt::XmlNode room, const ProfileServices& services, bool mobile);
    ~ProfileEntryRoom();
    ProfileEntryRoom(const ProfileEntryRoom&) = delete;
    ProfileEntryRoom& operator=(const ProfileEntryRoom&) = delete;

    const rt::XmlNode& item() const { return m_item; }
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    bool locked() const { return m_locked; }
    bool expired() const { return m_expired; }
    const RoomTileFacts& facts() const { return m_facts; }
    const fw::LoadingImage* icon() const { return m_icon.get(); }
    void destroy();

private:
    void onIconLoaded();

    rt::XmlNode m_item;
    RoomTileFacts m_facts;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::unique_ptr<fw::LoadingImage> m_icon;
    bool m_locked = false;
    bool m_expired = false;
    rt::Lifetime m_life;
};

} // namespace profile
