// The basic tutorial's neighbours: each left out is listed by name while
// its hooks live, and its rooms tell the friends once they are entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/ModuleNeighboursCheck.h"
#include "app/tutorial/TutorialModule.h"
#include "app/tutorial/TutorialNeighbours.h"
#include "runtime/core/Wiring.h"
#include "tutorial/TutorialHooks.h"

namespace {

using bingo::TutorialNeighbours;

// Every neighbour over one object, writing what it was asked in one record.
class TutorialFakes final : public bingo::TutorialRoomDoors,
                            public bingo::TutorialStories,
                            public bingo::TutorialWallet,
                            public bingo::TutorialCollections,
                            public bingo::TutorialContent,
                            public bingo::TutorialBonus,
                            public bingo::TutorialTracking,
                            public bingo::TutorialRootServices {
public:
    // Enters at once: the callback runs before this call returns, so what the hooks do on entry
    // lands in the record directly after the "fake" line. The callback is called without a check,
    // and an empty std::function would throw here, so the hooks have to hand over one that can be
    // called.
    void playFakeRoom(int roomId, std::function<void()> entered) override {
        note("fake " + std::to_string(roomId));
        entered();
    }
    void playRoom(int roomId, std::function<void()> entered) override {
        note("enter " + std::to_string(roomId));
        entered();
    }
    bingo::round::BingoWorld* world() override { return nullptr; }
    void destroyGame() override { note("destroy"); }
    void destroyGameToNull() override { note("destroyToNull"); }
    void backToLobby(std::function<void()> shown) override {
        note("lobby");
        shown();
    }
    bool loadingGame() override { return false; }
    // A different function from the two-argument playRoom: this one opens nothing and takes no
    // callback. Its own word, "told", keeps the two apart in the record, where both carry the same
    // room id.
    void playRoom(int roomId) override { note("told " + std::to_string(roomId)); }
    // The comma notes the line and then yields true. With wallet false the && stops first, so a
    // refused gift returns false and leaves no line at all.
    bool addTickets(int tickets) override { return wallet && (note("tickets " + std::to_string(tickets)), true); }
    void changeCoins(std::int64_t, const std::string&) override {}
    std::int64_t coins() override { return 0; }
    bool addPowerUp(const std::string& kind, int) override { return wallet && (note("powerUp " + kind), true); }
    void addPowerUpPack(int, std::function<void()> added, std::function<void(const std::string&)>) override { added(); }
    void addItem(const std::string&) override {}
    // The added prefix proves that a path came through this neighbour instead of being handed back
    // unchanged.
    std::string resolveContent(const std::string& path) override { return "cache/" + path; }
    void firstTimeSpin() override {}
    std::shared_ptr<bonus::DailyResume> openDailyTickets() override { return nullptr; }
    int dailyTicketsByPlay() override { return 0; }
    void pixel(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    std::string userId() override { return "7"; }
    void signup(const std::string&) override {}
    void showLoading(const std::string&) override {}
    void hideLoading() override {}
    std::string text(const std::string& id) override { return id; }
    void assetFail(const std::string&, int) override {}
    void pauseToLobby() override {}
    void closeAllPopups() override { note("closePopups"); }
    bool popupOpen() override { return false; }
    bool lobbyCurrent() override { return true; }
    void lobbyAnimations() override {}
    void hideSettingsButton() override {}
    void refreshTopBar(const std::string& kind) override { note("refresh " + kind); }
    void nextFrame(std::function<void()> fn) override { fn(); }
    void offerFirstDailySpin() override {}
    void switchToLobby() override { note("lobby"); }
    void enableSwipeAtSummaryEnd() override {}
    int afterTutorialCoins() override { return 0; }
    int afterTutorialTickets() override { return 0; }
    int afterTutorialPowerUps() override { return 0; }

    void note(std::string line) { record.push_back(std::move(line)); }
    // Whether gifts are taken. A test may flip it between two calls, since the hooks keep using
    // this same object.
    bool wallet = true;
    // One list for all the roles, so a test can check the order of calls across different
    // neighbours, not just within one.
    std::vector<std::string> record;
};

// All eight slots share one object. Resetting one pointer therefore empties that slot only; the
// object lives on through the others.
TutorialNeighbours everyTutorialNeighbour(const std::shared_ptr<TutorialFakes>& all) {
    TutorialNeighbours n;
    n.room = all;
    n.social = all;
    n.economy = all;
    n.collections = all;
    n.content = all;
    n.bonus = all;
    n.tracking = all;
    n.root = all;
    return n;
}

// Reads the wiring's list anew on each call, since it changes as hooks come and go. It looks for
// one name and ignores the rest, so slots listed by other holders do not disturb the answer.
bool tutorialReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

// The name serves twice: it completes the slot's text and becomes the test's suffix, so it must
// stay unique and use only characters GoogleTest accepts. The leaveOut pointer takes only lambdas
// without captures.
struct TutorialMissingCase {
    const char* name;
    void (*leaveOut)(TutorialNeighbours&);
};

class TutorialMissingNeighbours : public ::testing::TestWithParam<TutorialMissingCase> {};

// Checks the set by itself first, then the wiring's list while hooks built from that set are alive
// and again after they are destroyed.
TEST_P(TutorialMissingNeighbours, AreListedByNameWhileTheHooksLive) {
    const TutorialMissingCase& c = GetParam();
    TutorialNeighbours n = everyTutorialNeighbour(std::make_shared<TutorialFakes>());
    // The full set must report nothing, or the single name expected below could not be put down to
    // the neighbour left out.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("tutorial neighbours: ") + c.name;
    // Compares the whole list: for "room" it must be exactly "tutorial neighbours: room", so a
    // second name fails as well.
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // Never called; only its lifetime matters. The inner block ends it before the last check,
        // while n still lacks its neighbour, which shows that the listing follows the hooks and
        // not the set.
        const tutorial::TutorialHooks hooks = bingo::tutorialHooksOf(n, {});
        EXPECT_TRUE(tutorialReported(slot)) << c.name;
    }
    EXPECT_FALSE(tutorialReported(slot)) << c.name << ": the hooks are gone";
}

INSTANTIATE_TEST_SUITE_P(
    TutorialNeighbours, TutorialMissingNeighbours,
    ::testing::Values(TutorialMissingCase{"room", [](TutorialNeighbours& n) { n.room.reset(); }},
                      TutorialMissingCase{"social", [](TutorialNeighbours& n) { n.social.reset(); }},
                      TutorialMissingCase{"economy", [](TutorialNeighbours& n) { n.economy.reset(); }},
                      TutorialMissingCase{"collections", [](TutorialNeighbours& n) { n.collections.reset(); }},
                      TutorialMissingCase{"content", [](TutorialNeighbours& n) { n.content.reset(); }},
                      TutorialMissingCase{"bonus", [](TutorialNeighbours& n) { n.bonus.reset(); }},
                      TutorialMissingCase{"tracking", [](TutorialNeighbours& n) { n.tracking.reset(); }},
                      TutorialMissingCase{"root", [](TutorialNeighbours& n) { n.root.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The module's own set, which its side (the hooks' root) reads: the lobby
// (late) and the main object's loading overlay.
TEST(TutorialNeighbours, EachOfTheModulesOwnLeftOutIsListedWhileTheModuleHoldsIt) {
    using Set = bingo::TutorialModuleNeighbours;
    // Both pointers stay null, so no lobby stands behind the late neighbours. They are declared
    // outside the factory below so that they outlive the sets made from them.
    const std::unique_ptr<bingo::LobbyUpdates> updates;
    const std::unique_ptr<bingo::LobbyScreen> screen;
    // The set is passed as a factory: each call returns a full one, untouched by what a case has
    // cleared in another.
    bingo::tests::expectEachLeftOutListedWhileHeld<Set>(
        "tutorial module neighbours",
        [&] {
            return Set{.lobby = {bingo::LateNeighbour<bingo::LobbyUpdates>::of(updates),
                                 bingo::LateNeighbour<bingo::LobbyScreen>::of(screen)},
                       .overlay = bingo::mainLoadingOverlay()};
        },
        {
            {"lobby", [](Set& n) { n.lobby.updates = {}; }},
            {"lobbyScreen", [](Set& n) { n.lobby.screen = {}; }},
            {"overlay", [](Set& n) { n.overlay.reset(); }},
        });
}

// A tutorial room tells the friends once it is entered, before the
// tutorial goes on; its gifts redraw the top bar only when the wallet took them.
TEST(TutorialNeighbours, ItsRoomsTellTheFriendsOnceEnteredAndGiftsRedrawOnlyWhatTheWalletTook) {
    // Kept here as well as in the hooks, so the test can read the record and switch the wallet
    // after the hooks are built.
    auto all = std::make_shared<TutorialFakes>();
    const tutorial::TutorialHooks hooks = bingo::tutorialHooksOf(everyTutorialNeighbour(all), {});
    hooks.playRoom(200, [&] { all->note("connected"); });
    // No callback is given, yet "told 201" is still expected: telling the friends must not depend
    // on the caller wanting to hear of the entry.
    hooks.playFakeRoom(201, {});
    hooks.destroyGame();
    hooks.addTickets(3);
    // A count of 0 must not reach the wallet. The fake would accept it and note "powerUp
    // randomizer", which the expected record does not have.
    hooks.addPowerUp("randomizer", 0);
    all->wallet = false;
    // Refused: neither "tickets 4" nor a second "refresh Tickets" may follow, whereas the accepted
    // 3 above leaves both of its lines.
    hooks.addTickets(4);
    // The full record in order. "told 200" stands before "connected", so the friends hear before
    // the caller's callback runs, and destroyGame leaves two lines because it also closes the
    // popups.
    EXPECT_EQ(all->record, (std::vector<std::string>{"enter 200", "told 200", "connected", "fake 201", "told 201",
                                                     "destroy", "closePopups", "tickets 3", "refresh Tickets"}));
    EXPECT_EQ(hooks.resolveContent("a.png"), "cache/a.png");
}

} // namespace
