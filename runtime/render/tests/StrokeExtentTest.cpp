// A shape drawn whole is drawn under no clip of its own, so what it puts on
// the surface must stay inside the extent it reports: strokes with miter
// joins and square caps, hairlines, unscaled and scaled lines, under
// rotations and uneven scales. A pixel past the extent would show in a
// whole frame and not in a partial one.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "runtime/display/DamageRegion.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/CairoConvert.h"
#include "runtime/render/GraphicsPainter.h"
#include "runtime/render/Surface.h"

namespace {

using namespace rt;

// The drawing is in the shape's own units; toDevice places it on the test's surface.
struct StrokeCase {
    std::string name;
    std::function<void(Graphics&)> draw;
    Matrix toDevice;
};

// The two legs meet at a very sharp angle, about 5.7 degrees to each side of the middle, so a full
// miter is 1 / sin(5.7°), about 10 line widths long. Limits of 20 and 30 keep the point, and 2
// cuts it off. At thickness 6 the point reaches some 30 units past the corner at (40, 4).
void sharpMiter(Graphics& g, double thickness, double limit, CapsStyle caps = CapsStyle::None) {
    g.lineStyle(thickness, 0x000000, 1, false, LineScaleMode::Normal, caps, JointStyle::Miter, limit);
    g.moveTo(0, 0);
    g.lineTo(40, 4);
    g.lineTo(0, 8);
}

// Scales along the shape's own axes first, then turns, then moves: with 90 degrees and sx 2, the
// point (1, 0) goes to (0, 2) before the move. With uneven scales the other order would give a
// different shape.
Matrix rotatedScaled(double degrees, double sx, double sy, double tx, double ty) {
    const double r = degrees * 3.14159265358979323846 / 180;
    Matrix m(sx * std::cos(r), sx * std::sin(r), -sy * std::sin(r), sy * std::cos(r), tx, ty);
    return m;
}

const StrokeCase kCases[] = {
    {"SharpMiterUnderItsLimit", [](Graphics& g) { sharpMiter(g, 6, 30); }, Matrix::translation(40.3, 60.7)},
    {"SharpMiterOverItsLimit", [](Graphics& g) { sharpMiter(g, 6, 2); }, Matrix::translation(40.3, 60.7)},
    {"MiterUnevenlyScaledAndTurned", [](Graphics& g) { sharpMiter(g, 4, 20); }, rotatedScaled(33, 2.5, 0.7, 80, 70)},
    {"SquareCapsOnATurnedLine",
     [](Graphics& g) {
         g.lineStyle(10, 0, 1, false, LineScaleMode::Normal, CapsStyle::Square, JointStyle::Bevel);
         g.moveTo(0, 0);
         g.lineTo(30, 30);
     },
     rotatedScaled(10, 1.5, 1.5, 60.5, 40.25)},
    {"SquareCapsOnAShortLine",
     [](Graphics& g) {
         // With a line only 0.5 long and 12 thick, the caps add 6 at each end and make up nearly
         // the whole mark.
         g.lineStyle(12, 0, 1, false, LineScaleMode::Normal, CapsStyle::Square);
         g.moveTo(5, 5);
         g.lineTo(5.5, 5);
     },
     rotatedScaled(45, 1, 1, 90, 90)},
    {"HairlineUnderAShrink",
     [](Graphics& g) {
         // The path shrinks to 60 by 60 pixels but the hairline stays a pixel wide, so its width
         // can't be taken from the scaled thickness.
         g.lineStyle(0, 0);
         g.moveTo(0, 0);
         g.lineTo(300, 200);
         g.lineTo(0, 400);
     },
     rotatedScaled(0, 0.2, 0.15, 50.5, 50.5)},
    {"UnscaledLineUnderAGrowth",
     [](Graphics& g) {
         // The reverse case: the path grows three times while the line keeps its 8 device pixels.
         g.lineStyle(8, 0, 1, false, LineScaleMode::None, CapsStyle::Square, JointStyle::Miter, 10);
         g.moveTo(0, 0);
         g.lineTo(20, 1);
         g.lineTo(0, 2);
     },
     rotatedScaled(20, 3, 3, 40, 80)},
    {"HintedCurve",
     [](Graphics& g) {
         g.lineStyle(3, 0, 1, true);
         g.moveTo(0, 0);
         g.curveTo(60, -40, 80, 30);
         g.cubicCurveTo(100, 80, -20, 90, 10, 40);
     },
     rotatedScaled(-15, 1.2, 0.9, 60.6, 70.2)},
    {"FilledAndStrokedRoundRect",
     [](Graphics& g) {
         g.lineStyle(5, 0, 1, false, LineScaleMode::Horizontal, CapsStyle::Round, JointStyle::Miter, 4);
         g.beginFill(0x336699);
         g.drawRoundRect(0, 0, 60, 30, 12, 12);
         g.endFill();
     },
     rotatedScaled(5, 1.8, 0.6, 50.5, 80.5)},
};

class StrokeExtent : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeExtent, NothingDrawnFallsOutsideTheExtent) {
    const StrokeCase& c = GetParam();
    Graphics g;
    c.draw(g);
    const auto extent = g.deviceExtent(c.toDevice);
    ASSERT_TRUE(extent);
    // Rounded out to whole pixels, because an edge partly covering a pixel still colours it.
    const PixelRect inside = PixelRect::covering(*extent);

    // Drawing that runs off this surface can't be counted, so new cases need a matrix that keeps
    // them well inside 240 by 240.
    Surface surface(240, 240);
    cairo_t* cr = cairo_create(surface.cairo());
    const cairo_matrix_t cm = toCairo(c.toDevice);
    // The context gets the very matrix the extent was computed with; the two can only be compared
    // in the same device space.
    cairo_set_matrix(cr, &cm);
    paintGraphics(cr, g, ColorTransform());
    cairo_destroy(cr);

    int drawn = 0, outside = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            // Only a wholly untouched pixel is 0, so even the faintest antialiased edge counts as
            // drawn.
            if (surface.pixel(x, y) == 0) continue;
            ++drawn;
            if (x < inside.x || y < inside.y || x >= inside.x + inside.width || y >= inside.y + inside.height)
                ++outside;
        }
    // A case that painted nothing would otherwise pass with no pixel outside.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(outside, 0) << "extent " << inside.x << "," << inside.y << " " << inside.width << "x" << inside.height;
}

INSTANTIATE_TEST_SUITE_P(Shapes, StrokeExtent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StrokeCase>& param) { return param.param.name; });

} // namespace
