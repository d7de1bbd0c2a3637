// A phone player connected through the social network sends a gift request
// from the running game: it goes out through the device's own request
// dialog to the friend, and the sender hears back which request it was.
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "GiftUpsellConnect.h"
#include "StartupWorld.h"
#include "app/Main.h"
#include "app/social/ShellSocial.h"
#include "service/FBManager.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

// The waits below are written as seconds times this rate, so 5 gives a limit of 120 and 120 gives
// 2880.
constexpr int kDeviceSocialFps = 24;

// With no game object this reads as no overlay, so a wait on it also passes then.
bool deviceSocialOverlayUp() { return bingo::Main::game() && bingo::Main::game()->loadingOverlay().showing(); }

TEST(DeviceSocialFlow, AConnectedPhonePlayersGiftRequestGoesOutThroughTheDevicesDialog) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("device-social-request", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    // The result is not asserted, so a popup that outlasts the limit does not fail the test here.
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    auto& platform = w.shell->platform();
    standin::SocialUser pal;
    pal.id = "7002";
    pal.name = "Pal Social";
    pal.firstName = "Pal";
    pal.appUser = true;
    platform.socialNetwork().addUser(pal);
    // The login's outcome is scripted before the connect below, which signs in as this user.
    apptest::scriptSocialLogin(platform, "7001", "Mae Social", "Mae");
    platform.socialNetwork().addFriendship("7001", "7002");
    ASSERT_TRUE(apptest::connectFromTheGiftUpsell(w, kDeviceSocialFps * 5));
    // The new id alone is not enough: the request waits until the overlay is gone and the guest
    // merge has ended too. Network user 7001 connects as "fb7001".
    ASSERT_TRUE(w.runUntil([&] {
        return w.shell->login().connectionUserId() == "fb7001" && !deviceSocialOverlayUp() && !svc::UpSell::isMerging();
    }, kDeviceSocialFps * 120));
    ASSERT_TRUE(w.shell->login().fbConneted());
    ASSERT_NE(w.shell->social(), nullptr);

    // Both callbacks write to these locals by reference, and the optional tells no answer yet from
    // an empty one.
    std::optional<nlohmann::json> answer;
    bool failed = false;
    w.shell->social()->socialRequests().sendRequests(
        "A gift", "Here are some tickets", "7002", "tag|gift|tickets", [&](const nlohmann::json& r) { answer = r; },
        [&] { failed = true; });
    // Either callback ends the wait, so a refused request is reported by the next check and not as
    // a timeout.
    ASSERT_TRUE(w.runUntil([&] { return answer.has_value() || failed; }, kDeviceSocialFps * 5));
    EXPECT_FALSE(failed) << "the request is not an error";
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->value("request", std::string()).empty()) << answer->dump();
    // The single recipient goes in as a plain string and comes back as a one-element array.
    EXPECT_EQ(answer->value("to", nlohmann::json()), nlohmann::json::array({"7002"})) << answer->dump();
    const auto& log = platform.socialNetwork().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "request dialog 7001 -> 7002 tag|gift|tickets"), log.end())
        << "the device's request dialog sent it";
}

} // namespace
