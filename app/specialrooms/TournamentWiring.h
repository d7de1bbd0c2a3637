#pragma once
// The daily tournament in the running game: its day set at start-up from the
// service clock, the rankings service (in this process when the game service
// is), the ranking source and the extra-round purchase the screen uses, the
// prize of yesterday paid by the service once per player and day, and the
// tournament screen opened from the lobby door and after the day's last
// round.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "rooms/tournament/TournamentServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/client/GameClient.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"

namespace gs {
class Service;
}
namespace standin {
class RankingsEndpoint;
class LocalRankingsHttp;
}

namespace bingo {

struct TournamentParts {
    rt::Loop* loop = nullptr;
    fw::SaveAccess* save = nullptr;
    // The game service in this process (null for a remote one: then the
    // rankings and the prize are not served here).
    gs::Service* service = nullptr;
    gs::ClientPtr client;
    // Where the rankings keep their days (next to the service's database).
    std::filesystem::path rankingsFile;
    bool mobile = false;
    std::function<bool()> socialConnected;
    // A phone guest's connection from the board (see TournamentServices).
    std::function<void(const rt::Lifetime& owner, std::function<void(const std::string& type)> failed)> connectSocial;
    // The player's name as the login knows it when a score is filed.
    std::function<std::string()> playerName;
    // The player's ranking id now, by the ranking rule over the login.
    std::function<std::string()> rankingId;
    std::function<void()> playRoom;        // enters room 101
    std::function<void()> toLobby;
    std::function<void(std::shared_ptr<rt::DisplayObject> menu)> firstVisit;
    std::function<void()> showTopBar;
    std::function<void()> refreshBalances;  // the coin and ticket displays
    std::function<void(std::int64_t tickets)> addTickets;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // The results' story ("winTournament" with its "time").
    std::function<void(const std::string& story, const nlohmann::json& args)> post;
    std::function<int()> level;
    std::function<std::int64_t()> coins, tickets;
    // The web strip of the room's collection items (see TournamentServices).
    std::function<std::vector<rooms::TournamentItem>()> roomItems;
    std::function<int(const std::string& key)> ownedCount;
    std::function<int()> ownedInRoom;
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> itemPicture;
    std::function<void()> openCollections;
    // The extra round for real money through the store: the item and its
    // device store product (after the store's prefix); bought(true, order) once the web payment's grant
    // is saved, bought(false) when it failed or was cancelled (a device's
    // grant comes through the store's report instead).
    std::function<void(const std::string& item, const std::string& storeProduct,
                       std::function<void(bool bought, const std::string& orderId)> bought)>
        buyExtraRound;
    // The store's price of an item (-1 unknown) and a purchase's records.
    std::function<std::int64_t(const std::string& item)> price;
    std::function<void(const std::string& item, double dollars, const std::string& orderId, const std::string& source)>
        trackTransaction;
    std::function<std::string()> userId;
    std::function<void()> purchaseCompleted;
    // The screen's library ("worldSpecial") fetched when it is not loaded
    // yet: progress from 0 to 1, done once it is in (a failed load is
    // retried by the loader, so done may come late, never twice).
    std::function<void(std::function<void(double progress)> progress, std::function<void()> done)> loadLibrary;
    // The full-screen loading overlay and its message line.
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    std::function<void(const std::string& text)> loadingText;
};

class TournamentWiring final : public LobbyTournamentDoors, public StoreTournamentRounds, public SummaryTournamentScore {
public:
    explicit TournamentWiring(TournamentParts parts);
    ~TournamentWiring() override;
    TournamentWiring(const TournamentWiring&) = delete;
    TournamentWiring& operator=(const TournamentWiring&) = delete;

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

    TournamentParts m_parts;
    std::unique_ptr<standin::RankingsEndpoint> m_endpoint;
    std::unique_ptr<standin::LocalRankingsHttp> m_http;
    std::unique_ptr<Rankings> m_rankings;
    std::unique_ptr<Purchase> m_purchase;
    std::shared_ptr<rooms::TournamentServices> m_services;
    // The game service's player, whose rounds make the day score and whose
    // vault takes the prize, and the rankings' session token.
    std::string m_servicePlayer;
    std::string m_session;
    // While the library loads: the last opening's continuation.
    std::function<void()> m_afterLoad;
    bool m_loading = false;
    rt::Lifetime m_life; // last
};

} // namespace bingo
