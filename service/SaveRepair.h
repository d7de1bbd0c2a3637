#pragma once
// The one-time repair of a player's stored object: counters out of range
// are brought back into range, the mega card reward is made to agree with
// the last mega card, and the completed-collections bookkeeping with the
// items the player owns. Each group runs under its own guard; an error in
// one is logged and the next runs.
#include <functional>
#include <string>
#include <vector>

#include "service/MergeTarget.h"

namespace svc {

// What the collections bookkeeping step reads of the collections manager.
struct RepairCollections {
    std::function<std::string()> lastRoomCompleted;
    std::function<void(const std::string&)> saveLastRoomCompleted;
    // The number of collection items of a room, and how many distinct ones the player owns.
    std::function<int(const std::string& roomId)> itemsOfRoom;
    std::function<int(const std::string& roomId)> ownedOfRoom;
    std::function<std::int64_t()> completedCollections;
};

class SaveRepair {
public:
    // Runs the repair when "versionCheck" is below 1 and then sets it to 1;
    // the flag goes out with the next save. True when it ran.
    static bool runOnce(MergeTarget& save, const RepairCollections& collections,
                        const std::function<void(const std::string&)>& errorLog);
    // The seven groups; always true.
    static bool testBigDB(MergeTarget& save, const RepairCollections& collections,
                          const std::function<void(const std::string&)>& errorLog);
};

} // namespace svc
