/*
 * Keeps the live rooms by id, passes joins, messages and leaves to each room's logic, and drops a
 * room when a message or a leave finds it empty afterwards. Two counts per player, rooms made but
 * not yet joined and memberships held, change together with the rooms and set the limits in create
 * and join. Kicks are only queued while the logic runs and are carried out once its callback has
 * returned. A room pointer must not be used after endIfEmpty, which may have destroyed the room.
 */
#include "standins/gameservice/service/Rooms.h"

#include <algorithm>

#include "standins/gameservice/service/ServiceError.h"

namespace gs {

void Room::send(std::uint64_t memberId, const Message& message) {
    auto it = m_members.find(memberId);
    if (it != m_members.end()) it->second.channel->roomMessage(it->second.connection, message);
}

bool Room::mayLog(std::uint64_t memberId) {
    auto it = m_members.find(memberId);
    return it != m_members.end() && it->second.channel->mayWriteLog();
}

// Only queued, because the logic may be working with this very member; erasing the entry here
// would leave onJoin with a dangling reference. endKicked does the removal.
void Room::kick(std::uint64_t memberId) {
    if (m_members.count(memberId)) m_kicked.push_back(memberId);
}

std::vector<RoomMember> Room::members() const {
    std::vector<RoomMember> out;
    for (const auto& [id, entry] : m_members) out.push_back(entry.member);
    return out;
}

// Points into the member table, so it must not be kept past the member's removal.
const RoomMember* Room::member(std::uint64_t memberId) const {
    const auto it = m_members.find(memberId);
    return it == m_members.end() ? nullptr : &it->second.member;
}

void Rooms::registerType(std::string type, RoomFactory factory) { m_types[std::move(type)] = std::move(factory); }

Room* Rooms::find(const std::string& roomId) {
    auto it = m_rooms.find(roomId);
    return it == m_rooms.end() ? nullptr : it->second.get();
}

std::vector<std::string> Rooms::idsOfType(const std::string& type) const {
    std::vector<std::string> out;
    for (const auto& [id, room] : m_rooms)
        if (room->roomType() == type) out.push_back(id);
    return out;
}

// Only the "$service-room$" id is resolved; others pass through. For a type "Lobby" the instances
// are "Lobby/$service-room$", then the same with "#2", "#3" and so on. The fullest one that still
// has space is chosen, so players gather together. The id returned may name a room that does not
// exist yet.
std::string Rooms::createJoinId(const std::string& roomId, const std::string& type) const {
    if (roomId != "$service-room$") return roomId;
    const std::string base = type + "/" + roomId;
    const Room* fullest = nullptr;
    for (const auto& [id, room] : m_rooms) {
        if (room->roomType() != type || (id != base && id.rfind(base + "#", 0) != 0) || room->m_logic->full()) continue;
        if (!fullest || room->memberCount() > fullest->memberCount()) fullest = room.get();
    }
    if (fullest) return fullest->roomId();
    if (!exists(base)) return base;
    for (int n = 2;; ++n)
        if (!exists(base + "#" + std::to_string(n))) return base + "#" + std::to_string(n);
}

void Rooms::create(const std::string& roomId, const std::string& type, bool visible, TextMap roomData,
                   const std::string& creatorId) {
    if (roomId.empty() || roomId.size() > 200) throw ServiceError(ErrorCode::InvalidRequest, "Invalid room id");
    auto factory = m_types.find(type);
    if (factory == m_types.end()) throw ServiceError(ErrorCode::UnknownRoomType, "Unknown room type '" + type + "'");
    if (exists(roomId)) throw ServiceError(ErrorCode::RoomAlreadyExists, "The room '" + roomId + "' already exists");
    if (m_unjoinedRooms[creatorId] >= kMostUnjoinedRoomsPerPlayer)
        throw ServiceError(ErrorCode::InvalidRequest, "A player keeps at most " +
                                                          std::to_string(kMostUnjoinedRoomsPerPlayer) +
                                                          " rooms that no one has joined");
    auto room = std::make_unique<Room>(roomId, type, visible, std::move(roomData));
    // The room enters the table only after its logic has accepted the creator, so a refusal
    // destroys it here and leaves the creator's count as it was.
    room->m_logic = factory->second(*room);
    if (auto reason = room->m_logic->refuseJoin(creatorId, {})) throw ServiceError(ErrorCode::RoomJoinRefused, *reason);
    room->m_creator = creatorId;
    ++m_unjoinedRooms[creatorId];
    m_rooms[roomId] = std::move(room);
}

// Takes the room off its creator's unjoined count. It must run before m_everJoined is set or the
// room is erased, or the count would stay too high and block later rooms.
void Rooms::forget(const Room& room) {
    if (room.m_everJoined) return;
    auto it = m_unjoinedRooms.find(room.m_creator);
    if (it != m_unjoinedRooms.end() && --it->second <= 0) m_unjoinedRooms.erase(it);
}

void Rooms::left(const std::string& userId) {
    auto it = m_memberships.find(userId);
    if (it != m_memberships.end() && --it->second <= 0) m_memberships.erase(it);
}

void Rooms::endUnjoinedOf(const std::string& creatorId) {
    if (!m_unjoinedRooms.count(creatorId)) return;
    // The ids are collected first because endIfEmpty erases from m_rooms, which would break the
    // loop over it.
    std::vector<std::string> ids;
    for (const auto& [id, room] : m_rooms)
        if (!room->m_everJoined && room->m_members.empty() && room->m_creator == creatorId) ids.push_back(id);
    for (const std::string& id : ids) endIfEmpty(id);
}

std::uint64_t Rooms::join(const std::string& roomId, const std::string& userId, TextMap joinData,
                          MemberChannel& channel, std::int64_t connection) {
    Room* room = find(roomId);
    if (!room) throw ServiceError(ErrorCode::UnknownRoom, "No room '" + roomId + "'");
    std::optional<std::string> reason;
    if (m_memberships[userId] >= kMostMembershipsPerPlayer)
        reason = "A player holds at most " + std::to_string(kMostMembershipsPerPlayer) + " room memberships";
    else reason = room->logic().refuseJoin(userId, joinData);
    if (reason) {
        // The limit check above inserts a zero count for a new player; it is removed so that
        // refused players leave no entry behind.
        if (m_memberships[userId] == 0) m_memberships.erase(userId);
        // A refused join also ends a room that has no members, even one just created.
        endIfEmpty(roomId);
        throw ServiceError(ErrorCode::RoomJoinRefused, *reason);
    }
    forget(*room);
    room->m_everJoined = true;
    ++m_memberships[userId];
    std::uint64_t id = m_nextMember++;
    room->m_members[id] = {{id, userId, std::move(joinData)}, &channel, connection};
    // The member is already in the table, so the logic can send to it from onJoin.
    room->logic().onJoin(room->m_members[id].member);
    // If onJoin kicked the new member, it is removed here, and the id returned no longer names
    // anyone.
    endKicked(*room);
    return id;
}

void Rooms::deliver(const std::string& roomId, std::uint64_t memberId, const Message& message) {
    Room* room = find(roomId);
    if (!room) return;
    auto it = room->m_members.find(memberId);
    if (it == room->m_members.end()) return;
    // A copy, so the logic's member stays valid even if its entry goes away during the call.
    RoomMember member = it->second.member;
    room->logic().onMessage(member, message);
    endKicked(*room);
    endIfEmpty(roomId);
}

void Rooms::leave(const std::string& roomId, std::uint64_t memberId) {
    Room* room = find(roomId);
    if (!room) return;
    auto it = room->m_members.find(memberId);
    if (it == room->m_members.end()) return;
    RoomMember member = it->second.member;
    // Erased before onLeave, so the logic no longer finds the leaver among the members and a send
    // to it does nothing.
    room->m_members.erase(it);
    left(member.userId);
    room->logic().onLeave(member);
    endKicked(*room);
    endIfEmpty(roomId);
}

void Rooms::endKicked(Room& room) {
    // The queue is emptied first: a kick made from onLeave below lands in the fresh queue and
    // waits for the next call. An id queued twice is skipped the second time, as its entry is
    // gone.
    auto kicked = std::move(room.m_kicked);
    room.m_kicked.clear();
    for (std::uint64_t id : kicked) {
        auto it = room.m_members.find(id);
        if (it == room.m_members.end()) continue;
        Room::Entry entry = it->second;
        room.m_members.erase(it);
        left(entry.member.userId);
        entry.channel->roomClosed(entry.connection);
        room.logic().onLeave(entry.member);
    }
}

void Rooms::endIfEmpty(const std::string& roomId) {
    Room* room = find(roomId);
    if (!room || !room->m_members.empty()) return;
    forget(*room);
    m_rooms.erase(roomId);
}

std::vector<Rooms::Listing> Rooms::list(const std::string& type, const TextMap& criteria, int limit,
                                        int offset) const {
    std::vector<Listing> out;
    int skipped = 0;
    // A limit of 5000 becomes 1000, and a negative one becomes 0, which lists nothing.
    limit = std::clamp(limit, 0, 1000);
    for (const auto& [id, room] : m_rooms) {
        if (static_cast<int>(out.size()) >= limit) break;
        if (!room->visible() || room->roomType() != type) continue;
        bool matches = true;
        for (const auto& [key, value] : criteria) {
            auto it = room->roomData().find(key);
            if (it == room->roomData().end() || it->second != value) matches = false;
        }
        if (!matches) continue;
        // Only rooms that match count towards the offset: with 2, the first two matches are passed
        // over and the third is listed.
        if (skipped++ < offset) continue;
        out.push_back({id, room->roomType(), static_cast<int>(room->memberCount()), room->roomData()});
    }
    return out;
}

} // namespace gs
