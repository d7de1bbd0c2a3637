// The collections tutorial's neighbours as the wiring report sees them:
// every neighbour left out is listed by its own name, a set handed in whole
// lists none, and the tutorial reports its set for as long as it lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace tutorial;

// One owner standing for every feature the tutorial names by interface.
class CollectionsOwners final : public CollectionsTutorialItems,
                                public CollectionsTutorialTickets,
                                public CollectionsTutorialLobby,
                                public CollectionsTutorialProfile {
public:
    bool pricedCollections() override { return true; }
    bool newlyCompletedCollection() override { return false; }
    std::shared_ptr<eco::CollectionComplete> openCollectionComplete(std::function<void()>) override { return nullptr; }
    std::int64_t dailyTicketsByRoom(int) override { return 0; }
    void hideTopBarButtons() override {}
    void showTopBarButtons() override {}
    void showTeamBoard() override {}
    void openOwnProfile() override {}
};

// One object fills all four slots, each through its own interface and with its own shared
// reference, so resetting one slot leaves the other three set.
CollectionsTutorialNeighbours wholeSet() {
    auto owners = std::make_shared<CollectionsOwners>();
    CollectionsTutorialNeighbours n;
    n.items = owners;
    n.tickets = owners;
    n.lobby = owners;
    n.profile = owners;
    return n;
}

// A slot's name as the report prints it, paired with the step that empties that slot.
struct LeftOut {
    const char* missing;
    std::function<void(CollectionsTutorialNeighbours&)> leaveOut;
};

// Built once and shared by both tests. A neighbour added to the set needs an entry here and a line
// in wholeSet() to be covered.
const std::vector<LeftOut>& leftOut() {
    static const std::vector<LeftOut> cases = {
        {"items", [](CollectionsTutorialNeighbours& n) { n.items.reset(); }},
        {"tickets", [](CollectionsTutorialNeighbours& n) { n.tickets.reset(); }},
        {"lobby", [](CollectionsTutorialNeighbours& n) { n.lobby.reset(); }},
        {"profile", [](CollectionsTutorialNeighbours& n) { n.profile.reset(); }},
    };
    return cases;
}

// Compares whole lines, so empty slots reported by other objects do not affect the answer.
bool reported(const std::string& line) {
    const std::vector<std::string> lines = rt::Wiring::emptySlots();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CollectionsTutorialNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    // The full set is checked first, so a line seen in the loop can only come from the slot just
    // emptied.
    EXPECT_TRUE(wholeSet().missingSlots().empty());
    for (const LeftOut& c : leftOut()) {
        SCOPED_TRACE(c.missing);
        CollectionsTutorialNeighbours n = wholeSet();
        c.leaveOut(n);
        // Comparing the whole vector also fails on an extra line: with items reset, the one entry
        // must be "collections tutorial neighbours: items".
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("collections tutorial neighbours: ") + c.missing});
    }
}

TEST(CollectionsTutorialNeighbours, TheTutorialReportsItsSetWhileItLives) {
    rt::Loop loop(true);
    // The default storage has no record hook and no stores, so nothing is read or written outside
    // the test.
    TutorialState state{TutorialStorage{}};
    // Locals are destroyed in reverse order, so the tutorials made below go before the flow, and
    // the flow before the state and loop.
    BasicTutorial flow(loop, state, TutorialHooks{});
    for (const LeftOut& c : leftOut()) {
        SCOPED_TRACE(c.missing);
        const std::string line = std::string("collections tutorial neighbours: ") + c.missing;
        CollectionsTutorialNeighbours n = wholeSet();
        c.leaveOut(n);
        {
            // The inner block ends the tutorial's life before the next check, which expects its
            // line to be gone from the report.
            CollectionsTutorial tutorial(flow, n);
            EXPECT_TRUE(reported(line));
        }
        EXPECT_FALSE(reported(line)) << "a tutorial gone still reports its set";
    }
    // Handed in whole, it reports nothing of its own.
    CollectionsTutorial whole(flow, wholeSet());
    // rfind with position 0 can match only at the start of the line, so a result of 0 means the
    // line has this prefix. Lines from other owners are allowed.
    for (const std::string& line : rt::Wiring::emptySlots())
        EXPECT_NE(line.rfind("collections tutorial neighbours:", 0), 0u) << line;
}

} // namespace
