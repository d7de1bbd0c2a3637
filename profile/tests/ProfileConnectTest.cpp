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

// Once built, the profile asks the rankings for one id: "fb" + the viewed
// id; on the product's own web page a web guest's own id, and a site
// account's name over either.
TEST_F(ProfileConnect, TheBuiltProfileSendsItsRankingRequest) {
    struct Case {
        const char* friendId;
        bool standaloneWeb, webGuest;
        const char* account;
        const char* asked;
    };
    const Case cases[] = {
        {"", false, false, "", "fb7001"},
        {"7002", false, false, "", "fb7002"},
        {"", true, true, "", "GW42"},
        {"7002", true, true, "ann.lee", "ann.lee"},
        {"", true, false, "", "fb7001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        std::vector<std::string> asked;
        ProfileServices services;
        services.userId = [&] { return std::string(c.webGuest ? "GW42" : "7001"); };
        services.standaloneWeb = [&] { return c.standaloneWeb; };
        services.webGuest = [&] { return c.webGuest; };
        services.siteAccount = [&] { return std::string(c.account); };
        services.askRankings = [&](const std::string& id) { asked.push_back(id); };
        auto popup = fw::create<Profile>(services, false, std::string(c.friendId));
        manager->addPopUpScreen(popup);
        ASSERT_TRUE(popup->built());
        EXPECT_EQ(asked, std::vector<std::string>{c.asked});
        manager->removeAllPopupScreens();
    }
}

} // namespace
} // namespace profile
