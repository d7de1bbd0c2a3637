// The top bar's prize wheel ad waits while a play world exists.
#include "app/LateNeighbour.h"
#include "app/lobby/TopBarProviders.h"
#include "app/room/RoomLink.h"

namespace bingo {

namespace {

class PlayWorldReads final : public TopBarRoomReads {
public:
    explicit PlayWorldReads(LateNeighbour<RoomLink> link) : m_link(link) {}
    bool playing() override {
        RoomLink* link = m_link.get();
        return link && link->world() != nullptr;
    }

private:
    LateNeighbour<RoomLink> m_link;
};

} // namespace

std::shared_ptr<TopBarRoomReads> topBarRoom(const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<PlayWorldReads>(LateNeighbour<RoomLink>::of(link));
}

} // namespace bingo
