#include "app/specialrooms/ShellDisco.h"

#include "content/RoomRoles.h"
#include "content/Rooms.h"
#include "framework/time/TimeStamp.h"

namespace bingo {

ShellDisco::ShellDisco(DiscoParts parts) : m_parts(std::move(parts)) {
    rooms::DiscoServices s;
    s.loop = m_parts.loop;
    s.roomId = [roles = m_parts.roles] { return roles ? roles->discoRoomId : -1; };
    // The service clock's own day at each check, not a day stamp kept from start.
    s.now = [] { return fw::TimeStamp::utcTime(); };
    const auto entry = [this]() -> rt::XmlNode {
        const content::Rooms* rooms = m_parts.catalogue ? m_parts.catalogue() : nullptr;
        const int id = m_parts.roles ? m_parts.roles->discoRoomId : -1;
        return rooms && id != -1 ? rooms->room(id) : rt::XmlNode();
    };
    s.discoDays = [entry] {
        const rt::XmlNode room = entry();
        return room ? room.attribute("discoDays") : std::string();
    };
    s.roomLevel = [entry] {
        const rt::XmlNode room = entry();
        return room ? static_cast<int>(room.attributeInt("level", 0)) : 0;
    };
    s.playerLevel = m_parts.playerLevel;
    m_room = std::make_unique<rooms::DiscoRoom>(std::move(s));
}

ShellDisco::~ShellDisco() = default;

std::string ShellDisco::doorMode(std::int32_t roomId) const {
    const int disco = m_parts.roles ? m_parts.roles->discoRoomId : -1;
    if (roomId != DOOR_ROOM_ID && (disco == -1 || roomId != disco)) return "";
    return m_room->getDayWeek();
}

void ShellDisco::openWelcome() { m_welcome = rooms::WelcomeDisco::open(m_room->getDayWeek()); }

} // namespace bingo
