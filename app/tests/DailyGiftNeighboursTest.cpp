// The daily gifts' neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, a late one
// bound to an owner not made yet (or gone) is listed too and read as none,
// the tutorial's record only when unbound, and a set handed in whole lists
// none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bonus/DailyGiftNeighbours.h"
#include "store/NoMoney.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// One owner standing for every feature the daily gifts name by interface.
class DailyGiftOwners final : public DailyGiftStoreDoors,
                              public eco::CollectionSource,
                              public DailyGiftRoomReads,
                              public DailyGiftStories,
                              public DailyGiftModuleSide {
public:
    std::int64_t itemCost(const std::string&) override { return -1; }
    store::Purchases& itemPurchases() override { std::abort(); }
    void showNoMoney(store::NoMoneyRequest) override {}
    void trackItemTransaction(const std::string&, double, const std::string&, const std::string&) override {}
    eco::Collections& itemCollections() override { std::abort(); }
    round::BingoWorld* world() const override { return nullptr; }
    void postDailyTickets(std::int64_t, bool) override {}
    content::Rooms* catalogue() override { return nullptr; }
    void refreshTopBar(const std::string&) override {}
    void inviteFriends() override {}
    void track(const std::string&, const nlohmann::json&) override {}
};

struct DailyGiftSlots {
    std::unique_ptr<DailyGiftOwners> before = std::make_unique<DailyGiftOwners>();
    std::unique_ptr<DailyGiftOwners> after = std::make_unique<DailyGiftOwners>();
    // The tutorial's record, not made yet.
    std::unique_ptr<tutorial::TutorialState> tutorial;
};

// The set as the root hands it in: the room link, the social features and
// the store bound to `before`'s slot, the summary (made after the store) to
// `after`'s.
DailyGiftNeighbours wholeDailyGiftSet(DailyGiftOwners& made, const DailyGiftSlots& slots) {
    DailyGiftNeighbours n;
    void* any = &made;
    n.bonus = static_cast<ShellBonus*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.store = LateNeighbour<DailyGiftStoreDoors>::of(slots.before);
    n.collections = LateNeighbour<eco::CollectionSource>::of(slots.after);
    n.room = LateNeighbour<DailyGiftRoomReads>::of(slots.before);
    n.social = LateNeighbour<DailyGiftStories>::of(slots.before);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.root = std::make_shared<DailyGiftOwners>();
    return n;
}

struct DailyGiftLeftOut {
    const char* missing;
    std::function<void(DailyGiftNeighbours&)> leaveOut;
};

TEST(DailyGiftNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<DailyGiftLeftOut> cases = {
        {"bonus", [](DailyGiftNeighbours& n) { n.bonus = nullptr; }},
        {"economy", [](DailyGiftNeighbours& n) { n.economy = nullptr; }},
        {"login", [](DailyGiftNeighbours& n) { n.login = nullptr; }},
        {"store", [](DailyGiftNeighbours& n) { n.store = {}; }},
        {"collections", [](DailyGiftNeighbours& n) { n.collections = {}; }},
        {"room", [](DailyGiftNeighbours& n) { n.room = {}; }},
        {"social", [](DailyGiftNeighbours& n) { n.social = {}; }},
        {"tutorial", [](DailyGiftNeighbours& n) { n.tutorial = {}; }},
        {"root", [](DailyGiftNeighbours& n) { n.root.reset(); }},
    };
    DailyGiftOwners made;
    const DailyGiftSlots slots;
    // The tutorial's record bound but not made is not a fault.
    EXPECT_TRUE(wholeDailyGiftSet(made, slots).missingSlots().empty());
    for (const DailyGiftLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        DailyGiftNeighbours n = wholeDailyGiftSet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("daily gift neighbours: ") + c.missing});
    }
}

TEST(DailyGiftNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    DailyGiftOwners made;
    DailyGiftSlots slots;
    slots.after.reset();
    const DailyGiftNeighbours n = wholeDailyGiftSet(made, slots);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"daily gift neighbours: collections"});
    EXPECT_EQ(n.collections.get(), nullptr);
    slots.after = std::make_unique<DailyGiftOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.collections.get(), slots.after.get());
    // The owners made before, gone while a popup may still ask them.
    slots.before.reset();
    EXPECT_EQ(n.missingSlots(), (std::vector<std::string>{"daily gift neighbours: store", "daily gift neighbours: room",
                                                          "daily gift neighbours: social"}));
    EXPECT_EQ(n.store.get(), nullptr);
    EXPECT_EQ(n.social.get(), nullptr);
}

} // namespace
