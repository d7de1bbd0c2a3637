// The profile's connect button on the real "profile" art: offered on
// devices only, to a player who came from the web page; pressing it stores
// the guest's progress before the social-network login starts.
#include <gtest/gtest.h>

#include "ProfileArtFixture.h"

#include "framework/tests/display/ScreenFixture.h"
#include "profile/Profile.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

namespace profile {
namespace {

using ProfileConnect = ProfileArtFixture<fwtest::ScreenFixture>;

TEST_F(ProfileConnect, OfferedOnDevicesToWebPlayersAndStoresTheGuestBeforeTheLogin) {
    struct Case {
        bool mobile;
        bool offered;
        bool shown;
    };
    const Case cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mobile " << c.mobile << ", web player " << c.offered);
        std::vector<std::string> calls;
        ProfileServices services;
        services.connectOffered = [&] { return c.offered; };
        services.saveGuest = [&] { calls.push_back("saveGuest"); };
        services.registerFacebook = [&] { calls.push_back("registerFacebook"); };
        auto popup = fw::create<Profile>(services, c.mobile, std::string());
        manager->addPopUpScreen(popup);
        ASSERT_TRUE(popup->built());
        auto button = childAs<rt::MovieClip>(popup->content().get(), "profileMc.connectBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->visible(), c.shown);
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        button->dispatchEvent(click);
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"saveGuest", "registerFacebook"} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected);
        manager->removeAllPopupScreens();
    }
}

} // namespace
} // namespace profile
