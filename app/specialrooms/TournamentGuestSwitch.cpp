// A device guest's switch to the social player's call on the tournament:
// the player it ranks, and whether a board still open offers the connection.
#include "app/LateNeighbour.h"
#include "app/specialrooms/TournamentWiring.h"
#include "app/startup/GuestSwitchNeighbours.h"
#include "rooms/tournament/TournamentServices.h"

namespace bingo {

namespace {

class GuestSwitchTournamentOf final : public GuestSwitchTournament {
public:
    explicit GuestSwitchTournamentOf(LateNeighbour<TournamentWiring> tournament) : m_tournament(tournament) {}
    void playerChanged(const std::string& servicePlayer, bool connected) override {
        TournamentWiring* t = m_tournament.get();
        if (!t) return;
        t->playerChanged(servicePlayer);
        // A board still open no longer offers the connection.
        t->services()->connected = connected;
    }

private:
    LateNeighbour<TournamentWiring> m_tournament;
};

} // namespace

std::shared_ptr<GuestSwitchTournament> guestSwitchTournament(const std::unique_ptr<TournamentWiring>& tournament) {
    return std::make_shared<GuestSwitchTournamentOf>(LateNeighbour<TournamentWiring>::of(tournament));
}

} // namespace bingo
