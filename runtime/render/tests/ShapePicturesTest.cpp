// The budget shapes' kept pictures are counted in: bounded, the least
// recently drawn let go first, pictures of objects gone or taken out of the
// tree let go, and neither side outliving the other leaves a dangling entry.

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/Surface.h"

namespace {

using namespace rt;

// The circle touches both axes, so a larger radius grows the picture to the right and down. A
// radius of 50 is already enough for a picture to be kept.
std::shared_ptr<Shape> ring(double radius) {
    auto s = make<Shape>();
    s->graphics().lineStyle(2, 0x802020);
    s->graphics().drawCircle(radius, radius, radius);
    return s;
}

// The surface must be declared before the context, since members are set up in that order and the
// context is created on it. The destructor body releases the context while the surface still
// exists.
struct Canvas {
    Surface surface{120, 120};
    cairo_t* cr = cairo_create(surface.cairo());
    ~Canvas() { cairo_destroy(cr); }

    void draw(const Shape& shape, ShapePictureBudget& budget, double x = 0) {
        paintShape(cr, shape, shape.graphics(), Matrix::translation(x, 0), ColorTransform(), &budget);
    }
};

// Asks the same function that decides on pictures, so the expected totals follow its rounding and
// margins. It gives 0 for a shape drawn without a picture.
long long pixelsOf(const Shape& shape) {
    const auto rect = shapePictureRect(shape.graphics(), Matrix());
    return rect ? rect->area() : 0;
}

TEST(ShapePictureBudget, HoldsItsPixelsLettingGoOfTheLeastRecentlyDrawnFirst) {
    Canvas canvas;
    auto small = ring(50), large = ring(150), other = ring(50);
    ASSERT_GT(pixelsOf(*large), pixelsOf(*small));
    // Exactly enough for the first two rings, so that a third of any size forces one out.
    ShapePictureBudget budget(pixelsOf(*small) + pixelsOf(*large));
    canvas.draw(*small, budget);
    canvas.draw(*large, budget);
    canvas.draw(*small, budget, 3); // moved by whole pixels: the same picture, drawn last
    EXPECT_EQ(budget.keptCount(), 2u);
    EXPECT_EQ(budget.keptPixels(), pixelsOf(*small) + pixelsOf(*large));
    canvas.draw(*other, budget); // over the budget: the large ring is the oldest
    EXPECT_EQ(budget.keptCount(), 2u);
    // The count is 2 whichever ring went; only the pixel total tells. Without the second draw of
    // the small ring, that one would be the oldest, and letting it go would leave the large ring
    // in the total.
    EXPECT_EQ(budget.keptPixels(), 2 * pixelsOf(*small));
}

TEST(ShapePictureBudget, LetsGoOfPicturesOfObjectsGoneOrOutOfTheTree) {
    Canvas canvas;
    auto root = make<Sprite>();
    auto shown = root->addChild(ring(50));
    auto taken = root->addChild(ring(60));
    auto destroyed = root->addChild(ring(70));
    ShapePictureBudget budget(1 << 20);
    for (const auto& s : {shown, taken, destroyed}) canvas.draw(*s, budget);
    ASSERT_EQ(budget.keptCount(), 3u);

    // Both the tree's reference and the local one must go before the shape is destroyed. Its
    // picture then leaves the budget with no call on the budget itself.
    root->removeChild(*destroyed);
    destroyed.reset();
    EXPECT_EQ(budget.keptCount(), 2u);
    EXPECT_EQ(budget.keptPixels(), pixelsOf(*shown) + pixelsOf(*taken));

    // The local pointer keeps this shape alive, so its end can't release the picture;
    // dropOutside() has to find that it no longer stands under the root.
    root->removeChild(*taken);
    budget.dropOutside(*root);
    EXPECT_EQ(budget.keptCount(), 1u);
    EXPECT_EQ(budget.keptPixels(), pixelsOf(*shown));
}

TEST(ShapePictureBudget, EitherSideMayEndFirst) {
    Canvas canvas;
    auto first = ring(50);
    {
        ShapePictureBudget budget(1 << 20);
        canvas.draw(*first, budget);
    } // the budget lets go of the picture; the shape outlives it
    // The shape was last drawn with a budget that is gone. Drawing it with a new one must neither
    // reach for the old one nor count the picture as already kept.
    ShapePictureBudget again(1 << 20);
    canvas.draw(*first, again);
    EXPECT_EQ(again.keptCount(), 1u);
    first.reset();
    EXPECT_EQ(again.keptCount(), 0u);
    EXPECT_EQ(again.keptPixels(), 0);
}

TEST(ShapePictures, ShapesLargeEnoughAreDrawnThroughPictures) {
    struct Case {
        const char* name;
        void (*draw)(Graphics&);
        bool picture;
    };
    // The last column says whether a picture is used. Size matters for plain fills and strokes
    // alike: the same kind of drawing appears on both sides of the limit.
    const Case cases[] = {
        {"small solid fill", [](Graphics& g) { g.beginFill(0x336699); g.drawCircle(10, 10, 8); g.endFill(); }, false},
        {"large solid fill", [](Graphics& g) { g.beginFill(0x336699); g.drawRect(0, 0, 150, 80); g.endFill(); }, true},
        {"stroke", [](Graphics& g) { g.lineStyle(1, 0); g.moveTo(0, 0); g.lineTo(200, 50); }, true},
        {"small stroke", [](Graphics& g) { g.lineStyle(1, 0); g.moveTo(0, 0); g.lineTo(20, 5); }, false},
        {"gradient fill",
         [](Graphics& g) {
             g.beginGradientFill(GradientType::Radial, {0xFFFFFF, 0}, {1, 1}, {0, 255});
             g.drawRect(0, 0, 100, 100);
             g.endFill();
         },
         true},
        {"bitmap fill with a stroke",
         [](Graphics& g) {
             g.lineStyle(1, 0);
             g.beginBitmapFill(std::make_shared<BitmapData>(4, 4, true, 0xFF00FF00));
             g.drawRect(0, 0, 20, 20);
             g.endFill();
         },
         false},
        {"nothing drawn", [](Graphics&) {}, false},
    };
    for (const Case& c : cases) {
        auto shape = make<Shape>();
        c.draw(shape->graphics());
        // Nothing is painted here; having a rectangle or none is the decision itself, asked for at
        // a half pixel offset.
        EXPECT_EQ(shapePictureRect(shape->graphics(), Matrix::translation(3.5, 2)).has_value(), c.picture) << c.name;
    }
}

} // namespace
