/*
 * Builds one fixed scene, renders it once and checks the result against a stored picture. The
 * objects are added from back to front: a gradient background, a translucent card with a shadow, a
 * radially shaded ball, a scaled bitmap and a glowing title. Nothing is random or animated, so a
 * mismatch comes from drawing, fonts or the stored picture. Moving or recolouring anything here
 * calls for a new reference picture.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"
#include "runtime/render/ImageCompare.h"
#include "runtime/render/tests/RenderFixture.h"

// A small scene with a bit of everything the renderer does, compared with a
// checked-in picture. Tolerant of antialiasing and hinting differences, not
// of anything drawn in the wrong place or colour.
TEST(ReferenceImage, DemoLikeSceneMatchesTheReference) {
    rt::Loop loop(true);
    auto stageHolder = rt::make<rt::Stage>(loop, 160, 120);
    rt::Stage& stage = *stageHolder;

    auto bg = rt::make<rt::Shape>();
    rt::Matrix box;
    box.createGradientBox(160, 120, 1.2);
    bg->graphics().beginGradientFill(rt::GradientType::Linear, {0x1A237E, 0x880E4F}, {1, 1}, {0, 255}, box);
    bg->graphics().drawRect(0, 0, 160, 120);
    bg->graphics().endFill();
    stage.addChild(bg);

    auto card = rt::make<rt::Shape>();
    card->graphics().lineStyle(3, 0xFFFFFF);
    card->graphics().beginFill(0x00897B, 0.8);
    card->graphics().drawRoundRect(10, 40, 60, 40, 16);
    card->graphics().endFill();
    card->setFilters({rt::DropShadowFilter{.distance = 3, .alpha = 0.7}});
    stage.addChild(card);

    auto ball = rt::make<rt::Shape>();
    rt::Matrix ballBox;
    // The box is shifted by half its size so that the gradient is centred on the origin, where the
    // circle of radius 20 is drawn; setPosition then moves both together.
    ballBox.createGradientBox(40, 40, 0, -20, -20);
    ball->graphics().beginGradientFill(rt::GradientType::Radial, {0xFFFFFF, 0xFFB300}, {1, 1}, {0, 255}, ballBox,
                                       rt::SpreadMethod::Pad, -0.5);
    ball->graphics().drawCircle(0, 0, 20);
    ball->graphics().endFill();
    ball->setPosition(105, 60);
    stage.addChild(ball);

    auto pixels = std::make_shared<rt::BitmapData>(4, 4, true, 0);
    // Adding the row number i / 4 makes each row start with the other colour: pixel 0 gives 0,
    // black, and pixel 4 gives 4 + 1 = 5, white.
    for (int i = 0; i < 16; ++i) pixels->setPixel32(i % 4, i / 4, (i + i / 4) % 2 ? 0xFFFFFFFF : 0xFF000000);
    auto checker = rt::make<rt::Bitmap>(pixels);
    checker->setPosition(130, 90);
    // Four pixels scaled by 5 cover 20 units, so the bitmap ends at 150, 110, inside the stage.
    checker->setScaleX(5);
    checker->setScaleY(5);
    stage.addChild(checker);

    auto title = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 16;
    format.bold = true;
    format.color = 0xFFFFFF;
    title->setDefaultTextFormat(format);
    title->setAutoSize(rt::TextFieldAutoSize::Left);
    title->setText("Bingo 75");
    title->setPosition(8, 6);
    title->setFilters({rt::GlowFilter{.color = 0xFF4081, .blurX = 6, .blurY = 6}});
    stage.addChild(title);

    rt::Renderer renderer(stage);
    const rt::ReferenceCheck check = rt::checkAgainstReference(
        renderer.render(), std::string(BINGO_SOURCE_DIR) + "/runtime/render/tests/reference/demo-like.png",
        BINGO_TEST_OUTPUT_DIR, 24, 0.02);
    EXPECT_TRUE(check.passed) << check.message;
}
