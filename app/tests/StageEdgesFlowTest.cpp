// The lobby fills the device's whole stage the way its design area does:
// on the wide phone (1136 x 640) the phones' 960 x 640 stands in the middle
// and on the retina tablet (2048 x 1536) in the middle of the height. From
// the app's own wiring, on every such stage: no control of the lobby, its
// top bar or its team board lies on a band beside the design area, the
// bands show the lobby's backdrop (not the bare white behind the game), and
// a modal window takes every press on the stage, so nothing under it acts;
// the lobby's notices stand in the middle there and on the web page's stage
// (the windows a player opens: StagePopupsFlowTest.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GiftUpsellConnect.h"
#include "StageEdgesWorld.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "app/bonus/ShellBonus.h"
#include "bonus/DailySpinner.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "lobby/HelpScreen.h"
#include "lobby/InfoPopup.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "lobby/RoomStoryPopup.h"
#include "lobby/TopBar.h"
#include "rooms/surprise/SurpriseRoomQuestPopups.h"
#include "rooms/tournament/PowerupsAvailablePopUp.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestMerge.h"
#include "social/screens/Inbox.h"
#include "social/screens/SelectGift.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/CollectionShop.h"
#include "store/NoMoney.h"
#include "store/PowerUpShop.h"
#include "store/SmileyShop.h"
#include "store/StarterPackScreen.h"
#include "tutorial/Steps.h"
#include "tutorial/TutorialPopup.h"

namespace {

using namespace stageedges;

class StageEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StageEdges, NoControlOfTheLobbyLiesOnABandAndTheBandsShowItsBackdrop) {
    const EdgeCase c = GetParam();
    EdgesWorld edges(c, false);
    ASSERT_TRUE(edges.bareLobby());
    auto& w = *edges.world;
    fw::UIManager* manager = fw::UIManager::i();
    rt::Stage& stage = w.shell->stage();
    ASSERT_EQ(stage.stageWidth(), c.x * 2 + c.width) << "the device's stage";
    const rt::Rect area(c.x, c.y, c.width, c.height);
    std::vector<const rt::Sprite*> controls;
    edgesControls(*manager->uiContainer, controls);
    edgesControls(*manager->middleContainer, controls);
    EXPECT_GT(controls.size(), 10u) << "the lobby's, the top bar's and the team board's controls";
    // A control may reach past the design area only where no press reaches it.
    int live = 0;
    for (const rt::Sprite* control : controls) {
        const rt::Rect b = control->getBounds(&stage);
        if (b.width < 1 || b.height < 1) continue;
        // A backdrop that takes the presses around the lobby is no control.
        if (b.width >= 0.9 * c.width && b.height >= 0.9 * c.height) continue;
        const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(control);
        std::string where;
        for (double y = b.y + 1; y < b.y + b.height && where.empty(); y += 4)
            for (double x = b.x + 1; x < b.x + b.width && where.empty(); x += 4) {
                if (x < 0 || y < 0 || x >= stage.stageWidth() || y >= stage.stageHeight()) continue;
                if (x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height) continue;
                const rt::InteractiveObject* hit = stage.hitTarget(x, y);
                if (hit && (hit == control || (box && box->contains(*hit))))
                    where = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
            }
        if (where.empty()) continue;
        ++live;
        ADD_FAILURE() << edgesPath(*control) << " at " << edgesRect(b) << " takes a press at " << where
                      << ", on a band beside the design area " << edgesRect(area);
    }
    EXPECT_EQ(live, 0);

    // The bands beside or above and below the design area.
    rt::TestDriver driver(stage);
    const std::vector<std::uint32_t> before = edgesBandPixels(driver, c);
    int white = 0;
    for (std::uint32_t p : before)
        if (((p >> 16) & 0xff) > 0xe0 && ((p >> 8) & 0xff) > 0xe0 && (p & 0xff) > 0xe0) ++white;
    EXPECT_EQ(white, 0) << white << " of " << before.size() << " band pixels are white";
    driver.screenshot((w.folder / "lobby.png").string());

    // Back from a room, the bands show the lobby again, not what the room
    // left there.
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    w.runUntil([] { return false; }, 96);
    driver.screenshot((w.folder / "room.png").string());
    ASSERT_NE(w.shell->topBar(), nullptr);
    w.shell->topBar()->onPause();
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && fw::UIManager::i()->screen() &&
                                        std::string(fw::UIManager::i()->screen()->className()) == "MainMenu"; },
                           600));
    w.runUntil([] { return false; }, 60);
    manager->removeAllPopupScreens();
    w.runUntil([] { return false; }, 48);
    const std::vector<std::uint32_t> after = edgesBandPixels(driver, c);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((after[i] >> shift) & 0xff) - static_cast<int>((before[i] >> shift) & 0xff)) > 8) {
                ++changed;
                break;
            }
    EXPECT_EQ(changed, 0) << changed << " of " << after.size() << " band pixels differ from the lobby's before the room";
    driver.screenshot((w.folder / "lobby-again.png").string());
}

// Every point of the stage, pressed while a modal window is up, reaches the
// window (its shade or its own controls), never what lies under it.
void expectModalTakesEveryPress(rt::Stage& stage, const fw::BaseUIScreen& popup, const std::string& what) {
    const auto* content = dynamic_cast<const rt::DisplayObjectContainer*>(popup.content().get());
    ASSERT_NE(content, nullptr) << what;
    int leaks = 0;
    std::string first;
    for (double y = 2; y < stage.stageHeight(); y += 24)
        for (double x = 2; x < stage.stageWidth(); x += 24) {
            const rt::InteractiveObject* hit = stage.hitTarget(x, y);
            if (!hit || hit == content || content->contains(*hit)) continue;
            ++leaks;
            if (first.empty())
                first = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ") reaches " +
                        edgesPath(*hit);
        }
    EXPECT_EQ(leaks, 0) << what << ": " << leaks << " points of the stage reach what lies under it, the first " << first;
}

TEST_P(StageEdges, AModalWindowTakesEveryPressOnTheStage) {
    const EdgeCase c = GetParam();
    // The tutorial's skip question over its welcome, over the lobby.
    {
        EdgesWorld edges(c, true);
        ASSERT_TRUE(edges.lobby());
        auto& w = *edges.world;
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 600));
        w.runUntil([] { return false; }, 24);
        ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, 60));
        w.runUntil([] { return false; }, 24);
        expectModalTakesEveryPress(w.shell->stage(), *apptest::popupOf<tutorial::SkipTutorial>(), "the skip question");
        driver.screenshot((w.folder / "skip-question.png").string());
    }
    // The daily spinner over the lobby.
    {
        EdgesWorld edges(c, false);
        ASSERT_TRUE(edges.lobby());
        auto& w = *edges.world;
        w.runUntil([] { return false; }, 60);
        fw::UIManager::i()->removeAllPopupScreens();
        bingo::openDailySpinner(false);
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 240));
        w.runUntil([] { return false; }, 48);
        auto spinner = apptest::popupOf<bonus::DailySpinner>();
        expectModalTakesEveryPress(w.shell->stage(), *spinner, "the daily spinner");
        // Its window stands in the middle of the design area.
        auto panel = spinner->content()->getChildByName("panel");
        ASSERT_NE(panel, nullptr);
        const rt::Rect b = panel->getBounds(&w.shell->stage());
        EXPECT_NEAR(b.x + b.width / 2, c.x + c.width / 2, 2) << "the spinner's window at " << edgesRect(b);
        EXPECT_NEAR(b.y + b.height / 2, c.y + c.height / 2, 2) << "the spinner's window at " << edgesRect(b);
        rt::TestDriver driver(w.shell->stage());
        driver.screenshot((w.folder / "spinner.png").string());
    }
}

// The room's hostess shows her picture in her circle, not an empty disc,
// and the circle stands on the stage.
TEST_P(StageEdges, TheRoomsHostessShowsHerPicture) {
    const EdgeCase c = GetParam();
    EdgesWorld edges(c, false);
    ASSERT_TRUE(edges.lobby());
    auto& w = *edges.world;
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    w.runUntil([] { return false; }, 96);
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->hostess(), nullptr);
    const auto face = world->hostess()->hostess();
    ASSERT_NE(face, nullptr) << "an empty circle (" << world->hostess()->hostessPicture() << world->hostess()->hostessClass()
                             << ")";
    EXPECT_TRUE(edgesShown(*face));
    const rt::Rect b = face->getBounds(&w.shell->stage());
    EXPECT_GT(b.width, 20) << edgesRect(b);
    EXPECT_GT(b.height, 20) << edgesRect(b);
    // Her whole circle stands on the design area, none of it past an edge.
    ASSERT_TRUE(face->parent() && face->parent()->parent());
    const rt::Rect circle = face->parent()->parent()->getBounds(&w.shell->stage());
    EXPECT_GE(circle.x, c.x) << "the hostess's circle at " << edgesRect(circle);
    EXPECT_GE(circle.y, c.y) << "the hostess's circle at " << edgesRect(circle);
    EXPECT_LE(circle.x + circle.width, c.x + c.width) << "the hostess's circle at " << edgesRect(circle);
    EXPECT_LE(circle.y + circle.height, c.y + c.height) << "the hostess's circle at " << edgesRect(circle);
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / "room.png").string());
}

// How many sampled pixels inside the rectangle change when the layers
// behind a window are not drawn: none for an opaque window.
int edgesShowThrough(apptest::StartupWorld& w, rt::TestDriver& driver, const rt::Rect& inside,
                     const std::vector<rt::DisplayObject*>& behind) {
    const auto sample = [&] {
        const rt::Surface& shot = driver.screenshot();
        std::vector<std::uint32_t> out;
        for (int y = static_cast<int>(inside.y); y < inside.y + inside.height; y += 3)
            for (int x = static_cast<int>(inside.x); x < inside.x + inside.width; x += 3) out.push_back(shot.pixel(x, y));
        return out;
    };
    const auto over = sample();
    for (auto* layer : behind) layer->setVisible(false);
    w.runUntil([] { return false; }, 2);
    const auto alone = sample();
    for (auto* layer : behind) layer->setVisible(true);
    w.runUntil([] { return false; }, 2);
    int changed = 0;
    for (std::size_t i = 0; i < over.size() && i < alone.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((over[i] >> shift) & 0xff) - static_cast<int>((alone[i] >> shift) & 0xff)) > 1) {
                ++changed;
                break;
            }
    return changed;
}

rt::Rect edgesInset(const rt::Rect& r, double by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The top bar's settings box over the lobby is opaque: nothing of the
// doors' words shows through it.
TEST_P(StageEdges, TheSettingsBoxIsOpaqueOverTheLobby) {
    const EdgeCase c = GetParam();
    EdgesWorld edges(c, false);
    ASSERT_TRUE(edges.bareLobby());
    auto& w = *edges.world;
    fw::UIManager* manager = fw::UIManager::i();
    rt::TestDriver driver(w.shell->stage());
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    w.runUntil([] { return false; }, 12);
    auto face = bar->part("topSettings.settingsBox.face");
    ASSERT_NE(face, nullptr);
    const rt::Rect box = face->getBounds(&w.shell->stage());
    EXPECT_EQ(edgesShowThrough(w, driver, edgesInset(box, 16), {manager->uiContainer.get()}), 0)
        << "the settings box at " << edgesRect(box) << " shows the lobby through";
    driver.screenshot((w.folder / "settings.png").string());

}

// The lobby's notices (a room's lock, an address to open, the wait for the
// service) stand in the middle of the design area and dim the whole stage,
// on the web page's 760 x 580 stage as on the devices'.
class StageNotices : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StageNotices, ANoticeStandsInTheMiddleOverAShadeOfTheWholeStage) {
    const EdgeCase c = GetParam();
    EdgesWorld edges(c, false);
    ASSERT_TRUE(edges.bareLobby());
    auto& w = *edges.world;
    fw::UIManager* manager = fw::UIManager::i();
    const std::vector<std::pair<const char*, std::function<void()>>> notices = {
        {"the lock notice",
         [] {
             content::RoomData room;
             room.level = 8;
             room.name = "Slot Machine";
             lobby::showRoomLocked(room);
         }},
        {"the address notice", [] { lobby::showAddress("https://glimmo.local/support"); }},
        {"the wait for the service",
         [manager] {
             if (auto waiting = lobby::WaitingServer::make()) manager->addPopUpScreen(waiting);
         }},
    };
    rt::TestDriver driver(w.shell->stage());
    for (const auto& [what, open] : notices) {
        open();
        w.runUntil([] { return false; }, 12);
        const auto& shown = manager->popupScreens();
        ASSERT_TRUE(shown && !shown->empty()) << what;
        auto notice = shown->back();
        auto panel = notice->content() ? notice->content()->getChildByName("panel") : nullptr;
        ASSERT_NE(panel, nullptr) << what;
        const rt::Rect b = panel->getBounds(&w.shell->stage());
        // The panel's drop shadow lies on one side: a few pixels of art.
        const double slack = 6 * c.width / 960;
        EXPECT_NEAR(b.x + b.width / 2, c.x + c.width / 2, slack) << what << " at " << edgesRect(b);
        EXPECT_NEAR(b.y + b.height / 2, c.y + c.height / 2, slack) << what << " at " << edgesRect(b);
        expectModalTakesEveryPress(w.shell->stage(), *notice, what);
        driver.screenshot((w.folder / (std::string(what) + ".png")).string());
        manager->removeAllPopupScreens();
        w.runUntil([] { return false; }, 6);
    }
}


INSTANTIATE_TEST_SUITE_P(Profiles, StageNotices,
                         ::testing::Values(EdgeCase{"web", 0, 0, 760, 580}, kEdgeCases[0], kEdgeCases[1], kEdgeCases[3]),
                         edgeCaseName);

INSTANTIATE_TEST_SUITE_P(Profiles, StageEdges, ::testing::ValuesIn(kEdgeCases),
                         edgeCaseName);

} // namespace
