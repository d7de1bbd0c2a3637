#pragma once
// What the room link needs of the features around it, one small interface
// per feature, from which its hooks (RoomLinkHooks) are filled. Each is a
// small class in its owner's folder that reads the owner's slot at each use
// (the link is made with the main object, before the owners made over the
// player's record; app/room/RoomLinkProviders.h); the side over the main
// object and the lobby's screens is `RoomLinkModuleSide`. The set's check
// lists each neighbour left out ("room link neighbours: <name>") while the
// hooks live.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace content {
struct RoomRoles;
}
namespace rt {
class Sprite;
}
namespace bingo::round {
struct SpecialRoomHooks;
class BingoWorld;
class Room;
} // namespace bingo::round

namespace bingo {

class RoomLocks;
struct RoomLinkHooks;

// The start-up: the login's record and downloads, the post loader's queue,
// the catalogue's room roles and whether the application is in front.
class RoomLinkStartup {
public:
    virtual ~RoomLinkStartup() = default;
    // The catalogue's special rooms; they outlive the link.
    virtual const content::RoomRoles* roles() = 0;
    virtual bool roomDownloaded(int roomId) = 0;
    virtual bool saveLoaded() = 0;
    // Entering a room closes the lobby's deferred queue; leaving opens it.
    virtual void closeLoadQueue() = 0;
    virtual void openLoadQueue() = 0;
    virtual bool appActive() = 0;
};

// The tutorials' record: whether the basic tutorial is behind the player.
class RoomLinkTutorial {
public:
    virtual ~RoomLinkTutorial() = default;
    virtual bool basicTutorialDone() = 0;
};

// The room content: where a room picture is loaded from.
class RoomLinkContent {
public:
    virtual ~RoomLinkContent() = default;
    virtual std::string resolveAsset(const std::string& path) = 0;
};

// The store and the offers: the out-of-currency popup, the shops the room
// opens, the vault's coin items and the pack's power-ups, and the starter
// pack's count of rounds played.
class RoomLinkStore {
public:
    virtual ~RoomLinkStore() = default;
    // False when no popup could be opened (`closed` has not run).
    virtual bool noMoney(bool coins, const std::string& what, std::function<void()> closed) = 0;
    virtual void openPowerUps() = 0;
    virtual void openCoins() = 0;
    virtual void openTickets() = 0;
    // False when there is no store yet (neither `bought` nor `failed` has run).
    virtual bool buyCoinItem(const std::string& item, std::function<void()> bought, std::function<void()> failed) = 0;
    virtual std::vector<std::string> packPowerUps() = 0;
    // False when there are no offers yet.
    virtual bool roundPlayed() = 0;
};

// The bonuses: the slot machine over the room, whether the player is
// offered it, the wheel's rewarded ad and the weekly bonus's rounds.
class RoomLinkBonus {
public:
    virtual ~RoomLinkBonus() = default;
    virtual void openSlotMachine() = 0;
    virtual bool slotsOffered() = 0;
    virtual bool adAvailable() = 0;
    virtual void cardsShown() = 0;
};

// The surprise quest: the cards shown for the round of the room on show
// count as bought for its room.
class RoomLinkSurprise {
public:
    virtual ~RoomLinkSurprise() = default;
    virtual void countCardsShown() = 0;
};

// The economy: the player's level and the session a lost connection restarts.
class RoomLinkEconomy {
public:
    virtual ~RoomLinkEconomy() = default;
    virtual int playerLevel() = 0;
    // False when there is no session to restart (`joined` will not run).
    virtual bool restartSession(std::function<void()> joined) = 0;
};

// The campaigns and the ads: the out-of-tickets offer and the round-over
// interstitial.
class RoomLinkCampaigns {
public:
    virtual ~RoomLinkCampaigns() = default;
    virtual bool outOfTicketsLimited(int roomId) = 0;
    virtual void showOutOfTicketsOffer() = 0;
    virtual void roundOverInterstitial() = 0;
};

// The lobby's music manager: the room's music and the settings' switch.
class RoomLinkMusic {
public:
    virtual ~RoomLinkMusic() = default;
    virtual void playRoomMusic(int musicId) = 0;
    virtual void setMusicEnabled(bool on) = 0;
    // A streamed room track paused: the manager stops it (not the menu's).
    virtual void pauseRoomTrack() = 0;
};

// A feature's own part of each new room's special hooks (its scripted
// rounds, its animation, its cards, its counters), filled by the feature
// that owns them when the play world is made.
class RoomLinkSpecialRoom {
public:
    virtual ~RoomLinkSpecialRoom() = default;
    virtual void wire(round::SpecialRoomHooks& special, round::Room& room,
                      std::function<round::BingoWorld*()> world) = 0;
};

// The link's side over the main object and the lobby's screens: the loading
// overlay and world layer, the screens' switches, the help pages, the event
// log and the top bar, made by the room module (app/room/RoomLinkModuleSide.h)
// over the pages a room opens (the lobby's help, the campaigns' ad).
class RoomLinkModuleSide {
public:
    virtual ~RoomLinkModuleSide() = default;
    virtual void showLoading(const std::string& message) = 0;
    virtual void setMsgLoading(const std::string& message) = 0;
    virtual void hideLoading() = 0;
    virtual std::shared_ptr<rt::Sprite> worldLayer() = 0;
    virtual void openHelp() = 0;
    virtual void openPuppiesHelp() = 0;
    virtual void showIncentiveAd() = 0;
    virtual void track(const std::string& event, const std::map<std::string, std::string>& fields) = 0;
    virtual void switchToMainMenu() = 0;
    virtual void switchToInGame() = 0;
    virtual void leaveToLobby() = 0;
    virtual void hideTopBar() = 0;
};

struct RoomLinkNeighbours {
    std::shared_ptr<RoomLinkStartup> startup;
    std::shared_ptr<RoomLinkTutorial> tutorial;
    std::shared_ptr<RoomLinkContent> content;
    std::shared_ptr<RoomLinkStore> store;
    std::shared_ptr<RoomLinkBonus> bonus;
    std::shared_ptr<RoomLinkSurprise> surprise;
    std::shared_ptr<RoomLinkEconomy> economy;
    std::shared_ptr<RoomLinkCampaigns> campaigns;
    std::shared_ptr<RoomLinkMusic> music;
    // The side the room module makes over the main object and the lobby's screens.
    std::shared_ptr<RoomLinkModuleSide> root;
    // Whether a room is open to the player (the lobby's rule, app/lobby/RoomLocks.h).
    std::shared_ptr<RoomLocks> locks;
    // Each part of a new room's special hooks, wired in this order: the room
    // tutorials' flags (app/tutorial), the pattern room's animation, the
    // wins the portal hears of (app/social), the tournament's rounds, the
    // panda's room, the disco's welcome and the pets' room (app/specialrooms).
    std::shared_ptr<RoomLinkSpecialRoom> roomTutorials;
    std::shared_ptr<RoomLinkSpecialRoom> patterns;
    std::shared_ptr<RoomLinkSpecialRoom> wins;
    std::shared_ptr<RoomLinkSpecialRoom> tournament;
    std::shared_ptr<RoomLinkSpecialRoom> panda;
    std::shared_ptr<RoomLinkSpecialRoom> disco;
    std::shared_ptr<RoomLinkSpecialRoom> pets;

    // The neighbours missing, as "room link neighbours: <name>".
    std::vector<std::string> missingSlots() const;
};

// The room link's hooks filled over the neighbours, which they hold, with
// their check, while one of them lives (app/room/RoomLinkHookFill.cpp). The
// wallet, the summary and the round's counters are set on the link later.
RoomLinkHooks roomLinkHooksOf(RoomLinkNeighbours neighbours);

} // namespace bingo
