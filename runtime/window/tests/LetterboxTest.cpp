/*
 * Checks the fit of a 960x640 stage in windows of several shapes, the mapping back to the stage,
 * and sizes that cannot be fitted.
 */
#include <gtest/gtest.h>

#include "runtime/window/Letterbox.h"

using rt::Letterbox;

TEST(Letterbox, FitsTheStageKeepingItsAspect) {
    struct Case {
        int windowW, windowH;
        double scale, offsetX, offsetY;
    };
    // The smaller of the two ratios wins. For 1920x1080 they are 2 and 1.6875, so the picture is
    // 1620 wide and the spare 300 is split into two bars of 150.
    const Case cases[] = {
        {960, 640, 1.0, 0, 0},       // same size
        {1920, 1280, 2.0, 0, 0},     // same aspect, larger
        {1920, 1080, 1.6875, 150, 0}, // wider: bars left and right
        {480, 640, 0.5, 0, 160},     // taller: bars top and bottom
        {961, 640, 1.0, 0.5, 0},     // odd spare pixel split evenly
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::fit(960, 640, c.windowW, c.windowH);
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_DOUBLE_EQ(b.scale, c.scale);
        EXPECT_DOUBLE_EQ(b.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(b.offsetY, c.offsetY);
        // Both bars and the picture together must fill the window exactly.
        EXPECT_DOUBLE_EQ(b.offsetX * 2 + b.width, c.windowW);
        EXPECT_DOUBLE_EQ(b.offsetY * 2 + b.height, c.windowH);
    }
}

TEST(Letterbox, MapsWindowPointsToStagePoints) {
    const Letterbox b = Letterbox::fit(960, 640, 1920, 1080);
    const rt::StagePoint topLeft = b.toStage(150, 0);
    EXPECT_DOUBLE_EQ(topLeft.x, 0);
    EXPECT_DOUBLE_EQ(topLeft.y, 0);
    // The right edge is the left bar plus the picture, 150 + 1620 = 1770.
    const rt::StagePoint bottomRight = b.toStage(1770, 1080);
    EXPECT_DOUBLE_EQ(bottomRight.x, 960);
    EXPECT_DOUBLE_EQ(bottomRight.y, 640);
    EXPECT_LT(b.toStage(10, 500).x, 0); // in the left bar: outside the stage
}

TEST(Letterbox, DegenerateSizesGiveTheIdentity) {
    // Covers a zero stage side, an empty window and a negative stage side.
    for (auto [sw, sh, ww, wh] : {std::array{0, 640, 800, 600}, std::array{960, 640, 0, 0}, std::array{960, -1, 5, 5}}) {
        const Letterbox b = Letterbox::fit(sw, sh, ww, wh);
        EXPECT_DOUBLE_EQ(b.scale, 1.0);
        EXPECT_DOUBLE_EQ(b.toStage(7, 9).x, 7);
    }
}
