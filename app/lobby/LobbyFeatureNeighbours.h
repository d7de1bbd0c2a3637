#pragma once
// What the lobby (its doors, its top bar and its build) needs of the other
// features, one small interface per feature that provides it, implemented
// by that feature's owner. The lobby is made with the main object, before
// the player's record loads; the owners made with the record reach it as
// late neighbours (app/LateNeighbour.h). The set's wiring check lists a
// neighbour left unbound, and, once the lobby has shown its top bar, one
// whose owner is still not made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace content {
struct RoomData;
}

namespace lobby {
class PlayerCounters;
struct RoomExit;
class TopBar;
struct TopBarServices;
} // namespace lobby

namespace bingo {

class RoomLocks;

// The economy (ShellEconomy): the balances and the experience at which each
// level begins, level 1 first.
class LobbyEconomyReads {
public:
    virtual ~LobbyEconomyReads() = default;
    virtual const lobby::PlayerCounters& lobbyCounters() const = 0;
    virtual std::vector<std::int64_t> levelStarts() const = 0;
};

// The store (ShellStore): the top bar's "+" and store buttons, the settings
// panel's full-screen store and subscription offer, a rescue room's
// collection popup (its door's collection button).
class LobbyStoreDoors {
public:
    virtual ~LobbyStoreDoors() = default;
    virtual void openCoinPage() = 0;
    virtual void openTicketPage() = 0;
    virtual void openPowerUpPage() = 0;
    virtual void openFullStore() = 0;
    virtual void openSubscriptionOffer() = 0;
    virtual void openRescueCollection(const content::RoomData& room) = 0;
};

// The bonuses (ShellBonus): the spin offer (the web's spin "+"), the prize
// wheel, the slot machine, the daily gifts, and what the top bar's
// countdowns read of them.
class LobbyBonusDoors {
public:
    virtual ~LobbyBonusDoors() = default;
    virtual void openSpinOffer() = 0;
    virtual void openPrizeWheel() = 0;
    // False when the machine did not open.
    virtual bool openSlotMachineDoor() = 0;
    // The daily spinner, ready to spin or counting down.
    virtual void showDailySpinner(bool readyToSpin) = 0;
    // The daily tickets popup, through the lobby's team board.
    virtual void showDailyTickets() = 0;
    // When the daily tickets were last taken (seconds; 0: never).
    virtual double lastDailyTickets() const = 0;
    // The web wheel's daily free spin: when it was last paid out (seconds;
    // 0: never), and whether one is credited and not yet spun.
    virtual double lastFreeSpin() const = 0;
    virtual bool freeSpinPaidOut() const = 0;
    // The first-time spin is due.
    virtual bool firstTimeSpinDue() const = 0;
};

// The tournament (TournamentWiring): its screen, which its door opens, and
// the top bar's way in with its power-ups popup.
class LobbyTournamentDoors {
public:
    virtual ~LobbyTournamentDoors() = default;
    virtual void openMenu() = 0;
    virtual void openFromTopBar() = 0;
};

// The surprise room's quest (ShellSurprise).
class LobbySurpriseDoors {
public:
    virtual ~LobbySurpriseDoors() = default;
    // Today's quest is done: the room's door then refuses the room.
    virtual bool questAlreadyCompleted() const = 0;
    // Today's quest popup (the medals' plus button).
    virtual void openQuest() = 0;
    // The top bar's quest button.
    virtual void openFromTopBar() = 0;
    // The quest's set-up at each opening of the lobby.
    virtual void setUp() = 0;
};

// The profile popup (ShellProfile): the top bar's button, a door's room
// page, a friend's profile from the friends strip.
class LobbyProfileDoors {
public:
    virtual ~LobbyProfileDoors() = default;
    virtual void openFromTopBar() = 0;
    virtual void openOwnAt(std::int32_t roomId) = 0;
    virtual void openOf(const std::string& userId) = 0;
};

// The mega card's screen (ShellMegaCard): room 300's door and the top bar.
class LobbyMegaCardDoor {
public:
    virtual ~LobbyMegaCardDoor() = default;
    virtual void open() = 0;
};

// What a door's frame adds to "d" and the room id (ShellDisco: the disco
// room's mode of the day).
class LobbyDoorModes {
public:
    virtual ~LobbyDoorModes() = default;
    virtual std::string doorMode(std::int32_t roomId) const = 0;
};

// The pro copies of the newbie rooms, which the room count leaves out
// (RoomLink, from its level segregation).
class LobbyProRooms {
public:
    virtual ~LobbyProRooms() = default;
    virtual bool isProRoom(std::int32_t roomId) const = 0;
};

// The campaigns' popup request of the top bar, by trigger id (ShellCampaigns).
class LobbyCampaignRequests {
public:
    virtual ~LobbyCampaignRequests() = default;
    virtual void requestPopup(const std::string& trigger) = 0;
};

// The room link's ways out of a room (its module, app/room/RoomExits.cpp):
// the top bar's lobby button in the settings box.
class LobbyRoomExits {
public:
    virtual ~LobbyRoomExits() = default;
    virtual lobby::RoomExit roomExit() = 0;
};

// The help screen (the top bar's and the door panel's help), the lobby
// module's own (app/lobby/LobbyHelp.h).
class LobbyHelpPage {
public:
    virtual ~LobbyHelpPage() = default;
    virtual void openHelp() = 0;
};

// The rest of the top bar's services: its offer button, the slot button's
// test and what its group operations ask of the screens, the lobby module's
// own (app/lobby/LobbyTopBarSide.cpp).
class LobbyTopBarExtras {
public:
    virtual ~LobbyTopBarExtras() = default;
    virtual void fillTopBarExtras(lobby::TopBarServices& services) = 0;
};

// The steps the lobby's module provides the lobby itself, over the
// features it was handed: the message centre, the rescue story, the music
// and the surprise room (app/lobby/LobbyModuleInstall.cpp).
class LobbyRootServices {
public:
    virtual ~LobbyRootServices() = default;
    // The message centre (the top bar's mail button and the lobby's own call).
    virtual void openInbox() = 0;
    // A rescue room's whole story, from its first page (its door's story button).
    virtual void openRescueStory(std::int32_t roomId) = 0;
    // The lobby's music, once the lobby has built.
    virtual void playMenuMusic() = 0;
    // Which room is the surprise room today (-1: none).
    virtual std::int32_t surpriseRoomId() = 0;
};

// The lobby's neighbours, handed to it when it is made.
struct LobbyFeatureNeighbours {
    LateNeighbour<LobbyEconomyReads> economy;
    LateNeighbour<LobbyStoreDoors> store;
    LateNeighbour<LobbyBonusDoors> bonus;
    LateNeighbour<LobbyTournamentDoors> tournament;
    LateNeighbour<LobbySurpriseDoors> surprise;
    LateNeighbour<LobbyProfileDoors> profile;
    // Made before the lobby; they outlive it.
    LobbyMegaCardDoor* megaCard = nullptr;
    LobbyDoorModes* doorModes = nullptr;
    LobbyProRooms* proRooms = nullptr;
    LobbyCampaignRequests* campaigns = nullptr;
    // Whether a door's room can be entered (the lobby module's one rule,
    // app/lobby/RoomLocks.h) and the ways out of a room (the room module's).
    RoomLocks* locks = nullptr;
    LobbyRoomExits* roomExits = nullptr;
    LobbyHelpPage* help = nullptr;
    LobbyTopBarExtras* topBarExtras = nullptr;
    // The lobby keeps its module's side.
    std::unique_ptr<LobbyRootServices> root;

    // The neighbours missing, as "lobby neighbours: <name>": every unbound
    // or null one, and once `lobbyShown`, every late one not made yet.
    std::vector<std::string> missingSlots(bool lobbyShown) const {
        std::vector<std::string> missing;
        const auto late = [&](const char* name, bool bound, bool made) {
            if (!bound || (lobbyShown && !made)) missing.push_back(std::string("lobby neighbours: ") + name);
        };
        late("economy", economy.bound(), economy.get() != nullptr);
        late("store", store.bound(), store.get() != nullptr);
        late("bonus", bonus.bound(), bonus.get() != nullptr);
        late("tournament", tournament.bound(), tournament.get() != nullptr);
        late("surprise", surprise.bound(), surprise.get() != nullptr);
        late("profile", profile.bound(), profile.get() != nullptr);
        const auto made = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("lobby neighbours: ") + name);
        };
        made("megaCard", megaCard != nullptr);
        made("doorModes", doorModes != nullptr);
        made("proRooms", proRooms != nullptr);
        made("campaigns", campaigns != nullptr);
        made("locks", locks != nullptr);
        made("roomExits", roomExits != nullptr);
        made("help", help != nullptr);
        made("topBarExtras", topBarExtras != nullptr);
        made("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
