// The phone's swipe steps in the running game: a player who has not seen
// them enters a room; the pre-swipe hint shows over the buy panel, a
// purchase of three cards opens the swipe step over demonstration cards,
// the holder's down button turns its page, and a vertical swipe ends it.
// A tablet shows neither.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "SwipeWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = 24;

struct SwipeCase {
    const char* profile;
    bool shows;
};

class SwipeTutorialFlow : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTutorialFlow, ThreeCardsOnAPhoneTeachTheSwipe) {
    const SwipeCase c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    apptest::StartupWorld w(std::string("swipe-") + c.profile, options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kFrames);
    ASSERT_TRUE(world) << w.error;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    rt::TestDriver driver(w.shell->stage());
    if (!c.shows) {
        EXPECT_EQ(popupOf<tutorial::TSwipePre>(), nullptr);
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_3") && driver.click("buy_3"); }, 600)) << driver.lastError();
        EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr);
        EXPECT_EQ(world->options().boughtCards(), 3);
        return;
    }
    ASSERT_NE(popupOf<tutorial::TSwipePre>(), nullptr) << "the pre-swipe hint over the buy panel";
    EXPECT_TRUE(driver.screenshot((w.folder / "swipe-pre.png").string()));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_3") && driver.click("buy_3"); }, 600)) << driver.lastError();
    EXPECT_EQ(popupOf<tutorial::TSwipePre>(), nullptr) << "the purchase attempt closes the hint";
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_TRUE(state.flags.isShowingSwipeTutorial);
    ASSERT_NE(world->fourCards(), nullptr);
    EXPECT_EQ(world->fourCards()->cards().size(), 3u) << "the demonstration cards";
    EXPECT_EQ(swipe->frame(), 1);

    // The holder's down button turns the page; the popup takes swipes 4 s later.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("switchCards"); }, kFrames)) << driver.lastError();
    EXPECT_EQ(swipe->frame(), 2);
    EXPECT_TRUE(driver.screenshot((w.folder / "swipe-step.png").string()));
    EXPECT_FALSE(swipe->takesSwipes());
    ASSERT_TRUE(w.runUntil([&] { return swipe->takesSwipes(); }, 5 * kFrames));
    // The gesture's offsets: a sideways swipe moves the cards and goes on,
    // the first vertical one ends the step 3 s later.
    swipe->swiped(1, 0);
    w.runUntil([] { return false; }, 4 * kFrames);
    EXPECT_FALSE(swipe->closed());
    swipe->swiped(0, 1);
    EXPECT_FALSE(swipe->closed());
    ASSERT_TRUE(w.runUntil([&] { return swipe->closed(); }, 4 * kFrames));
    EXPECT_TRUE(state.swipeTutorial());
    EXPECT_FALSE(state.flags.isShowingSwipeTutorial);
    EXPECT_TRUE(world->shown(bingo::round::BingoWorld::BUY_CARDS)) << "the buy options are back";
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SwipeTutorialFlow,
                         ::testing::Values(SwipeCase{"android-phone", true}, SwipeCase{"ios-tablet", false}),
                         [](const auto& p) { return std::string(p.param.shows ? "phone" : "tablet"); });

} // namespace
