/*
 * Builds small display trees on a 40 by 40 white stage, renders them and compares single frame
 * pixels with colours worked out by hand. A typical test adds its objects to the stage, calls
 * render() and only then reads pixels through at(), because at() looks at the frame the renderer
 * last produced. GoogleTest makes a new fixture for each test, so every test starts with an empty
 * stage and a renderer of its own. Filters, blend modes and line widths are tables of cases run
 * through one shared body each, while the DrawInto test paints straight into a bitmap without a
 * stage.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/render/DrawInto.h"
#include "runtime/render/tests/RenderFixture.h"

using namespace rendertest;

// Plain 0xRRGGBB without an alpha byte. near() compares the low 24 bits only, so these match frame
// pixels whatever their top byte holds; the exact comparisons on BitmapData further down need the
// alpha written out, as in 0xFF0000FF.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

TEST_F(RenderFixture, NestedTransformsConcatenate) {
    auto outer = rt::make<rt::Sprite>();
    outer->setPosition(10, 10);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = outer->addChild(rect(0, 0, 5, 5, kRed));
    inner->setPosition(2, 0); // 4 stage pixels to the right after the parent's scale
    stage.addChild(outer);
    render();
    // The inner square starts at 10 + 2 * 2 = 14 and is 5 * 2 = 10 wide, so it covers x 14 to 23
    // and y 10 to 19. The probes sit on its first and last pixels and one pixel outside them, so a
    // shift or scale wrong by a single pixel fails.
    EXPECT_TRUE(near(at(14, 10), kRed));
    EXPECT_TRUE(near(at(23, 19), kRed));
    EXPECT_TRUE(near(at(13, 12), kWhite));
    EXPECT_TRUE(near(at(24, 12), kWhite));
    EXPECT_TRUE(near(at(16, 20), kWhite));
}

TEST_F(RenderFixture, AlphaFadesLeavesButGroupsContainers) {
    // A half-transparent shape with two overlapping fills lets them show
    // through each other; a half-transparent sprite fades its children as
    // one picture, so the overlap looks like the rest.
    auto leaf = rt::make<rt::Shape>();
    leaf->graphics().beginFill(kRed);
    leaf->graphics().drawRect(0, 0, 10, 10);
    leaf->graphics().endFill();
    leaf->graphics().beginFill(kRed);
    leaf->graphics().drawRect(5, 0, 10, 10);
    leaf->graphics().endFill();
    leaf->setAlpha(0.5);
    stage.addChild(leaf);

    auto group = rt::make<rt::Sprite>();
    // Both pairs overlap at x 5 to 9: the probes at x 7 lie in the overlap, those at x 2 under one
    // rectangle only.
    group->addChild(rect(0, 20, 10, 10, kRed));
    group->addChild(rect(5, 20, 10, 10, kRed));
    group->setAlpha(0.5);
    stage.addChild(group);
    render();
    // Half red over white leaves green and blue at about 0x80. A second half layer over that
    // halves them again to 0x40, which is what tells fills faded one by one from a group faded
    // once.
    EXPECT_TRUE(near(at(2, 5), 0xFF8080));
    EXPECT_TRUE(near(at(7, 5), 0xFF4040, 4)); // overlap within one shape: twice faded red
    EXPECT_TRUE(near(at(2, 25), 0xFF8080));
    EXPECT_TRUE(near(at(7, 25), 0xFF8080)); // overlap in the group: same as the rest
}

TEST_F(RenderFixture, HiddenZeroAlphaAndSingularObjectsDrawNothingAndBreakNothing) {
    auto hidden = stage.addChild(rect(0, 0, 10, 10, kRed));
    hidden->setVisible(false);
    auto faded = stage.addChild(rect(10, 0, 10, 10, kRed));
    faded->setAlpha(0);
    auto flat = stage.addChild(rect(20, 0, 10, 10, kRed));
    // The scale works about the object's own origin, so the rectangle collapses to no width at all
    // and x 25 must stay white.
    flat->setScaleX(0); // a singular matrix must not stop later objects
    // Added last, so it is drawn after the three objects that show nothing. A cairo context given
    // a matrix it can't invert enters a lasting error state and ignores all further drawing; this
    // square would then be missing.
    stage.addChild(rect(30, 30, 10, 10, kBlue));
    render();
    for (int x : {5, 15, 25}) EXPECT_TRUE(near(at(x, 5), kWhite)) << x;
    EXPECT_TRUE(near(at(35, 35), kBlue));
}

TEST_F(RenderFixture, ColorTransformsTintShapesBitmapsAndWholeSubtrees) {
    auto shape = stage.addChild(rect(0, 0, 10, 10, kRed));
    // A solid transform replaces the colour altogether, so nothing of the red fill is left.
    shape->setColorTransform(rt::ColorTransform::solid(kBlue));

    auto data = std::make_shared<rt::BitmapData>(10, 10, false, 0xFFFFFFFF);
    auto bitmap = rt::make<rt::Bitmap>(data);
    bitmap->setPosition(10, 0);
    // Only the red multiplier is changed, so the white bitmap keeps its green and blue and shows
    // as 0x00FFFF.
    rt::ColorTransform noRed;
    noRed.redMultiplier = 0;
    bitmap->setColorTransform(noRed);
    stage.addChild(bitmap);

    auto parent = rt::make<rt::Sprite>();
    parent->addChild(rect(20, 0, 10, 10, 0x808080));
    rt::ColorTransform brighter;
    // Set on the parent but checked on its child: the grey's red channel goes from 128 to 228
    // (0xE4), while green and blue stay at 0x80.
    brighter.redOffset = 100;
    parent->setColorTransform(brighter);
    stage.addChild(parent);
    render();
    EXPECT_TRUE(near(at(5, 5), kBlue));
    EXPECT_TRUE(near(at(15, 5), 0x00FFFF));
    EXPECT_TRUE(near(at(25, 5), 0xE48080));
}

TEST_F(RenderFixture, MasksClipToTheMaskShapeWhichItselfIsNotShown) {
    auto content = stage.addChild(rect(0, 0, 40, 40, kRed));
    auto holder = rt::make<rt::Sprite>();
    holder->setPosition(10, 10); // the mask is drawn in its own place in the tree
    // Green appears nowhere in the expected colours, so a mask drawn as an ordinary object would
    // show at (15, 15), where the red content belongs.
    auto mask = holder->addChild(rect(0, 0, 10, 10, 0x00FF00));
    stage.addChild(holder);
    content->setMask(mask);
    render();
    EXPECT_TRUE(near(at(15, 15), kRed));
    EXPECT_TRUE(near(at(5, 5), kWhite));
    EXPECT_TRUE(near(at(25, 25), kWhite));
}

TEST_F(RenderFixture, AMaskHoldingWhatItMasksIsLeftOutInsideItself) {
    // The mask holds an object it masks: drawing or hit testing the mask
    // meets the mask again, which is left out there.
    auto holder = rt::make<rt::Sprite>();
    holder->setPosition(10, 10);
    holder->addChild(rect(0, 0, 10, 10, 0x00FF00));
    // On the stage the two green squares lie side by side, x 10 to 19 and x 20 to 29, both in rows
    // 10 to 19. Together they are the area through which the content may show.
    auto inside = holder->addChild(rect(10, 0, 10, 10, 0x00FF00));
    inside->setMask(holder);
    stage.addChild(holder);
    auto content = stage.addChild(rect(0, 0, 40, 40, kRed));
    content->setMask(holder);
    render();
    EXPECT_TRUE(near(at(15, 15), kRed));
    EXPECT_TRUE(near(at(25, 15), kRed)); // the inner object, unmasked inside the mask
    EXPECT_TRUE(near(at(5, 5), kWhite));
    EXPECT_TRUE(near(at(15, 25), kWhite));
    // Hit testing has to agree with the drawing: the content is hit where the mask lets it show
    // and missed elsewhere. The inner object is missed at (15, 15) although the mask covers that
    // point, because its own square only begins at x 20.
    EXPECT_TRUE(content->hitTestPoint(25, 15, true));
    EXPECT_FALSE(content->hitTestPoint(5, 5, true));
    EXPECT_TRUE(inside->hitTestPoint(25, 15, true));
    EXPECT_FALSE(inside->hitTestPoint(15, 15, true));
    // The holder has the inner object as a child, and the inner object points back at the holder
    // as its mask. Clearing the mask links undoes that loop before the objects are released.
    content->setMask(nullptr);
    inside->setMask(nullptr);
}

TEST_F(RenderFixture, ScrollRectShiftsAndClips) {
    auto view = rt::make<rt::Sprite>();
    view->setPosition(10, 10);
    view->addChild(rect(0, 0, 40, 40, kRed));
    view->addChild(rect(5, 5, 5, 5, kBlue));
    // The rectangle's corner, content point (5, 5), lands on the view's own position (10, 10), so
    // content shows 5 pixels further on than its own coordinates, and only within x and y 10 to 19
    // of the stage. The probe at (8, 12) would meet red content at (3, 7) if the view were shifted
    // but not clipped.
    view->setScrollRect(rt::Rect(5, 5, 10, 10));
    stage.addChild(view);
    render();
    EXPECT_TRUE(near(at(12, 12), kBlue)); // content (7, 7) shows at the view's origin + 2
    EXPECT_TRUE(near(at(17, 17), kRed));
    EXPECT_TRUE(near(at(21, 15), kWhite)); // beyond the 10 x 10 window
    EXPECT_TRUE(near(at(8, 12), kWhite));
}

TEST_F(RenderFixture, GradientsAndStrokes) {
    auto s = rt::make<rt::Shape>();
    rt::Matrix box;
    box.createGradientBox(40, 10);
    s->graphics().beginGradientFill(rt::GradientType::Linear, {kRed, kBlue}, {1, 1}, {0, 255}, box);
    s->graphics().drawRect(0, 0, 40, 10);
    s->graphics().endFill();
    // The line is centred on y 30 and 4 thick, so it fills rows 28 to 31; the white probes lie
    // just clear of it on both sides.
    s->graphics().lineStyle(4, 0x00FF00, 1, false, rt::LineScaleMode::Normal, rt::CapsStyle::None);
    s->graphics().moveTo(0, 30);
    s->graphics().lineTo(40, 30);
    stage.addChild(s);
    render();
    // The gradient changes by about 6 levels per pixel (255 over 40), and a pixel's centre is half
    // a step from its edge, hence the wider tolerance of 12.
    EXPECT_TRUE(near(at(0, 5), kRed, 12));
    EXPECT_TRUE(near(at(39, 5), kBlue, 12));
    EXPECT_TRUE(near(at(20, 5), 0x800080, 12));
    EXPECT_TRUE(near(at(20, 28), 0x00FF00));
    EXPECT_TRUE(near(at(20, 31), 0x00FF00));
    EXPECT_TRUE(near(at(20, 26), kWhite));
    EXPECT_TRUE(near(at(20, 33), kWhite));
}

// A gradient fill is composited through a mask of its coverage: the mask
// keeps the fill rule (a frame drawn as two rectangles, even-odd, keeps its
// hole), follows the shape's matrix, and is cut by the frame's edge without
// moving the gradient.
TEST_F(RenderFixture, GradientFillsKeepTheirHolesPlacesAndColoursWhereverTheyStand) {
    // A stage pixel and the colour expected there.
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    // The scale and position are given to the parent sprite, not to the shape, so the fill has to
    // follow the whole chain of matrices.
    struct Case {
        const char* name;
        double scale, x, y;
        std::vector<Probe> probes;
    };
    // In the second case the 30 pixel square covers stage x -20 to 40, and its hole covers x 0 to
    // 19 from row 20 down. At x 10 the gradient is (10 + 20) / 60, halfway, so purple; at x 25 it
    // is three quarters along, 0x4000BF. Had it started at the frame's edge instead, x 10 would
    // come out much redder.
    const Case cases[] = {
        {"inside the frame", 1, 5, 5, {{5, 15, kRed}, {34, 15, kBlue}, {20, 20, kWhite}, {20, 8, 0x800080}}},
        {"scaled twice and half off the frame's left edge", 2, -20, 0,
         {{10, 10, 0x800080}, {10, 30, kWhite}, {38, 30, 0x0800F6}, {25, 38, 0x4000BF}}},
    };
    // Both cases share one fixture, so the stage is emptied before each; otherwise the first
    // case's shape would show through the second's hole.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (stage.numChildren() > 0) stage.removeChildAt(0);
        auto holder = stage.addChild(rt::make<rt::Sprite>());
        holder->setScaleX(c.scale);
        holder->setScaleY(c.scale);
        holder->setPosition(c.x, c.y);
        auto s = holder->addChild(rt::make<rt::Shape>());
        rt::Matrix box;
        box.createGradientBox(30, 30);
        s->graphics().beginGradientFill(rt::GradientType::Linear, {kRed, kBlue}, {1, 1}, {0, 255}, box);
        s->graphics().drawRect(0, 0, 30, 30);
        // Drawn within the same fill as the outer rectangle, so that the two form one path and the
        // even-odd rule leaves the hole. In a fill of its own it would be painted on top instead.
        s->graphics().drawRect(10, 10, 10, 10);
        s->graphics().endFill();
        render();
        for (const Probe& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.rgb, 12)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(RenderFixture, BitmapSmoothingBlendsOnlyWhenAskedFor) {
    auto data = std::make_shared<rt::BitmapData>(2, 1, false, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    // Both bitmaps share the same two pixels, black then white, stretched to 40 by 10. The
    // unsmoothed one stands in rows 0 to 9, the smoothed one in rows 20 to 29.
    for (bool smooth : {false, true}) {
        auto bitmap = rt::make<rt::Bitmap>(data, rt::PixelSnapping::Auto, smooth);
        bitmap->setScaleX(20);
        bitmap->setScaleY(10);
        bitmap->setY(smooth ? 20 : 0);
        stage.addChild(bitmap);
    }
    render();
    EXPECT_TRUE(near(at(19, 5), 0x000000, 0)); // nearest: hard edge at 20
    EXPECT_TRUE(near(at(20, 5), 0xFFFFFF, 0));
    // The centre of column 19 is 0.975 source pixels along, almost midway between the two pixel
    // centres at 0.5 and 1.5, so linear blending gives about 121. The wide bounds only rule out a
    // hard edge.
    const std::uint32_t mid = at(19, 25);
    EXPECT_GT(mid & 0xFF, 40u); // smoothed: grey across the edge
    EXPECT_LT(mid & 0xFF, 215u);
}

TEST_F(RenderFixture, TextFieldsDrawBackgroundBorderAndClippedText) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 20;
    format.color = 0x000000;
    field->setDefaultTextFormat(format);
    field->setText("WWWWWWWW");
    field->setWidth(30);
    field->setHeight(30);
    field->setPosition(5, 5);
    field->setBackground(true);
    field->setBackgroundColor(0xFFFF00);
    field->setBorder(true);
    field->setBorderColor(kBlue);
    stage.addChild(field);
    render();
    EXPECT_TRUE(near(at(6, 30), 0xFFFF00));       // background below the text
    EXPECT_TRUE(near(at(20, 5), kBlue, 60));      // top border
    int dark = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Low red and low blue together can only be text: the yellow background and the white
            // stage are high in red, the border is high in blue.
            const bool dim = (at(x, y) & 0xFF) < 60 && ((at(x, y) >> 16) & 0xFF) < 60;
            if (dim && x > 5 && x < 35 && y > 5 && y < 35) ++dark;
            if (dim && x > 36) ++outside;
        }
    // Without this count, a field that drew no text at all would pass the clipping check below.
    EXPECT_GT(dark, 20);
    EXPECT_EQ(outside, 0); // the long line is cut at the box
}

// One filter and the one pixel that shows its effect. The tolerance is wide where the value
// depends on how a blur falls off and narrow where it should be flat.
struct FilterProbe {
    const char* name;
    rt::Filter filter;
    int x, y;
    std::uint32_t expected;
    int tolerance;
};

class FilterRendering : public RenderFixture, public ::testing::WithParamInterface<FilterProbe> {};

TEST_P(FilterRendering, ChangesThePixelsAroundTheObject) {
    const FilterProbe& p = GetParam();
    // The square covers 10 to 29 both ways, so a probe at (8, 20) lies two pixels outside its left
    // edge and one at (20, 20) in its middle.
    auto square = stage.addChild(rect(10, 10, 20, 20, kRed));
    square->setFilters({p.filter});
    render();
    EXPECT_TRUE(near(at(p.x, p.y), p.expected, p.tolerance));
    EXPECT_TRUE(near(at(0, 0), kWhite)); // far corner untouched
}

// The shadow moves 4 * 0.71, about 3 pixels, right and down, which carries it past the square's
// corner to (32, 32). The colour matrix has rows of five for red, green, blue and alpha: the third
// takes blue from the old red and the first two are zero, so red turns blue. Names become part of
// the test names, so GoogleTest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FilterRendering,
    ::testing::Values(
        FilterProbe{"blurSpreadsOutward", rt::BlurFilter{8, 8, 1}, 8, 20, 0xFFB0B0, 50},
        FilterProbe{"glowColoursTheOutside", rt::GlowFilter{.color = 0x00FF00, .strength = 8}, 8, 20, 0x00FF00, 40},
        FilterProbe{"innerGlowStaysInside", rt::GlowFilter{.color = 0x0000FF, .strength = 8, .inner = true}, 8,
                    20, kWhite, 3},
        FilterProbe{"dropShadowFallsAlongTheAngle",
                    rt::DropShadowFilter{.distance = 4, .angle = 45, .blurX = 0, .blurY = 0}, 32, 32, 0x000000, 3},
        FilterProbe{"knockoutRemovesTheObject", rt::GlowFilter{.knockout = true}, 20, 20, kWhite, 3},
        FilterProbe{"bevelLightsTheTopLeft", rt::BevelFilter{.distance = 3, .blurX = 2, .blurY = 2}, 11, 11,
                    0xFFFFFF, 60},
        FilterProbe{"colorMatrixSwapsChannels",
                    rt::ColorMatrixFilter{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}}, 20, 20,
                    kBlue, 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderFixture, FiltersCanSpreadIntoTheVisibleAreaFromOffscreenContent) {
    // It ends at x -1, so no part of the shape itself reaches the frame. Skipping objects by their
    // unfiltered bounds would lose the glow.
    auto square = stage.addChild(rect(-30, 10, 29, 20, kRed)); // just off the left edge
    square->setFilters({rt::GlowFilter{.color = 0x00FF00, .strength = 8}});
    render();
    EXPECT_TRUE(near(at(0, 20), 0x00FF00, 40));
}

TEST(DrawInto, UsesTheGivenMatrixAndClipNotTheSourcesOwnPlacement) {
    auto source = rt::make<rt::Sprite>();
    source->addChild(rect(0, 0, 10, 10, kRed));
    source->setPosition(100, 100); // ignored
    source->setAlpha(0.1);         // ignored
    rt::BitmapData target(20, 20, true, 0);
    rt::ColorTransform toBlue = rt::ColorTransform::solid(kBlue);
    // The source's square lands on 5 to 14 and the clip ends at x 12, so (11, 14) is painted while
    // (13, 6), inside the square, is not. These checks are exact and include alpha: untouched
    // pixels stay fully transparent.
    rt::drawInto(target, *source, rt::Matrix::translation(5, 5), toBlue, rt::Rect(0, 0, 12, 20));
    EXPECT_EQ(target.getPixel32(6, 6), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(11, 14), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(13, 6), 0u); // clipped
    EXPECT_EQ(target.getPixel32(3, 3), 0u);
    EXPECT_GT(target.version(), 0u);
}

// The expected colour is for the pixel where the object lies over the base.
struct BlendProbe {
    const char* name;
    rt::BlendMode mode;
    std::uint32_t expected; // 0xC08040 over 0x4060C0
};

class BlendRendering : public RenderFixture, public ::testing::WithParamInterface<BlendProbe> {};

TEST_P(BlendRendering, CombinesTheObjectWithWhatLiesUnderIt) {
    const BlendProbe& p = GetParam();
    // The base fills only the upper half and the object runs down through both, so one render
    // gives three places to probe: object over base, object over the white stage, and base alone.
    stage.addChild(rect(0, 0, 40, 20, 0x4060C0));
    auto top = stage.addChild(rect(10, 0, 20, 40, 0xC08040));
    top->setBlendMode(p.mode);
    render();
    EXPECT_TRUE(near(at(20, 10), p.expected));
    // Over the white below the base: white multiplied gives the colour;
    // screened, overlaid or added it stays white.
    const bool darkens = p.mode == rt::BlendMode::Normal || p.mode == rt::BlendMode::Multiply;
    EXPECT_TRUE(near(at(20, 30), darkens ? 0xC08040 : kWhite));
    EXPECT_TRUE(near(at(5, 10), 0x4060C0)); // beside it, the base is untouched
}

// Worked for one channel, 0xC0 over 0x40: multiply gives 192 * 64 / 255 = 48 (0x30), screen 192 +
// 64 - 48 = 208 (0xD0), add 256 held at 0xFF. Overlay goes by the base: a dark 0x40 gives twice
// the product, 0x60, and the bright blue 0xC0 gives 2 * 208 - 255 = 161 (0xA1).
INSTANTIATE_TEST_SUITE_P(Renderer, BlendRendering,
                         ::testing::Values(BlendProbe{"normal", rt::BlendMode::Normal, 0xC08040},
                                           BlendProbe{"multiply", rt::BlendMode::Multiply, 0x303030},
                                           BlendProbe{"screen", rt::BlendMode::Screen, 0xD0B0D0},
                                           BlendProbe{"overlay", rt::BlendMode::Overlay, 0x6060A1},
                                           BlendProbe{"add", rt::BlendMode::Add, 0xFFE0FF}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderFixture, ABlendedContainerCombinesAsOnePictureAndCanBeChangedLater) {
    // Two overlapping children of a multiplied sprite are drawn together
    // first, so their overlap is not multiplied by itself.
    stage.addChild(rect(0, 0, 40, 40, 0x808080));
    auto group = rt::make<rt::Sprite>();
    group->addChild(rect(0, 0, 20, 20, 0xFF8000));
    group->addChild(rect(10, 0, 20, 20, 0xFF8000));
    group->setBlendMode(rt::BlendMode::Multiply);
    stage.addChild(group);
    render();
    // Green is 128 * 128 / 255, about 0x40. Multiplying the overlap twice would bring it down to
    // about 0x20.
    EXPECT_TRUE(near(at(15, 10), 0x804000));
    EXPECT_TRUE(near(at(5, 10), 0x804000));
    // Nothing but the blend mode changes between the two renders, so that alone has to bring the
    // object onto the frame anew.
    group->setBlendMode(rt::BlendMode::Normal);
    render();
    EXPECT_TRUE(near(at(15, 10), 0xFF8000));
}

// Thickness and scale are paired so that the line comes out one device pixel wide in each case.
struct LineCase {
    const char* name;
    double thickness;
    rt::LineScaleMode mode;
    double scale;
};

class LineWidths : public RenderFixture, public ::testing::WithParamInterface<LineCase> {};

// A line one device pixel wide along row 20 is hit where it is drawn and
// nowhere else, whatever the scale it is drawn at.
TEST_P(LineWidths, AreHitWhereTheyAreDrawn) {
    const LineCase& c = GetParam();
    auto line = rt::make<rt::Shape>();
    line->setScaleX(c.scale);
    line->setScaleY(c.scale);
    line->graphics().lineStyle(c.thickness, 0x000000, 1, false, c.mode);
    // Dividing by the scale cancels it, so the line runs from x 5 to 35 on the stage in all cases.
    // Its centre at 20.5 makes a one pixel line fill row 20 exactly, without spreading over two
    // rows.
    line->graphics().moveTo(5 / c.scale, 20.5 / c.scale);
    line->graphics().lineTo(35 / c.scale, 20.5 / c.scale);
    stage.addChild(line);
    render();
    EXPECT_TRUE(near(at(20, 20), 0x000000));
    EXPECT_TRUE(near(at(20, 19), kWhite));
    EXPECT_TRUE(near(at(20, 21), kWhite));
    // The line covers y 20 to 21, so 20.9 still hits, while 19.4 and 21.5 miss. A hit area using
    // the unscaled thickness would go wrong at one of these.
    EXPECT_TRUE(line->hitTestPoint(20, 20.5, true));
    EXPECT_TRUE(line->hitTestPoint(20, 20.9, true));
    EXPECT_FALSE(line->hitTestPoint(20, 21.5, true));
    EXPECT_FALSE(line->hitTestPoint(20, 19.4, true));
}

// A hairline has thickness 0 and stays one pixel at either scale, 0.5 doubled is 1, and
// LineScaleMode::None keeps 1 in spite of the scale of 3.
INSTANTIATE_TEST_SUITE_P(Renderer, LineWidths,
                         ::testing::Values(LineCase{"hairlineScaledUp", 0, rt::LineScaleMode::Normal, 4},
                                           LineCase{"hairlineScaledDown", 0, rt::LineScaleMode::Normal, 0.25},
                                           LineCase{"thinLineScaledToOnePixel", 0.5, rt::LineScaleMode::Normal, 2},
                                           LineCase{"unscaledLine", 1, rt::LineScaleMode::None, 3}),
                         [](const auto& p) { return std::string(p.param.name); });
