// The profile's neighbours as the wiring report sees them: a set handed in
// whole lists none, and each neighbour left null or unbound is listed by its
// own name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ProfileNeighbours.h"
#include "app/summary/ShellSummary.h"
#include "lobby/LobbyServices.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// A room entry that plays nothing.
class QuietRoomEntry final : public lobby::RoomEntry {
public:
    void playRoom(std::int32_t) override {}
};

class ProfileOwners final : public ProfileStoreDoors, public ProfileRoomReads, public ProfilePaths,
                            public ProfileLobby, public ProfileModuleSide {
public:
    bool openNoMoney(bool, const std::string&) override { return false; }
    void openPowerUpShopThen(std::function<void()>) override {}
    round::BingoWorld* world() const override { return nullptr; }
    bool isProRoom(std::int32_t) const override { return false; }
    std::string resolve(const std::string& path) override { return path; }
    content::Rooms* rooms() override { return nullptr; }
    void destroyGameToNull() override {}
    void lobbyClosed() override {}
    void hideTeamBoard() override {}
    void selectFriend(const std::string&, bool, std::function<void()>) override {}
    void track(const std::string&, const nlohmann::json&) override {}
};

// The root's slots of the owners the profile reads at each use. The owners
// it is made over stand in as an object's address, let go of unowned: the
// set only reads the slots, never the owners.
struct ProfileSlots {
    explicit ProfileSlots(void* any)
        : economy(static_cast<ShellEconomy*>(any)), bonus(static_cast<ShellBonus*>(any)),
          summary(static_cast<ShellSummary*>(any)) {}
    ~ProfileSlots() {
        (void)economy.release();
        (void)bonus.release();
        (void)summary.release();
    }
    ProfileSlots(const ProfileSlots&) = delete;
    ProfileSlots& operator=(const ProfileSlots&) = delete;
    std::unique_ptr<tutorial::TutorialState> tutorial;
    std::unique_ptr<tutorial::CollectionsTutorial> collections;
    std::unique_ptr<ProfileOwners> doors = std::make_unique<ProfileOwners>();
    std::unique_ptr<QuietRoomEntry> entry = std::make_unique<QuietRoomEntry>();
    std::unique_ptr<ShellEconomy> economy;
    std::unique_ptr<ShellBonus> bonus;
    std::unique_ptr<ShellSummary> summary;
};

// The set as the root hands it in; the plain inputs are only held as
// addresses here, never read, so any object's address stands in for them.
ProfileNeighbours wholeProfileSet(const ProfileSlots& slots, ProfileOwners& made) {
    ProfileNeighbours n;
    void* any = &made;
    n.files = static_cast<content::FilesManager*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.roles = static_cast<const content::RoomRoles*>(any);
    n.save = static_cast<svc::Save*>(any);
    n.paths = &made;
    n.economy = LateNeighbour<ShellEconomy>::of(slots.economy);
    n.bonus = LateNeighbour<ShellBonus>::of(slots.bonus);
    n.summary = LateNeighbour<ShellSummary>::of(slots.summary);
    n.roomEntry = LateNeighbour<lobby::RoomEntry>::of(slots.entry);
    n.store = LateNeighbour<ProfileStoreDoors>::of(slots.doors);
    n.room = LateNeighbour<ProfileRoomReads>::of(slots.doors);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.collectionsTutorial = LateNeighbour<tutorial::CollectionsTutorial>::of(slots.collections);
    n.lobby = std::make_shared<ProfileOwners>();
    n.root = std::make_shared<ProfileOwners>();
    return n;
}

struct ProfileOmission {
    const char* missing;
    std::function<void(ProfileNeighbours&)> leaveOut;
};

TEST(ProfileNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<ProfileOmission> cases = {
        {"files", [](ProfileNeighbours& n) { n.files = nullptr; }},
        {"login", [](ProfileNeighbours& n) { n.login = nullptr; }},
        {"roles", [](ProfileNeighbours& n) { n.roles = nullptr; }},
        {"save", [](ProfileNeighbours& n) { n.save = nullptr; }},
        {"economy", [](ProfileNeighbours& n) { n.economy = {}; }},
        {"bonus", [](ProfileNeighbours& n) { n.bonus = {}; }},
        {"summary", [](ProfileNeighbours& n) { n.summary = {}; }},
        {"roomEntry", [](ProfileNeighbours& n) { n.roomEntry = {}; }},
        {"store", [](ProfileNeighbours& n) { n.store = {}; }},
        {"room", [](ProfileNeighbours& n) { n.room = {}; }},
        {"paths", [](ProfileNeighbours& n) { n.paths = nullptr; }},
        {"tutorial", [](ProfileNeighbours& n) { n.tutorial = {}; }},
        {"collectionsTutorial", [](ProfileNeighbours& n) { n.collectionsTutorial = {}; }},
        {"lobby", [](ProfileNeighbours& n) { n.lobby.reset(); }},
        {"root", [](ProfileNeighbours& n) { n.root.reset(); }},
    };
    ProfileOwners made;
    const ProfileSlots slots(&made);
    EXPECT_TRUE(wholeProfileSet(slots, made).missingSlots().empty());
    for (const ProfileOmission& c : cases) {
        SCOPED_TRACE(c.missing);
        ProfileNeighbours n = wholeProfileSet(slots, made);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("profile neighbours: ") + c.missing});
    }
}

} // namespace
