// The lobby's neighbours as the wiring report sees them: a neighbour left
// unbound or null is listed; a late one bound to an owner not made yet is
// listed only once the lobby has shown its bar; the holder follows its
// owner's slot (made, replaced, destroyed), never a stale owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/lobby/RoomLocks.h"
#include "lobby/LobbyServices.h"
#include "lobby/TopBar.h"

namespace {

using namespace bingo;

// One owner standing for every feature the lobby names.
class Everything final : public LobbyEconomyReads,
                         public LobbyStoreDoors,
                         public LobbyBonusDoors,
                         public LobbyTournamentDoors,
                         public LobbySurpriseDoors,
                         public LobbyProfileDoors,
                         public LobbyMegaCardDoor,
                         public LobbyDoorModes,
                         public LobbyProRooms,
                         public LobbyCampaignRequests,
                         public RoomLocks,
                         public LobbyRoomExits,
                         public LobbyHelpPage,
                         public LobbyTopBarExtras,
                         public LobbyRootServices {
public:
    // The id tells two owners apart: it comes back out through levelStarts, so a test can see
    // which instance a holder reached.
    explicit Everything(int id = 0) : id(id) {}
    int id;
    const lobby::PlayerCounters& lobbyCounters() const override { std::abort(); }
    // Puts the id last in the list: an owner made with id 2 returns {0, 2}, so back() gives 2. The
    // zero in front keeps the list non-empty for the default id as well.
    std::vector<std::int64_t> levelStarts() const override { return {0, std::int64_t{id}}; }
    void openCoinPage() override {}
    void openTicketPage() override {}
    void openPowerUpPage() override {}
    void openFullStore() override {}
    void openSubscriptionOffer() override {}
    void openRescueCollection(const content::RoomData&) override {}
    void openSpinOffer() override {}
    void openPrizeWheel() override {}
    bool openSlotMachineDoor() override { return true; }
    void showDailySpinner(bool) override {}
    void showDailyTickets() override {}
    double lastDailyTickets() const override { return 0; }
    double lastFreeSpin() const override { return 0; }
    bool freeSpinPaidOut() const override { return false; }
    bool firstTimeSpinDue() const override { return false; }
    void openMenu() override {}
    void openFromTopBar() override {}
    bool questAlreadyCompleted() const override { return false; }
    void openQuest() override {}
    void setUp() override {}
    void openOwnAt(std::int32_t) override {}
    void openOf(const std::string&) override {}
    void open() override {}
    std::string doorMode(std::int32_t) const override { return {}; }
    bool isProRoom(std::int32_t) const override { return false; }
    void requestPopup(const std::string&) override {}
    bool roomOpenToPlayer(std::int32_t) override { return true; }
    void openHelp() override {}
    void openInbox() override {}
    void openRescueStory(std::int32_t) override {}
    void playMenuMusic() override {}
    lobby::RoomExit roomExit() override { return {}; }
    void fillTopBarExtras(lobby::TopBarServices&) override {}
    std::int32_t surpriseRoomId() override { return -1; }
};

// The names reported for the late neighbours. They are expected when a holder is unbound, or when
// it is bound to an empty slot and the lobby has been shown.
const std::vector<std::string> kLate = {"lobby neighbours: economy", "lobby neighbours: store",
                                        "lobby neighbours: bonus",   "lobby neighbours: tournament",
                                        "lobby neighbours: surprise", "lobby neighbours: profile"};
// The names reported for the neighbours that must exist before the lobby does. A null one is
// listed whether or not the lobby has been shown, since there is no later moment at which it could
// be filled.
const std::vector<std::string> kMadeBefore = {"lobby neighbours: megaCard", "lobby neighbours: doorModes",
                                              "lobby neighbours: proRooms", "lobby neighbours: campaigns",
                                              "lobby neighbours: locks",    "lobby neighbours: roomExits",
                                              "lobby neighbours: help",     "lobby neighbours: topBarExtras",
                                              "lobby neighbours: root"};

// The set as the root hands it in: with `bindLate`, every late one bound to
// `owner`'s slot; the ones made before the lobby, `before` (none: left null).
LobbyFeatureNeighbours wired(const std::unique_ptr<Everything>& owner, bool bindLate, Everything* before) {
    // Starts from the default set, in which the late holders are unbound. The set keeps pointers
    // into `before` and refers to `owner`, so both must outlive what is returned.
    LobbyFeatureNeighbours n;
    n.megaCard = before;
    n.doorModes = before;
    n.proRooms = before;
    n.campaigns = before;
    n.locks = before;
    n.roomExits = before;
    n.help = before;
    n.topBarExtras = before;
    // The root is handed over as a unique_ptr, so the set owns it and needs an object of its own.
    // Giving it `before`, which lives on the test's stack, would have it deleted by the set.
    if (before) n.root = std::make_unique<Everything>();
    if (!bindLate) return n;
    // Passes the unique_ptr itself and not owner.get(): the holder has to read the slot at each
    // call, or an owner made or replaced afterwards would go unseen.
    n.economy = LateNeighbour<LobbyEconomyReads>::of(owner);
    n.store = LateNeighbour<LobbyStoreDoors>::of(owner);
    n.bonus = LateNeighbour<LobbyBonusDoors>::of(owner);
    n.tournament = LateNeighbour<LobbyTournamentDoors>::of(owner);
    n.surprise = LateNeighbour<LobbySurpriseDoors>::of(owner);
    n.profile = LateNeighbour<LobbyProfileDoors>::of(owner);
    return n;
}

// Takes a copy, so the shared name lists keep their order. Sorting both sides of the comparison
// leaves the report free to list its slots in whatever order it likes.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Merges two lists into one sorted expectation: the 6 late names and the 9 made before give 15.
// The result is already in the form the sorted report is compared with.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return sorted(a);
}

struct Case {
    const char* what;
    bool bound;         // the late ones bound to the owner's slot
    bool ownerMade;     // the owner in the slot is made
    bool beforeMade;    // the ones made before the lobby are handed in
    // Passed to missingSlots. It decides whether a bound holder over an empty slot counts as
    // missing or as merely not made yet.
    bool lobbyShown;
    // Has to be in sorted order, since it is compared as it stands with the sorted report.
    std::vector<std::string> missing;
};

TEST(LobbyFeatureNeighbours, TheReportListsWhatIsLeftEmpty) {
    // The fourth and fifth rows differ only in lobbyShown: over the same empty slot the report
    // goes from nothing to all six late names. The third row has an owner made but no holder bound
    // to it, so the late names are still listed.
    const std::vector<Case> cases = {
        {"nothing handed in", false, false, false, false, joined(kLate, kMadeBefore)},
        {"nothing handed in, the lobby shown", false, false, false, true, joined(kLate, kMadeBefore)},
        {"late ones unbound, the rest handed in", false, true, true, false, sorted(kLate)},
        {"before the record: owners not made yet", true, false, true, false, {}},
        {"the lobby shown, owners still not made", true, false, true, true, sorted(kLate)},
        {"the lobby shown over every owner", true, true, true, true, {}},
        {"the ones made before left null", true, true, false, true, sorted(kMadeBefore)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slot exists even when it holds no owner, which is what lets a holder be bound to it
        // early. It is declared before the set so that it is destroyed after it.
        std::unique_ptr<Everything> owner = c.ownerMade ? std::make_unique<Everything>() : nullptr;
        Everything before;
        const LobbyFeatureNeighbours n = wired(owner, c.bound, c.beforeMade ? &before : nullptr);
        EXPECT_EQ(sorted(n.missingSlots(c.lobbyShown)), c.missing);
    }
}

TEST(LobbyFeatureNeighbours, ALateNeighbourFollowsItsOwnersSlot) {
    std::unique_ptr<Everything> owner;
    const auto late = LateNeighbour<LobbyEconomyReads>::of(owner);
    // Bound and empty are separate states: the holder knows its slot although nothing is in it
    // yet. The report needs both to tell a forgotten binding from an owner that comes later.
    EXPECT_TRUE(late.bound());
    EXPECT_EQ(late.get(), nullptr);
    owner = std::make_unique<Everything>(1);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(late.get(), nullptr);
    EXPECT_EQ(late.get()->levelStarts().back(), 1);
    // A replaced owner (a new record) is the one asked, not the first.
    owner = std::make_unique<Everything>(2);
    EXPECT_EQ(late.get()->levelStarts().back(), 2);
    // Emptying the slot must bring the holder back to null; a pointer remembered from an earlier
    // call would now dangle.
    owner.reset();
    EXPECT_EQ(late.get(), nullptr);
    // A default holder has no slot at all, so get() has to answer null without trying to read one.
    EXPECT_FALSE(LateNeighbour<LobbyEconomyReads>().bound());
    EXPECT_EQ(LateNeighbour<LobbyEconomyReads>().get(), nullptr);
}

} // namespace
