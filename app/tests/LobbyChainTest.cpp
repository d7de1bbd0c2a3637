/*
 * Drives the lobby chain with a fake for each step, so its order, frame timing and early stops can
 * be checked without services or a display. Most fakes append their name to one shared record,
 * while the condition fakes answer from plain flags that a test sets before the start or flips
 * midway. A test builds a world, asks the chain to complete the loading, advances the loop by
 * frames or milliseconds, then compares the record, the notices and the stage reached. The loop
 * moves on only when a test advances it, so the waits of one and two seconds take no real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/lobby/LobbyChain.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"

namespace {

using bingo::LobbyChain;

// Every step writes its name and the frame it ran in.
struct ChainWorld {
    // The lambdas below capture this, so a world has to stay where it was built: a copy or a move
    // would leave them writing to the old object.
    explicit ChainWorld(bool mobile = true) {
        s.mobile = mobile;
        // A step that runs twice leaves two entries in the record but only its latest frame, so
        // repeats show in the list and not in the frame map.
        auto note = [this](const char* name) {
            return [this, name] { steps.push_back(name), frames[name] = loop.frameCount(); };
        };
        // Counted apart from the record, so the expected step lists need no entry for it.
        s.printNextPercentage = [this] { ++percentages; };
        s.openSplashGate = note("splash");
        s.recoverBackUps = note("journal");
        s.friendsAndTesters = note("friends");
        s.counterRepair = note("repair");
        // The conditions read the world's flags each time they are asked, which lets a test change
        // an answer while the chain is already waiting on it.
        s.isFirstTime = [this] { return firstTime; };
        s.stampFirstRun = note("startTime");
        s.initAds = note("ads");
        s.pageVersionMismatch = [this] { return badPage; };
        s.checkMinimumVersion = note("minimumVersion");
        s.showBuildLabel = note("label");
        s.banned = [this] { return banned; };
        s.showStopNotice = [this](const std::string& id) { notices.push_back(id); };
        s.addActivateHandlers = note("activateHandlers");
        s.startContent = note("content");
        s.afterContent = note("afterContent");
        s.startLateServices = note("lateServices");
        s.trackPageView = note("pageView");
        s.saveLoaded = [this] { return saveLoaded; };
        // Keeps the callback instead of calling it, so the load stays pending until a test calls
        // roomsLoaded. The guest removal further down finishes within its own call instead.
        s.loadStandAloneRooms = [this](std::function<void()> done) {
            steps.push_back("standAlone");
            roomsLoaded = std::move(done);
        };
        s.sessionExists = [this] { return session; };
        s.startManagers = note("managers");
        s.startDeviceMerge = note("deviceMerge");
        s.startWebMerge = note("webMerge");
        s.initWordFilter = note("wordFilter");
        s.initMessages = note("messages");
        s.switchToLobby = note("lobby");
        s.listenDeactivate = note("deactivate");
        s.registerConsole = note("console");
        s.holdAfterSwitch = [this] { return hold; };
        s.checkInfoUpsell = note("upsell");
        s.reconcileTransactions = note("transactions");
        s.armRefund = note("refund");
        s.hideLoading = note("hide");
        s.startPromotions = note("promotions");
        s.webGuestVisit = [this] { return webGuest; };
        s.removeWebGuest = [this](std::function<void()> done) {
            steps.push_back("removeGuest");
            done();
        };
        s.resetWebGuest = note("resetGuest");
        s.portal = [this] { return portal; };
        s.coins = [this] { return coins; };
        s.clearFirstTime = note("clearFirstTime");
        s.creditFirstTimeCoins = note("firstTimeCoins");
        s.emptyWallet = note("emptyWallet");
    }
    // Built at the first call and kept, so every later call in a test reaches the same chain with
    // its progress.
    LobbyChain& chain() {
        if (!c) c = std::make_unique<LobbyChain>(tweener, s);
        return *c;
    }
    // Declaration order matters: the tweener is constructed from the loop, and the chain, declared
    // after the loop, the tweener and the steps, is destroyed before them.
    rt::Loop loop{true};
    rt::Tweener tweener{loop};
    bingo::LobbyChainSteps s;
    std::unique_ptr<LobbyChain> c;
    std::vector<std::string> steps, notices;
    std::map<std::string, std::uint64_t> frames;
    // Empty until the chain asks for the stand-alone rooms; calling it earlier would throw
    // std::bad_function_call.
    std::function<void()> roomsLoaded;
    int percentages = 0;
    // The defaults describe a returning player with a session and loaded save data, so each test
    // sets just what differs.
    bool firstTime = false, badPage = false, banned = false, session = true, hold = false, saveLoaded = true;
    bool webGuest = false, portal = false;
    std::int64_t coins = 0;
    int count(const std::string& name) const { return static_cast<int>(std::count(steps.begin(), steps.end(), name)); }
};

TEST(LobbyChain, ADeviceStartWalksEveryStepInOrderOneFrameApart) {
    ChainWorld w;
    w.firstTime = true;
    w.chain().tryToCompleteLobbyLoading();
    w.chain().tryToCompleteLobbyLoading(); // once only
    w.loop.advanceFrames(5);
    // Devices start the managers and switch to the lobby inside step 4,
    // before its platform count and the other work that follows.
    const std::vector<std::string> expected{"splash",       "journal",    "friends",      "repair",   "startTime",
                                            "ads",          "minimumVersion", "label",    "activateHandlers",
                                            "content",      "managers",   "deviceMerge",  "webMerge", "lateServices",
                                            "wordFilter",   "pageView",   "lobby",        "deactivate", "console",
                                            "upsell",       "transactions", "refund",     "hide",     "afterContent"};
    EXPECT_EQ(w.steps, expected);
    // Reading a missing name from the map would insert frame 0; the comparison of the whole list
    // above has already shown that these steps ran.
    EXPECT_EQ(w.frames["friends"], w.frames["splash"] + 1);
    EXPECT_EQ(w.frames["label"], w.frames["friends"] + 1);
    EXPECT_EQ(w.frames["content"], w.frames["label"] + 1);
    EXPECT_EQ(w.frames["lobby"], w.frames["content"]) << "devices finish in the same call";
    EXPECT_EQ(w.frames["afterContent"], w.frames["content"]);
    EXPECT_EQ(w.percentages, 2);
    EXPECT_EQ(w.chain().stage(), LobbyChain::Stage::InLobby);
    // The extra 100 ms carry the loop past the two-second mark.
    w.loop.advanceMs(2100);
    EXPECT_EQ(w.steps.back(), "messages") << "the inbox starts 2 s after the managers";
}

// Both stop conditions hold here, and the single notice expected shows that the page's version is
// decided before the ban.
TEST(LobbyChain, APageThatExpectsAnotherVersionStopsBeforeAnyManager) {
    ChainWorld w(false);
    w.badPage = true;
    w.banned = true;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(10);
    EXPECT_EQ(w.notices, std::vector<std::string>{"IDS_TAVI_BAD_VERSION"});
    EXPECT_EQ(w.chain().stage(), LobbyChain::Stage::Stopped);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "label"), 0);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "lobby"), 0);
}

TEST(LobbyChain, ABannedPlayerSeesTheMinimumVersionNoticeThenTheBanAndNoLobby) {
    ChainWorld w;
    w.banned = true;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(10);
    EXPECT_EQ(w.notices, std::vector<std::string>{"IDS_TAVI_CHEATED"});
    // The label being last places the ban's stop after that step and before the content. Notices
    // go to their own list, so they do not disturb this check.
    EXPECT_EQ(w.steps.back(), "label");
    EXPECT_NE(std::find(w.steps.begin(), w.steps.end(), "minimumVersion"), w.steps.end());
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "content"), 0);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "refund"), 0);
}

TEST(LobbyChain, TheWebWaitsForTheStandAloneRoomsAndThenForTheSessionRoom) {
    ChainWorld w(false);
    w.session = false;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(6);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "minimumVersion"), 0) << "devices only";
    ASSERT_TRUE(w.roomsLoaded);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"splash", "journal", "friends", "repair", "ads", "label", "content",
                                                 "standAlone", "afterContent"}))
        << "the web counts its start while the stand-alone rooms load";
    w.roomsLoaded();
    // Twenty frames without a session must leave the chain waiting; one frame after the session
    // appears is enough to finish, with the managers started once despite the repeated checks.
    w.loop.advanceFrames(20);
    EXPECT_EQ(w.chain().stage(), LobbyChain::Stage::WaitingSession);
    w.session = true;
    w.loop.advanceFrames(1);
    EXPECT_EQ(w.chain().stage(), LobbyChain::Stage::InLobby);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "managers"), 1);
}

TEST(LobbyChain, APendingGuestUpgradeStopsAfterTheSwitch) {
    ChainWorld w;
    w.hold = true;
    w.chain().tryToCompleteLobbyLoading(false);
    w.loop.advanceFrames(3);
    EXPECT_TRUE(w.steps.empty()) << "not before the profile has loaded";
    w.chain().tryToCompleteLobbyLoading(true);
    w.loop.advanceFrames(5);
    EXPECT_EQ(w.steps.back(), "afterContent");
    // On a device the lobby steps run inside the content step, so afterContent still follows when
    // the hold cuts them short. What the hold drops is the run after console: upsell,
    // transactions, refund and hide.
    EXPECT_EQ(w.steps[w.steps.size() - 2], "console");
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "upsell"), 0);
    // Absent because this player is not on a first run, not because of the hold.
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "startTime"), 0);
}

TEST(LobbyChain, TheInboxWaitsInStepsOfTwoSecondsUntilTheSaveDataHasLoaded) {
    ChainWorld w;
    w.saveLoaded = false;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(4);
    ASSERT_EQ(w.chain().stage(), LobbyChain::Stage::InLobby);
    // The two advances total 4100 ms and cover the checks at about 2 s and 4 s, both refused. The
    // next 2100 ms reach 6200 ms, past the check at about 6 s, which finds the save loaded.
    w.loop.advanceMs(2100);
    w.loop.advanceMs(2000);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "messages"), 0);
    w.saveLoaded = true;
    w.loop.advanceMs(2100);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "messages"), 1);
    w.loop.advanceMs(10000);
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "messages"), 1) << "once built, the inbox is not asked again";
}

TEST(LobbyChain, PromotionsWaitForTheLevelTableInOneSecondStepsAndStartOnce) {
    ChainWorld w;
    w.session = false;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(5);
    // The session room connects before the managers (and the level table) exist.
    w.chain().initPromotions();
    w.chain().initPromotions(); // a reconnect meanwhile adds no second poll
    // Covers the checks at about 1 s and 2 s. The two frames after the session appears stay short
    // of the third, so the 1000 ms further down are what brings the start.
    w.loop.advanceMs(2500);
    EXPECT_EQ(w.count("promotions"), 0);
    EXPECT_FALSE(w.chain().promotionsStarted());
    w.session = true;
    w.loop.advanceFrames(2);
    ASSERT_TRUE(w.chain().levelTableBuilt());
    EXPECT_EQ(w.count("promotions"), 0) << "only the poll or a new connection starts them";
    w.loop.advanceMs(1000);
    EXPECT_EQ(w.count("promotions"), 1);
    w.chain().initPromotions();
    w.loop.advanceMs(3000);
    EXPECT_EQ(w.count("promotions"), 1) << "once started, later connections do nothing";
}

// One kind of guest visit on the web. The name becomes part of the test's name, so it must be
// unique and hold no spaces or dashes.
struct WebGuestCase {
    const char* name;
    bool portal;
    std::int64_t coins;
    std::vector<std::string> after; // the steps after the switch, in order
};

class WebGuestVisit : public ::testing::TestWithParam<WebGuestCase> {};

TEST_P(WebGuestVisit, StartsFromAFreshRecordAndEitherGetsTheFirstCoinsOrLosesTheWallet) {
    const auto& c = GetParam();
    ChainWorld w(false);
    w.webGuest = true;
    w.portal = c.portal;
    w.coins = c.coins;
    w.chain().tryToCompleteLobbyLoading();
    w.loop.advanceFrames(5);
    // Resumes the chain in this very call; the five frames before it must have reached the rooms'
    // step, or there is no callback to call.
    w.roomsLoaded();
    const auto at = std::find(w.steps.begin(), w.steps.end(), "removeGuest");
    ASSERT_NE(at, w.steps.end());
    std::vector<std::string> after(at + 1, w.steps.end());
    std::vector<std::string> expected = {"resetGuest", "lateServices", "wordFilter", "pageView",
                                         "lobby",      "deactivate",   "console"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    // afterContent runs once the stand-alone batch was handed over, not in this call.
    after.erase(std::remove(after.begin(), after.end(), "afterContent"), after.end());
    EXPECT_EQ(after, expected);
    // Counted over the whole run, since the comparison above sees only what follows removeGuest.
    for (const char* never : {"webMerge", "transactions", "refund", "hide"})
        EXPECT_EQ(w.count(never), 0) << never;
    EXPECT_EQ(w.chain().stage(), LobbyChain::Stage::InLobby);
}

// The first coins need both an empty wallet and a visit outside the portal: 0 coins without a
// portal earns them, 250 coins loses the wallet, and 0 coins on a portal still takes the wallet
// branch.
INSTANTIATE_TEST_SUITE_P(
    LobbyChain, WebGuestVisit,
    ::testing::Values(WebGuestCase{"noCoins", false, 0, {"clearFirstTime", "firstTimeCoins"}},
                      WebGuestCase{"withCoins", false, 250, {"emptyWallet", "upsell"}},
                      WebGuestCase{"portalWithoutCoins", true, 0, {"emptyWallet", "upsell"}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
