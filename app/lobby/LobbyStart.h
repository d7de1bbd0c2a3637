#pragma once
// The lobby of the running game: the room catalogue the doors are drawn
// from, the one top bar and the saving indicator, installed as the screen
// manager's main menu (lobby::MainMenu). The lobby chain switches to it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/RoomDLC.h"
#include "content/Rooms.h"
#include "content/RoomRoles.h"
#include "lobby/LobbyServices.h"
#include "lobby/TopBar.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadTransport.h"

namespace bingo {

// What the lobby reads of the player's economy once it exists.
struct LobbyEconomy {
    // The balances (null before the economy is made: the save's raw values are read).
    std::function<const lobby::PlayerCounters*()> counters;
    // The experience at which each level begins, level 1 first.
    std::function<std::vector<std::int64_t>()> levelStarts;
    // The top bar's way out of a room (its lobby button in the settings box).
    lobby::RoomExit exit;
    // The store's coin page (the top bar's "+" and store buttons), its
    // ticket page (the ticket "+") and the spin offer popup (the spin "+").
    std::function<void()> store;
    std::function<void()> ticketStore;
    std::function<void()> getSpins;
    std::function<void()> powerUpStore;  // the power-up "+" and the store button
    // When the daily tickets bonus was last taken (seconds; 0: never), for
    // the top bar's countdown.
    std::function<double()> lastReceivedBonus;
    // The wheel's daily free spin on the web: when it was last paid out
    // (seconds; 0: never) and whether one is credited and not yet spun.
    std::function<double()> lastReceivedSpin;
    std::function<bool()> freeSpinPaidOut;
    // The daily gifts: the first-time spin is due, the daily spinner (ready
    // to spin or counting down) and the daily tickets popup.
    std::function<bool()> firstTimeSpin;
    std::function<void(bool readyToSpin)> openDailySpinner;
    std::function<void()> dailyBonus;
    // The message centre (the top bar's mail button and the lobby's own call).
    std::function<void()> inbox;
    // The tournament screen, which the tournament door opens, and the top
    // bar's way in, with its power-ups popup.
    std::function<void()> tournamentMenu;
    std::function<void()> tournamentRoom;
    // The prize wheel (the top bar's spin button) and the slot machine (the
    // slot-machine room's door and the top bar's slot button).
    std::function<void()> prizeWheel;
    std::function<void()> slotMachine;
    // The help screen (the top bar's and the door panel's help).
    std::function<void()> help;
    // The settings panel's full-screen store and subscription offer.
    std::function<void()> fullStore;
    std::function<void()> subscription;
    // The lobby's music, once the lobby has built.
    std::function<void()> playMenuMusic;
    // The profile popup: the top bar's button, a door's room page, a
    // friend's profile from the friends strip.
    std::function<void()> profile;
    std::function<void(std::int32_t roomId)> profileAt;
    std::function<void(const std::string& userId)> profileOf;
    // A rescue room's collection popup (its door's collection button).
    std::function<void(std::int32_t roomId)> rescueCollection;
    // A rescue room's whole story (its door's story button).
    std::function<void(std::int32_t roomId)> rescueStory;
    // The pro copies of the newbie rooms, which the room count leaves out.
    std::function<bool(std::int32_t roomId)> isProRoom;
    // The campaign glue's popup request of the top bar (a trigger id).
    std::function<void(const std::string& trigger)> crmRequest;
    // The mega card's screen (room 300's door and the top bar).
    std::function<void()> megaCardRoom;
    // The surprise room's quest of the day is done (its door then refuses
    // the room), and which room is the surprise room (-1: none).
    std::function<bool()> questAlreadyCompleted;
    std::function<std::int32_t()> surpriseRoomId;
    // What a door's frame adds to "d" and the room id: the disco room's mode of the day.
    std::function<std::string(std::int32_t roomId)> doorMode;
    // Today's quest popup (the top bar), and the quest's set-up at each
    // opening of the lobby.
    std::function<void()> surpriseQuest;
    // The top bar's quest button.
    std::function<void()> surpriseRoomButton;
    std::function<void()> prepareQuest;
    // The rest of the top bar's services: its offer button, the slot
    // button's test and what its group operations ask of the screens.
    std::function<void(lobby::TopBarServices&)> topBarExtras;
};

struct LobbyInstall {
    // Each call makes the lobby the manager's default main menu (the
    // catalogue is read once).
    std::function<void()> install;
    // The run's top bar; null until the lobby first shows it.
    std::function<lobby::TopBar*()> topBar;
    // The run's room catalogue; null until the first install. The session
    // room applies the service's list of enabled rooms to it.
    std::function<content::Rooms*()> rooms;
};

// The play buttons go to `entry`, which must outlive the installer; pictures
// the lobby loads itself come through `pictures` (the content store's), which
// must outlive it too.
LobbyInstall lobbyInstaller(rt::Loop& loop, content::RoomDLC& doors, content::RoomRoles& roles, lobby::RoomEntry* entry,
                            LobbyEconomy economy = {}, rt::LoadTransport* pictures = nullptr);

} // namespace bingo
