// The mystery rooms' neighbours as the wiring report sees them: their owner
// is made before the player's record, so the record's owners are only
// bound, not made, when it is; a set handed in whole lists none, each
// neighbour left null or unbound is listed by its own name, and a late one
// reads as none until its owner is made and again once it is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/MysteryNeighbours.h"
#include "service/Save.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// One owner standing for every feature the mystery rooms name by interface.
class MysteryOwners final : public MysteryRoomReads,
                            public eco::CollectionSource,
                            public MysteryStories,
                            public MysteryRootServices {
public:
    round::Room& room() override { std::abort(); }
    eco::Collections& itemCollections() override { std::abort(); }
    void postInvestigation(int, bool) override {}
    void postInterrogation(int, bool) override {}
    void postSolved(int, bool) override {}
    const content::Rooms* catalogue() override { return nullptr; }
    void refreshTickets() override {}
};

// The slots the late holders read; the record's owners are not made.
struct MysterySlots {
    std::unique_ptr<svc::Save> save;
    std::unique_ptr<MysteryOwners> room = std::make_unique<MysteryOwners>();
    std::unique_ptr<ShellEconomy> economy;
    std::unique_ptr<MysteryOwners> social;
    std::unique_ptr<MysteryOwners> summary;
    std::unique_ptr<tutorial::TutorialState> tutorial;
};

MysteryNeighbours wholeMysterySet(MysteryOwners& made, const MysterySlots& slots) {
    MysteryNeighbours n;
    void* any = &made;
    n.login = static_cast<svc::FBManager*>(any);
    n.save = LateNeighbour<svc::Save>::of(slots.save);
    n.room = LateNeighbour<MysteryRoomReads>::of(slots.room);
    n.economy = LateNeighbour<ShellEconomy>::of(slots.economy);
    n.social = LateNeighbour<MysteryStories>::of(slots.social);
    n.collections = LateNeighbour<eco::CollectionSource>::of(slots.summary);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.root = std::make_shared<MysteryOwners>();
    return n;
}

struct MysteryLeftOut {
    const char* missing;
    std::function<void(MysteryNeighbours&)> leaveOut;
};

TEST(MysteryNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<MysteryLeftOut> cases = {
        {"login", [](MysteryNeighbours& n) { n.login = nullptr; }},
        {"save", [](MysteryNeighbours& n) { n.save = {}; }},
        {"room", [](MysteryNeighbours& n) { n.room = {}; }},
        {"economy", [](MysteryNeighbours& n) { n.economy = {}; }},
        {"social", [](MysteryNeighbours& n) { n.social = {}; }},
        {"collections", [](MysteryNeighbours& n) { n.collections = {}; }},
        {"tutorial", [](MysteryNeighbours& n) { n.tutorial = {}; }},
        {"root", [](MysteryNeighbours& n) { n.root.reset(); }},
    };
    MysteryOwners made;
    const MysterySlots slots;
    // The record's owners bound but not made are not a fault.
    EXPECT_TRUE(wholeMysterySet(made, slots).missingSlots().empty());
    for (const MysteryLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        MysteryNeighbours n = wholeMysterySet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("mystery neighbours: ") + c.missing});
    }
}

TEST(MysteryNeighbours, AnOwnerIsReadAtEachUse) {
    MysteryOwners made;
    MysterySlots slots;
    const MysteryNeighbours n = wholeMysterySet(made, slots);
    EXPECT_EQ(n.social.get(), nullptr);
    EXPECT_EQ(n.collections.get(), nullptr);
    slots.social = std::make_unique<MysteryOwners>();
    slots.summary = std::make_unique<MysteryOwners>();
    EXPECT_EQ(n.social.get(), slots.social.get());
    EXPECT_EQ(n.collections.get(), slots.summary.get());
    // The room link goes before the mystery rooms' owner: read as none.
    EXPECT_EQ(n.room.get(), slots.room.get());
    slots.room.reset();
    EXPECT_EQ(n.room.get(), nullptr);
    EXPECT_TRUE(n.missingSlots().empty());
}

} // namespace
