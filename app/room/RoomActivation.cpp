// The activation's calls on the room link: the room's message handlers.
#include "app/LateNeighbour.h"
#include "app/room/RoomLink.h"
#include "app/startup/ActivationFeatures.h"

namespace bingo {

namespace {

// Asks for the link on every call instead of keeping a RoomLink pointer, and with no link both
// calls do nothing.
class ActivationRoomOf final : public ActivationRoom {
public:
    explicit ActivationRoomOf(LateNeighbour<RoomLink> link) : m_link(link) {}
    void attachHandlers() override {
        if (RoomLink* link = m_link.get()) link->room().onAddMessageHandler();
    }
    void detachHandlers() override {
        if (RoomLink* link = m_link.get()) link->room().onRemoveMessageHandler();
    }

private:
    LateNeighbour<RoomLink> m_link;
};

} // namespace

// The caller keeps ownership of the link, since a const unique_ptr cannot be moved from; the
// returned object holds only the LateNeighbour.
std::shared_ptr<ActivationRoom> activationRoom(const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<ActivationRoomOf>(LateNeighbour<RoomLink>::of(link));
}

} // namespace bingo
