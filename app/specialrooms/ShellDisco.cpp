#include "app/specialrooms/ShellDisco.h"

#include "content/RoomRoles.h"
#include "lobby/LobbyServices.h"
#include "content/Rooms.h"
#include "framework/time/TimeStamp.h"

namespace bingo {

ShellDisco::ShellDisco(DiscoNeighbours neighbours) : m_n(std::move(neighbours)) {
    rooms::DiscoServices s;
    s.loop = m_n.loop;
    // The room's services read the set at each use: a released owner's room
    // reaches no other feature.
    s.roomId = [this] { return m_n.roles ? m_n.roles->discoRoomId : -1; };
    // The service clock's own day at each check, not a day stamp kept from start.
    s.now = [] { return fw::TimeStamp::utcTime(); };
    const auto entry = [this]() -> rt::XmlNode {
        const content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr;
        const int id = m_n.roles ? m_n.roles->discoRoomId : -1;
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
    s.playerLevel = [this] {
        const lobby::PlayerCounters* economy = m_n.counters.get();
        return economy ? static_cast<int>(economy->level()) : 1;
    };
    m_room = std::make_unique<rooms::DiscoRoom>(std::move(s));
}

ShellDisco::~ShellDisco() = default;

void ShellDisco::release() {
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

std::string ShellDisco::doorMode(std::int32_t roomId) const {
    const int disco = m_n.roles ? m_n.roles->discoRoomId : -1;
    if (roomId != DOOR_ROOM_ID && (disco == -1 || roomId != disco)) return "";
    return m_room->getDayWeek();
}

void ShellDisco::openWelcome() { m_welcome = rooms::WelcomeDisco::open(m_room->getDayWeek()); }

} // namespace bingo
