/*
 * Checks the pixel buffer and the recording of vector drawing, both without a display tree. Pixel
 * tests write straight colors, look at the premultiplied memory, and check clipping, merging and
 * copies. Drawing tests issue fill and line calls and then inspect the recorded parts, bounds and
 * hits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Graphics.h"

using namespace rt;

TEST(DisplayBitmapPixels, StoredPremultipliedReadBackStraight) {
    BitmapData bd(4, 3, true, 0x00000000);
    // Four pixels of 4 bytes each in a row.
    EXPECT_EQ(bd.strideBytes(), 16);
    bd.setPixel32(1, 1, 0x80FF0000);
    // The index is y * width + x = 5. Red FF scaled by alpha 80 is stored as 80; reading the pixel
    // back divides it out again.
    EXPECT_EQ(bd.data()[1 * 4 + 1], 0x80800000u) << "premultiplied in memory";
    EXPECT_EQ(bd.getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(bd.getPixel32(9, 9), 0u) << "outside";
    bd.setPixel32(-1, 0, 0xFFFFFFFF); // ignored

    BitmapData opaque(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u) << "opaque buffers keep alpha at FF";
    opaque.setPixel32(0, 0, 0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);
}

TEST(DisplayBitmapPixels, FillCopyCloneDispose) {
    BitmapData dst(10, 10, true, 0);
    // The rectangle ends at -5 + 8 = 3, which is exclusive, so pixel 2 is filled and pixel 3 is
    // not.
    dst.fillRect(Rect(-5, -5, 8, 8), 0xFF0000FF); // clipped to 0..3
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(3, 3), 0u);

    BitmapData src(3, 3, true, 0xFF00FF00);
    std::uint64_t before = dst.version();
    // Starting at (1, 1), the 3x3 source has only 2x2 left, and from (8, 8) the target has room
    // for the same, so both ends are clipped.
    dst.copyPixels(src, Rect(1, 1, 5, 5), Point(8, 8)); // 2x2 available, 2x2 fits
    EXPECT_GT(dst.version(), before);
    EXPECT_EQ(dst.getPixel32(8, 8), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(9, 9), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(7, 7), 0u);

    BitmapData half(1, 1, true, 0x80FFFFFF);
    // The last argument asks for merging. A plain copy would have replaced the opaque pixel and
    // left its alpha at 80.
    dst.copyPixels(half, half.rect(), Point(0, 0), true);
    EXPECT_EQ(dst.getPixel32(0, 0) >> 24, 0xFFu) << "merged over an opaque pixel";

    auto copy = dst.clone();
    copy->setPixel32(8, 8, 0);
    EXPECT_EQ(dst.getPixel32(8, 8), 0xFF00FF00u) << "clones are independent";
    EXPECT_THROW(BitmapData(100000, 100000), std::invalid_argument) << "sizes from files are bounded";
    // A disposed buffer can still be asked: its size is 0 and every read counts as outside.
    dst.dispose();
    EXPECT_EQ(dst.width(), 0);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
}

TEST(DisplayGraphicsParts, FillsStrokesAndClosing) {
    Graphics g;
    EXPECT_TRUE(g.empty());
    g.lineStyle(2, 0x112233);
    g.beginFill(0xFF0000, 0.5);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    g.curveTo(10, 10, 0, 10);
    g.endFill();
    g.lineStyle(); // no more strokes
    g.beginFill(0x00FF00);
    g.drawCircle(50, 50, 5);
    // The second fill was never ended, yet it is already listed as a part.
    ASSERT_EQ(g.parts().size(), 2u) << "the open fill counts";
    const GraphicsPart& first = g.parts()[0];
    ASSERT_TRUE(first.fill.has_value());
    EXPECT_EQ(std::get<SolidFill>(*first.fill).alpha, 0.5);
    EXPECT_EQ(first.fillPath.back().kind, PathOp::Kind::Close);
    ASSERT_EQ(first.strokes.size(), 1u);
    EXPECT_EQ(first.strokes[0].style.thickness, 2);
    // Index 2 is the curve, after the move and the first line.
    EXPECT_EQ(first.strokes[0].path[2].kind, PathOp::Kind::CubicTo) << "quadratics become cubics";
    EXPECT_TRUE(g.parts()[1].strokes.empty());
    auto b = g.bounds(false);
    ASSERT_TRUE(b.has_value());
    // The circle reaches furthest to the right: 50 + 5 = 55.
    EXPECT_NEAR(b->right(), 55, 1e-6);
    std::uint64_t v = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    // Clearing counts as a change as well, so the version goes up and does not start over.
    EXPECT_GT(g.version(), v);
}

TEST(DisplayGraphicsParts, GradientAndRoundRect) {
    Graphics g;
    Matrix m;
    m.createGradientBox(100, 20);
    g.beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255, 128}, m); // extra ratio dropped
    g.drawRoundRect(0, 0, 100, 20, 10);
    g.endFill();
    ASSERT_EQ(g.parts().size(), 1u);
    const auto& grad = std::get<GradientFill>(*g.parts()[0].fill);
    EXPECT_EQ(grad.ratios.size(), 2u);
    // The matrix takes x 819.2 in gradient space to the right edge of the 100 wide box.
    EXPECT_NEAR(grad.matrix.transformPoint({819.2, 0}).x, 100, 1e-9);
    EXPECT_TRUE(g.hitTest(50, 10));
    // This point is inside the 100 by 20 rectangle but in the part cut away by the corner.
    EXPECT_FALSE(g.hitTest(0.5, 0.5)) << "rounded corner";
}
