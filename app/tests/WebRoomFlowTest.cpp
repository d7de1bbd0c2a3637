// A room on the web page, from the game's own wiring, headless. The page's
// top bar stays over the room with the balances and its settings panel, but
// without the lobby's button bar and room buttons; the way back to the lobby
// is the settings box's Lobby button, which the player reaches by pointer.
// The tutorial's guide over the web room hides what lies under it and keeps
// clear of the called balls and of the card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RoomOneEntry.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "round/world/BingoWorld.h"
#include "store/PowerUpShop.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

using bingo::round::BingoWorld;
constexpr int kFps = 24;

std::string shotPath(const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("web-room-" + moment + ".png")).string();
}

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool shownOnStage(const std::shared_ptr<rt::DisplayObject>& object) {
    for (const rt::DisplayObject* at = object.get(); at; at = at->parent())
        if (!at->visible()) return false;
    return object && object->stage() != nullptr;
}

// The balances and the settings panel stay over the web room; the lobby's buttons go.
void expectTheRoomsTopBar(lobby::TopBar& bar) {
    for (const char* counter : {"moneyBar", "bingoBar", "xpBar", "topSettings"})
        EXPECT_TRUE(shownOnStage(bar.part(counter))) << counter << " is shown over the web room";
    EXPECT_FALSE(shownOnStage(bar.part("buttonBar"))) << "the lobby's button bar";
    for (const char* group : {"jewelRooms", "specialRooms", "tournamentRoom", "slots_btn", "seasonalRooms"})
        EXPECT_FALSE(shownOnStage(bar.part(group))) << group << " is a lobby button";
}

TEST(WebRoomFlow, TheTopBarKeepsItsBalancesAndSettingsAndItsLobbyButtonLeadsBack) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("web-room-leave", options);
    ASSERT_NO_FATAL_FAILURE(apptest::enterRoomOne(w));
    auto* link = w.shell->roomLink();
    BingoWorld* world = link->world();
    EXPECT_EQ(world->settingsBox(), nullptr) << "the room's own settings box is the phones'";

    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    expectTheRoomsTopBar(*bar);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("settingsOnBtn")) << driver.lastError();
    ASSERT_TRUE(bar->settingsOpen());
    EXPECT_TRUE(driver.screenshot(shotPath("settings"))) << driver.lastError();
    ASSERT_TRUE(driver.click("homeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu"; }, 20 * kFps)) << "back in the lobby";
    EXPECT_EQ(link->world(), nullptr);
    // The box was left by its Lobby button: the lobby's bar starts with it closed.
    w.runUntil([] { return false; }, 2 * kFps);
    EXPECT_FALSE(w.shell->topBar()->settingsOpen()) << "the settings box is still open over the lobby";
}

// The settings panel's store, opened and closed in the web room, leaves the
// room's top bar as it was: the lobby's room buttons stay off the balls and
// the chat.
TEST(WebRoomFlow, AStoreClosedInTheRoomLeavesTheLobbysRoomButtonsOff) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("web-room-store", options);
    ASSERT_NO_FATAL_FAILURE(apptest::enterRoomOne(w));
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("settingsOnBtn")) << driver.lastError();
    ASSERT_TRUE(driver.click("storeScreenBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 300));
    auto shop = apptest::popupOf<store::PowerUpShop>();
    auto close = shop->content()->getChildByName("closeBtn");
    ASSERT_NE(close, nullptr);
    const rt::Rect at = close->getBounds(&w.shell->stage());
    driver.clickAt(at.x + at.width / 2, at.y + at.height / 2);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() == nullptr; }, 300));
    w.runUntil([] { return false; }, kFps);
    ASSERT_NE(w.shell->roomLink()->world(), nullptr) << "still in the room";
    expectTheRoomsTopBar(*bar);
}

// The guide's steps over the tutorial room: a player reads the guide, not
// the board of called numbers through it, and still sees the balls called
// and the card to daub.
TEST(WebRoomFlow, TheTutorialGuideHidesWhatIsUnderItAndLeavesTheBallsAndTheCardClear) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w("web-room-guide", options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    // The lobby's loading overlay may still lie over the welcome for a moment.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("continueBtn"); }, 10 * kFps)) << driver.lastError();
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->fourCards(); }, 20 * kFps));
    BingoWorld* world = link->world();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 20 * kFps));
    w.runUntil([] { return false; }, 2 * kFps);
    auto guide = apptest::popupOf<tutorial::TPlayGame>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->content(), nullptr);
    EXPECT_TRUE(driver.screenshot(shotPath("guide"))) << driver.lastError();

    rt::Stage& stage = w.shell->stage();
    const rt::Rect bubble = guide->content()->getBounds(&stage);
    ASSERT_GT(bubble.width, 0);
    ASSERT_NE(world->lineBallsView().content(), nullptr);
    EXPECT_FALSE(overlap(bubble, world->lineBallsView().content()->getBounds(&stage))) << "the guide covers the called balls";
    ASSERT_NE(world->cardsView(), nullptr);
    ASSERT_NE(world->cardsView()->content(), nullptr);
    EXPECT_FALSE(overlap(bubble, world->cardsView()->content()->getBounds(&stage))) << "the guide covers the card";

    // Inside the bubble (clear of its rounded rim) the picture is the same
    // whether the board of called numbers under it is drawn or not.
    ASSERT_NE(world->resumeView(), nullptr);
    auto board = world->resumeView()->content();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->visible() && board->stage());
    const rt::Rect under = board->getBounds(&stage);
    ASSERT_TRUE(overlap(bubble, under)) << "the web's guide stands over the board";
    constexpr double kRim = 16;
    const int left = static_cast<int>(std::max(bubble.x + kRim, under.x));
    const int top = static_cast<int>(std::max(bubble.y + kRim, under.y));
    const int right = static_cast<int>(std::min(bubble.x + bubble.width - kRim, under.x + under.width));
    const int bottom = static_cast<int>(std::min(bubble.y + bubble.height - kRim, under.y + under.height));
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    std::vector<std::uint32_t> withBoard;
    const rt::Surface& shown = driver.screenshot();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) withBoard.push_back(shown.pixel(x, y));
    board->setVisible(false);
    const rt::Surface& hidden = driver.screenshot();
    int differing = 0;
    std::size_t i = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) differing += withBoard[i++] != hidden.pixel(x, y) ? 1 : 0;
    board->setVisible(true);
    EXPECT_EQ(differing, 0) << "pixels of the board show through the guide";
}

} // namespace
