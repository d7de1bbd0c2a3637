// The room content's side of the room link: a room being entered from the
// lobby, once the link is made.
#include "app/LateNeighbour.h"
#include "app/room/RoomContentProviders.h"
#include "app/room/RoomLink.h"

namespace bingo {

namespace {

class EntryUnderWay final : public RoomContentEntry {
public:
    explicit EntryUnderWay(LateNeighbour<RoomLink> link) : m_link(link) {}
    bool roomEntryUnderWay() override {
        RoomLink* link = m_link.get();
        return link && link->entry().loadingGame();
    }

private:
    LateNeighbour<RoomLink> m_link;
};

} // namespace

std::shared_ptr<RoomContentEntry> roomContentEntry(const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<EntryUnderWay>(LateNeighbour<RoomLink>::of(link));
}

} // namespace bingo
