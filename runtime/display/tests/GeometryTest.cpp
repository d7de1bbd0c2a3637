/*
 * Checks the arithmetic behind the display tree: rectangles, matrices, bounds in different
 * coordinate spaces, sizes, point conversion, color transforms and filter margins. Tests build
 * small trees with known positions, scales and rotations and compare the results with values
 * worked out by hand. Where rotation or scaling is involved the comparison allows a small
 * tolerance; rectangles and colors with exact results are compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

// Rotations leave tiny rounding errors, so each side is compared with a tolerance, and the label
// tells which check of a test failed.
void expectRect(const Rect& r, double x, double y, double w, double h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-6) << what;
    EXPECT_NEAR(r.y, y, 1e-6) << what;
    EXPECT_NEAR(r.width, w, 1e-6) << what;
    EXPECT_NEAR(r.height, h, 1e-6) << what;
}

// A fill without a line style, so the bounds are exactly the given rectangle with no stroke
// margin.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

} // namespace

TEST(DisplayRect, SetOperations) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 20, 1, 1);
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_EQ(a.intersection(far), Rect());
    EXPECT_FALSE(a.intersects(far));
    EXPECT_EQ(a.unionWith(b), Rect(0, 0, 15, 15));
    EXPECT_EQ(a.unionWith(Rect()), a) << "empty operands are ignored";
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5)) << "right edge is outside";
    // The inner right edge is 2 + 8 = 10, the same as the outer one. Touching edges are allowed
    // here, although the point (10, 5) is outside.
    EXPECT_TRUE(a.containsRect(Rect(2, 2, 8, 8)));
}

TEST(DisplayMatrix, ConcatInvertAndBuilders) {
    Matrix m;
    m.scale(2, 3);
    m.rotate(M_PI / 2);
    m.translate(10, 20);
    // (1, 0) -> scale (2, 0) -> rotate (0, 2) -> translate (10, 22)
    Point p = m.transformPoint({1, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 22, 1e-9);
    Point back = m.inverted().transformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    Matrix box;
    box.createBox(2, 3, M_PI / 2, 10, 20);
    // createBox has to give the same result as the separate scale, rotate and translate calls in
    // that order.
    EXPECT_NEAR(box.a, m.a, 1e-12);
    EXPECT_NEAR(box.c, m.c, 1e-12);
    EXPECT_NEAR(box.ty, m.ty, 1e-12);
    // The determinant is 0, so a plain inversion would divide by zero; the result must still map
    // points to finite values.
    Matrix singular(0, 0, 0, 0, 5, 5);
    singular.invert();
    EXPECT_TRUE(std::isfinite(singular.transformPoint({1, 1}).x));
}

TEST(DisplayObjectMatrix, PropertiesRoundTripThroughMatrix) {
    auto s = make<Sprite>();
    s->setPosition(5, 6);
    s->setScaleX(2);
    s->setScaleY(-0.5);
    s->setRotation(30);
    auto t = make<Sprite>();
    // Only the matrix is handed over, so scale and rotation have to be derived from it. Scales 2
    // and -0.5 at 30 degrees give the same matrix as -2 and 0.5 at 210 degrees; the checks below
    // fix which reading is chosen.
    t->setMatrix(s->matrix());
    EXPECT_NEAR(t->x(), 5, 1e-9);
    EXPECT_NEAR(t->scaleX(), 2, 1e-9);
    EXPECT_NEAR(t->scaleY(), -0.5, 1e-9);
    EXPECT_NEAR(t->rotation(), 30, 1e-9);
    s->setRotation(270);
    // Rotation is reported wrapped: 270 - 360 = -90.
    EXPECT_NEAR(s->rotation(), -90, 1e-9);
}

TEST(DisplayBounds, NestedTransformedSpaces) {
    auto root = make<Sprite>();
    auto mid = make<Sprite>();
    auto shape = box(0, 0, 10, 20);
    root->addChild(mid);
    mid->addChild(shape);
    mid->setPosition(100, 50);
    mid->setScaleX(2);
    shape->setPosition(5, 5);
    shape->setRotation(90); // (0..10, 0..20) -> x in -20..0, y in 0..10

    expectRect(shape->getBounds(shape.get()), 0, 0, 10, 20, "own space");
    // The rotated box covers x -20..0 and y 0..10; moving it by (5, 5) gives x -15..5 and y 5..15.
    expectRect(shape->getBounds(mid.get()), -15, 5, 20, 10, "parent space");
    // mid doubles x and then moves by (100, 50): -15..5 becomes -30..10 and then 70..110, while y
    // 5..15 becomes 55..65.
    expectRect(shape->getBounds(root.get()), 70, 55, 40, 10, "grandparent space");
    expectRect(mid->getBounds(root.get()), 70, 55, 40, 10, "container = union of children");
    // Going down the tree needs the inverse of the whole chain, which undoes the scale and the
    // rotation and gives back the box as drawn.
    expectRect(root->getBounds(shape.get()), 0, 0, 10, 20, "from an ancestor into a descendant");
    // Width is measured in the parent's space, so the object's own scale counts: 20 * 2 = 40.
    EXPECT_NEAR(mid->width(), 40, 1e-6);
    EXPECT_NEAR(mid->height(), 10, 1e-6);
}

TEST(DisplayBounds, StrokesCountForBoundsButNotRect) {
    auto s = make<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(10, 0);
    s->graphics().lineTo(10, 10);
    // Thickness 4 adds 2 on each side: 0..10 becomes -2..12, which is 14 wide.
    expectRect(s->getBounds(s.get()), -2, -2, 14, 14, "with half stroke");
    expectRect(s->getRect(s.get()), 0, 0, 10, 10, "without stroke");
}

TEST(DisplayBounds, InvisibleChildrenCountAndScrollRectClips) {
    auto parent = make<Sprite>();
    auto hidden = box(0, 0, 50, 50);
    hidden->setVisible(false);
    parent->addChild(box(0, 0, 10, 10));
    parent->addChild(hidden);
    expectRect(parent->getBounds(parent.get()), 0, 0, 50, 50, "invisible child counts");
    parent->setScrollRect(Rect(20, 20, 15, 5));
    parent->setPosition(100, 100);
    // The scroll window replaces the content size, so this is 15 and not 50.
    EXPECT_NEAR(parent->width(), 15, 1e-9);
    EXPECT_NEAR(parent->height(), 5, 1e-9);
    auto holder = make<Sprite>();
    holder->addChild(parent);
    expectRect(parent->getBounds(holder.get()), 100, 100, 15, 5, "window at the object's position");
    // Content at (20, 20) shows at the object's origin.
    Point p = hidden->localToGlobal({20, 20});
    // hidden sits at its parent's origin, so the sum on each axis is 20 - 20 for the scroll
    // offset, plus 100 for the parent's position.
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
}

TEST(DisplayBounds, EmptyObjectsAndBitmaps) {
    auto parent = make<Sprite>();
    auto empty = make<Sprite>();
    empty->setPosition(7, 8);
    parent->addChild(empty);
    expectRect(empty->getBounds(parent.get()), 7, 8, 0, 0, "empty: a point at its origin");
    auto bmp = make<Bitmap>(std::make_shared<BitmapData>(30, 40));
    bmp->setScaleX(0.5);
    EXPECT_NEAR(bmp->width(), 15, 1e-9);
    EXPECT_NEAR(bmp->height(), 40, 1e-9);
}

TEST(DisplaySize, WidthSetterScales) {
    auto s = box(0, 0, 20, 10);
    // The setter works through the scale: 60 / 20 = 3.
    s->setWidth(60);
    EXPECT_NEAR(s->scaleX(), 3, 1e-9);
    EXPECT_NEAR(s->width(), 60, 1e-9);
    s->setHeight(5);
    EXPECT_NEAR(s->scaleY(), 0.5, 1e-9);
    auto empty = make<Sprite>();
    // An empty sprite has width 0, and no scale could bring that to 100, so the scale stays at 1.
    empty->setWidth(100);
    EXPECT_EQ(empty->scaleX(), 1) << "no content, no change";
}

TEST(DisplayPointConversion, LocalGlobalRoundTrip) {
    auto root = make<Sprite>();
    auto child = make<Sprite>();
    root->addChild(child);
    root->setPosition(10, 10);
    child->setPosition(5, 0);
    child->setScaleY(2);
    child->setRotation(45);
    Point g = child->localToGlobal({3, 4});
    Point l = child->globalToLocal(g);
    EXPECT_NEAR(l.x, 3, 1e-9);
    EXPECT_NEAR(l.y, 4, 1e-9);
    // Scale and rotation leave the local origin in place, so only the positions add up: 5 + 10 and
    // 0 + 10.
    Point origin = child->localToGlobal({0, 0});
    EXPECT_NEAR(origin.x, 15, 1e-9);
    EXPECT_NEAR(origin.y, 10, 1e-9);
}

TEST(DisplayColorTransformValues, TintAndConcat) {
    ColorTransform red = ColorTransform::solid(0xFF0000);
    EXPECT_EQ(red.apply(0xFF123456), 0xFFFF0000u);
    EXPECT_EQ(red.color(), 0xFF0000u);
    ColorTransform half = ColorTransform::tint(0x0000FF, 0.5);
    // Half of the old color plus half of the tint: red falls from FF to 80 and blue rises from 0
    // to 80.
    EXPECT_EQ(half.apply(0xFFFF0000), 0xFF800080u);
    ColorTransform outer;
    outer.alphaMultiplier = 0.5;
    outer.concat(red);
    // The concatenated transform acts first and turns green into solid red; then the outer
    // multiplier halves the alpha from FF to 80.
    EXPECT_EQ(outer.apply(0xFF00FF00), 0x80FF0000u);
    EXPECT_TRUE(ColorTransform().isIdentity());
}

TEST(DisplayFilterBounds, BlurAndShadowWidenTheSource) {
    Rect src(0, 0, 100, 50);
    EXPECT_EQ(filterOutputBounds(ColorMatrixFilter{}, src), src);
    Rect blurred = filterOutputBounds(BlurFilter{8, 4, 1}, src);
    // Each side grows by half the blur, 4 in x and 2 in y.
    EXPECT_EQ(blurred, Rect(-4, -2, 108, 54));
    DropShadowFilter shadow;
    shadow.distance = 10;
    shadow.angle = 0;
    shadow.blurX = shadow.blurY = 0;
    // At angle 0 the shadow moves right by 10 and covers 10..110; joined with the source at 0..100
    // this gives a width of 110.
    EXPECT_EQ(filterOutputBounds(shadow, src), Rect(0, 0, 110, 50));
    GlowFilter inner;
    inner.inner = true;
    // An inner glow stays within the source, so the bounds do not grow.
    EXPECT_EQ(filterOutputBounds(FilterList{inner}, src), src);
}
