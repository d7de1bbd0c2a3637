/*
 * Checks whether a point in global coordinates hits an object, either by its bounds or, with the
 * shape flag set, by what is really drawn. The tests move, hide, mask and scroll simple shapes and
 * probe points on both sides of each edge.
 */
#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> circle(double cx, double cy, double r) {
    auto s = make<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawCircle(cx, cy, r);
    s->graphics().endFill();
    return s;
}

} // namespace

TEST(DisplayHitTestPoint, ShapeFlagUsesTheDrawnShape) {
    auto root = make<Sprite>();
    auto c = circle(50, 50, 50);
    root->addChild(c);
    // Moves the circle to x 100..200 with its centre at (150, 50). The corner point (105, 5) is 45
    // away on both axes, about 64 in all, so it lies beyond the radius of 50 but within the
    // bounds.
    root->setPosition(100, 0);
    struct Case {
        double x, y;
        bool shape;
        bool expected;
    };
    const Case cases[] = {
        {150, 50, true, true},   // centre
        {105, 5, false, true},   // corner: inside the bounds
        {105, 5, true, false},   // corner: outside the circle
        {99, 50, false, false},  // left of everything
        {199, 50, true, true},   // just inside the right edge
    };
    for (const Case& cs : cases)
        EXPECT_EQ(c->hitTestPoint(cs.x, cs.y, cs.shape), cs.expected) << cs.x << "," << cs.y << " shape=" << cs.shape;
}

TEST(DisplayHitTestPoint, StrokesHitAndEvenOddHoles) {
    auto ring = make<Shape>();
    ring->graphics().beginFill(0);
    ring->graphics().drawRect(0, 0, 100, 100);
    // Part of the same fill as the outer rectangle, so a point inside both is counted twice and
    // drops out under the even-odd rule.
    ring->graphics().drawRect(25, 25, 50, 50); // the hole
    ring->graphics().endFill();
    EXPECT_TRUE(ring->hitTestPoint(10, 10, true));
    EXPECT_FALSE(ring->hitTestPoint(50, 50, true));

    auto line = make<Shape>();
    line->graphics().lineStyle(10, 0);
    line->graphics().moveTo(0, 0);
    line->graphics().lineTo(100, 0);
    // Thickness 10 reaches 5 to each side of the line, so y 4 hits and y 6 misses.
    EXPECT_TRUE(line->hitTestPoint(50, 4, true));
    EXPECT_FALSE(line->hitTestPoint(50, 6, true));
}

TEST(DisplayHitTestPoint, InvisibleMaskAndScrollRect) {
    auto root = make<Sprite>();
    auto holder = make<Sprite>();
    auto c = circle(50, 50, 50);
    root->addChild(holder);
    holder->addChild(c);
    EXPECT_TRUE(holder->hitTestPoint(50, 50, true));

    c->setVisible(false);
    EXPECT_FALSE(holder->hitTestPoint(50, 50, true));
    EXPECT_TRUE(holder->hitTestPoint(50, 50, false)) << "bounds still count invisible children";
    c->setVisible(true);

    auto mask = make<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 50, 100);
    root->addChild(mask);
    holder->setMask(mask);
    EXPECT_TRUE(holder->hitTestPoint(25, 50, true));
    EXPECT_FALSE(holder->hitTestPoint(75, 50, true)) << "outside the mask";
    // The mask now covers x 50..100 instead of 0..50, so the point that just missed is inside.
    mask->setX(50);
    EXPECT_TRUE(holder->hitTestPoint(75, 50, true)) << "the mask counts where it is";
    // Cleared so that the mask cannot affect the scroll checks below.
    holder->setMask(nullptr);

    holder->setScrollRect(Rect(50, 0, 50, 100)); // shows the right half at x 0..50
    // The window starts at content x 50, so this point tests content (75, 50), inside the circle.
    EXPECT_TRUE(holder->hitTestPoint(25, 50, true));
    EXPECT_FALSE(holder->hitTestPoint(75, 50, true)) << "outside the scroll window";
}
