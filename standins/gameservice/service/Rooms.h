#pragma once
// The service's rooms: registered room types, the live rooms, their members
// and their room data. A room ends when its last member leaves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standins/gameservice/service/RoomLogic.h"

namespace gs {

// Where a member's room messages go: its connection to the service.
class MemberChannel {
public:
    virtual ~MemberChannel() = default;
    virtual void roomMessage(std::int64_t connection, const Message& message) = 0;
    virtual void roomClosed(std::int64_t connection) = 0;
    // Takes one entry of the connection's error-log share; false when it is used up.
    virtual bool mayWriteLog() { return true; }
};

class Room : public RoomHost {
public:
    Room(std::string id, std::string type, bool visible, TextMap roomData)
        : m_id(std::move(id)), m_type(std::move(type)), m_visible(visible), m_roomData(std::move(roomData)) {}

    const std::string& roomId() const override { return m_id; }
    const std::string& roomType() const { return m_type; }
    bool visible() const { return m_visible; }
    const TextMap& roomData() const { return m_roomData; }
    RoomLogic& logic() { return *m_logic; }
    std::size_t memberCount() const { return m_members.size(); }

    void send(std::uint64_t memberId, const Message& message) override;
    void kick(std::uint64_t memberId) override;
    std::vector<RoomMember> members() const override;
    // The member of that id; null when it is not in the room.
    const RoomMember* member(std::uint64_t memberId) const;
    void setRoomData(const std::string& key, const std::string& value) override { m_roomData[key] = value; }
    bool mayLog(std::uint64_t memberId) override;

private:
    friend class Rooms;
    struct Entry {
        RoomMember member;
        MemberChannel* channel;
        std::int64_t connection;
    };
    std::string m_id;
    std::string m_type;
    bool m_visible;
    TextMap m_roomData;
    std::unique_ptr<RoomLogic> m_logic;
    std::map<std::uint64_t, Entry> m_members;
    std::vector<std::uint64_t> m_kicked;
    std::string m_creator;
    bool m_everJoined = false;
};

class Rooms {
public:
    // What one player may hold: memberships (over every connection and
    // device), and rooms it made that no one has joined yet.
    static constexpr int kMostMembershipsPerPlayer = 10;
    static constexpr int kMostUnjoinedRoomsPerPlayer = 5;

    void registerType(std::string type, RoomFactory factory);

    // Throw ServiceError for unknown types, existing or missing rooms and
    // refused joins. Only a user who may join a room may create it.
    void create(const std::string& roomId, const std::string& type, bool visible, TextMap roomData,
                const std::string& creatorId);
    std::uint64_t join(const std::string& roomId, const std::string& userId, TextMap joinData, MemberChannel& channel,
                       std::int64_t connection);
    void deliver(const std::string& roomId, std::uint64_t memberId, const Message& message);
    void leave(const std::string& roomId, std::uint64_t memberId);
    bool exists(const std::string& roomId) const { return m_rooms.count(roomId) != 0; }
    // The id of the live room a create-or-join of `roomId` in `type` enters.
    // The direct join id "$service-room$" names the hidden rooms of its type
    // (so players of different rooms of the catalogue never meet in them):
    // the fullest one that is not full, else a new one.
    std::string createJoinId(const std::string& roomId, const std::string& type) const;
    Room* find(const std::string& roomId);
    std::vector<std::string> idsOfType(const std::string& type) const;
    // Ends the rooms the player made that no one joined (its connection closed).
    void endUnjoinedOf(const std::string& creatorId);

    struct Listing {
        std::string id;
        std::string type;
        int onlineUsers;
        TextMap roomData;
    };
    std::vector<Listing> list(const std::string& type, const TextMap& criteria, int limit, int offset) const;

private:
    void endKicked(Room& room);
    void endIfEmpty(const std::string& roomId);
    void forget(const Room& room);
    void left(const std::string& userId);
    std::map<std::string, RoomFactory> m_types;
    std::map<std::string, int> m_memberships;   // user id -> memberships held
    std::map<std::string, int> m_unjoinedRooms; // creator id -> rooms no one joined
    std::map<std::string, std::unique_ptr<Room>> m_rooms;
    std::uint64_t m_nextMember = 1;
};

} // namespace gs
