/*
 * Runs the blur, colour matrix, shadow and bevel passes in place on small surfaces and probes
 * single pixels afterwards. Most inputs are an opaque square with empty room around it, so the
 * probe positions follow from the square's edges and the pass's blur or distance. The blur and
 * drop shadow tests also hold the margin functions to the pixels actually reached.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "runtime/render/FilterPasses.h"
#include "runtime/render/Pixel.h"

using namespace rt;
using rt::pixel::alpha;

namespace {

// A size x size surface with an opaque square of `rgb` from lo to hi (exclusive).
Surface squareSurface(int size, int lo, int hi, std::uint32_t rgb = 0xFF0000) {
    Surface s(size, size);
    cairo_t* cr = cairo_create(s.cairo());
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    // Whole-pixel edges leave no antialiasing: lo 18 and hi 23 fill exactly columns and rows 18 to
    // 22.
    cairo_rectangle(cr, lo, lo, hi - lo, hi - lo);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

long alphaSum(const Surface& s) {
    long sum = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) sum += alpha(s.pixel(x, y));
    return sum;
}

// How far from (c, c) the blur reached along the row and the column.
std::pair<int, int> reach(const Surface& s, int c) {
    int rx = 0, ry = 0;
    // Looks only right and down, and keeps the last covered distance instead of stopping at a gap.
    // The one bound serves both axes, so the surface must be square.
    for (int d = 0; c + d < s.width(); ++d) {
        if (alpha(s.pixel(c + d, c)) > 0) rx = d;
        if (alpha(s.pixel(c, c + d)) > 0) ry = d;
    }
    return {rx, ry};
}

} // namespace

// The reaches are pixels gained on each side beyond the square's own edge, not distances from the
// centre.
struct BlurCase {
    double blurX;
    double blurY;
    int quality;
    int reachX;
    int reachY;
};

class BlurSpread : public ::testing::TestWithParam<BlurCase> {};

TEST_P(BlurSpread, SpreadsByRadiusTimesQualityKeepingCoverageAndSymmetry) {
    const BlurCase c = GetParam();
    Surface s = squareSurface(41, 18, 23); // 5x5 opaque square around the centre 20
    // 25 opaque pixels give 25 * 255 = 6375, so the 3% tolerance below allows about 191.
    const long before = alphaSum(s);
    applyBlur(s, c.blurX, c.blurY, c.quality);

    // The square's edge already lies 2 from the centre, so a blur of 4 at quality 3 is expected to
    // reach 6 + 2 = 8.
    EXPECT_EQ(reach(s, 20), std::make_pair(c.reachX + 2, c.reachY + 2));
    // Coverage is only moved around, up to rounding on each pass.
    EXPECT_NEAR(static_cast<double>(alphaSum(s)), static_cast<double>(before), before * 0.03);
    // 8 is the farthest any case reaches from the centre, so the mirror check takes in the whole
    // spread.
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(s.pixel(20 - d, 20), s.pixel(20 + d, 20)) << d;
        EXPECT_EQ(s.pixel(20, 20 - d), s.pixel(20, 20 + d)) << d;
    }
    const PassMargin m = blurMargin(c.blurX, c.blurY, c.quality);
    EXPECT_EQ(m.left, c.reachX);
    EXPECT_EQ(m.bottom, c.reachY);
}

// Each pass reaches half the blur, rounded down: 4 at quality 3 gives 2 * 3 = 6, and 1.5 gives 0
// however often it runs. A blur of 0 leaves its axis alone, and quality 0 means no pass at all.
INSTANTIATE_TEST_SUITE_P(Filters, BlurSpread,
                         ::testing::Values(BlurCase{4, 4, 1, 2, 2}, BlurCase{4, 4, 3, 6, 6}, BlurCase{8, 2, 1, 4, 1},
                                           BlurCase{0, 6, 2, 0, 6}, BlurCase{1.5, 1.5, 3, 0, 0},
                                           BlurCase{10, 10, 0, 0, 0}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(Filters, BlurredPixelsStayValidPremultiplied) {
    // Green is full, so it equals alpha from the start: rounding it up even once more than alpha
    // would break the rule checked below.
    Surface s = squareSurface(30, 10, 20, 0x80FF40);
    applyBlur(s, 9, 9, 3);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const std::uint32_t p = s.pixel(x, y);
            ASSERT_LE(pixel::red(p), alpha(p));
            ASSERT_LE(pixel::green(p), alpha(p));
            ASSERT_LE(pixel::blue(p), alpha(p));
        }
}

// Halving alpha shows the difference: the pixel's real red is 255, so at alpha 64 it is stored as
// 64. Scaling alpha alone on the stored values would leave red at 128, above its alpha.
TEST(Filters, ColorMatrixWorksOnUnpremultipliedColour) {
    struct Case {
        const char* name;
        std::array<double, 20> matrix;
        std::uint32_t expected; // for a half-transparent pure red pixel
    };
    const std::array<double, 20> identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    auto swapRedBlue = identity;
    // Rows are red, green, blue and alpha output, five entries each with the offset last: index 2
    // is red from blue, 10 is blue from red, 18 is alpha from alpha and 9 is green's offset.
    swapRedBlue[0] = 0, swapRedBlue[2] = 1, swapRedBlue[10] = 1, swapRedBlue[12] = 0;
    auto halfAlpha = identity;
    halfAlpha[18] = 0.5;
    auto greenOffset = identity;
    greenOffset[9] = 255;
    const Case cases[] = {
        {"identity", identity, pixel::pack(128, 128, 0, 0)},
        {"swap red and blue", swapRedBlue, pixel::pack(128, 0, 0, 128)},
        {"halve alpha", halfAlpha, pixel::pack(64, 64, 0, 0)},
        {"offset adds full green", greenOffset, pixel::pack(128, 128, 128, 0)},
    };
    for (const Case& c : cases) {
        Surface s(1, 1);
        s.beginPixels();
        s.row(0)[0] = pixel::pack(128, 128, 0, 0);
        s.endPixels();
        applyColorMatrix(s, c.matrix);
        EXPECT_EQ(s.pixel(0, 0), c.expected) << c.name;
    }
}

// A 40x40 surface with an opaque red square from 12 to 28; probes at the
// centre, just inside the left edge, just outside it, and far outside.
class ShadowPassTest : public ::testing::Test {
protected:
    // Built anew for each test, as the passes overwrite it. The square covers 12 to 27, so column
    // 11 is the first one outside.
    Surface s = squareSurface(40, 12, 28);
    std::uint32_t centre() const { return s.pixel(20, 20); }
    std::uint32_t insideEdge() const { return s.pixel(12, 20); }
    std::uint32_t outsideEdge() const { return s.pixel(11, 20); }
    static constexpr std::uint32_t kRed = 0xFFFF0000;
};

TEST_F(ShadowPassTest, OuterGlowColoursOnlyTheOutside) {
    applyShadow(s, {.color = 0x00FF00, .blurX = 6, .blurY = 6});
    EXPECT_EQ(centre(), kRed);
    EXPECT_EQ(insideEdge(), kRed);
    EXPECT_GT(alpha(outsideEdge()), 0u);
    EXPECT_EQ(pixel::red(outsideEdge()), 0u);
    EXPECT_GT(pixel::green(outsideEdge()), 0u);
    // Ten pixels from the square's edge, out of the glow's reach.
    EXPECT_EQ(s.pixel(2, 20), 0u);
}

TEST_F(ShadowPassTest, StrengthAndAlphaScaleTheGlow) {
    // Same blur on both, so only alpha and strength separate them; strength 4 drives the edge to
    // full coverage, where it has to stop at 255.
    Surface weak = squareSurface(40, 12, 28);
    applyShadow(weak, {.color = 0x00FF00, .alpha = 0.5, .blurX = 6, .blurY = 6});
    applyShadow(s, {.color = 0x00FF00, .blurX = 6, .blurY = 6, .strength = 4});
    EXPECT_LT(alpha(weak.pixel(11, 20)), alpha(outsideEdge()));
    EXPECT_EQ(alpha(outsideEdge()), 255u);
}

TEST_F(ShadowPassTest, KnockoutGlowPunchesOutTheObject) {
    applyShadow(s, {.color = 0x00FF00, .blurX = 6, .blurY = 6, .knockout = true});
    // Zero means the glow is missing here as well, not just the object.
    EXPECT_EQ(centre(), 0u);
    EXPECT_GT(alpha(outsideEdge()), 0u);
}

TEST_F(ShadowPassTest, InnerGlowStaysInsideTheShape) {
    applyShadow(s, {.color = 0x00FF00, .blurX = 6, .blurY = 6, .inner = true});
    EXPECT_EQ(outsideEdge(), 0u);
    // The glow changes the colour inside but not the coverage; the centre, 8 pixels from the
    // nearest edge, is not reached.
    EXPECT_EQ(alpha(insideEdge()), 255u);
    EXPECT_GT(pixel::green(insideEdge()), 0u);
    EXPECT_EQ(centre(), kRed);
}

TEST_F(ShadowPassTest, DropShadowIsOffsetAlongTheAngle) {
    // Angle 90 points down the surface. With no blur the shadow is the square moved by 4, rows 16
    // to 31, so row 32 is already empty.
    applyShadow(s, {.color = 0x0000FF, .blurX = 0, .blurY = 0, .distance = 4, .angleDegrees = 90});
    EXPECT_EQ(s.pixel(20, 31), 0xFF0000FFu); // below the square, within the offset
    EXPECT_EQ(s.pixel(20, 32), 0u);
    EXPECT_EQ(s.pixel(20, 10), 0u); // nothing above
    EXPECT_EQ(centre(), kRed);
    const PassMargin m = shadowMargin({.blurX = 0, .blurY = 0, .distance = 4, .angleDegrees = 90});
    EXPECT_EQ(m.bottom, 4);
    EXPECT_EQ(m.top, 0);
}

TEST_F(ShadowPassTest, HideObjectLeavesOnlyTheShadow) {
    // Angle 0 moves the shadow right to columns 16 to 31, so column 14 was covered by the object
    // alone and ends up empty.
    applyShadow(s, {.color = 0x0000FF, .blurX = 0, .blurY = 0, .distance = 4, .angleDegrees = 0, .hideObject = true});
    EXPECT_EQ(centre(), 0xFF0000FFu);     // inside both: the shadow, not the object
    EXPECT_EQ(s.pixel(14, 20), 0u);       // left strip uncovered by the shifted shadow
    EXPECT_EQ(s.pixel(31, 20), 0xFF0000FFu);
    EXPECT_EQ(s.pixel(32, 20), 0u);
}

TEST_F(ShadowPassTest, BevelLightsTheEdgeFacingAwayFromTheAngle) {
    applyBevel(s, {.distance = 2, .angle = 45, .blurX = 2, .blurY = 2});
    // One pixel in from opposite corners. The red square has no green of its own, so any green
    // found must come from the white highlight.
    const std::uint32_t topLeft = s.pixel(13, 13);
    const std::uint32_t bottomRight = s.pixel(26, 26);
    EXPECT_GT(pixel::green(topLeft), 100u);   // white highlight mixed in
    EXPECT_EQ(pixel::green(bottomRight), 0u); // black shadow only darkens
    EXPECT_LT(pixel::red(bottomRight), 200u);
    EXPECT_EQ(centre(), kRed);
    EXPECT_EQ(s.pixel(10, 10), 0u); // an inner bevel stays inside
}

TEST_F(ShadowPassTest, OuterBevelStaysOutside) {
    applyBevel(s, {.distance = 2, .angle = 45, .blurX = 2, .blurY = 2, .type = BevelType::Outer});
    // The probes at 11 and 28 lie diagonally just outside the corners, where nothing was drawn
    // before, so their coverage comes from the bevel alone.
    EXPECT_EQ(s.pixel(13, 13), kRed);
    EXPECT_GT(alpha(s.pixel(11, 11)), 0u);
    EXPECT_GT(pixel::green(s.pixel(11, 11)), 0u); // lit side: highlight
    EXPECT_GT(alpha(s.pixel(28, 28)), 0u);
    EXPECT_EQ(pixel::green(s.pixel(28, 28)), 0u); // far side: shadow
}
