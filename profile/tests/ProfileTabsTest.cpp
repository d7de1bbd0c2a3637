// The profile popup's tab strip on the real "profile" art, clicked through
// the stage as a player does: the lit tab's button takes no click (it would
// only build the same page again), every other tab's button does, on the
// web (four tabs) and on devices (no smileys tab).
#include <gtest/gtest.h>

#include "ProfileArtFixture.h"

#include "framework/tests/display/ScreenFixture.h"
#include "profile/Profile.h"
#include "profile/ProfileArt.h"
#include "runtime/display/MovieClip.h"

namespace profile {
namespace {

using ProfileTabStrip = ProfileArtFixture<fwtest::ScreenFixture>;

TEST_F(ProfileTabStrip, TheLitTabTakesNoClickAndTheOthersOpenTheirPages) {
    struct Step {
        const char* press;        // a tab button clicked on the stage
        Profile::Tab shown;       // the page on show after it
        const char* lit;          // the strip's frame
    };
    const std::vector<Step> steps = {
        {"powerUpsBtn", Profile::Tab::PowerUps, "powUp_Tab"},
        {"powerUpsBtn", Profile::Tab::PowerUps, "powUp_Tab"}, // the lit one: nothing
        {"smileysBtn", Profile::Tab::Smileys, "smileys_Tab"},
        {"profileBtn", Profile::Tab::Profile, "profile_Tab"},
        {"profileBtn", Profile::Tab::Profile, "profile_Tab"},
        {"powerUpsBtn", Profile::Tab::PowerUps, "powUp_Tab"},
    };
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "device" : "web");
        ProfileServices services;
        auto popup = fw::create<Profile>(services, mobile, std::string());
        manager->addPopUpScreen(popup);
        ASSERT_TRUE(popup->built());
        auto strip = childAs<rt::MovieClip>(popup->content().get(), "tabs");
        ASSERT_NE(strip, nullptr);
        int presses = 0;
        for (const Step& step : steps) {
            if (mobile && std::string(step.press) == "smileysBtn") continue;
            auto button = childAs<rt::MovieClip>(popup->content().get(), std::string("tabs.") + step.press);
            ASSERT_NE(button, nullptr) << step.press;
            const std::string litBefore = strip->currentLabel();
            const rt::Rect at = button->getBounds(&stage);
            const double x = at.x + at.width / 2, y = at.y + at.height / 2;
            const rt::InteractiveObject* hit = stage.hitTarget(x, y);
            const bool reached = hit && (hit == button.get() || button->contains(*hit));
            // Only the lit tab's own button is out of the pointer's way.
            EXPECT_EQ(reached, litBefore != step.lit) << "step " << presses << ": " << step.press << " on " << litBefore;
            stage.pointerMove(x, y);
            stage.pointerDown(x, y);
            stage.pointerUp(x, y);
            loop.advanceFrames(2);
            EXPECT_EQ(popup->tab(), step.shown) << "step " << presses << ": " << step.press;
            EXPECT_EQ(strip->currentLabel(), step.lit) << "step " << presses << ": " << step.press;
            ++presses;
        }
        manager->removeAllPopupScreens();
    }
}

} // namespace
} // namespace profile
