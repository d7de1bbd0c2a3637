/*
 * Binds the stored object's repair to a live Collections through callbacks that capture it by
 * reference, so that object must outlive the returned struct.
 */
#include "economy/collections/CollectionsHooks.h"

#include "content/RoomData.h"

namespace eco {

svc::RepairCollections repairCollections(Collections& c) {
    svc::RepairCollections r;
    r.lastRoomCompleted = [&c] { return c.getLastRoomCompleted(); };
    r.saveLastRoomCompleted = [&c](const std::string& text) { c.saveLastRoomCompleted(text); };
    // This and ownedOfRoom both pass the room text through leadingInt, so owned and total refer to
    // the same room number.
    r.itemsOfRoom = [&c](const std::string& room) {
        return static_cast<int>(c.getItemsByRoom(content::leadingInt(room)).size());
    };
    r.ownedOfRoom = [&c](const std::string& room) { return c.countPerRoom(content::leadingInt(room)); };
    r.completedCollections = [&c] { return static_cast<std::int64_t>(c.completedCollections()); };
    return r;
}

} // namespace eco
