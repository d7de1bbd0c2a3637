#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/Main.h"
#include "framework/dev/BuildFlags.h"
#include "framework/sound/SfxMgr.h"
#include "round/world/GameUIDummy.h"
#include "service/Updates.h"
#include "standins/gameservice/service/Service.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

// Gives an empty string while there is no screen, so a wait that polls this between two screens
// keeps waiting instead of reading a null pointer.
std::string currentScreen() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? manager->screen()->className() : "";
}

TEST(RoomEntryFlow, FromTheLobbyIntoARoomAndBackOnAFailedJoin) {
    apptest::StartupWorld w("room-entry");
    // A room the service does not run, whose content the store has.
    const auto store = w.copyContent();
    // Room 4242 gets a patterns file of its own before the start, so its entry later fails at the
    // join and not for want of content.
    std::filesystem::copy_file(store / "content" / "patterns" / "patterns_1.html",
                               store / "content" / "patterns" / "patterns_4242.html");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);

    // Entering marks the game as loading and raises the overlay at once, before any frame has run,
    // which is why both are checked without a wait.
    w.enterRoom(1);
    EXPECT_TRUE(link->entry().loadingGame());
    EXPECT_TRUE(bingo::Main::game()->loadingOverlay().showing());
    // Loading ends on failure as well as on success, so the stage has to be checked afterwards to
    // tell them apart. The room's screen may come some frames later and has its own wait.
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    EXPECT_EQ(link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
    ASSERT_TRUE(w.runUntil([] { return currentScreen() == "GameUIDummy"; }, 200));
    ASSERT_NE(link->world(), nullptr);
    EXPECT_TRUE(link->room().connected());
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing());
    EXPECT_FALSE(w.shell->trackedFields("APP_ITEMLOAD_END").is_null());
    // The in-room sounds: 30 named ones and the 75 ball calls.
    ASSERT_EQ(bingo::RoomLink::inRoomSounds().size(), 105u);
    // A sample from the named sounds, plus the first and last ball calls to cover both ends of
    // their range.
    for (const char* id : {"Vo_bad_bingo", "bingo_dog", "powerup_single_daub", "Vo_1", "Vo_75"})
        EXPECT_TRUE(fw::SfxMgr::i()->hasSound(id)) << id;

    // Leave as the top bar does, then ask for a room the service does not have.
    link->destroyGameToNull();
    // The game is dropped before the screen changes, and the next entry waits for the menu, so the
    // failed join starts from a lobby with no room left over.
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    ASSERT_TRUE(w.runUntil([] { return currentScreen() == "MainMenu"; }, 200));
    w.enterRoom(4242);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 600)) << "the join fails well before the entry times out";
    EXPECT_NE(link->entry().stage(), bingo::RoomEntry::Stage::InRoom);
    ASSERT_TRUE(w.runUntil([] { return currentScreen() == "MainMenu"; }, 200));
    // A failed entry must leave nothing behind: no world, and no overlay covering the menu the
    // player is returned to.
    EXPECT_EQ(link->world(), nullptr);
    EXPECT_FALSE(bingo::Main::game()->loadingOverlay().showing());
}

} // namespace

namespace {

namespace fs = std::filesystem;

// The inner scope destroys the first app before the second one opens the same data folder, so the
// mark can reach the second start only through what was stored.
TEST(RoomEntryFlow, AChangeMadeJustBeforeQuittingIsInTheServiceAtTheNextStart) {
    {
        apptest::StartupWorld first("quit-save");
        ASSERT_TRUE(first.start()) << first.error;
        ASSERT_TRUE(first.reachLobby());
        auto* save = first.shell->save();
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(save->loadedData());
        EXPECT_EQ(first.shell->platform().localStores().store("launch").get("upsellDone"), true)
            << "the chain ends with the upsell checks";
        EXPECT_EQ(save->commonProperties().value("needs_exporting", false), true) << "a first run is marked for export";
        EXPECT_FALSE(svc::Updates::isFirstTime()) << "the first run is over once the checks ran";
        save->setAttribute("quitMark", 42);
        save->save(); // debounced by a second: quitting does not wait for that
        // Runs the pending write to its end within the given limit and reports whether it
        // finished; afterwards the save must hold no unsaved change.
        ASSERT_TRUE(first.shell->saveBeforeQuit(120));
        EXPECT_FALSE(save->unsaved());
    }
    apptest::StartupWorld second("quit-save-2");
    // The second world has a folder of its own but takes over the first one's data home. This has
    // to be set before start() for it to begin as the same player.
    second.shellOptions.dataHome = apptest::casePath("quit-save") / "home";
    ASSERT_TRUE(second.start()) << second.error;
    ASSERT_TRUE(second.reachLobby());
    ASSERT_NE(second.shell->save(), nullptr);
    // The fallback of 0 differs from the mark, so a lost save shows up as 0 instead of passing.
    EXPECT_EQ(second.shell->save()->commonProperties().value("quitMark", 0), 42);
    EXPECT_FALSE(bingo::Main::game()->isForcedFirstTimeChartboost) << "the second start is not a first run";
    EXPECT_EQ(second.shell->lobbyChain()->stage(), bingo::LobbyChain::Stage::InLobby);
}

} // namespace

namespace {

TEST(RoomEntryFlow, TheDeveloperConsoleEntersARoomAndTheStageDeactivationWritesTheSave) {
    apptest::StartupWorld w("console-and-deactivate");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr) << "a developer build has the console";
    // The command takes the same entry path as the lobby: loading begins at once and ends in the
    // InRoom stage. The deactivation below therefore happens with a room open.
    console->sayCommand("play 1");
    ASSERT_TRUE(w.shell->roomLink()->entry().loadingGame());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->roomLink()->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 600));

    auto* save = w.shell->save();
    save->setAttribute("deactivateMark", 7);
    save->save();
    w.shell->stage().deactivate();
    ASSERT_TRUE(w.runUntil([&] { return !save->unsaved(); }, 30)) << "written at once, not after the debounce";
}

} // namespace

namespace {

// Outside a developer build the console is the tester's alone, and only
// when the service marks a social-network player as one.
struct TesterCase {
    // The row's name also goes into the world's folder name, which keeps the cases' data apart.
    const char* name;
    bool social;
    bool tester;
    bool console;
};

// The build flags are shared by the whole process, so the old value is kept and put back even when
// a test stops at a failed assertion; otherwise later tests would run as a release build. The flag
// is cleared before the test body creates its world, so the app starts up without it.
class ReleaseConsole : public ::testing::TestWithParam<TesterCase> {
protected:
    void SetUp() override {
        m_wasDev = fw::BuildFlags::current().isDev;
        fw::BuildFlags::current().isDev = false;
    }
    void TearDown() override { fw::BuildFlags::current().isDev = m_wasDev; }
    bool m_wasDev = false;
};

TEST_P(ReleaseConsole, ExistsOnlyForAServerConfirmedSocialTester) {
    const auto& c = GetParam();
    apptest::StartupWorld w(std::string("release-console-") + c.name);
    // A social player must stay at the gate to press the connect button, so the world is told not
    // to pass it as a guest.
    w.passGate = !c.social;
    ASSERT_TRUE(w.start()) << w.error;
    // The service knows a social player by "fb" and the network's id, so 7001 becomes "fb7001". A
    // guest's key is not known until the login has made one.
    const std::string key = c.social ? "fb7001" : "";
    if (c.social) {
        auto& platform = w.shell->platform();
        standin::SocialUser u;
        u.id = "7001";
        u.name = "Tess Social";
        u.firstName = "Tess";
        u.appUser = true;
        platform.socialNetwork().addUser(u);
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
        w.loop.advanceFrames(30);
        // The outcome is scripted before the click, because the click is what starts the login
        // that uses it.
        platform.socialExtension().scriptLogin(standin::LoginOutcome::Success, "7001");
        ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
    }
    // The operators' mark, put on the record before the save loads it.
    bool marked = false;
    // The mark is written from inside the wait, on the first check that finds the player
    // connected: earlier there is no key to write under, and later the save may already be loaded
    // without it.
    ASSERT_TRUE(w.runUntil([&] {
        const auto& login = w.shell->login();
        const bool connected = login.client() && (c.social ? login.connectionUserId() == key : !login.playerKey().empty());
        // For a social player any connection is not enough: its user id must be the social key, so
        // a connection under another id does not receive the mark.
        if (!marked && connected) {
            const std::string id = c.social ? key : login.playerKey();
            auto* service = w.shell->embeddedService();
            // A new player may have no record yet, and one is created so that the update has
            // something to change.
            if (!service->objects().load("PlayerObjects", id)) service->objects().loadOrCreate("PlayerObjects", id);
            service->objects().update(
                "PlayerObjects", id, std::nullopt,
                [&](gs::DbObject& props) {
                    // The data object is added only when absent, so whatever an existing record
                    // holds stays beside the mark.
                    if (!props.getObject("data")) props.set("data", gs::DbObject{});
                    props.getObject("data")->set("tester", c.tester);
                },
                [](const gs::DbObject&, const gs::DbObject&) {});
            marked = true;
        }
        // Replacing the usual wait also means pressing through the guest gate here, one step per
        // check, until the mark is in place.
        if (!marked && w.passGate) {
            rt::TestDriver driver(w.shell->stage());
            w.passGuestGateStep(driver);
        }
        return marked;
    }));
    ASSERT_TRUE(w.reachLobby());
    if (c.social) {
        EXPECT_EQ(w.shell->login().connectionUserId(), key);
    }
    ASSERT_NE(w.shell->save(), nullptr);
    // Shows that the mark travelled from the service into the player's save, so a missing console
    // in the guest row is not just a lost mark.
    EXPECT_EQ(w.shell->save()->commonProperties().value("tester", false), c.tester);
    EXPECT_EQ(w.shell->console() != nullptr, c.console);
}

// The last two rows each lack one condition: a social login without the mark, and the mark without
// a social login. Neither alone brings the console.
INSTANTIATE_TEST_SUITE_P(RoomEntryFlow, ReleaseConsole,
                         ::testing::Values(TesterCase{"socialTester", true, true, true},
                                           TesterCase{"socialPlayer", true, false, false},
                                           TesterCase{"guestTester", false, true, false}),
                         [](const ::testing::TestParamInfo<TesterCase>& p) { return std::string(p.param.name); });

} // namespace
