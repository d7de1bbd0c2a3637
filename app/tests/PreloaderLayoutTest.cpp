// The loading screen's art stands in the middle of every host's stage: the
// web page's 760 x 580 stage shares the devices' 960 x 640 layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StartupWorld.h"
#include "app/startup/Preloader.h"
#include "app/startup/PreloaderScreen.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// One host profile and the stage size it must give, in stage units. The sizes are doubles because
// the checks halve them and compare them with bounds, and are cast to int only against the stage's
// own size.
struct LayoutCase {
    const char* profile;
    double stageWidth, stageHeight;
};

class PreloaderLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PreloaderLayout, TheArtIsCentredAndTheBackgroundCoversTheStage) {
    const LayoutCase c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("preloader-layout-") + c.profile, options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NE(bingo::Preloader::s_instance, nullptr);
    const auto layout = bingo::Preloader::s_instance->screen()->layout();
    ASSERT_NE(layout, nullptr);
    rt::Stage& stage = w.shell->stage();
    // The size is settled before anything else, since every expected edge and middle below is
    // worked out from it.
    ASSERT_EQ(stage.stageWidth(), static_cast<int>(c.stageWidth));
    ASSERT_EQ(stage.stageHeight(), static_cast<int>(c.stageHeight));

    // Bounds are taken in the stage's space, so the shift given to the layout counts in them.
    const rt::Rect bg = layout->getChildByName("bg")->getBounds(&stage);
    EXPECT_LE(bg.x, 0);
    EXPECT_LE(bg.y, 0);
    EXPECT_GE(bg.x + bg.width, c.stageWidth);
    EXPECT_GE(bg.y + bg.height, c.stageHeight);
    // Covering is not enough: a 960 wide background covers a 760 stage with its left edge anywhere
    // from -200 to 0, and only -100 is centred.
    EXPECT_NEAR(bg.x + bg.width / 2, c.stageWidth / 2, 1);
    EXPECT_NEAR(bg.y + bg.height / 2, c.stageHeight / 2, 1);
    // The title, the balls and the texts are centred across and lie on the stage.
    for (const char* name : {"txt_title", "tuerca_engine", "pct", "msgTxt"}) {
        SCOPED_TRACE(name);
        const auto part = layout->getChildByName(name);
        ASSERT_NE(part, nullptr);
        const rt::Rect box = part->getBounds(&stage);
        // Only the middle across is compared; up and down, a part just has to lie within the
        // stage.
        EXPECT_NEAR(box.x + box.width / 2, c.stageWidth / 2, 2);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, c.stageWidth);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.y + box.height, c.stageHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(StartupFlow, PreloaderLayout,
                         ::testing::Values(LayoutCase{"web", 760, 580}, LayoutCase{"ios-phone", 960, 640},
                                           LayoutCase{"iphone5", 1136, 640}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "ios-phone" becomes "iosphone".
                             std::string name = param.param.profile;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// A layout with no background is centred by its whole bounds; one as large
// as the stage stays where it is.
TEST(PreloaderLayout, CentresByTheBackgroundElseTheWholeLayout) {
    const auto withBg = rt::make<rt::Sprite>();
    const auto bg = rt::make<rt::Sprite>();
    bg->setName("bg");
    bg->graphics().beginFill(0x000000);
    bg->graphics().drawRect(0, 0, 960, 640);
    bg->graphics().endFill();
    withBg->addChild(bg);
    // Half of what the stage lacks: (760 - 960) / 2 = -100 across and (580 - 640) / 2 = -30 down.
    bingo::PreloaderScreen::centreOnStage(*withBg, 760, 580);
    EXPECT_DOUBLE_EQ(withBg->x(), -100);
    EXPECT_DOUBLE_EQ(withBg->y(), -30);
    // The sprite still stands at (-100, -30) here, so reaching (0, 0) shows that the position is
    // set anew and not added to the old one.
    bingo::PreloaderScreen::centreOnStage(*withBg, 960, 640);
    EXPECT_DOUBLE_EQ(withBg->x(), 0);
    EXPECT_DOUBLE_EQ(withBg->y(), 0);

    const auto plain = rt::make<rt::Sprite>();
    plain->graphics().beginFill(0x000000);
    plain->graphics().drawRect(100, 50, 200, 100);
    plain->graphics().endFill();
    // With no child named "bg", the drawn 200 x 100 box counts. Its corner belongs at ((760 - 200)
    // / 2, (580 - 100) / 2) = (280, 240), and as the drawing starts at (100, 50) inside the
    // sprite, the sprite goes to (180, 190).
    bingo::PreloaderScreen::centreOnStage(*plain, 760, 580);
    EXPECT_DOUBLE_EQ(plain->x(), 280 - 100);
    EXPECT_DOUBLE_EQ(plain->y(), 240 - 50);
}

} // namespace
