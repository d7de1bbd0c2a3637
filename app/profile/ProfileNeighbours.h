#pragma once
// What the profile popup (ShellProfile) needs of the other features, one
// small interface per feature that provides it, implemented by that
// feature's owner. The profile is made last in the record's step, over the
// economy, the bonuses, the summary and the store, which outlive it; they
// and the tutorial's parts are read at each use (app/LateNeighbour.h), as
// the popup's services may be asked while the popups go with the stage,
// after those owners. The set's wiring check lists a neighbour left null,
// unbound or not made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"

namespace content {
class FilesManager;
class Rooms;
struct RoomRoles;
} // namespace content
namespace lobby {
class RoomEntry;
}
namespace svc {
class FBManager;
class Save;
} // namespace svc
namespace tutorial {
class CollectionsTutorial;
class TutorialState;
} // namespace tutorial

namespace bingo {

namespace round {
class BingoWorld;
}
class LobbyModule;
class ShellBonus;
class ShellEconomy;
class ShellSummary;

// The store (ShellStore): the out-of-currency popup, coins (else medals)
// with what was to be bought (false when it did not show), and the
// power-up shop, whose closed runs as it goes.
class ProfileStoreDoors {
public:
    virtual ~ProfileStoreDoors() = default;
    virtual bool openNoMoney(bool coins, const std::string& toBuy) = 0;
    virtual void openPowerUpShopThen(std::function<void()> closed) = 0;
};

// The room link (RoomLink): the play world of the room the player is in
// (none in the lobby) and the pro copies of the newbie rooms.
class ProfileRoomReads {
public:
    virtual ~ProfileRoomReads() = default;
    virtual round::BingoWorld* world() const = 0;
    virtual bool isProRoom(std::int32_t roomId) const = 0;
};

// The room content (RoomContent): a content path as the address to load it
// from (devices: the room content cache first).
class ProfilePaths {
public:
    virtual ~ProfilePaths() = default;
    virtual std::string resolve(const std::string& path) = 0;
};

// The lobby (LobbyModule): its room catalogue (null until the lobby is
// first installed), the lobby again once the popup closed (its doors, its
// regular rooms, its animations), and its team board folded away while the
// popup shows (app/lobby/LobbyProfile.cpp).
class ProfileLobby {
public:
    virtual ~ProfileLobby() = default;
    virtual content::Rooms* rooms() = 0;
    virtual void lobbyClosed() = 0;
    virtual void hideTeamBoard() = 0;
};

// The profile module's own side over the features around it: the room's
// way out, the social features' friend picker and the tracking
// (app/profile/ProfileModule.cpp).
class ProfileModuleSide {
public:
    virtual ~ProfileModuleSide() = default;
    // Play from inside a room leaves it first.
    virtual void destroyGameToNull() = 0;
    // The friend picker for a gift or a help request of one kind.
    virtual void selectFriend(const std::string& giftType, bool request, std::function<void()> update) = 0;
    // The game's tracking log.
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

// The profile's neighbours, handed to it when it is made.
struct ProfileNeighbours {
    bool mobile = false;
    // Made before the profile; they outlive it.
    content::FilesManager* files = nullptr;
    svc::FBManager* login = nullptr;
    const content::RoomRoles* roles = nullptr;
    // The player's save (the jewel room's prize flag lives there).
    svc::Save* save = nullptr;
    ProfilePaths* paths = nullptr;
    LateNeighbour<ShellEconomy> economy;
    LateNeighbour<ShellBonus> bonus;
    LateNeighbour<ShellSummary> summary;
    // Starts a room from the lobby.
    LateNeighbour<lobby::RoomEntry> roomEntry;
    LateNeighbour<ProfileStoreDoors> store;
    LateNeighbour<ProfileRoomReads> room;
    // The tutorial's flags and the collections tutorial, read at each use.
    LateNeighbour<tutorial::TutorialState> tutorial;
    LateNeighbour<tutorial::CollectionsTutorial> collectionsTutorial;
    std::shared_ptr<ProfileLobby> lobby;
    // The profile module's side (named "root" in the report, as before);
    // the popup's services hold it too.
    std::shared_ptr<ProfileModuleSide> root;

    // The neighbours missing, as "profile neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("profile neighbours: ") + name);
        };
        need("files", files != nullptr);
        need("login", login != nullptr);
        need("roles", roles != nullptr);
        need("save", save != nullptr);
        need("paths", paths != nullptr);
        need("economy", economy.get() != nullptr);
        need("bonus", bonus.get() != nullptr);
        need("summary", summary.get() != nullptr);
        need("roomEntry", roomEntry.get() != nullptr);
        need("store", store.get() != nullptr);
        need("room", room.get() != nullptr);
        need("tutorial", tutorial.bound());
        need("collectionsTutorial", collectionsTutorial.bound());
        need("lobby", lobby != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Where the lobby's side comes from: app/lobby/LobbyProfile.cpp.
std::shared_ptr<ProfileLobby> profileLobby(LobbyModule& lobby);

} // namespace bingo
