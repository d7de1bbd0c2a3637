// The windows a player opens over the lobby stand in the middle of every
// stage, the web page's as the devices', from the app's own wiring.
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

// The windows a player opens over the lobby (the tutorial's guide, the
// store's tabs, the starter pack, how to play, today's quest, the daily
// spinner, the offers of spins and coins, a door's room info, the rescue
// room's story, the gifts to send, the tournament's power-ups) stand in the
// middle of every stage, the web page's 760 x 580 as the devices', with a
// sixteenth of the stage free on every side.
class StagePopups : public ::testing::TestWithParam<EdgeCase> {};

// The catalogue's rescue room, whose door tells its story.
constexpr std::int32_t kEdgesRescueDoor = 36;

struct CentredWindow {
    const char* what;
    // Opens the window from the app's wiring; returns it once it shows.
    std::function<std::shared_ptr<fw::BaseUIScreen>(apptest::StartupWorld&, rt::TestDriver&)> open;
    bool leftOpen = false; // for the next row to go on from
    // The least share of the stage's width and of its height that the panel
    // leaves free on each side.
    double roomAround = 1.0 / 16;
};

template <class T>
std::shared_ptr<fw::BaseUIScreen> shownPopup(apptest::StartupWorld& w) {
    w.runUntil([] { return apptest::popupOf<T>() != nullptr; }, 240);
    w.runUntil([] { return false; }, 12);
    return apptest::popupOf<T>();
}

void expectPanelInTheMiddle(apptest::StartupWorld& w, const EdgeCase& c, const fw::BaseUIScreen& window,
                            const std::string& what) {
    auto panel = window.content() ? window.content()->getChildByName("panel") : nullptr;
    ASSERT_NE(panel, nullptr) << what;
    const rt::Rect b = panel->getBounds(&w.shell->stage());
    const double slack = 6 * c.width / 960;
    EXPECT_NEAR(b.x + b.width / 2, c.x + c.width / 2, slack) << what << " at " << edgesRect(b);
    EXPECT_NEAR(b.y + b.height / 2, c.y + c.height / 2, slack) << what << " at " << edgesRect(b);
    expectModalTakesEveryPress(w.shell->stage(), window, what);
}

// The share is of the whole stage, bands and all: a tablet's bands above and
// below the phones' art are stage the shade covers, not its edge.
void expectRoomAround(apptest::StartupWorld& w, const fw::BaseUIScreen& window, const std::string& what, double share) {
    auto panel = window.content() ? window.content()->getChildByName("panel") : nullptr;
    if (!panel || share <= 0) return;
    const rt::Stage& stage = w.shell->stage();
    const rt::Rect b = panel->getBounds(&stage);
    const rt::Rect c(0, 0, stage.stageWidth(), stage.stageHeight());
    // Less a pixel: the panel stands at whole pixels.
    const double across = share * c.width - 1, down = share * c.height - 1;
    EXPECT_GE(b.x - c.x, across) << what << " at " << edgesRect(b) << ": too near the stage's left edge";
    EXPECT_GE(c.x + c.width - (b.x + b.width), across) << what << " at " << edgesRect(b) << ": too near its right edge";
    EXPECT_GE(b.y - c.y, down) << what << " at " << edgesRect(b) << ": too near its top";
    EXPECT_GE(c.y + c.height - (b.y + b.height), down) << what << " at " << edgesRect(b) << ": too near its foot";
}

TEST_P(StagePopups, EachWindowStandsInTheMiddleOfTheStage) {
    const EdgeCase c = GetParam();
    {
        // A new player's first guide popup, over the lobby.
        EdgesWorld fresh(c, true);
        ASSERT_TRUE(fresh.lobby());
        auto guide = shownPopup<tutorial::TutorialPopup>(*fresh.world);
        ASSERT_NE(guide, nullptr) << "the tutorial's guide did not open";
        expectPanelInTheMiddle(*fresh.world, c, *guide, "the tutorial's guide");
        expectRoomAround(*fresh.world, *guide, "the tutorial's guide", 1.0 / 16);
        rt::TestDriver driver(fresh.world->shell->stage());
        driver.screenshot((fresh.world->folder / "guide.png").string());
    }
    EdgesWorld edges(c, false);
    edges.world->starterPackOffer = true;
    ASSERT_TRUE(edges.bareLobby());
    auto& w = *edges.world;
    const std::vector<CentredWindow> windows = {
        {"the coins tab", [](auto& world, auto&) { world.shell->store()->openCoinShop(); return shownPopup<store::BundleShop>(world); }},
        {"the power-ups tab",
         [](auto& world, auto&) { world.shell->store()->openPowerUpShop(); return shownPopup<store::PowerUpShop>(world); }},
        {"the smileys tab", [](auto& world, auto&) { world.shell->store()->openSmileyShop(); return shownPopup<store::SmileyShop>(world); }},
        {"the collections tab",
         [](auto& world, auto&) { world.shell->store()->openCollectionShop(); return shownPopup<store::CollectionShop>(world); }},
        {"the starter pack",
         [](auto& world, auto&) {
             world.runUntil([&] { return world.shell->offers() && world.shell->offers()->starterPack().initialised(); }, 1200);
             world.shell->offers()->openStarterPack("lobby");
             return shownPopup<store::StarterPackScreen>(world);
         }},
        {"how to play",
         [](auto& world, auto& press) {
             world.runUntil([&] { return press.click("settingsOnBtn"); }, 200);
             world.runUntil([&] { return press.click("helpBtn"); }, 48);
             return shownPopup<lobby::HelpScreen>(world);
         },
         true},
        {"how to play, its next page",
         [](auto& world, auto& press) {
             world.runUntil([&] { return press.click("nextBtn"); }, 48);
             return shownPopup<lobby::HelpScreen>(world);
         }},
        {"today's quest",
         [](auto& world, auto&) {
             world.runUntil([&] { return world.shell->surprise() != nullptr; }, 600);
             world.shell->surprise()->openQuest();
             return shownPopup<rooms::SurpriseRoomQuestPopup>(world);
         }},
        // A window of the whole stage's size would reach its edges on the web page's smaller stage.
        {"the daily spinner",
         [](auto& world, auto&) { bingo::openDailySpinner(false); return shownPopup<bonus::DailySpinner>(world); }},
        {"the offer of more spins", [](auto& world, auto&) { world.shell->bonus()->openSpinOffer(); return shownPopup<bonus::GetSpins>(world); }},
        {"the offer of more coins",
         [](auto& world, auto&) { world.shell->store()->openNoMoney(true, "a card"); return shownPopup<store::NoMoney>(world); }},
        {"a door's room info",
         [](auto& world, auto& press) {
             auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
             auto button = menu && menu->entry() ? menu->entry()->infoButton() : nullptr;
             auto info = button ? button->content() : nullptr;
             if (!info) return std::shared_ptr<fw::BaseUIScreen>();
             const rt::Rect b = info->getBounds(&world.shell->stage());
             press.clickAt(b.x + b.width / 2, b.y + b.height / 2);
             return shownPopup<lobby::InfoPopup>(world);
         }},
        {"the rescue room's story",
         [](auto& world, auto&) {
             auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
             if (!menu) return std::shared_ptr<fw::BaseUIScreen>();
             menu->updateRooms(true);
             for (int i = 0; i < 20 && menu->centreRoom() != kEdgesRescueDoor; ++i) {
                 rt::MouseEvent next(rt::MouseEvent::CLICK);
                 menu->rightArrow()->clip()->dispatchEvent(next);
                 world.runUntil([&] { return menu->canChangeDoor(); }, 24);
             }
             auto button = menu->entry() ? menu->entry()->rescueStoryButton() : nullptr;
             if (!button || !button->clip()) return std::shared_ptr<fw::BaseUIScreen>();
             rt::MouseEvent tell(rt::MouseEvent::CLICK);
             button->clip()->dispatchEvent(tell);
             return shownPopup<lobby::RoomStoryPopup>(world);
         }},
        {"the gifts to send",
         [](auto& world, auto& press) {
             // A guest connects through the social network first, as the mail button asks.
             if (!world.shell->login().fbConneted()) {
                 apptest::scriptSocialLogin(world.shell->platform(), "7001", "Mae Social", "Mae");
                 if (!apptest::connectFromTheGiftUpsell(world)) return std::shared_ptr<fw::BaseUIScreen>();
                 world.runUntil([&] { return world.shell->login().fbConneted() && !svc::UpSell::isMerging(); }, 3600);
                 world.runUntil([] { return false; }, 120);
                 fw::UIManager::i()->removeAllPopupScreens();
             }
             world.runUntil([&] { return press.click("mailBtn"); }, 200);
             if (!world.runUntil([] { return apptest::popupOf<social::Inbox>() != nullptr; }, 240)) return std::shared_ptr<fw::BaseUIScreen>();
             world.runUntil([&] { return press.click("tabSendGifts"); }, 120);
             return shownPopup<social::SelectGift>(world);
         }},
        // Last: the tournament's screen takes the lobby's place.
        {"the tournament's power-ups",
         [](auto& world, auto& press) {
             world.reachLevelOf(101);
             world.loop.advanceFrames(2);
             world.runUntil([&] { return press.click("tournamentRoom"); }, 48);
             return shownPopup<rooms::PowerupsAvailablePopUp>(world);
         }},
    };
    rt::TestDriver driver(w.shell->stage());
    fw::UIManager* manager = fw::UIManager::i();
    for (const CentredWindow& window : windows) {
        auto shown = window.open(w, driver);
        EXPECT_NE(shown, nullptr) << window.what << " did not open";
        if (shown) {
            expectPanelInTheMiddle(w, c, *shown, window.what);
            expectRoomAround(w, *shown, window.what, window.roomAround);
            driver.screenshot((w.folder / (std::string(window.what) + ".png")).string());
        }
        if (window.leftOpen) continue;
        manager->removeAllPopupScreens();
        w.runUntil([] { return false; }, 12);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, StagePopups,
                         ::testing::Values(EdgeCase{"web", 0, 0, 760, 580}, kEdgeCases[0], kEdgeCases[1], kEdgeCases[3],
                                           EdgeCase{"android-phone", 0, 0, 960, 640}),
                         edgeCaseName);

} // namespace
