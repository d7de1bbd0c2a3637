// The world's fade-in on the tween engine: from transparent to opaque after
// the platform's delay and over its duration, and a teardown in the middle
// leaves it transparent.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "framework/context/AppContext.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round::test {
namespace {

// Supplies the tween engine that the fades run on, driven by the fixture's virtual loop, so the
// times below are exact and cost no real waiting.
class FadingWorld : public WorldFixture {
protected:
    // Runs the loop for `ms` more and then reads the alpha of the world's content. The time counts
    // from the call and not from the start of the fade, so successive calls add up.
    double alphaAt(double ms) {
        const double start = loop.nowMs();
        loop.runUntil([&] { return loop.nowMs() - start >= ms; }, 1000);
        return world->content()->alpha();
    }
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *stage};
};

TEST_F(FadingWorld, FadesInOverThePlatformsTimeAndStaysTransparentWhenTornDownMidway) {
    struct Case {
        const char* name;
        bool mobile;
        double delayMs, durationMs;
    };
    // The web fades at once over 3500 ms; the phone waits 700 ms and then takes 1000 ms.
    const Case cases[] = {{"web", false, 0, 3500}, {"phone", true, 700, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldServices s = services();
        s.mobile = c.mobile;
        if (c.mobile) s.device = CardDevice::Phone;
        makeWorld(std::move(s));
        world->fadeIn();
        EXPECT_DOUBLE_EQ(world->content()->alpha(), 0);
        if (c.delayMs > 0) {
            // 560 of the phone's 700 ms.
            EXPECT_DOUBLE_EQ(alphaAt(c.delayMs * 0.8), 0) << "still waiting";
        }
        // The rest of the delay and half the fade: on the phone 140 + 500 ms, on the web 1750 ms.
        // The bounds are wide, so the test does not depend on the easing curve.
        const double mid = alphaAt(c.delayMs * 0.2 + c.durationMs * 0.5);
        EXPECT_GT(mid, 0.05);
        EXPECT_LT(mid, 0.99);
        // Half the duration plus 0.6 of it is 1.1 durations, just past the end.
        EXPECT_DOUBLE_EQ(alphaAt(c.durationMs * 0.6), 1);

        // Torn down in the middle of a second fade: no late step makes it
        // visible again.
        world->fadeIn();
        // Stops 30% into the second fade, while its tween is still running.
        alphaAt(c.delayMs + c.durationMs * 0.3);
        world->destroy();
        // Twice the duration would be ample for a surviving tween to finish and show itself.
        EXPECT_DOUBLE_EQ(alphaAt(c.durationMs * 2), 0);
        room.setWorld(nullptr);
        world.reset();
    }
}

// The welcome needs both the room's id to be the disco room's and a first-time value of 0. Making
// the world must not trigger it, so the count is checked before and after the fade-in.
TEST_F(FadingWorld, TheDiscoRoomsFadeInWelcomesAPlayerTheDiscoManagerHasNotWelcomedYet) {
    struct Case {
        const char* what;
        int roomId;
        const char* type;
        int firstTime;
        int welcomes;
    } const cases[] = {
        {"disco room, first time", 9, "disco", 0, 1},
        {"disco room, welcomed before", 9, "disco", 1, 0},
        {"another room", 2, Room::TYPE_CLASSIC, 0, 0},
        {"tutorial room", 200, Room::TYPE_TUTORIAL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room.roomId = c.roomId;
        room.type = c.type;
        // Fixed for all cases; only the room's own id changes around it.
        room.discoRoomId = 9;
        int welcomes = 0;
        WorldServices s = services();
        s.special.discoFirstTime = [&] { return c.firstTime; };
        s.special.openWelcomeDisco = [&] { ++welcomes; };
        makeWorld(std::move(s));
        EXPECT_EQ(welcomes, 0) << "only the fade-in welcomes";
        world->fadeIn();
        EXPECT_EQ(welcomes, c.welcomes);
        room.setWorld(nullptr);
        world.reset();
    }
}

// Follows the two fades in sequence: the panel is gone by 900 ms, the holder is there by 1000 ms
// and is opaque by 2000 ms, counted from the last card's numbers.
TEST_F(FadingWorld, AWebRoundStartFadesThePanelOutAndTheCardHolderIn) {
    room.roomId = 2;
    room.type = Room::TYPE_CLASSIC;
    room.allPrices = {2, 4, 6, 8};
    makeWorld();
    world->options().optionBuyClick(2);
    world->preStartGame();
    world->setNumbers(0, cardText(0));
    world->setNumbers(1, cardText(1));
    auto panel = world->layer(BingoWorld::BUY_CARDS);
    // Only moves the clock; the content's alpha that alphaAt returns is of no interest here.
    auto after = [&](double ms) { alphaAt(ms); };
    after(450);
    EXPECT_GT(panel->alpha(), 0.05) << "the panel fades, it does not jump";
    EXPECT_LT(panel->alpha(), 0.95);
    after(450);
    EXPECT_DOUBLE_EQ(panel->alpha(), 0);
    after(100);
    // Ends the test if there is no holder, since the checks below read its layer.
    ASSERT_TRUE(world->hasCardHolder());
    EXPECT_DOUBLE_EQ(panel->alpha(), 1) << "taken off and opaque again for the next round";
    auto holder = world->layer(BingoWorld::FOUR_CARDS);
    EXPECT_LT(holder->alpha(), 0.05);
    after(450);
    EXPECT_GT(holder->alpha(), 0.05) << "the holder fades in, it does not appear at once";
    EXPECT_LT(holder->alpha(), 0.95);
    after(550);
    EXPECT_DOUBLE_EQ(holder->alpha(), 1);
    EXPECT_TRUE(world->gameStarted());
}

// The clock is not moved after the numbers arrive, so the holder has to be made within setNumbers
// itself. One card was bought, so one set of numbers completes the purchase.
TEST_F(FadingWorld, APhoneRoundStartMakesTheCardsAtOnceAndRaisesThemToTheTop) {
    room.roomId = 2;
    room.type = Room::TYPE_CLASSIC;
    room.allPrices = {2, 4, 6, 8};
    WorldServices s = services();
    s.mobile = true;
    s.device = CardDevice::Phone;
    makeWorld(std::move(s));
    world->options().optionBuyClick(1);
    world->preStartGame();
    world->setNumbers(0, cardText(0));
    ASSERT_TRUE(world->hasCardHolder());
    EXPECT_EQ(world->displayOrder().back(), BingoWorld::FOUR_CARDS);
    EXPECT_DOUBLE_EQ(world->content()->alpha(), 1);
}

} // namespace
} // namespace bingo::round::test
