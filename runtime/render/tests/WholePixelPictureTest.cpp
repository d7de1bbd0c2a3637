// An object kept as a picture at whole pixels while it slides: copied from
// one picture at each step of its move, it shows what drawing it afresh at
// the nearest whole pixel shows, its picture is made again when what it
// shows changes, and once back at rest it is drawn where it truly is.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "runtime/display/WholePixelPicture.h"
#include "runtime/render/ImageCompare.h"
#include "runtime/render/tests/IncrementalRenderScenes.h"

namespace {

using namespace rt;
using namespace rendertest;

// A called ball as the room draws one: a shaded disc, a ring stroked over
// it and its glowing number.
struct Ball {
    std::shared_ptr<Sprite> content = make<Sprite>();
    std::shared_ptr<TextField> number;

    explicit Ball(const std::string& text) {
        auto face = content->addChild(disc(18, 0x2F7DF0));
        face->setPosition(18, 18);
        auto ring = content->addChild(make<Shape>());
        ring->graphics().lineStyle(2, 0x1B3A7A, 0.4);
        ring->graphics().beginFill(0xFFFFFF);
        ring->graphics().drawCircle(18, 18, 10);
        ring->graphics().endFill();
        number = content->addChild(label(text, false));
        number->setWidth(36);
        number->setPosition(8, 10);
        number->setFilters({GlowFilter{.color = 0xFFFFFF, .blurX = 3, .blurY = 3, .strength = 2}});
    }
};

struct Scene {
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 220, 110);
    Ball ball;

    explicit Scene(const std::string& text) : ball(text) {
        stage->addChild(box(220, 110, 0xE4ECF4));
        // Something under the ball's path and something over it.
        stage->addChild(box(60, 20, 0xC08040))->setPosition(70, 40);
        stage->addChild(ball.content);
        stage->addChild(box(12, 70, 0x306030))->setPosition(150, 20);
    }
};

::testing::AssertionResult looksLike(const Surface& actual, const Surface& expected, int tolerance) {
    const ImageDifference d = compareImages(actual, expected, tolerance);
    if (d.within(0)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.differingPixels << " pixels off by more than " << tolerance
                                         << " (at most " << d.maxChannelDelta << ")";
}

// Slid at fractions of a pixel, the marked ball shows as the same ball drawn
// afresh at the nearest whole pixel (within a few levels where its parts are
// blended into the picture first); every frame equals a whole repaint; its
// number changed halfway shows at once; and at rest, unmarked, it is drawn
// exactly where it is.
TEST(WholePixelPictures, ASlidingObjectShowsWhatItsWholePixelPlaceShows) {
    Scene moving("12");
    moving.ball.content->setCacheAsBitmap(true);
    setPictureAtWholePixels(*moving.ball.content, true);
    Scene afresh("12"); // the reference, drawn straight every time
    Renderer reference(*afresh.stage);
    reference.setFullRepaint(true);
    TwoWays ways(*moving.stage);

    for (int f = 0; f <= 12; ++f) {
        const double x = 6.3 + f * 13.37, y = 30.6 + f * 2.45;
        moving.ball.content->setPosition(x, y);
        afresh.ball.content->setPosition(std::round(x), std::round(y));
        if (f == 7) {
            moving.ball.number->setText("47");
            afresh.ball.number->setText("47");
        }
        moving.loop.advanceFrames(1);
        ASSERT_TRUE(ways.sameFrame()) << "frame " << f;
        ASSERT_TRUE(looksLike(ways.incremental.frame(), reference.render(), 3)) << "frame " << f;
    }

    // At rest at a fraction of a pixel: drawn where it is, not where its
    // picture was copied.
    moving.ball.content->setCacheAsBitmap(false);
    setPictureAtWholePixels(*moving.ball.content, false);
    moving.ball.content->setPosition(170.45, 52.7);
    afresh.ball.content->setPosition(170.45, 52.7);
    moving.loop.advanceFrames(1);
    ASSERT_TRUE(ways.sameFrame());
    EXPECT_TRUE(looksLike(ways.incremental.frame(), reference.render(), 0));
}

// The mark alone changes where the picture lands: set or cleared on an
// object that does not move, the next frame draws it again there.
TEST(WholePixelPictures, SettingOrClearingTheMarkRedrawsTheObject) {
    Scene scene("5");
    scene.ball.content->setCacheAsBitmap(true);
    scene.ball.content->setPosition(40.5, 30.5);
    Scene afresh("5");
    Renderer reference(*afresh.stage);
    reference.setFullRepaint(true);
    TwoWays ways(*scene.stage);
    const struct {
        bool marked;
        double x, y; // where the reference ball shows
    } steps[] = {{true, 41, 31}, {false, 40.5, 30.5}, {true, 41, 31}};
    afresh.ball.content->setCacheAsBitmap(true);
    for (const auto& step : steps) {
        setPictureAtWholePixels(*scene.ball.content, step.marked);
        afresh.ball.content->setPosition(step.x, step.y);
        scene.loop.advanceFrames(1);
        ASSERT_TRUE(ways.sameFrame()) << (step.marked ? "marked" : "cleared");
        EXPECT_TRUE(looksLike(ways.incremental.frame(), reference.render(), 0)) << (step.marked ? "marked" : "cleared");
    }
}

} // namespace
