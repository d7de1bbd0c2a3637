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

class FadingWorld : public WorldFixture {
protected:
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
            EXPECT_DOUBLE_EQ(alphaAt(c.delayMs * 0.8), 0) << "still waiting";
        }
        const double mid = alphaAt(c.delayMs * 0.2 + c.durationMs * 0.5);
        EXPECT_GT(mid, 0.05);
        EXPECT_LT(mid, 0.99);
        EXPECT_DOUBLE_EQ(alphaAt(c.durationMs * 0.6), 1);

        // Torn down in the middle of a second fade: no late step makes it
        // visible again.
        world->fadeIn();
        alphaAt(c.delayMs + c.durationMs * 0.3);
        world->destroy();
        EXPECT_DOUBLE_EQ(alphaAt(c.durationMs * 2), 0);
        room.setWorld(nullptr);
        world.reset();
    }
}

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

} // namespace
} // namespace bingo::round::test
