#pragma once
// The daily gifts in the running game: the services of the daily spinner,
// its results and the daily tickets popup, filled from the shell's bonus
// stores, economy, store, login and platform once all of them exist, and
// the openers the lobby and its top bar call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace bonus {
class DailyResume;
}
namespace content {
class Rooms;
}
namespace eco {
class Collections;
}
namespace svc {
class FBManager;
}

namespace bingo {

class ShellBonus;
class ShellEconomy;
class ShellStore;

struct DailyGiftParts {
    ShellBonus* bonus = nullptr;
    ShellEconomy* economy = nullptr;
    ShellStore* store = nullptr;
    svc::FBManager* login = nullptr;
    bool mobile = false;
    std::function<content::Rooms*()> rooms;
    std::function<eco::Collections*()> collections;
    // Redraws one kind of the top bar ("Money", "Tickets", ...).
    std::function<void(const std::string& kind)> refreshTopBar;
    // The daily tickets' story post (the tickets collected, the share box ticked).
    std::function<void(std::int64_t tickets, bool explicitShare)> postDailyTickets;
    // The invite dialog of the daily tickets popup's add-friends button.
    std::function<void()> inviteFriends;
    // The game's tracking, and the room being played (0 in the lobby).
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<int()> roomId;
    // Whether a tutorial is on screen: it pays no team-mate tickets.
    std::function<bool()> tutorialShowing;
};

// Installs the popups' services; they stay until the bonus goes.
void installDailyGifts(DailyGiftParts parts);

// The daily spinner popup, ready to spin or counting down.
void openDailySpinner(bool readyToSpin);
// The daily tickets popup; closed runs once it has gone.
void openDailyTickets(std::function<void()> closed = {});
// The same, with the popup it opened (none before the player save loads).
std::shared_ptr<bonus::DailyResume> openDailyTicketsPopup(std::function<void()> closed = {});
// The top bar's daily-bonus control: the lobby's team board opens the daily
// tickets (nothing while its new tutorial runs, nothing outside the lobby).
void openDailyTicketsThroughBoard();

} // namespace bingo
