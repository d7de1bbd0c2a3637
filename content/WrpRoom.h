#pragma once
// The record the device keeps of one room of the minimal room list:
// whether its content is on the device and whether it is open. Stored in
// local store "rooms" under "roomsTotal" with the field names below.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

struct WrpRoom {
    static constexpr int ACTIVE = 1, NO_ACTIVE = 0;
    static constexpr int DOWNLOADED = 1, NO_DOWNLOADED = 0;
    static constexpr int EMBEDDED = 1, NO_EMBEDDED = 0;
    static constexpr int IS_SPECIAL = 1, NO_SPECIAL = 0;

    std::int32_t roomId = 0;
    std::string type;
    int downloaded = NO_DOWNLOADED;
    std::string queue;
    std::int32_t itemId = 0;
    int active = NO_ACTIVE;
    std::int32_t isNew = 0;
    int embed = NO_EMBEDDED;
    int isSpecial = NO_SPECIAL;
    bool isTest = false;
    std::int32_t level = 0;
    bool isMystery = false; // renewed by each pass, never read back
    bool levelLookedUp = false; // a level of 0 is looked up once, when sorting

    // Takes each field whose stored value is not 0, empty or false; values
    // of the wrong kind are skipped.
    static WrpRoom parse(const nlohmann::json& object);
    nlohmann::json toJson() const;
};

using WrpRoomPtr = std::shared_ptr<WrpRoom>;

} // namespace content
