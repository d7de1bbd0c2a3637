/*
 * Drives the demo scene through a test driver and checks its click count, button colours, clip and
 * ball. Time is moved on by explicit calls on the loop, so the expected frames and positions can
 * be worked out beforehand. The last test builds the whole scene twice and compares the two
 * pictures.
 */
#include <gtest/gtest.h>

#include "apps/demo/DemoScene.h"
#include "runtime/display/Shape.h"
#include "runtime/render/ImageCompare.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

// Member order matters: each object is built from those above it, and destruction runs in reverse,
// so the scene leaves a stage that still exists.
class DemoSceneTest : public ::testing::Test {
protected:
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener{loop};
    demo::DemoScene scene{stage, tweener};
    rt::TestDriver driver{stage};

    // A pixel of the button's face, away from its label and border.
    std::uint32_t buttonFace() { return driver.screenshot().pixel(270, 300) & 0xFFFFFF; }
};

} // namespace

TEST_F(DemoSceneTest, ClickingTheButtonCountsInTheText) {
    EXPECT_EQ(driver.text("demo/clickCount"), "Clicks: 0");
    ASSERT_TRUE(driver.click("demo/playBtn")) << driver.lastError();
    loop.advanceFrames(1);
    EXPECT_EQ(driver.text("demo/clickCount"), "Clicks: 1");
    ASSERT_TRUE(driver.click("demo/playBtn/label")) << driver.lastError(); // the label passes clicks to the button
    EXPECT_EQ(driver.text("demo/clickCount"), "Clicks: 2");
    EXPECT_EQ(scene.clicks(), 2);
}

TEST_F(DemoSceneTest, ButtonShowsOverDownAndUpStates) {
    const std::uint32_t up = buttonFace();
    // The centre of the button, which covers x 260 to 400 and y 290 to 350; the later move to 900,
    // 600 is well outside it.
    driver.moveTo(330, 320);
    const std::uint32_t over = buttonFace();
    stage.pointerDown(330, 320);
    const std::uint32_t down = buttonFace();
    stage.pointerUp(330, 320);
    EXPECT_EQ(buttonFace(), over);
    driver.moveTo(900, 600);
    EXPECT_EQ(buttonFace(), up);
    EXPECT_NE(up, over);
    EXPECT_NE(over, down);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Arrow);
    driver.moveTo(330, 320);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
}

TEST_F(DemoSceneTest, ClipSwapsChildrenAndTheBallMoves) {
    auto shapeNames = [&] {
        std::vector<std::string> names;
        // The prefix is 13 characters long, so the substring leaves just the child's own name.
        for (const auto& name : driver.visibleNames())
            if (name.rfind("demo/blinker/", 0) == 0) names.push_back(name.substr(13));
        return names;
    };
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"square"});
    // The clip starts on frame 1; eight frames on is 9, the circle's first, and eight more is 17,
    // the triangle's.
    loop.advanceFrames(8);
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"circle"});
    loop.advanceFrames(8);
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"triangle"});

    const double start = driver.get("demo/ball").x();
    // The 16 frames above took about 0.67 s, so the ball starts near x = 280, is near 826 a second
    // later, and near 134 after two more on its way back.
    loop.advanceMs(1000);
    const double middle = driver.get("demo/ball").x();
    EXPECT_GT(middle, start + 100);
    loop.advanceMs(2000); // back again: the tween goes to and fro
    EXPECT_LT(driver.get("demo/ball").x(), middle);
}

TEST(DemoScene, SameFramesGiveTheSamePicture) {
    auto picture = [](rt::Surface& out) {
        rt::Loop loop(true);
        auto stageHolder = rt::make<rt::Stage>(loop, 960, 640);
        rt::Stage& stage = *stageHolder;
        rt::Tweener tweener(loop);
        demo::DemoScene scene(stage, tweener);
        loop.advanceFrames(30);
        rt::TestDriver driver(stage);
        const rt::Surface& shot = driver.screenshot();
        // The stage and driver end with this lambda, so the shot is painted onto the caller's
        // surface to be compared later.
        cairo_t* cr = cairo_create(out.cairo());
        cairo_set_source_surface(cr, shot.cairo(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    };
    rt::Surface first(960, 640), second(960, 640);
    picture(first);
    picture(second);
    EXPECT_EQ(rt::compareImages(first, second, 0).differingPixels, 0);
}
