/*
 * Builds the demo scene from its library on a stage without a window, drives it with a test driver
 * and a hand-advanced loop, and checks what the player would see. The fixture and the repeat-run
 * test share one bundle of loop, stage, tweener, scene and driver, so each run starts from a new
 * scene while the parsed library is loaded once. Time moves through the loop's advance calls,
 * which is why the tests can name exact frames and milliseconds. The last test builds small broken
 * libraries instead and checks how creation fails.
 */
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/render/ImageCompare.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

std::shared_ptr<const rt::AssetLibrary> demoLibrary() {
    // The function-local static runs the loader on the first call, and later calls share that
    // result. A failed load is therefore reported once, in whichever test came first.
    static const auto library = [] {
        auto loaded = rt::AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + "/examples/demo/library.xml");
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return loaded.library;
    }();
    return library;
}

// The scene from the demo library on a 960 x 640 stage.
struct DemoStage {
    // Members are built in this order and destroyed in reverse: the stage and tweener take the
    // loop, and the scene and driver take the stage, so moving one up would hand out something not
    // yet constructed.
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener{loop};
    std::string error;
    // The error string stands above this line because creation may write to it through the pointer
    // while the members are still being initialised.
    std::unique_ptr<demo::DemoScene> scene = demo::DemoScene::create(stage, tweener, demoLibrary(), &error);
    rt::TestDriver driver{stage};
};

class DemoSceneTest : public ::testing::Test, protected DemoStage {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the scene
    // without checking for null.
    void SetUp() override { ASSERT_NE(scene, nullptr) << error; }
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
    // No frame is advanced after this second click, so the text has to change during the click
    // itself.
    EXPECT_EQ(driver.text("demo/clickCount"), "Clicks: 2");
    EXPECT_EQ(scene->clicks(), 2);
}

TEST_F(DemoSceneTest, ButtonShowsItsNormalOverAndDownFrames) {
    auto& button = dynamic_cast<rt::MovieClip&>(driver.get("demo/playBtn"));
    // Pairs the frame label with a pixel really drawn, so a clip that changes its label but not
    // its picture still fails.
    auto state = [&] {
        const std::uint32_t face = buttonFace();
        return std::make_pair(button.currentLabel(), face);
    };
    const auto normal = state();
    driver.moveTo(330, 320);
    const auto over = state();
    stage.pointerDown(330, 320);
    const auto down = state();
    stage.pointerUp(330, 320);
    // Releasing over the button goes back to "over", not "normal", as the pointer has not left it.
    EXPECT_EQ(state(), over);
    driver.moveTo(900, 600);
    EXPECT_EQ(state(), normal);
    EXPECT_EQ(normal.first, "normal");
    EXPECT_EQ(over.first, "over");
    EXPECT_EQ(down.first, "down");
    EXPECT_EQ(normal.second, 0x2E7D32u) << "the faces come from the library";
    EXPECT_EQ(over.second, 0x43A047u);
    EXPECT_EQ(down.second, 0x1B5E20u);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Arrow);
    driver.moveTo(330, 320);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
}

TEST_F(DemoSceneTest, ClipSwapsChildrenAndTheBallMoves) {
    auto shapeNames = [&] {
        std::vector<std::string> names;
        // The prefix is 13 characters long, so "demo/blinker/square" becomes "square"; names
        // elsewhere in the scene are dropped.
        for (const auto& name : driver.visibleNames())
            if (name.rfind("demo/blinker/", 0) == 0) names.push_back(name.substr(13));
        return names;
    };
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"square"});
    loop.advanceFrames(8);
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"circle"});
    loop.advanceFrames(8);
    EXPECT_EQ(shapeNames(), std::vector<std::string>{"triangle"});

    const double start = driver.get("demo/ball").x();
    loop.advanceMs(1000);
    const double middle = driver.get("demo/ball").x();
    EXPECT_GT(middle, start + 100);
    loop.advanceMs(2000); // back again: the tween goes to and fro
    EXPECT_LT(driver.get("demo/ball").x(), middle);
}

TEST_F(DemoSceneTest, LooksLikeTheReferencePicture) {
    scene->setInfoLine("Host profile desktop");
    // The clip and the ball depend on elapsed frames, so another count here would give a picture
    // that no longer matches the reference.
    loop.advanceFrames(30);
    const auto check = rt::checkAgainstReference(driver.screenshot(),
                                                 std::string(BINGO_SOURCE_DIR) + "/app/tests/references/demo-scene.png",
                                                 BINGO_TEST_OUTPUT_DIR, 24, 0.005);
    EXPECT_TRUE(check.passed) << check.message;
}

TEST(DemoScene, SameFramesGiveTheSamePicture) {
    // ASSERT macros return without a value, so the lambda must be void and hands its picture back
    // through the parameter.
    auto picture = [](rt::Surface& out) {
        DemoStage run;
        ASSERT_NE(run.scene, nullptr) << run.error;
        run.loop.advanceFrames(30);
        const rt::Surface& shot = run.driver.screenshot();
        // The run ends with the lambda, so its screenshot is painted into the caller's surface,
        // which outlives it.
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

TEST(DemoScene, ALibraryWithoutThePartsIsRefusedWithTheReason) {
    const std::string button = "<shape name=\"Face\"><fill color=\"#00ff00\"/><rect width=\"10\" height=\"10\"/></shape>"
                               "<text name=\"Line\" text=\"\"/>";
    // The third label varies: "down" makes a complete button, "pressed" one that still parses but
    // lacks a frame the scene needs.
    auto clip = [](const char* thirdLabel) {
        return std::string("<clip name=\"Btn\"><frame label=\"normal\"><child class=\"Face\"/></frame>"
                           "<frame label=\"over\"/><frame label=\"") + thirdLabel + "\"/></clip>";
    };
    // Holds the other children but not playBtn, so a case can leave the button out on its own.
    const std::string parts = "<child name=\"background\" class=\"Face\"/><child name=\"clickCount\" class=\"Line\"/>"
                              "<child name=\"hostLine\" class=\"Line\"/><child name=\"ball\" class=\"Face\"/>";
    // Each case gets further than the one before: no such class, the name on a mere shape, no
    // button, no text, then a wrong frame label. The fourth lacks hostLine and ball too, yet
    // expects clickCount to be the one named.
    const std::pair<std::string, std::string> cases[] = {
        {button, "no sprite or clip class \"DemoScene\""},
        {button + "<shape name=\"DemoScene\"/>", "no sprite or clip class \"DemoScene\""},
        {button + clip("down") + "<sprite name=\"DemoScene\">" + parts + "</sprite>", "no clip child \"playBtn\""},
        {button + clip("down") + "<sprite name=\"DemoScene\"><child name=\"playBtn\" class=\"Btn\"/></sprite>",
         "no text child \"clickCount\""},
        {button + clip("pressed") + "<sprite name=\"DemoScene\"><child name=\"playBtn\" class=\"Btn\"/>" + parts +
             "</sprite>",
         "no frame labelled \"down\""},
    };
    for (const auto& [body, expected] : cases) {
        auto parsed = rt::parseLibrary("<library name=\"broken\">" + body + "</library>", "broken.xml");
        // Parsing and building must succeed, so that the refusal comes from creating the scene and
        // not from bad XML.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        auto built = rt::AssetLibrary::build(parsed.definition, {});
        ASSERT_TRUE(built.ok()) << built.error;
        // A new stage for each case means the child count below can only come from that case's
        // failed creation.
        rt::Loop loop(true);
        auto stage = rt::make<rt::Stage>(loop, 960, 640);
        rt::Tweener tweener(loop);
        std::string error;
        EXPECT_EQ(demo::DemoScene::create(*stage, tweener, built.library, &error), nullptr) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(stage->numChildren(), 0) << "nothing half made is left on the stage";
    }
}
