// The economy's neighbours as the wiring report sees them: every neighbour
// left null or unbound is listed by its own name, a late one bound to an
// owner not made yet (or gone) is listed too and read as none, and a set
// handed in whole lists none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/economy/EconomyNeighbours.h"

namespace {

using namespace bingo;

// One owner standing for every feature the economy names by interface.
class EconomyOwners final : public EconomyRoomReads,
                            public EconomySpins,
                            public EconomySessionJoins,
                            public EconomySessionScreens,
                            public EconomyModuleSide {
public:
    std::int32_t roomOnShowId() override { return 0; }
    std::int64_t spinCount() override { return 0; }
    bool creditIncentiveAd(const std::string&) override { return false; }
    void openSpinReward() override {}
    void bingosCounted(std::int64_t) override {}
    void sessionJoined() override {}
    void refreshTopBar(const std::string&) override {}
    void showLoading(const std::string&) override {}
    void hideLoading() override {}
    void track(const std::string&, const nlohmann::json&) override {}
    content::Rooms* catalogue() override { return nullptr; }
    void startPromotions() override {}
    void fillSessionScreens(svc::SessionHooks&) override {}
};

struct EconomySlots {
    // The start-up's session screens, made before the economy and kept here.
    std::unique_ptr<EconomyOwners> startup = std::make_unique<EconomyOwners>();
    std::unique_ptr<EconomyOwners> before = std::make_unique<EconomyOwners>();
    std::unique_ptr<EconomyOwners> after = std::make_unique<EconomyOwners>();
};

// The set as the root hands it in: the room link bound to `before`'s slot,
// the bonuses and the offers, made after the economy, to `after`'s.
EconomyNeighbours wholeEconomySet(EconomyOwners& made, const EconomySlots& slots) {
    EconomyNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.stage = static_cast<rt::Stage*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.save = static_cast<svc::SavePlayerIO*>(any);
    n.stores = static_cast<rt::LocalStores*>(any);
    n.room = LateNeighbour<EconomyRoomReads>::of(slots.before);
    n.sessionScreens = LateNeighbour<EconomySessionScreens>::of(slots.startup);
    n.bonus = LateNeighbour<EconomySpins>::of(slots.after);
    n.offers = LateNeighbour<EconomySessionJoins>::of(slots.after);
    n.root = std::make_shared<EconomyOwners>();
    return n;
}

struct EconomyLeftOut {
    const char* missing;
    std::function<void(EconomyNeighbours&)> leaveOut;
};

TEST(EconomyNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<EconomyLeftOut> cases = {
        {"loop", [](EconomyNeighbours& n) { n.loop = nullptr; }},
        {"stage", [](EconomyNeighbours& n) { n.stage = nullptr; }},
        {"login", [](EconomyNeighbours& n) { n.login = nullptr; }},
        {"save", [](EconomyNeighbours& n) { n.save = nullptr; }},
        {"stores", [](EconomyNeighbours& n) { n.stores = nullptr; }},
        {"room", [](EconomyNeighbours& n) { n.room = {}; }},
        {"sessionScreens", [](EconomyNeighbours& n) { n.sessionScreens = {}; }},
        {"bonus", [](EconomyNeighbours& n) { n.bonus = {}; }},
        {"offers", [](EconomyNeighbours& n) { n.offers = {}; }},
        {"root", [](EconomyNeighbours& n) { n.root.reset(); }},
    };
    EconomyOwners made;
    const EconomySlots slots;
    EXPECT_TRUE(wholeEconomySet(made, slots).missingSlots().empty());
    for (const EconomyLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        EconomyNeighbours n = wholeEconomySet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("economy neighbours: ") + c.missing});
    }
}

TEST(EconomyNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    EconomyOwners made;
    EconomySlots slots;
    slots.after.reset();
    const EconomyNeighbours n = wholeEconomySet(made, slots);
    EXPECT_EQ(n.missingSlots(), (std::vector<std::string>{"economy neighbours: bonus", "economy neighbours: offers"}));
    EXPECT_EQ(n.bonus.get(), nullptr);
    slots.after = std::make_unique<EconomyOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.bonus.get(), slots.after.get());
    EXPECT_EQ(n.offers.get(), slots.after.get());
    slots.before.reset();
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"economy neighbours: room"});
    EXPECT_EQ(n.room.get(), nullptr);
}

} // namespace
