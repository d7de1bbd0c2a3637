// The round summary's neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, a late one
// bound to an owner not made yet (or gone) is listed too, and a set handed
// in whole lists none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/social/ShellSocial.h"
#include "app/summary/SummaryModule.h"
#include "app/summary/SummaryNeighbours.h"
#include "content/RoomDLC.h"
#include "tutorial/RoomTutorials.h"

namespace {

using namespace bingo;

// One owner standing for every feature the summary names by interface.
class SummaryOwners final : public SummaryRoomReads,
                            public SummaryAdBreaks,
                            public SummaryMysteryRooms,
                            public SummaryTournamentScore,
                            public SummaryVaultRecords,
                            public SummaryProfileDoor,
                            public SummaryModuleSide {
public:
    round::BingoWorld* world() const override { return nullptr; }
    bool isMysteryRoom() const override { return false; }
    void rejoinRoom() override {}
    bool bingoInterstitialDue() override { return false; }
    void bingoEnds() override {}
    bool spenderExcluded() override { return false; }
    void postRound() override {}
    bool isMysteryRoom(int) const override { return false; }
    std::int64_t ticketsReward() const override { return 0; }
    void showClues(std::function<void()>) override {}
    void submitDayScore() override {}
    eco::summary::SummaryTournament* dayRecord() override { return nullptr; }
    void recordCollectionItem(std::function<void(bool)>) override {}
    void openAtCollection(int, std::function<void()>) override {}
    void refreshTopBar(const std::string&) override {}
    void refreshBarCounter(const std::string&) override {}
    void leaveToLobby() override {}
    void tournamentScreen() override {}
    void newInGameScreen() override {}
    eco::summary::TutorialState tutorial() override { return {}; }
    void contentRequest(const std::string&) override {}
    void log(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
};

// The owners the summary names by their own class (the room downloads, the
// room tutorials, the social features) are only held as addresses here,
// never read: a slot holds any object's address and lets go of it unfreed.
template <class Owner>
struct StandIn {
    explicit StandIn(void* any) : slot(static_cast<Owner*>(any)) {}
    ~StandIn() { (void)slot.release(); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    std::unique_ptr<Owner> slot;
};

struct ConcreteOwners {
    explicit ConcreteOwners(void* any) : downloads(any), roomTutorials(any), social(any) {}
    StandIn<content::RoomDLC> downloads;
    StandIn<tutorial::RoomTutorials> roomTutorials;
    StandIn<ShellSocial> social;
};

// The set as the root hands it in: the owners made before the summary bound
// to `before`'s slot, the ones made after it to `after`'s.
SummaryNeighbours wholeSummarySet(SummaryOwners& made, const ConcreteOwners& concrete,
                                  const std::unique_ptr<SummaryOwners>& before,
                                  const std::unique_ptr<SummaryOwners>& after) {
    SummaryNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.save = static_cast<svc::Save*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.quests = static_cast<eco::SurpriseQuests*>(any);
    n.room = LateNeighbour<SummaryRoomReads>::of(before);
    n.ads = LateNeighbour<SummaryAdBreaks>::of(before);
    n.mystery = LateNeighbour<SummaryMysteryRooms>::of(before);
    n.tournament = LateNeighbour<SummaryTournamentScore>::of(before);
    n.store = LateNeighbour<SummaryVaultRecords>::of(before);
    n.downloads = LateNeighbour<content::RoomDLC>::of(concrete.downloads.slot);
    n.roomTutorials = LateNeighbour<tutorial::RoomTutorials>::of(concrete.roomTutorials.slot);
    n.profile = LateNeighbour<SummaryProfileDoor>::of(after);
    n.social = LateNeighbour<ShellSocial>::of(concrete.social.slot);
    n.root = std::make_shared<SummaryOwners>();
    return n;
}

struct LeftOut {
    const char* missing;
    std::function<void(SummaryNeighbours&)> leaveOut;
};

TEST(SummaryNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<LeftOut> cases = {
        {"loop", [](SummaryNeighbours& n) { n.loop = nullptr; }},
        {"economy", [](SummaryNeighbours& n) { n.economy = nullptr; }},
        {"save", [](SummaryNeighbours& n) { n.save = nullptr; }},
        {"login", [](SummaryNeighbours& n) { n.login = nullptr; }},
        {"quests", [](SummaryNeighbours& n) { n.quests = nullptr; }},
        {"room", [](SummaryNeighbours& n) { n.room = {}; }},
        {"ads", [](SummaryNeighbours& n) { n.ads = {}; }},
        {"mystery", [](SummaryNeighbours& n) { n.mystery = {}; }},
        {"tournament", [](SummaryNeighbours& n) { n.tournament = {}; }},
        {"store", [](SummaryNeighbours& n) { n.store = {}; }},
        {"downloads", [](SummaryNeighbours& n) { n.downloads = {}; }},
        {"roomTutorials", [](SummaryNeighbours& n) { n.roomTutorials = {}; }},
        {"profile", [](SummaryNeighbours& n) { n.profile = {}; }},
        {"social", [](SummaryNeighbours& n) { n.social = {}; }},
        {"root", [](SummaryNeighbours& n) { n.root.reset(); }},
    };
    SummaryOwners made;
    const ConcreteOwners concrete(&made);
    const auto before = std::make_unique<SummaryOwners>();
    const auto after = std::make_unique<SummaryOwners>();
    EXPECT_TRUE(wholeSummarySet(made, concrete, before, after).missingSlots().empty());
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        SummaryNeighbours n = wholeSummarySet(made, concrete, before, after);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("summary neighbours: ") + c.missing});
    }
    // The catalogue may be missing (no rooms): not a wiring fault.
    SummaryNeighbours n = wholeSummarySet(made, concrete, before, after);
    n.rooms = nullptr;
    EXPECT_TRUE(n.missingSlots().empty());
}

TEST(SummaryNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    const std::vector<std::string> earlier = {"summary neighbours: room", "summary neighbours: ads",
                                              "summary neighbours: mystery", "summary neighbours: tournament",
                                              "summary neighbours: store"};
    SummaryOwners made;
    const ConcreteOwners concrete(&made);
    auto before = std::make_unique<SummaryOwners>();
    std::unique_ptr<SummaryOwners> after;
    const SummaryNeighbours n = wholeSummarySet(made, concrete, before, after);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"summary neighbours: profile"});
    EXPECT_EQ(n.profile.get(), nullptr);
    after = std::make_unique<SummaryOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.profile.get(), after.get());
    EXPECT_EQ(n.store.get(), before.get());
    // An owner made before the summary, destroyed while the summary's
    // popups may still ask it (they go with the stage): read as none.
    before.reset();
    EXPECT_EQ(n.missingSlots(), earlier);
    EXPECT_EQ(n.room.get(), nullptr);
    EXPECT_EQ(n.ads.get(), nullptr);
    // A replaced owner is followed, not the one first bound.
    after = std::make_unique<SummaryOwners>();
    EXPECT_EQ(n.profile.get(), after.get());
}

// The summary module's own neighbour: the lobby, made after it. Left
// unbound it is listed (both its parts); bound to a lobby not made yet it is
// not (there is no bar to redraw yet), and it reads the lobby once made.
TEST(SummaryNeighbours, TheModulesLobbyIsListedOnlyWhenLeftUnbound) {
    class Lobby final : public LobbyUpdates, public LobbyScreen {
    public:
        void refreshTopBar(const std::string&, bool) override {}
        void continueLobbyPopups() override {}
        content::Rooms* catalogue() const override { return nullptr; }
        lobby::TopBar* topBar() const override { return nullptr; }
        bool inLobby() const override { return false; }
        bool enterRoom(int) override { return false; }
    };
    SummaryModuleNeighbours n;
    EXPECT_EQ(n.missingSlots(),
              (std::vector<std::string>{"summary module neighbours: lobby", "summary module neighbours: lobbyScreen"}));
    std::unique_ptr<Lobby> lobby;
    n.lobby = LateLobby::of(lobby);
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.lobby.updates.get(), nullptr);
    lobby = std::make_unique<Lobby>();
    EXPECT_EQ(n.lobby.updates.get(), lobby.get());
    EXPECT_EQ(n.lobby.screen.get(), lobby.get());
}

} // namespace
