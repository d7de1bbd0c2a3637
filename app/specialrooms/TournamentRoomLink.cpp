// The room link's side of the daily tournament: the tournament room's panel
// counts the day's rounds left, from the player's record once loaded.
#include "app/LateNeighbour.h"
#include "app/room/RoomLinkProviders.h"
#include "rooms/tournament/Tournament.h"
#include "round/world/SpecialRoomHooks.h"
#include "service/SavePlayerIO.h"

namespace bingo {

namespace {

class TournamentPart final : public RoomLinkSpecialRoom {
public:
    explicit TournamentPart(LateNeighbour<svc::SavePlayerIO> save) : m_save(save) {}
    void wire(round::SpecialRoomHooks& special, round::Room&, std::function<round::BingoWorld*()>) override {
        special.tournamentRoundsRemaining = [save = m_save] {
            svc::SavePlayerIO* record = save.get();
            return record && record->loadedData() ? rooms::Tournament(*record).roundsRemaining() : 0;
        };
    }

private:
    LateNeighbour<svc::SavePlayerIO> m_save;
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkTournament(const std::unique_ptr<svc::SavePlayerIO>& save) {
    return std::make_shared<TournamentPart>(LateNeighbour<svc::SavePlayerIO>::of(save));
}

} // namespace bingo
