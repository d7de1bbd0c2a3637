#pragma once
// What the lobby's team board needs from the features around it, one small
// interface per feature it reads, handed in each time the lobby makes its
// board. Each is a small class in its owner's folder that reads the owner's
// module slot at each use (app/lobby/TeamBoardProviders.h), and the lobby
// module's own side, `TeamBoardLobbySide`. The board's hooks hold the set,
// and with it its check, while the board lives: a neighbour left out is
// listed as "team board neighbours: <name>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bonus {
class DailyBonus;
class WeeklyBonus;
} // namespace bonus
namespace social {
enum class TopBarCue;
struct TeamBoardHooks;
} // namespace social

namespace bingo {

// The start-up's player: the login's id, its reload of a team mate's record,
// the guest gate's sign-in and the disco room among the room contents.
class TeamBoardStartupReads {
public:
    virtual ~TeamBoardStartupReads() = default;
    virtual std::string userId() = 0;
    // Reloads a player's record; `done` runs once it answers, whatever it says.
    virtual void reloadPlayer(const std::string& uid, std::function<void()> done) = 0;
    // Web guests: keeps the guest, then registers on the portal or the social network.
    virtual void signIn() = 0;
    // The room roles' disco room (negative: none) and whether the room
    // contents hold a room.
    virtual std::int32_t discoRoomId() = 0;
    virtual bool roomContentHeld(std::int32_t roomId) = 0;
};

// The bonuses: the board's daily and weekly stores (null before the
// bonuses), the daily tickets popup and the slot machine.
class TeamBoardBonusReads {
public:
    virtual ~TeamBoardBonusReads() = default;
    virtual bonus::DailyBonus* daily() = 0;
    virtual bonus::WeeklyBonus* weekly() = 0;
    virtual void openDailyResume(std::function<void()> closed) = 0;
    virtual bool slotMachineAllowed(const std::string& userId) = 0;
    // Opens the machine (its room's lock asked before); logs a line without the bonuses.
    virtual void openSlotMachine() = 0;
};

// The tutorial: whether its new flow is on show, and its bonus step.
class TeamBoardTutorialReads {
public:
    virtual ~TeamBoardTutorialReads() = default;
    virtual bool newFlowShowing() = 0;
    virtual void openBonusTutorial() = 0;
};

// The store and its offers: the power-up shop and whether an offer runs.
class TeamBoardStoreReads {
public:
    virtual ~TeamBoardStoreReads() = default;
    virtual void openPowerUpShop() = 0;
    virtual bool offerRunning() = 0;
};

// The social features: the nudge, a "send_ten_coins" gift.
class TeamBoardSocialReads {
public:
    virtual ~TeamBoardSocialReads() = default;
    virtual void sendNudge(const std::string& uid, std::function<void()> after) = 0;
    virtual bool nudgedToday(const std::string& uid) = 0;
};

// The profile: a player's and the player's own.
class TeamBoardProfileReads {
public:
    virtual ~TeamBoardProfileReads() = default;
    virtual void open(const std::string& uid) = 0;
    virtual void openOwn() = 0;
};

// The platform: the page script "inviteFriends" (the portal's own invitation).
class TeamBoardPlatformReads {
public:
    virtual ~TeamBoardPlatformReads() = default;
    virtual void portalInvite() = 0;
};

// The lobby: its rooms' locks and catalogue, its top bar and whether it is
// the current screen.
class TeamBoardLobbyReads {
public:
    virtual ~TeamBoardLobbyReads() = default;
    virtual bool roomOpenToPlayer(std::int32_t roomId) = 0;
    // The catalogue's special room (or else its room) is enabled.
    virtual bool roomEnabled(std::int32_t roomId) = 0;
    virtual void topBarCue(social::TopBarCue cue, bool mobile) = 0;
    // The top bar's offer button, in the board.
    virtual void openOffer() = 0;
    virtual bool lobbyIsCurrent() = 0;
};

// The lobby module's own side (app/lobby/LobbyTeamBoard.cpp): the social
// screens the board opens, the social module's, and the event log, tracking's.
class TeamBoardLobbySide {
public:
    virtual ~TeamBoardLobbySide() = default;
    virtual void openSendGifts() = 0;
    virtual void openInviteDialog() = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

struct TeamBoardNeighbours {
    // The device: a phone or tablet's board, and a retina tablet's.
    bool mobile = false;
    bool retinaTablet = false;
    std::shared_ptr<TeamBoardStartupReads> startup;
    std::shared_ptr<TeamBoardBonusReads> bonus;
    std::shared_ptr<TeamBoardTutorialReads> tutorial;
    std::shared_ptr<TeamBoardStoreReads> store;
    std::shared_ptr<TeamBoardSocialReads> social;
    std::shared_ptr<TeamBoardProfileReads> profile;
    std::shared_ptr<TeamBoardPlatformReads> platform;
    std::shared_ptr<TeamBoardLobbyReads> lobby;
    // The lobby's side (named "root" in the report, as before).
    std::shared_ptr<TeamBoardLobbySide> root;

    // The neighbours missing, as "team board neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("team board neighbours: ") + name);
        };
        need("startup", startup != nullptr);
        need("bonus", bonus != nullptr);
        need("tutorial", tutorial != nullptr);
        need("store", store != nullptr);
        need("social", social != nullptr);
        need("profile", profile != nullptr);
        need("platform", platform != nullptr);
        need("lobby", lobby != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// The board's hooks over the neighbours, which each hook holds, with their
// check, while the board lives (app/lobby/TeamBoardHookFill.cpp). The weekly
// bar's two hooks are its maker's.
social::TeamBoardHooks teamBoardHooksOf(TeamBoardNeighbours neighbours);

} // namespace bingo
