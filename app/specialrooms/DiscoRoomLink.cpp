// The room link's side of the disco room: it greets the player on every
// entry, and counts as seen (no greeting) before the disco room is made.
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "app/specialrooms/ShellDisco.h"
#include "round/world/SpecialRoomHooks.h"

namespace bingo {

namespace {

class DiscoPart final : public RoomLinkSpecialRoom {
public:
    explicit DiscoPart(LateNeighbour<ShellDisco> disco) : m_disco(disco) {}
    void wire(round::SpecialRoomHooks& special, round::Room&, std::function<round::BingoWorld*()>) override {
        special.discoFirstTime = [disco = m_disco] {
            ShellDisco* room = disco.get();
            return room ? room->room().firstTime() : 1;
        };
        special.openWelcomeDisco = [disco = m_disco] {
            if (ShellDisco* room = disco.get()) room->openWelcome();
        };
    }

private:
    LateNeighbour<ShellDisco> m_disco;
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkDisco(const std::unique_ptr<ShellDisco>& disco) {
    return std::make_shared<DiscoPart>(LateNeighbour<ShellDisco>::of(disco));
}

} // namespace bingo
