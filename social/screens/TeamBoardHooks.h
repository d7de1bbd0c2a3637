#pragma once
// What the team board and its strip need from the game around them, handed
// in by the app. The login's facts, the team's records and the screen
// manager are read where they live; these are the rest: the bonus stores,
// the popups the board opens and the top bar's buttons it moves aside.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bonus {
class DailyBonus;
class WeeklyBonus;
} // namespace bonus

namespace social {

// What a slot dispatches on the board when the board is to close.
inline constexpr const char* HIDE_TEAM_EVENT = "hideTeam";

// What the top bar does around the board.
enum class TopBarCue {
    BoardOpening,   // hides the buttons where the board opens (and the settings button on devices)
    BoardClosed,    // shows them again with the slot-machine and starter-pack buttons
    MedalHudShown,  // the bingo-medal display, back after the arrow closed the board
    MedalHudHidden,
    StoreOpening,   // the room buttons and the settings button make way for the shop
};

struct TeamBoardHooks {
    bool mobile = false;
    bool retinaTablet = false;
    bonus::DailyBonus* daily = nullptr;
    bonus::WeeklyBonus* weekly = nullptr;

    std::function<void(TopBarCue cue)> topBar;
    // The daily tickets popup; the callback runs when it closes.
    std::function<void(std::function<void()> closed)> openDailyResume;
    std::function<bool()> newTutorialShowing;
    std::function<void()> openPowerUpShop;
    std::function<void()> openInviteDialog;
    std::function<void()> openSendGifts;
    std::function<void()> openBonusTutorial;
    // Web guests: keeps the guest, then registers on the portal or the social network.
    std::function<void()> signIn;
    std::function<bool()> slotMachineAllowed;
    std::function<void()> openSlotMachine;
    // The disco room is enabled in the rooms data and among the room contents.
    std::function<bool()> discoPlayable;
    // A team mate's profile (reloaded first) and the player's own.
    std::function<void(const std::string& uid)> openFriendProfile;
    std::function<void()> openOwnProfile;
    // The nudge: a "send_ten_coins" gift; after runs when the send reports back.
    std::function<void(const std::string& uid, std::function<void()> after)> sendNudge;
    std::function<bool(const std::string& uid)> nudgedToday;
    // The page script "inviteFriends" (the portal's own invitation).
    std::function<void()> portalInvite;
    std::function<void()> showLoading, hideLoading;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    std::function<bool()> lobbyIsCurrent;
    // The weekly team-bingo bar on the board.
    std::function<void(bool shown)> showWeekly;
    std::function<void()> updateWeekly;
    // The offer of the top bar's offer button (the starter pack or the
    // promotion pack): whether one runs, and opening it.
    std::function<bool()> offerRunning;
    std::function<void()> openOffer;

    // The hooks still unset, as "team board: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

} // namespace social
