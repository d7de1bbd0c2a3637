#pragma once
// The daily tournament in the running game: its day set at start-up from the
// service clock, the rankings service (in this process when the game service
// is), the ranking source and the extra-round purchase the screen uses, the
// prize of yesterday paid by the service once per player and day, and the
// tournament screen opened from the lobby door and after the day's last
// round.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/tournament/TournamentServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/specialrooms/TournamentNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"

namespace rooms {
class Tournament;
}
namespace standin {
class RankingsEndpoint;
class LocalRankingsHttp;
}

namespace bingo {

class TournamentWiring final : public LobbyTournamentDoors, public StoreTournamentRounds, public SummaryTournamentScore {
public:
    explicit TournamentWiring(TournamentNeighbours neighbours);
    ~TournamentWiring() override;
    TournamentWiring(const TournamentWiring&) = delete;
    TournamentWiring& operator=(const TournamentWiring&) = delete;
    // The teardown's first phase: the neighbours and every callback still
    // owed to this owner (a library load, a reminder) are let go; the
    // screen's services keep their own holders (the screen goes with the stage).
    void release();
    const TournamentNeighbours& neighbours() const { return m_n; }

    // Once the service clock is known: today's tournament day.
    void startDay();
    // Switches to the tournament screen behind the loading overlay, once
    // its library is in (fetched first when it is not); then `opened`.
    void open(std::function<void()> opened = {});
    // The top bar's way in: the screen, then (until the player asked not
    // to see it again) the popup of the power-ups the room allows, alone.
    void openFromTopBar() override;
    // The tournament door.
    void openMenu() override { open(); }
    // The store's grant of extra rounds (a negative count: a revoke), into
    // the save; the open screen redraws. The service counts the round from
    // the paid order or the verified receipt, never from this.
    void addExtraRounds(std::int64_t rounds) override;
    // A device grant saved: the open screen's records and redraw; false when
    // the screen is not open.
    bool tellDeviceGrant() override;

    // Files the day score of the stored rounds, with the counters' bias,
    // under the player's id (the round summary asks after each round).
    void submitDayScore() override;
    eco::summary::SummaryTournament* dayRecord() override;

    // Developer commands: clear the day's rounds, show yesterday again with
    // its board, fill the day's rounds (never filed as a score).
    void clearTournament();
    void lastTournament();
    void extraRound();

    const std::shared_ptr<rooms::TournamentServices>& services() const { return m_services; }
    static std::int64_t serverNow();
    // The game goes on as another player (a guest switched to the social
    // player): the ranking id is built again, and the rankings' session
    // signs that id in for the game service's new player.
    void playerChanged(const std::string& servicePlayer);

private:
    class Rankings;
    class Purchase;
    void build(const std::function<void()>& opened);
    void reopenIfShown();
    void claimYesterday(const rt::Lifetime& owner, std::function<void(rooms::YesterdayResult)> done);
    // The screen's services: the lobby's and the room's ways out and in,
    // the counters, the web strip of the room's collection items, the
    // purchase's records.
    void fillPlayerServices(rooms::TournamentServices& s);
    void fillCollectionServices(rooms::TournamentServices& s);
    void fillPurchaseServices(rooms::TournamentServices& s);
    // The player's ranking id now, by the ranking rule over the login.
    std::string rankingId() const;
    // The screen's library ("worldSpecial") fetched when it is not loaded
    // yet: progress from 0 to 1, done once it is in (a failed load is
    // retried by the loader, so done may come late, never twice).
    void loadLibrary(std::function<void(double progress)> progress, std::function<void()> done);

    TournamentNeighbours m_n;
    std::unique_ptr<standin::RankingsEndpoint> m_endpoint;
    std::unique_ptr<standin::LocalRankingsHttp> m_http;
    std::unique_ptr<Rankings> m_rankings;
    std::unique_ptr<Purchase> m_purchase;
    std::shared_ptr<rooms::TournamentServices> m_services;
    // The day's rounds and scores in the save, as the round summary writes them.
    std::unique_ptr<rooms::Tournament> m_dayRecord;
    // The game service's player, whose rounds make the day score and whose
    // vault takes the prize, and the rankings' session token.
    std::string m_servicePlayer;
    std::string m_session;
    // While the library loads: the last opening's continuation.
    std::function<void()> m_afterLoad;
    bool m_loading = false;
    // The strip's item pictures, only its three slots' at once.
    std::shared_ptr<std::vector<std::shared_ptr<void>>> m_pictures = std::make_shared<std::vector<std::shared_ptr<void>>>();
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    rt::Lifetime m_life; // last
};

} // namespace bingo
