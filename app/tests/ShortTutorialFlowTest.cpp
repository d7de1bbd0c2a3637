// A second basic tutorial in one run: after a run's new flow, the player's
// tutorial record is replaced by one that never took it (the developer
// console's reset of the record and of the local mark). The lobby starts the
// short flow: the daily tickets popup with its step over it, the basic
// tutorial done at once; the popup's close enters the tutorial room, whose
// buy hint goes with the first purchase.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "StartupWorld.h"
#include "app/startup/GameData.h"
#include "app/room/RoomLink.h"
#include "bonus/DailyResume.h"
#include "lobby/MainMenu.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "tutorial/Steps.h"

namespace {

using apptest::popupOf;
constexpr int kFps = 24;

// The server variant: the tutorial room is the service's own.
void serverVariant(const std::filesystem::path& content) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "config")) {
        if (entry.path().filename() != "bootstrap.html") continue;
        std::string text;
        {
            std::ifstream in(entry.path());
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        for (std::size_t at = text.find("<ab_test>0</ab_test>"); at != std::string::npos; at = text.find("<ab_test>0</ab_test>"))
            text.replace(at, 20, "<ab_test>1</ab_test>");
        std::ofstream(entry.path()) << text;
    }
}

TEST(ShortTutorialFlow, ASecondTutorialInTheRunOpensOverTheDailyTicketsAndGoesToTheBuyHint) {
    apptest::StartupWorld w("tutorial-short");
    serverVariant(w.copyContent());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    tutorial::TutorialState& state = *w.shell->tutorialState();
    // This run's new flow is behind the player.
    state.flags.newTutorial = false;
    EXPECT_EQ(popupOf<tutorial::TDailyResume>(), nullptr);
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr);
    // A player object that never took it: the developer console's reset of
    // the record, and this device's local mark cleared as its clearData does.
    console->sayCommand("resetTutorial all");
    state.clearData();
    ASSERT_FALSE(state.hasDoneBasicTutorial());

    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TDailyResume>() != nullptr; }, 4 * kFps));
    auto step = popupOf<tutorial::TDailyResume>();
    auto daily = popupOf<bonus::DailyResume>();
    ASSERT_NE(daily, nullptr) << "the step lies over the daily tickets popup";
    EXPECT_TRUE(state.hasDoneBasicTutorial()) << "the short flow marks it done at once";
    EXPECT_TRUE(state.flags.isShowingTutorial);
    rt::TestDriver driver(w.shell->stage());
    const std::string line = driver.text("text_1");
    EXPECT_EQ(line.find("[N]"), std::string::npos) << line;
    EXPECT_NE(line.find(std::to_string(bingo::gameDataWhole("dailyBonus", "ticketsByPlay"))), std::string::npos) << line;
    // The popup's ticket icon now stands in the step.
    ASSERT_NE(step->content()->getChildByName("ticketIcon"), nullptr);
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "short-daily-resume.png").string()));

    daily->pressClose();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return popupOf<tutorial::TBuyCards>() != nullptr; }, 60 * kFps));
    EXPECT_EQ(popupOf<tutorial::TDailyResume>(), nullptr);
    ASSERT_NE(link->world(), nullptr);
    EXPECT_EQ(link->room().roomId, 200);
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "short-buy-cards.png").string()));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 20 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TBuyCards>() == nullptr; }, kFps));
    EXPECT_FALSE(state.flags.isShowingTutorial) << "the short flow is over";
    EXPECT_FALSE(state.flags.isShowingBasicTutorial);
}

// The offline variant's short flow: the offline server scripts only the new
// flow's round, so the tutorial room is the service's here too, and the card
// the buy hint sells plays in a live round (not an empty room).
// The offline variant's lobby, the run's new flow behind the player and
// the player's record reset: the short flow's first step opens.
void openOfflineShortFlow(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    tutorial::TutorialState& state = *w.shell->tutorialState();
    ASSERT_FALSE(state.displayServerTutorial());
    state.flags.newTutorial = false;
    w.shell->console()->sayCommand("resetTutorial all");
    state.clearData();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TDailyResume>() != nullptr; }, 4 * kFps));
}

TEST(ShortTutorialFlow, TheOfflineVariantJoinsTheServicesTutorialRoomAndPlaysTheBoughtCard) {
    apptest::StartupWorld w("tutorial-short-offline");
    ASSERT_NO_FATAL_FAILURE(openOfflineShortFlow(w));
    tutorial::TutorialState& state = *w.shell->tutorialState();
    EXPECT_FALSE(state.useFakeServer()) << "the short flow plays against the service";
    auto daily = popupOf<bonus::DailyResume>();
    ASSERT_NE(daily, nullptr);
    daily->pressClose();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return popupOf<tutorial::TBuyCards>() != nullptr; }, 60 * kFps));
    ASSERT_NE(link->world(), nullptr);
    EXPECT_EQ(link->room().roomId, 200);
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t tickets = w.shell->economy()->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 20 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TBuyCards>() == nullptr; }, kFps));
    EXPECT_FALSE(state.flags.isShowingTutorial);
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 90 * kFps))
        << "the bought card plays in the room's next round";
    EXPECT_EQ(world->boughtCards(), 1);
    EXPECT_LT(w.shell->economy()->tickets(), tickets) << "the service sold the card";
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "short-offline-round.png").string()));
}

// The step's skip confirmation covers the whole stage: while it is open the
// daily popup under it cannot be closed or collected, so the step (which
// the popup's close takes into the tutorial room) is still there when the
// player answers. "No" gives the popup back.
TEST(ShortTutorialFlow, TheSkipConfirmationKeepsTheDailyPopupOutOfReachUntilAnswered) {
    apptest::StartupWorld w("tutorial-short-skip-no");
    ASSERT_NO_FATAL_FAILURE(openOfflineShortFlow(w));
    std::weak_ptr<tutorial::TDailyResume> step = popupOf<tutorial::TDailyResume>();
    ASSERT_NE(popupOf<bonus::DailyResume>(), nullptr);
    rt::TestDriver driver(w.shell->stage());
    w.runUntil([] { return false; }, kFps);
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    for (const char* button : {"closeBtn", "collectBtn"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(driver.find(button), nullptr);
        EXPECT_FALSE(driver.click(button)) << "the daily popup's button is out of reach";
    }
    ASSERT_TRUE(driver.click("noBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::SkipTutorial>() == nullptr; }, kFps));
    ASSERT_FALSE(step.expired());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return popupOf<tutorial::TBuyCards>() != nullptr; }, 60 * kFps));
    EXPECT_TRUE(w.runUntil([&] { return step.expired(); }, kFps)) << "the step went on into the room";
}

} // namespace
