// The room link's side of the surprise quest: the cards shown for the round
// of the room on show count as bought for its room.
#include "app/LateNeighbour.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomLinkProviders.h"
#include "app/specialrooms/ShellSurprise.h"

namespace bingo {

namespace {

class SurpriseCounts final : public RoomLinkSurprise {
public:
    SurpriseCounts(LateNeighbour<ShellSurprise> surprise, LateNeighbour<RoomLink> link)
        : m_surprise(surprise), m_link(link) {}
    void countCardsShown() override {
        ShellSurprise* surprise = m_surprise.get();
        RoomLink* link = m_link.get();
        round::BingoWorld* world = link ? link->world() : nullptr;
        if (surprise && world) surprise->cardsBought(world->room().roomId, world->boughtCards());
    }

private:
    LateNeighbour<ShellSurprise> m_surprise;
    LateNeighbour<RoomLink> m_link;
};

} // namespace

std::shared_ptr<RoomLinkSurprise> roomLinkSurprise(const std::unique_ptr<ShellSurprise>& surprise,
                                                   const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<SurpriseCounts>(LateNeighbour<ShellSurprise>::of(surprise), LateNeighbour<RoomLink>::of(link));
}

} // namespace bingo
