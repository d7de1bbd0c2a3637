// A developer build shows its label on the main object once the lobby
// chain has run its checks: the content version on the web, the app's
// version number on devices, then " DEV"; in the stage's bottom-left corner.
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
    } cases[] = {{"desktop", {}, "3.4.3 DEV"}, {"web", {{"guest", "true"}}, "3.4 DEV"}};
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
        // In the stage's bottom-left corner, out of the way of every screen,
        // and it takes no clicks.
        EXPECT_EQ(label->x(), 0) << c.profile;
        EXPECT_EQ(label->y() + label->height(), w.shell->stage().stageHeight()) << c.profile;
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
