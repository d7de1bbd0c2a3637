// The profile's neighbours as the wiring report sees them: a set handed in
// whole lists none, and each neighbour left null or unbound is listed by its
// own name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/ProfileNeighbours.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

class ProfileOwners final : public ProfileStoreDoors, public ProfileRoomReads, public ProfilePaths, public ProfileRootServices {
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

struct ProfileSlots {
    std::unique_ptr<tutorial::TutorialState> tutorial;
    std::unique_ptr<tutorial::CollectionsTutorial> collections;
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
    n.economy = static_cast<ShellEconomy*>(any);
    n.bonus = static_cast<ShellBonus*>(any);
    n.summary = static_cast<ShellSummary*>(any);
    n.roomEntry = static_cast<lobby::RoomEntry*>(any);
    n.store = &made;
    n.room = &made;
    n.paths = &made;
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.collectionsTutorial = LateNeighbour<tutorial::CollectionsTutorial>::of(slots.collections);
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
        {"economy", [](ProfileNeighbours& n) { n.economy = nullptr; }},
        {"bonus", [](ProfileNeighbours& n) { n.bonus = nullptr; }},
        {"summary", [](ProfileNeighbours& n) { n.summary = nullptr; }},
        {"roomEntry", [](ProfileNeighbours& n) { n.roomEntry = nullptr; }},
        {"store", [](ProfileNeighbours& n) { n.store = nullptr; }},
        {"room", [](ProfileNeighbours& n) { n.room = nullptr; }},
        {"paths", [](ProfileNeighbours& n) { n.paths = nullptr; }},
        {"tutorial", [](ProfileNeighbours& n) { n.tutorial = {}; }},
        {"collectionsTutorial", [](ProfileNeighbours& n) { n.collectionsTutorial = {}; }},
        {"root", [](ProfileNeighbours& n) { n.root.reset(); }},
    };
    const ProfileSlots slots;
    ProfileOwners made;
    EXPECT_TRUE(wholeProfileSet(slots, made).missingSlots().empty());
    for (const ProfileOmission& c : cases) {
        SCOPED_TRACE(c.missing);
        ProfileNeighbours n = wholeProfileSet(slots, made);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("profile neighbours: ") + c.missing});
    }
}

} // namespace
