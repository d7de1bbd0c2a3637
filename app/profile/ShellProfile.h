#pragma once

#include <nlohmann/json.hpp>
// The profile popup in the running game: the services it reads (the
// player's figures from the economy and the bonuses, the catalogue, the
// collections and the rules, the friends), the "profile" library fetched
// once per run, and the openers the lobby, the top bar, the friends strip
// and the round summary use.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profile/PatternProfile.h"
#include "profile/Profile.h"
#include "profile/ProfileServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/loader/LoadRequest.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "app/store/StoreNeighbours.h"

namespace content {
class FilesManager;
class Rooms;
struct RoomRoles;
}
namespace svc {
class FBManager;
class Save;
}

namespace bingo {

namespace round {
class BingoWorld;
}
class ShellBonus;
class ShellEconomy;
class ShellSummary;

struct ShellProfileContext {
    bool mobile = false;
    content::FilesManager* files = nullptr;
    svc::FBManager* login = nullptr;
    const content::RoomRoles* roles = nullptr;
    std::function<content::Rooms*()> rooms;
    std::function<ShellEconomy*()> economy;
    std::function<ShellBonus*()> bonus;
    std::function<ShellSummary*()> summary;
    // The play world of the room the player is in, none in the lobby.
    std::function<round::BingoWorld*()> world;
    std::function<bool(std::int32_t roomId)> isProRoom;
    // Starts a room from the lobby.
    std::function<void(std::int32_t roomId)> playRoom;
    std::function<void()> destroyGameToNull;
    std::function<bool()> inLobby;
    // The lobby again once the popup closed (its doors, its animations).
    std::function<void()> lobbyClosed;
    // The lobby's team board folds away while the popup shows.
    std::function<void()> hideTeamBoard;
    // The player's save (the jewel room's prize flag lives there).
    svc::Save* save = nullptr;
    // The not-enough-money popup: coins (else medals), with what was to be bought.
    std::function<void(bool coins, const std::string& toBuy)> noMoney;
    // The power-up shop; closed runs when it goes.
    std::function<void(std::function<void()> closed)> powerUpShop;
    // The friend picker for a gift or a help request of one kind.
    std::function<void(const std::string& giftType, bool request, std::function<void()> update)> selectFriend;
    // A tutorial is on screen (the close button waits for it).
    std::function<bool()> tutorialShowing;
    // The top bar's button opens nothing before the basic tutorial is done.
    std::function<bool()> basicTutorialDone;
    // The collections tutorial: whether the player's own profile opens with
    // it, its first step over the profile about to be listed, and the free
    // item bought in its item popup.
    std::function<bool()> collectionsTutorialDue;
    std::function<void(const std::shared_ptr<profile::Profile>& profile)> openCollectionsTutorial;
    std::function<void()> tutorialItemBought;
    // The game's tracking log.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // A content path as the address to load it from (devices: the room
    // content cache first).
    std::function<std::string(const std::string& path)> resolveAsset;
};

// Devices: the jewel room's downloaded jewel pictures for the profile, and
// their loads for the profile's library batch.
profile::JewelPictures deviceJewelPictures();
void addDeviceJewelLoads(std::vector<rt::LoadRequest>& items, const ShellProfileContext& context);

// The profile's avatar address for the viewed player on this host.
std::string avatarUrl(const svc::FBManager* login, bool mobile, const std::string& id);

class ShellProfile final : public LobbyProfileDoors, public StoreProfileArt, public MegaCardProfileDoor {
public:
    explicit ShellProfile(ShellProfileContext context);
    ~ShellProfile() override;
    ShellProfile(const ShellProfile&) = delete;
    ShellProfile& operator=(const ShellProfile&) = delete;

    // Opens the popup (a friend's for a non-empty id), at a room's page when
    // one is given; closed runs when it is closed.
    std::shared_ptr<profile::Profile> open(const std::string& friendId = {}, std::optional<std::int32_t> room = {},
                                           std::function<void()> closed = {});
    // The player's own profile from one of the collections tutorial's
    // openers (the top bar, a collection item of a door or of the room
    // information, the mega card screen, the team board's own slot): the
    // tutorial comes with it while it is due.
    std::shared_ptr<profile::Profile> openOwn(std::optional<std::int32_t> room = {}, std::function<void()> closed = {}) override;
    // The top bar's button: the current room's page inside a room, room 300
    // in the mega card room, room 101 in the tournament, else the profile
    // tab; the popup it opened before goes first. Before the basic tutorial
    // is done it opens nothing.
    void openFromTopBar() override;
    // The lobby's other doors into the profile: a door's room page, a
    // friend's from the friends strip.
    void openOwnAt(std::int32_t roomId) override { openOwn(roomId); }
    void openOf(const std::string& userId) override { open(userId); }
    const std::shared_ptr<profile::Profile>& shown() const { return m_shown; }
    const profile::ProfileServices& services() const { return m_services; }
    bool libraryRequested() const { return m_requested; }
    // The "profile" library, fetched once; done runs once it is in (the
    // store's collection item popup is drawn from it too).
    void loadLibrary(std::function<void()> done) override;
    // A round ended: in the jewel room its wins' jewels are credited now,
    // and the next profile built there flies them in.
    void roundEnded(round::BingoWorld& world);
    const std::optional<profile::JewelFlyIn>& pendingJewels() const { return m_jewelFlyIn; }

private:
    std::shared_ptr<profile::Profile> show(const std::string& friendId, std::optional<std::int32_t> room,
                                           std::function<void()> closed, bool tutorialOpener);
    void fillServices();
    void fillItemServices();

    ShellProfileContext m_ctx;
    std::unique_ptr<profile::PatternProfile> m_patternProfile;
    profile::ProfileServices m_services;
    std::shared_ptr<profile::Profile> m_shown;
    std::optional<profile::JewelFlyIn> m_jewelFlyIn;
    bool m_requested = false;
    bool m_loaded = false;
    std::vector<std::function<void()>> m_waiting;
    rt::Lifetime m_life;
};

} // namespace bingo
