// The team board's neighbours: each left out is listed by name while the
// board's hooks live, and the hooks reach the neighbour that owns each step
// (a team mate's record reloaded before the profile opens, the slot machine
// behind the lobby's lock, the disco room's two conditions).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/TeamBoardNeighbours.h"
#include "runtime/core/Wiring.h"
#include "social/screens/TeamBoardHooks.h"

namespace {

using bingo::TeamBoardNeighbours;

// Every neighbour over one object, which writes down what it is asked.
class TeamBoardFakes final : public bingo::TeamBoardStartupReads,
                             public bingo::TeamBoardBonusReads,
                             public bingo::TeamBoardTutorialReads,
                             public bingo::TeamBoardStoreReads,
                             public bingo::TeamBoardSocialReads,
                             public bingo::TeamBoardProfileReads,
                             public bingo::TeamBoardPlatformReads,
                             public bingo::TeamBoardLobbyReads,
                             public bingo::TeamBoardLobbySide {
public:
    // The same "7" is the one id slotMachineAllowed accepts, so a hook that asked about another id
    // would be refused.
    std::string userId() override { return "7"; }
    void reloadPlayer(const std::string& uid, std::function<void()> done) override {
        // The request is noted and its answer kept back: done is not called here, so a test can
        // look at the state between the request and the answer, and plays the answer itself by
        // calling reloaded.
        asked.push_back("reload " + uid);
        reloaded = std::move(done);
    }
    void signIn() override { asked.push_back("sign in"); }
    std::int32_t discoRoomId() override { return disco; }
    // True for the id discoRoomId gives out and no other, so a hook asking about a different room
    // gets false even while held is true. roomEnabled works the same way.
    bool roomContentHeld(std::int32_t roomId) override { return held && roomId == disco; }
    bonus::DailyBonus* daily() override { return nullptr; }
    bonus::WeeklyBonus* weekly() override { return nullptr; }
    void openDailyResume(std::function<void()>) override { asked.push_back("daily tickets"); }
    bool slotMachineAllowed(const std::string& uid) override { return uid == "7"; }
    void openSlotMachine() override { asked.push_back("slot machine"); }
    bool newFlowShowing() override { return false; }
    void openBonusTutorial() override { asked.push_back("bonus tutorial"); }
    void openPowerUpShop() override { asked.push_back("power-up shop"); }
    bool offerRunning() override { return false; }
    void sendNudge(const std::string& uid, std::function<void()>) override { asked.push_back("nudge " + uid); }
    bool nudgedToday(const std::string&) override { return false; }
    void open(const std::string& uid) override { asked.push_back("profile " + uid); }
    void openOwn() override { asked.push_back("own profile"); }
    void portalInvite() override { asked.push_back("portal invite"); }
    // The answer is the same for every room id: the flag alone stands for the lobby's lock.
    bool roomOpenToPlayer(std::int32_t) override { return unlocked; }
    bool roomEnabled(std::int32_t roomId) override { return enabled && roomId == disco; }
    void topBarCue(social::TopBarCue, bool) override {}
    void openOffer() override {}
    bool lobbyIsCurrent() override { return true; }
    void openSendGifts() override {}
    void openInviteDialog() override {}
    void track(const std::string&, const nlohmann::json&) override {}

    std::int32_t disco = 40;
    bool held = true, enabled = true, unlocked = true;
    // Empty until reloadPlayer runs, so it also tells whether a reload was asked for. What it
    // holds keeps the hooks alive, and they share ownership of this object: a test has to clear it
    // to break that ring.
    std::function<void()> reloaded;
    // Requests in the order they came. Comparing the whole vector checks the order and also that
    // nothing else was noted. The fakes with empty bodies and the plain queries leave no entry.
    std::vector<std::string> asked;
};

// The nine slots share ownership of one object, each through its own interface. Resetting one slot
// therefore takes away that interface only; the object lives on through the others and through the
// caller's pointer.
TeamBoardNeighbours everyTeamBoardNeighbour(const std::shared_ptr<TeamBoardFakes>& all) {
    TeamBoardNeighbours n;
    n.startup = all;
    n.bonus = all;
    n.tutorial = all;
    n.store = all;
    n.social = all;
    n.profile = all;
    n.platform = all;
    n.lobby = all;
    n.root = all;
    return n;
}

// Matches the full slot text and asks only whether it is there, so a slot listed more than once
// still counts as reported.
bool teamBoardReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

struct TeamBoardMissingCase {
    // Used twice: as the end of the reported slot's text, and as the test's name, where googletest
    // takes only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas given for it must capture nothing.
    void (*leaveOut)(TeamBoardNeighbours&);
};

class TeamBoardMissingNeighbours : public ::testing::TestWithParam<TeamBoardMissingCase> {};

TEST_P(TeamBoardMissingNeighbours, AreListedByNameWhileTheBoardsHooksLive) {
    const TeamBoardMissingCase& c = GetParam();
    auto all = std::make_shared<TeamBoardFakes>();
    TeamBoardNeighbours n = everyTeamBoardNeighbour(all);
    // The full set has to report nothing first; otherwise the slot found after leaveOut could have
    // been there already.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("team board neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // The hooks live in this inner block while n outlives it, so the report's end further down
        // follows the hooks' lifetime and not that of the neighbour set.
        const social::TeamBoardHooks hooks = bingo::teamBoardHooksOf(n);
        EXPECT_TRUE(teamBoardReported(slot)) << c.name;
        // A hook over the missing neighbour does nothing rather than fail.
        hooks.openFriendProfile("12");
        hooks.openSlotMachine();
        hooks.discoPlayable();
    }
    // The reload's answer holds the set until it comes.
    EXPECT_TRUE(teamBoardReported(slot) == (all->reloaded != nullptr)) << c.name;
    // Lets go of the last holder of the hooks. With "startup" left out no reload reaches the fake,
    // so reloaded is already empty, the slot has gone at the end of the block, and this line
    // changes nothing.
    all->reloaded = nullptr;
    EXPECT_FALSE(teamBoardReported(slot)) << c.name << ": the hooks are gone";
}

// One case per member of the set. Each lambda must reset the member its string names, since the
// test builds the expected slot from that string: "store" has to yield "team board neighbours:
// store" and nothing more.
INSTANTIATE_TEST_SUITE_P(
    TeamBoardNeighbours, TeamBoardMissingNeighbours,
    ::testing::Values(TeamBoardMissingCase{"startup", [](TeamBoardNeighbours& n) { n.startup.reset(); }},
                      TeamBoardMissingCase{"bonus", [](TeamBoardNeighbours& n) { n.bonus.reset(); }},
                      TeamBoardMissingCase{"tutorial", [](TeamBoardNeighbours& n) { n.tutorial.reset(); }},
                      TeamBoardMissingCase{"store", [](TeamBoardNeighbours& n) { n.store.reset(); }},
                      TeamBoardMissingCase{"social", [](TeamBoardNeighbours& n) { n.social.reset(); }},
                      TeamBoardMissingCase{"profile", [](TeamBoardNeighbours& n) { n.profile.reset(); }},
                      TeamBoardMissingCase{"platform", [](TeamBoardNeighbours& n) { n.platform.reset(); }},
                      TeamBoardMissingCase{"lobby", [](TeamBoardNeighbours& n) { n.lobby.reset(); }},
                      TeamBoardMissingCase{"root", [](TeamBoardNeighbours& n) { n.root.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A team mate's profile opens only once the record's reload has answered.
TEST(TeamBoardNeighbours, AFriendsProfileOpensAfterItsRecordIsReloaded) {
    auto all = std::make_shared<TeamBoardFakes>();
    // The neighbour set is a temporary that ends with this statement, so the calls below run on
    // what the hooks themselves keep.
    const social::TeamBoardHooks hooks = bingo::teamBoardHooksOf(everyTeamBoardNeighbour(all));
    hooks.openFriendProfile("12");
    // Equality with a single entry shows that the profile has not been opened while the answer is
    // outstanding.
    EXPECT_EQ(all->asked, std::vector<std::string>{"reload 12"});
    // Stops the test here if no callback was stored, as calling an empty std::function throws.
    ASSERT_TRUE(all->reloaded);
    all->reloaded();
    EXPECT_EQ(all->asked, (std::vector<std::string>{"reload 12", "profile 12"}));
    EXPECT_TRUE(hooks.slotMachineAllowed()) << "the machine's test reads the login's id";
    all->reloaded = nullptr; // the reload's answer holds the hooks, which hold the fakes
}

// The slot machine opens past the lobby's lock only; the disco room is
// playable when the catalogue enables it and its content is held.
struct BoardRoomCase {
    const char* what;
    // The conditions, copied into the fake's flags of the same names. Cases are filled by
    // position, so the order of these bools and the two expected results after them matters.
    bool unlocked, enabled, held;
    bool machineOpens, discoPlayable;
};

class TeamBoardRooms : public ::testing::TestWithParam<BoardRoomCase> {};

TEST_P(TeamBoardRooms, FollowTheLobbysLockAndTheDiscosTwoConditions) {
    const BoardRoomCase& c = GetParam();
    auto all = std::make_shared<TeamBoardFakes>();
    all->unlocked = c.unlocked;
    all->enabled = c.enabled;
    all->held = c.held;
    const social::TeamBoardHooks hooks = bingo::teamBoardHooksOf(everyTeamBoardNeighbour(all));
    hooks.openSlotMachine();
    // Counts the one entry, so other requests would not disturb the check. A case that expects the
    // machine needs exactly one opening: two would compare as false and fail.
    EXPECT_EQ(std::count(all->asked.begin(), all->asked.end(), "slot machine") == 1, c.machineOpens) << c.what;
    EXPECT_EQ(hooks.discoPlayable(), c.discoPlayable) << c.what;
}

// After the open case, each row turns off one condition. "machine locked" is false, true, true and
// expects false, true: the lock stops the machine and leaves the disco playable. The last two rows
// turn off enabled and then held, and each alone makes the disco unplayable while the machine
// still opens.
INSTANTIATE_TEST_SUITE_P(TeamBoardNeighbours, TeamBoardRooms,
                         ::testing::Values(BoardRoomCase{"all open", true, true, true, true, true},
                                           BoardRoomCase{"machine locked", false, true, true, false, true},
                                           BoardRoomCase{"disco not enabled", true, false, true, true, false},
                                           BoardRoomCase{"disco not downloaded", true, true, false, true, false}),
                         [](const auto& param) {
                             std::string name = param.param.what;
                             // googletest allows no spaces in a parameter's name, so "machine
                             // locked" becomes "machine_locked"; the text in what stays readable
                             // for failure messages.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
