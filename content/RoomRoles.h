#pragma once
// The rooms that play a special role right now, as the catalogue and the
// minimal room list find them while they are built. The round engine reads
// them; one instance is shared by everyone who needs them.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace content {

struct RoomRoles {
    std::int32_t blackOutId = 0;
    std::vector<std::int32_t> blackOutIds;
    std::int32_t specialPatternId = -1;
    std::int32_t discoRoomId = -1;
    std::int32_t patternRoomId = -1;
    std::int32_t puppyRoomId = -1;
    std::int32_t caterpillarRoomId = -1;
    std::int32_t pandaJamId = -1;
    std::int32_t specialNewRoomId = -1;

    void addBlackOutId(std::int32_t id) {
        if (!isBlackOutRoom(id)) blackOutIds.push_back(id);
    }
    bool isBlackOutRoom(std::int32_t id) const {
        return std::find(blackOutIds.begin(), blackOutIds.end(), id) != blackOutIds.end();
    }
};

} // namespace content
