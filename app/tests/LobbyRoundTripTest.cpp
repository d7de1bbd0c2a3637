// The lobby from a fresh data folder as the player sees it (screenshots of
// the lobby, the room info popup and the top bar's settings box), and the
// way back: the top bar's leave button in a room returns to the lobby with
// the counters right, before the round (the cards' tickets come back) and
// during it (they are spent).
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupWorld.h"
#include "app/Main.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "framework/ui/Button.h"
#include "lobby/InfoPopup.h"
#include "lobby/MainButton.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

std::string shotPath(const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("lobby-" + moment + ".png")).string();
}

bool screenIs(const char* name) {
    return fw::UIManager::i()->screen() && std::string(fw::UIManager::i()->screen()->className()) == name;
}

void click(const std::shared_ptr<fw::Button>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

std::shared_ptr<lobby::MainMenu> shownLobby(apptest::StartupWorld& w) {
    if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return nullptr;
    return std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
}

TEST(LobbyRoundTrip, ScreenshotsOfTheLobbyTheInfoPopupAndTheSettingsBox) {
    apptest::StartupWorld w("lobby-shots");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto menu = shownLobby(w);
    ASSERT_NE(menu, nullptr);
    // The doors' entry sequence settles first.
    w.loop.advanceFrames(48);
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot(shotPath("doors"))) << driver.lastError();

    ASSERT_NE(menu->entry(), nullptr);
    click(menu->entry()->infoButton());
    auto* manager = fw::UIManager::i();
    ASSERT_TRUE(manager->hasPopupScreen());
    w.loop.advanceFrames(24);
    EXPECT_TRUE(driver.screenshot(shotPath("info-popup"))) << driver.lastError();
    std::dynamic_pointer_cast<lobby::InfoPopup>(manager->popupScreens()->back())->close();
    EXPECT_FALSE(manager->hasPopupScreen());

    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(driver.click("settingsOnBtn")) << driver.lastError();
    EXPECT_TRUE(bar->settingsOpen());
    // In the lobby the box offers no way out: there is nowhere to leave to.
    auto home = driver.find("homeBtn");
    EXPECT_TRUE(home == nullptr || !home->visible());
    w.loop.advanceFrames(6);
    EXPECT_TRUE(driver.screenshot(shotPath("settings-box"))) << driver.lastError();
    ASSERT_TRUE(driver.click("settingsOffBtn")) << driver.lastError();
    EXPECT_FALSE(bar->settingsOpen());
}

// The web page's lobby stands on the world library's wide background.
TEST(LobbyRoundTrip, TheWebLobbyShowsItsWideBackground) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("lobby-web", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_NE(shownLobby(w), nullptr);
    w.loop.advanceFrames(48);
    bingo::Bingo* game = bingo::Main::game();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->bgContainer()->numChildren(), 1);
    EXPECT_EQ(game->bgContainer()->getChildAt(0)->width(), 1280);
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot(shotPath("web"))) << driver.lastError();
}

// Every host's lobby fits its stage: both arrows and the doors in view stand
// on it (the web page's stage is 760 wide, the devices' 960 or more), and the
// right arrow moves the carousel by that host's step.
struct HostCase {
    const char* profile;
    int step;  // what the right arrow adds to the centre index
};

class LobbyOnHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(LobbyOnHost, FitsTheStageAndTheRightArrowMovesTheDoors) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam().profile);
    if (std::string(GetParam().profile) == "web")
        options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("lobby-host-") + GetParam().profile, options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto menu = shownLobby(w);
    ASSERT_NE(menu, nullptr);
    w.loop.advanceFrames(48);
    rt::Stage& stage = w.shell->stage();
    const double width = stage.stageWidth(), height = stage.stageHeight();
    const auto onStage = [&](const rt::DisplayObject& o, const std::string& what) {
        const rt::Rect r = o.getBounds(&stage);
        EXPECT_GE(r.x, 0) << what;
        EXPECT_GE(r.y, 0) << what;
        EXPECT_LE(r.x + r.width, width) << what << " leaves the " << width << "-wide stage";
        EXPECT_LE(r.y + r.height, height) << what;
    };
    rt::TestDriver driver(stage);
    for (const char* arrow : {"moreRoomsLBtn", "moreRoomsRBtn"}) {
        auto found = driver.find(arrow);
        ASSERT_NE(found, nullptr) << arrow;
        onStage(*found, arrow);
    }
    for (const auto& door : menu->doors()) {
        if (door && door->content() && door->content()->visible()) onStage(*door->content(), "door " + std::to_string(door->pos()));
    }
    const int before = lobby::MainMenuMgr::current_room;
    ASSERT_TRUE(driver.click("moreRoomsRBtn")) << driver.lastError();
    const int expected = before + GetParam().step;
    if (expected >= 0 && (GetParam().step < 0 || expected < static_cast<int>(menu->sortedRooms().size()))) {
        EXPECT_EQ(lobby::MainMenuMgr::current_room, expected);
    }
    EXPECT_NE(lobby::MainMenuMgr::current_room, before);
    w.loop.advanceFrames(48);
    EXPECT_EQ(lobby::MainMenuMgr::doorPos(3), menu->centreRoom());
    EXPECT_TRUE(driver.screenshot(shotPath(std::string("host-") + GetParam().profile))) << driver.lastError();
}

INSTANTIATE_TEST_SUITE_P(Hosts, LobbyOnHost,
                         ::testing::Values(HostCase{"web", +1}, HostCase{"desktop", -1}, HostCase{"ios-phone", -1},
                                           HostCase{"iphone5", -1}),
                         [](const ::testing::TestParamInfo<HostCase>& host) {
                             std::string name = host.param.profile;
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Enters the centre room, optionally buys two cards and waits for the round
// to start, then leaves by the top bar's leave button in its settings box.
struct LeaveCase {
    const char* name;
    bool buy;
    bool waitForRound;
    bool ticketsBack;  // the tickets after leaving are those before entering
};

class LeaveRoom : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveRoom, TheLeaveButtonReturnsToTheLobbyWithTheCountersRight) {
    const LeaveCase& c = GetParam();
    apptest::StartupWorld w(std::string("lobby-leave-") + c.name);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto menu = shownLobby(w);
    ASSERT_NE(menu, nullptr);
    auto* economy = w.shell->economy();
    auto* link = w.shell->roomLink();
    ASSERT_NE(economy, nullptr);
    ASSERT_NE(link, nullptr);
    const std::int64_t coinsBefore = economy->coins();

    click(menu->entry()->playButton());
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenIs("GameUIDummy"); }, 200));
    auto* world = link->world();
    ASSERT_NE(world, nullptr);

    // A fresh player has no tickets: some are credited in the room.
    w.giveTickets(50);
    const std::int64_t ticketsBefore = economy->tickets();
    ASSERT_GE(ticketsBefore, 50);
    rt::TestDriver driver(w.shell->stage());
    int price = 0;
    if (c.buy) {
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600))
            << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return world->boughtCards() == 2; }, 240))
            << "bought " << world->boughtCards() << " with " << economy->tickets() << " tickets";
        price = world->options().boughtPrice();
        EXPECT_EQ(economy->tickets(), ticketsBefore - price);
    }
    if (c.waitForRound) {
        ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, 24 * 120));
    }

    // The leave button shows on every screen but the lobby.
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    auto home = bar->part("topSettings.settingsBox.homeBtn");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->visible());
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    home->dispatchEvent(press);
    // The new lobby builds behind the special overlay, which only its end removes.
    auto& overlay = bingo::Main::game()->loadingOverlay();
    EXPECT_TRUE(overlay.showing() && overlay.special());
    bingo::Main::game()->hideLoading();
    EXPECT_TRUE(overlay.showing());
    ASSERT_TRUE(w.runUntil([] { return screenIs("MainMenu"); }, 400)) << "back in the lobby";
    EXPECT_EQ(link->world(), nullptr) << "the play world is gone";
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_TRUE(w.runUntil([&] { return !overlay.showing(); }, 4)) << "the overlay goes once the lobby stands";

    const std::int64_t expected = c.ticketsBack ? ticketsBefore : ticketsBefore - price;
    EXPECT_EQ(economy->tickets(), expected);
    EXPECT_EQ(economy->coins(), coinsBefore);
    bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text("bingoBar.textBingo"), lobby::counterText(expected));
    EXPECT_EQ(bar->text("moneyBar.textCoin"), lobby::counterText(coinsBefore));
    bar->openSettings();
    home = bar->part("topSettings.settingsBox.homeBtn");
    EXPECT_TRUE(home == nullptr || !home->visible()) << "no leave button in the lobby";
    bar->closeSettings();
}

INSTANTIATE_TEST_SUITE_P(Moments, LeaveRoom,
                         ::testing::Values(LeaveCase{"no-cards", false, false, true},
                                           LeaveCase{"before-round", true, false, true},
                                           LeaveCase{"during-round", true, true, false}),
                         [](const auto& moment) {
                             std::string name = moment.param.name;
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Leaving through the top bar opens the deferred queue again and, once the
// lobby stands, asks it for its team board: the new lobby has one.
TEST(LobbyRoundTrip, AfterLeavingThroughTheTopBarTheLobbyMakesItsTeamBoard) {
    apptest::StartupWorld w("lobby-leave-journal");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(apptest::economySettled(w));
    auto* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->onPause();
    ASSERT_TRUE(w.runUntil([] { return screenIs("MainMenu"); }, 400)) << "back in the lobby";
    const auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(w.runUntil([&] { return menu->teamBoard() != nullptr; }, 1200)) << "the new lobby has its team board";
}

} // namespace
