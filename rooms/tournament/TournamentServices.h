#pragma once
// What the tournament screen, its boards and yesterday's popup need of the
// game around them; the app fills it. Every hook may be empty: the step is
// then skipped with one log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/dev/SaveAccess.h"
#include "rooms/tournament/Leaderboard.h"
#include "rooms/tournament/TournamentRules.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"

namespace rooms {

// A real-money purchase of one item by its key (on a device, of its store
// product). On the web `done` says whether it was bought (with the paying
// order) once the service granted it; a payment left unsettled answers nothing (a later grant
// redraws the screen). A device purchase answers only through the store's
// grant. `done` is not called once the owner is gone.
class ItemPurchase {
public:
    virtual ~ItemPurchase() = default;
    virtual void purchase(const rt::Lifetime& owner, const std::string& vaultItemKey,
                          std::function<void(bool bought, const std::string& orderId)> done) = 0;
};

// Yesterday's place and what the service paid for it (nothing when the
// player had no place yesterday, or it was paid before).
struct YesterdayResult {
    bool placed = false;
    std::int64_t position = 0;
    std::int64_t participants = 0;
    TournamentPrize paid;
};

// A collection item of the tournament room: its key and picture path.
struct TournamentItem {
    std::string key;
    std::string path;
};

struct TournamentServices {
    fw::SaveAccess* save = nullptr;
    TournamentRules rules;
    // The service clock, seconds.
    std::function<std::int64_t()> serverNow;
    RankingSource* rankings = nullptr;
    // The player's id on the boards: the opaque id the service gives the
    // connection.
    std::string rankingId;
    // Rows of a board page: 10 on the web, 5 on phones.
    int pageSize = 10;
    bool mobile = false;
    // The team tab needs the social network: a web guest, or a player of the
    // own web page who is not connected, cannot open it.
    bool teamTab = true;
    // The player is connected through the social network. A phone player who
    // is not sees, on the team tab, the connect button, which switches the
    // device guest to the social-network player (failed: the login was
    // cancelled or failed, and the player stays).
    bool connected = false;
    std::function<void(const rt::Lifetime& owner, std::function<void(const std::string& type)> failed)> connectSocial;
    // The social friends' user ids, when known.
    std::function<std::vector<std::string>()> friendIds;
    // Enters the tournament room (101).
    std::function<void()> playRoom;
    // Back to the lobby.
    std::function<void()> toLobby;
    // The top bar in its lobby form (phones hide it).
    std::function<void()> showTopBar;
    // The menu is built: its first-visit hint over it (the menu's content).
    std::function<void(std::shared_ptr<rt::DisplayObject> menu)> firstVisit;
    ItemPurchase* purchase = nullptr;
    // The store's price of an item (-1: not known yet), in credits.
    std::function<std::int64_t(const std::string& item)> price;
    // A completed purchase's records: the revenue (item, dollars, order,
    // source), the social-network user id, and the stamps of the last
    // purchase (and, on the web, the first deposit).
    std::function<void(const std::string& item, double dollars, const std::string& orderId, const std::string& source)>
        transaction;
    std::function<std::string()> userId;
    std::function<void()> purchaseCompleted;
    // A device's revenue record: the value and its fields.
    std::function<void(double value, const nlohmann::json& fields)> revenue;
    // The payment vault refreshed (its coins on display).
    std::function<void()> refreshVault;
    // The local reminder that the day's rounds are ready again at that
    // moment (service seconds).
    std::function<void(std::int64_t readyAt)> remindRoundsReady;
    // Asks the service for yesterday's place; the service pays its prize
    // once per player and day and says what it paid.
    std::function<void(const rt::Lifetime& owner, std::function<void(YesterdayResult)> done)> claimYesterday;
    // The balances rose by a prize: the displays catch up.
    std::function<void(const TournamentPrize& paid)> prizeCredited;
    // The game's sounds ("buy").
    std::function<void(const std::string& sound)> playSound;
    // A social-network story ("winTournament") with its arguments.
    std::function<void(const std::string& story, const nlohmann::json& args)> post;
    // Analytics: an event and its fields; the player's level and balances.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<int()> level;
    std::function<std::int64_t()> coins, tickets;
    // Localized text of an id (the id itself when the table lacks it).
    std::function<std::string(const std::string& id)> text;
    // Localizes the texts of a frame entered after the screen was made.
    std::function<void(rt::DisplayObject& shown)> localize;
    // The power-ups the tournament room does not allow.
    std::function<std::vector<std::string>()> barredPowerUps;
    // The web strip of the room's collection items: the items, the owned
    // count of one and of the room's distinct items, an item's picture into
    // a holder (inside 35 by 35), and the player's collections at the
    // room (with their tutorial while it is due).
    std::function<std::vector<TournamentItem>()> roomItems;
    std::function<int(const std::string& key)> ownedCount;
    std::function<int()> ownedInRoom;
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> itemPicture;
    std::function<void()> openCollections;
    // A timed error notice (text, milliseconds) over the screen.
    std::function<void(const std::string& text, int ms)> errorNotice;
};

} // namespace rooms
