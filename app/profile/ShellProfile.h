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
#include "runtime/core/Wiring.h"
#include "runtime/loader/LoadRequest.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/profile/ProfileNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "app/specialrooms/TournamentNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"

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

// Devices: the jewel room's downloaded jewel pictures for the profile, and
// their loads for the profile's library batch.
profile::JewelPictures deviceJewelPictures();
void addDeviceJewelLoads(std::vector<rt::LoadRequest>& items, const ProfileNeighbours& neighbours);

// The profile's avatar address for the viewed player on this host.
std::string avatarUrl(const svc::FBManager* login, bool mobile, const std::string& id);

class ShellProfile final : public LobbyProfileDoors,
                           public StoreProfileArt,
                           public MegaCardProfileDoor,
                           public SummaryProfileDoor,
                           public TournamentProfileDoor {
public:
    explicit ShellProfile(ProfileNeighbours neighbours);
    ~ShellProfile() override;
    ShellProfile(const ShellProfile&) = delete;
    ShellProfile& operator=(const ShellProfile&) = delete;

    // The first phase of the teardown: lets go of every neighbour, so
    // none of its hooks reaches another feature while the owners go.
    void release();
    const ProfileNeighbours& neighbours() const { return m_n; }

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
    // The round summary's door: the player's own popup at a room's page.
    void openAtCollection(int roomId, std::function<void()> closed) override { open({}, roomId, std::move(closed)); }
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

    ProfileNeighbours m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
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
