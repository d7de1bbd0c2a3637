// A first purchase of three or four cards opens the swipe step over demo
// cards; the room's round starts before the step ends. The purchase is given
// back (the demo never overlaps a live round), but the step keeps its demo
// cards and its arrow, so it ends as it teaches, no purchase can be made
// and quietly given back meanwhile, and the next purchase after it plays.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "SwipeWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
using bingo::round::BingoWorld;
constexpr int kFrames = 24;

struct RoundStartCase {
    const char* profile;
    const char* buy;
    std::size_t cards;
};

class SwipeRoundStartFlow : public ::testing::TestWithParam<RoundStartCase> {};

TEST_P(SwipeRoundStartFlow, TheSwipeStepOutlivesARoundThatStartsUnderIt) {
    const RoundStartCase c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    gs::BingoSettings rooms;
    rooms.seed = 20270103;
    rooms.botsPerInstance = 2;
    // The bots never claim: the round the player joins afterwards runs on.
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    options.embeddedBingo = rooms;
    apptest::StartupWorld w(std::string("swipe-round-start-") + c.profile, options);
    BingoWorld* world = apptest::enterRoomOneBeforeTheSwipeSteps(w, kFrames);
    ASSERT_TRUE(world) << w.error;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    bingo::ShellEconomy* economy = w.shell->economy();
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t before = economy->tickets();

    ASSERT_TRUE(w.runUntil([&] { return driver.find(c.buy) && driver.click(c.buy); }, 600)) << driver.lastError();
    auto swipe = popupOf<tutorial::TSwipe>();
    ASSERT_NE(swipe, nullptr) << "the first " << c.cards << " cards open the swipe step";
    ASSERT_LT(economy->tickets(), before) << "the cards are paid for";

    // The round starts under the step: the tickets come back whole.
    ASSERT_TRUE(w.runUntil([&] { return economy->tickets() == before; }, kFrames * 120))
        << "a round that starts during the swipe step gives the purchase back";
    w.runUntil([] { return false; }, kFrames);
    ASSERT_EQ(popupOf<tutorial::TSwipe>(), swipe) << "the step is still open";
    EXPECT_TRUE(state.flags.isShowingSwipeTutorial);
    ASSERT_NE(world->fourCards(), nullptr) << "the step's demo cards stay while it shows";
    EXPECT_EQ(world->fourCards()->cards().size(), c.cards);
    EXPECT_FALSE(world->shown(BingoWorld::BUY_CARDS)) << "no purchase can be made and given back under the step";
    EXPECT_FALSE(world->gameStarted()) << "the demo cards play no round";

    // The step ends as it teaches: the arrow turns the page, a swipe ends it.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("switchCards"); }, kFrames)) << driver.lastError();
    EXPECT_EQ(swipe->frame(), 2);
    ASSERT_TRUE(w.runUntil([&] { return swipe->takesSwipes(); }, 5 * kFrames));
    swipe->swiped(0, 1);
    ASSERT_TRUE(w.runUntil([&] { return swipe->closed(); }, 4 * kFrames));
    EXPECT_TRUE(state.swipeTutorial());
    EXPECT_FALSE(state.flags.isShowingSwipeTutorial);
    EXPECT_EQ(popupOf<tutorial::TSwipe>(), nullptr);
    ASSERT_TRUE(world->shown(BingoWorld::BUY_CARDS)) << "the buy options are back";

    // The next purchase plays (now or in the next round) and stays paid.
    const std::int64_t again = economy->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    const std::int64_t paid = again - economy->tickets();
    ASSERT_GT(paid, 0) << "the card is paid for";
    ASSERT_TRUE(w.runUntil(
        [&] { return world->gameStarted() && world->fourCards() && world->fourCards()->cards().size() == 1u; },
        kFrames * 150))
        << "the card bought after the swipe step plays";
    EXPECT_EQ(economy->tickets(), again - paid) << "and it is not given back";
    // The service charged the played card only: its record comes to the same count.
    EXPECT_TRUE(w.runUntil([&] { return w.storedTickets() == economy->tickets(); }, kFrames * 30))
        << "stored " << w.storedTickets() << ", shown " << economy->tickets();
}

INSTANTIATE_TEST_SUITE_P(Profiles, SwipeRoundStartFlow,
                         ::testing::Values(RoundStartCase{"desktop", "buy_3", 3u},
                                           RoundStartCase{"android-phone", "buy_3", 3u},
                                           RoundStartCase{"desktop", "buy_4", 4u},
                                           RoundStartCase{"android-phone", "buy_4", 4u}),
                         [](const auto& p) {
                             return std::string(p.param.profile[0] == 'd' ? "desktop" : "phone") +
                                    (p.param.cards == 4u ? "_fourCards" : "");
                         });

} // namespace
