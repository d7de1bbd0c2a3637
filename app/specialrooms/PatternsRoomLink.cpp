// The room link's side of the pattern room: each new play world makes its
// pattern room's win animation when first needed.
#include "app/room/RoomLinkProviders.h"
#include "app/specialrooms/ShellPatterns.h"

namespace bingo {

namespace {

class PatternsPart final : public RoomLinkSpecialRoom {
public:
    void wire(round::SpecialRoomHooks& special, round::Room&, std::function<round::BingoWorld*()>) override {
        wirePatternAnimation(special);
    }
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkPatterns() { return std::make_shared<PatternsPart>(); }

} // namespace bingo
