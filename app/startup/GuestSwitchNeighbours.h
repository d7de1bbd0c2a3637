#pragma once
// What a device guest's switch to the social-network player in the running
// game (app/startup/GuestSwitch.h) needs of the other features, one small
// interface per feature, each a small class in its owner's folder that
// reads the owner's module slot at each use, and the start-up module's side
// over the lobby's updates, `GuestSwitchRootServices`. The start-up's module fills the guest
// gate's sign-in and switch from them; the switch holds the set, and with
// it its check ("guest switch neighbours: <name>"), until it lets go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/GuestSignIn.h"
#include "standins/gameservice/client/GameClient.h"

namespace bingo {

class LobbyModule;
class RoomModule;
class ShellEconomy;
class TournamentWiring;

// The economy (ShellEconomy): its figures, its session room and its coins'
// connection, which the switch moves from the guest to the social player
// (and back when the switch cannot finish). Nothing is done, and nothing
// answered, before the economy is made.
class GuestSwitchEconomy {
public:
    virtual ~GuestSwitchEconomy() = default;
    virtual bool made() = 0;
    // The guest's XP, tickets and coins at the press (none before the economy).
    virtual GuestAmounts amounts() = 0;
    virtual std::int64_t coins() = 0;
    // The session room's connection dropped while the login runs.
    virtual void disconnectSession() = 0;
    // The guest's session room again; false when none could open.
    virtual bool restartSession() = 0;
    // Coin changes still unanswered, settled on the guest's own connection.
    virtual bool coinChangesUnanswered() = 0;
    virtual void settleGuestCoins(gs::ClientPtr guest, std::function<void(bool settled)> done) = 0;
    // The connection the coins are mirrored from, moved, and read again.
    virtual gs::ClientPtr coinsClient() = 0;
    virtual void moveCoinsTo(gs::ClientPtr client) = 0;
    virtual void updateCoins(std::function<void()> done) = 0;
    // A session room of the player the login now holds, `opened` once it
    // has joined; false when none could open.
    virtual bool openSessionForNewPlayer(std::function<void()> opened) = 0;
    // The guest plays on over its own connection; false when no session room opens there.
    virtual bool playOnAsGuest(gs::ClientPtr guest) = 0;
};

// The room (RoomModule): whether a round is on screen.
class GuestSwitchRoom {
public:
    virtual ~GuestSwitchRoom() = default;
    virtual bool inRoom() = 0;
};

// The tournament (TournamentWiring): the player it ranks is the social
// player now, and a board still open offers the connection no more.
class GuestSwitchTournament {
public:
    virtual ~GuestSwitchTournament() = default;
    virtual void playerChanged(const std::string& servicePlayer, bool connected) = 0;
};

// The lobby (LobbyModule): the player's sound and music switches (stored,
// saved, told to the sound manager and the music, switching off tracked),
// and its top bar's pause, which leaves a room for the lobby, its settings
// and room-list buttons shown again, and its sound buttons as the switches
// stand. Nothing of the bar without a bar.
class GuestSwitchLobby {
public:
    virtual ~GuestSwitchLobby() = default;
    virtual void setSoundOn(bool on) = 0;
    virtual void setMusicOn(bool on) = 0;
    virtual void pauseTopBar() = 0;
    virtual void showTopBarButtons() = 0;
    virtual void showSoundButtons() = 0;
};

// The start-up module's side over the lobby's updates: the top bar's
// counters, and the lobby's entry popups again once the account popup
// closes over it (app/startup/StartupFeatureSets.cpp).
class GuestSwitchRootServices {
public:
    virtual ~GuestSwitchRootServices() = default;
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void continueLobbyPopups() = 0;
};

struct GuestSwitchFeatures {
    std::shared_ptr<GuestSwitchEconomy> economy;
    std::shared_ptr<GuestSwitchRoom> room;
    std::shared_ptr<GuestSwitchTournament> tournament;
    std::shared_ptr<GuestSwitchLobby> lobby;
    std::shared_ptr<GuestSwitchRootServices> root;

    // The neighbours missing, as "guest switch neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("guest switch neighbours: ") + name);
        };
        need("economy", economy != nullptr);
        need("room", room != nullptr);
        need("tournament", tournament != nullptr);
        need("lobby", lobby != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Where they come from, each over its owner's module slot:
// app/economy/EconomyGuestSwitch.cpp
std::shared_ptr<GuestSwitchEconomy> guestSwitchEconomy(const std::unique_ptr<ShellEconomy>& economy);
// app/room/RoomGuestSwitch.cpp
std::shared_ptr<GuestSwitchRoom> guestSwitchRoom(RoomModule& room);
// app/specialrooms/TournamentGuestSwitch.cpp
std::shared_ptr<GuestSwitchTournament> guestSwitchTournament(const std::unique_ptr<TournamentWiring>& tournament);
// app/lobby/LobbyGuestSwitch.cpp
std::shared_ptr<GuestSwitchLobby> guestSwitchLobby(LobbyModule& lobby);

} // namespace bingo
