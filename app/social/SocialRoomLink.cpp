// The room link's side of the social features: the portal's page hears of
// every bingo the player wins, once the social features are made.
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "app/social/ShellSocial.h"
#include "round/world/SpecialRoomHooks.h"

namespace bingo {

namespace {

class WinsPart final : public RoomLinkSpecialRoom {
public:
    explicit WinsPart(LateNeighbour<ShellSocial> social) : m_social(social) {}
    void wire(round::SpecialRoomHooks& special, round::Room&, std::function<round::BingoWorld*()>) override {
        special.wonBingo = [social = m_social](int roomId) {
            if (ShellSocial* features = social.get()) features->gameAction().wonBingo(roomId);
        };
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkWins(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<WinsPart>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
