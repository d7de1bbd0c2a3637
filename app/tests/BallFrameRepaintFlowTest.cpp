// The room's frames while balls are called, drawn only where they changed,
// frame by frame as a window draws them: each equals a whole repaint pixel
// for pixel (the world's own check compares only every twelfth frame, with
// the damage of the frames between added up).
#include <gtest/gtest.h>

#include <memory>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "runtime/render/RepaintCheck.h"

namespace {

TEST(BallFrameRepaintFlow, EveryFrameOfTheFirstBallsEqualsAWholeRepaint) {
    apptest::StartupWorld w("ball-frames", apptest::slowBotsOptions("web", "baller", 20270102));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    std::unique_ptr<rt::RepaintCheck> everyFrame;
    int comparisons = 0;
    std::size_t ballsSeen = 0;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        const std::size_t balls = world.allBalls().size();
        if (balls >= 1 && balls < 4 && !everyFrame) everyFrame = std::make_unique<rt::RepaintCheck>(w.shell->stage(), w.loop, 1);
        if (balls >= 4 && everyFrame) {
            comparisons = everyFrame->comparisons();
            for (const std::string& d : everyFrame->differences())
                ADD_FAILURE() << "a frame drawn where it changed differs from a whole repaint at " << d;
            everyFrame.reset();
            ballsSeen = balls;
        }
    });
    EXPECT_GE(ballsSeen, 4u);
    // Three balls called about three seconds apart, at 24 frames a second.
    EXPECT_GT(comparisons, 3 * 60);
}

} // namespace
