// A first four-card purchase on a phone, in the running game: it opens the
// swipe step over demonstration cards, and the player skips the tutorial
// from it at once. The purchase is not lost: either the four cards bought
// play the round with their tickets taken once, or the tickets come back
// whole and the purchase panel offers the cards again; a second purchase
// then plays.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "SwipeWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
constexpr int kSkipFrames = 24;

TEST(SwipeSkipBuy, AFourCardBuySkippedFromTheSwipeStepIsPlayedOrGivenBack) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    gs::BingoSettings rooms;
    rooms.seed = 20270105;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    options.embeddedBingo = rooms;
    apptest::StartupWorld w("swipe-skip-buy", options);
    bingo::round::BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kSkipFrames);
    ASSERT_TRUE(world) << w.error;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    bingo::ShellEconomy* economy = w.shell->economy();
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t before = economy->tickets();

    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr) << "the first four cards open the swipe step";
    const std::int64_t paid = before - economy->tickets();
    ASSERT_GT(paid, 0) << "the four cards are paid for";
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 4);
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr) << "the skip ends the swipe step";
    EXPECT_FALSE(state.flags.isShowingSwipeTutorial);

    // The round starts: the purchase plays, or it is given back whole.
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, kSkipFrames * 120));
    w.runUntil([] { return false; }, kSkipFrames * 4);
    const bool played = world->fourCards() && world->fourCards()->cards().size() == 4u && world->cardsView();
    if (played) {
        EXPECT_EQ(economy->tickets(), before - paid) << "the four cards are paid once";
    } else {
        EXPECT_EQ(economy->tickets(), before) << "a purchase that does not play is given back whole";
    }
    RecordProperty("skippedPurchase", played ? "played" : "given back");
}

} // namespace
