// The bonuses' neighbours as the wiring report sees them: every neighbour
// left null or unbound is listed by its own name, a late one bound to an
// owner not made yet (or gone) is listed too, the tutorial's parts only when
// unbound (the first-use spin waits for them), and a set handed in whole
// lists none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bonus/BonusNeighbours.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "tutorial/Hints.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// One owner standing for every feature the bonuses name by interface.
class BonusOwners final : public BonusStoreDoors,
                          public eco::CollectionSource,
                          public BonusRoomReads,
                          public BonusModuleSide {
public:
    bool openNoMoney(bool, const std::string&) override { return false; }
    bool openSpinPage() override { return false; }
    eco::Collections& itemCollections() override { std::abort(); }
    round::BingoWorld* world() const override { return nullptr; }
    std::int32_t roomOnShowId() override { return 0; }
    void refreshTopBar(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    content::Rooms* catalogue() override { return nullptr; }
    void showIncentiveAd() override {}
    void adButtonChanged() override {}
    bool inMainMenu() override { return false; }
    void continueLobbyChain() override {}
};

// The room downloads are named by their own class and only held as an
// address here, never read: the slot holds any object's address and lets
// go of it unfreed.
struct DownloadsStandIn {
    explicit DownloadsStandIn(void* any) : slot(static_cast<content::RoomDLC*>(any)) {}
    ~DownloadsStandIn() { (void)slot.release(); }
    DownloadsStandIn(const DownloadsStandIn&) = delete;
    DownloadsStandIn& operator=(const DownloadsStandIn&) = delete;
    std::unique_ptr<content::RoomDLC> slot;
};

struct BonusSlots {
    std::unique_ptr<BonusOwners> before = std::make_unique<BonusOwners>();
    std::unique_ptr<BonusOwners> after = std::make_unique<BonusOwners>();
    // The tutorial's record and hints, not made yet.
    std::unique_ptr<tutorial::TutorialState> tutorial;
    std::unique_ptr<tutorial::FeatureHints> hints;
};

// The set as the root hands it in: the owners made before the bonuses bound
// to `before`'s slot, the ones made after them to `after`'s.
BonusNeighbours wholeBonusSet(BonusOwners& made, const DownloadsStandIn& downloads, const BonusSlots& slots) {
    BonusNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.save = static_cast<svc::Save*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.stores = static_cast<rt::LocalStores*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.roles = static_cast<const content::RoomRoles*>(any);
    n.room = LateNeighbour<BonusRoomReads>::of(slots.before);
    n.downloads = LateNeighbour<content::RoomDLC>::of(downloads.slot);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(slots.hints);
    n.store = LateNeighbour<BonusStoreDoors>::of(slots.after);
    n.collections = LateNeighbour<eco::CollectionSource>::of(slots.after);
    n.root = std::make_shared<BonusOwners>();
    return n;
}

struct BonusLeftOut {
    const char* missing;
    std::function<void(BonusNeighbours&)> leaveOut;
};

TEST(BonusNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<BonusLeftOut> cases = {
        {"loop", [](BonusNeighbours& n) { n.loop = nullptr; }},
        {"save", [](BonusNeighbours& n) { n.save = nullptr; }},
        {"login", [](BonusNeighbours& n) { n.login = nullptr; }},
        {"stores", [](BonusNeighbours& n) { n.stores = nullptr; }},
        {"economy", [](BonusNeighbours& n) { n.economy = nullptr; }},
        {"roles", [](BonusNeighbours& n) { n.roles = nullptr; }},
        {"room", [](BonusNeighbours& n) { n.room = {}; }},
        {"downloads", [](BonusNeighbours& n) { n.downloads = {}; }},
        {"tutorial", [](BonusNeighbours& n) { n.tutorial = {}; }},
        {"hints", [](BonusNeighbours& n) { n.hints = {}; }},
        {"store", [](BonusNeighbours& n) { n.store = {}; }},
        {"collections", [](BonusNeighbours& n) { n.collections = {}; }},
        {"root", [](BonusNeighbours& n) { n.root.reset(); }},
    };
    BonusOwners made;
    const DownloadsStandIn downloads(&made);
    const BonusSlots slots;
    // The tutorial's parts bound but not made are not a fault.
    EXPECT_TRUE(wholeBonusSet(made, downloads, slots).missingSlots().empty());
    for (const BonusLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        BonusNeighbours n = wholeBonusSet(made, downloads, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("bonus neighbours: ") + c.missing});
    }
}

TEST(BonusNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    BonusOwners made;
    const DownloadsStandIn downloads(&made);
    BonusSlots slots;
    slots.after.reset();
    const BonusNeighbours n = wholeBonusSet(made, downloads, slots);
    EXPECT_EQ(n.missingSlots(), (std::vector<std::string>{"bonus neighbours: store", "bonus neighbours: collections"}));
    EXPECT_EQ(n.store.get(), nullptr);
    slots.after = std::make_unique<BonusOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.store.get(), slots.after.get());
    EXPECT_EQ(n.collections.get(), slots.after.get());
    // An owner made before the bonuses, destroyed while a screen's hooks
    // may still ask it: read as none.
    slots.before.reset();
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"bonus neighbours: room"});
    EXPECT_EQ(n.room.get(), nullptr);
}

} // namespace
