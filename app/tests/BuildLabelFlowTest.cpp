// A developer build shows its label on the main object once the lobby
// chain has run its checks: the content version on the web, the app's
// version number on devices, then " DEV"; in the stage's bottom-left corner
// (on the retina tablet at its scale, in the empty band at the top).
#include <gtest/gtest.h>

#include <cmath>

#include "StartupWorld.h"
#include "lobby/TopBar.h"
#include "runtime/display/TextField.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

TEST(BuildLabelFlow, ADeveloperBuildShowsItsVersionAndKind) {
    const struct {
        const char* profile;
        std::map<std::string, std::string> page;
        const char* label;
        double scale;  // the size the stage draws the phones' art at
        double bottom; // where the label ends: the stage's foot (0), or the top of the design area
    } cases[] = {{"desktop", {}, "3.4.3 DEV", 1, 0},
                 {"web", {{"guest", "true"}}, "3.4 DEV", 1, 0},
                 // The retina tablet's band above the phones' stage holds nothing.
                 {"ios-retina-tablet", {}, "3.4.3 DEV", 2048.0 / 960, 1536 / 2.0 - 640 * 2048.0 / 960 / 2}};
    double desktopHeight = 0;
    for (const auto& c : cases) {
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(c.profile);
        options.pageParameters = c.page;
        apptest::StartupWorld w(std::string("build-label-") + c.profile, options);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        rt::TestDriver driver(w.shell->stage());
        auto label = std::dynamic_pointer_cast<rt::TextField>(driver.find("buildLabel"));
        ASSERT_NE(label, nullptr) << c.profile;
        EXPECT_EQ(label->text(), c.label) << c.profile;
        // In a corner out of the way of every screen, at the stage's scale,
        // and it takes no clicks.
        const rt::Rect drawn = label->getBounds(&w.shell->stage());
        EXPECT_EQ(drawn.x, 0) << c.profile;
        EXPECT_NEAR(drawn.y + drawn.height, c.bottom > 0 ? c.bottom : w.shell->stage().stageHeight(), 1) << c.profile;
        EXPECT_GE(drawn.y, 0) << c.profile;
        // As tall as the desktop's at the stage's scale.
        if (desktopHeight == 0) desktopHeight = drawn.height;
        EXPECT_NEAR(drawn.height, desktopHeight * c.scale, 1) << c.profile << ": drawn at the stage's scale";
        EXPECT_FALSE(label->mouseEnabled()) << c.profile;
        // The whole text within its box, light on a dark band of its own,
        // so it reads over the dark web lobby as over a bright room.
        EXPECT_LE(label->textWidth() + 2 * rt::TextField::gutter(), label->width()) << c.profile;
        EXPECT_LE(label->textHeight() + 2 * rt::TextField::gutter(), label->height()) << c.profile;
        EXPECT_TRUE(label->background()) << c.profile;
        const auto luminance = [](std::uint32_t rgb) {
            return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
        };
        EXPECT_GE(std::abs(luminance(label->getTextFormat().color.value_or(0)) - luminance(label->backgroundColor())), 128)
            << c.profile << ": its letters stand out from its band";
    }
}

TEST(BuildLabelFlow, TheTopBarsSupportAndPrivacyLinksComeFromTheBootstrap) {
    lobby::TopBar::supportUrl.clear();
    lobby::TopBar::privacyUrl.clear();
    apptest::StartupWorld w("top-bar-links");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_EQ(lobby::TopBar::supportUrl, "https://glimmo.local/support");
    EXPECT_EQ(lobby::TopBar::privacyUrl, "https://glimmo.local/privacy");
}

} // namespace
