// The surprise quest's neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, the room link
// bound but not made (or gone) is listed too and read as none, and a set
// handed in whole lists none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/specialrooms/SurpriseNeighbours.h"

namespace {

using namespace bingo;

// One owner standing for every feature the quest names by interface.
class SurpriseOwners final : public SurpriseRoomReads, public SurpriseRootServices {
public:
    int newbieRoomOf(int roomId) const override { return roomId; }
    void refreshTopBar(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    void notice(const std::string&, int) override {}
    void playRoom(int) override {}
    bool inMainMenu() override { return false; }
    void continueLobby() override {}
};

// The set as the root hands it in, the room link bound to `room`'s slot.
SurpriseNeighbours wholeSurpriseSet(SurpriseOwners& made, const std::unique_ptr<SurpriseOwners>& room) {
    SurpriseNeighbours n;
    void* any = &made;
    n.save = static_cast<svc::Save*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.room = LateNeighbour<SurpriseRoomReads>::of(room);
    n.root = std::make_shared<SurpriseOwners>();
    return n;
}

struct SurpriseLeftOut {
    const char* missing;
    std::function<void(SurpriseNeighbours&)> leaveOut;
};

TEST(SurpriseNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<SurpriseLeftOut> cases = {
        {"save", [](SurpriseNeighbours& n) { n.save = nullptr; }},
        {"economy", [](SurpriseNeighbours& n) { n.economy = nullptr; }},
        {"room", [](SurpriseNeighbours& n) { n.room = {}; }},
        {"root", [](SurpriseNeighbours& n) { n.root.reset(); }},
    };
    SurpriseOwners made;
    const auto room = std::make_unique<SurpriseOwners>();
    EXPECT_TRUE(wholeSurpriseSet(made, room).missingSlots().empty());
    for (const SurpriseLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        SurpriseNeighbours n = wholeSurpriseSet(made, room);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("surprise neighbours: ") + c.missing});
    }
}

TEST(SurpriseNeighbours, ARoomLinkNotMadeOrGoneIsListedAndReadAsNone) {
    SurpriseOwners made;
    std::unique_ptr<SurpriseOwners> room;
    const SurpriseNeighbours n = wholeSurpriseSet(made, room);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"surprise neighbours: room"});
    EXPECT_EQ(n.room.get(), nullptr);
    room = std::make_unique<SurpriseOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.room.get(), room.get());
    room.reset();
    EXPECT_EQ(n.room.get(), nullptr);
}

} // namespace
