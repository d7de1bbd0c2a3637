#pragma once
// The server side of a room type: what it is told and what it may do.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/client/GameClient.h"
#include "standins/gameservice/client/Message.h"

namespace gs {

struct RoomMember {
    std::uint64_t id = 0;
    std::string userId;
    TextMap joinData;
};

class RoomHost {
public:
    virtual ~RoomHost() = default;
    virtual const std::string& roomId() const = 0;
    virtual void send(std::uint64_t memberId, const Message& message) = 0;
    // Ends that member's connection to the room.
    virtual void kick(std::uint64_t memberId) = 0;
    virtual std::vector<RoomMember> members() const = 0;
    virtual void setRoomData(const std::string& key, const std::string& value) = 0;
    // Whether the member's connection may write one more error-log entry
    // now: each connection has a share per minute, whoever writes for it.
    virtual bool mayLog(std::uint64_t memberId) {
        (void)memberId;
        return true;
    }
};

class RoomLogic {
public:
    virtual ~RoomLogic() = default;
    // A reason to refuse the join, or nullopt to accept it.
    virtual std::optional<std::string> refuseJoin(const std::string& userId, const TextMap& joinData) {
        (void)userId;
        (void)joinData;
        return std::nullopt;
    }
    virtual void onJoin(const RoomMember& member) { (void)member; }
    virtual void onMessage(const RoomMember& member, const Message& message) = 0;
    virtual void onLeave(const RoomMember& member) { (void)member; }
    // A full room is passed over when the service picks a hidden instance.
    virtual bool full() const { return false; }
};

using RoomFactory = std::function<std::unique_ptr<RoomLogic>(RoomHost& host)>;

} // namespace gs
