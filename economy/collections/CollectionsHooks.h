#pragma once
// The collections as the lower parts that read them see them: the tickets'
// collection figures and the one-time repair of the stored object.
#include "economy/Tickets.h"
#include "economy/collections/Collections.h"
#include "service/SaveRepair.h"

namespace eco {

class CollectionsProgress final : public CollectionProgress {
public:
    explicit CollectionsProgress(Collections& collections) : m_c(collections) {}
    int countPerRoom(int roomId) const override { return m_c.countPerRoom(roomId); }
    int itemsByRoom(int roomId) const override { return static_cast<int>(m_c.getItemsByRoom(roomId).size()); }
    bool isOldRoomCompleted(int roomId) const override { return m_c.isOldRoomCompleted(roomId); }

private:
    Collections& m_c;
};

// The collections bookkeeping step of the stored object's repair.
svc::RepairCollections repairCollections(Collections& collections);

} // namespace eco
