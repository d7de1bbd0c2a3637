// A power-up share's payout, from the app's own wiring against the embedded
// service: friends' claims counted on the share's record are paid to the
// sharer as the power-ups the service drew, which its record then takes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/social/ShellSocial.h"
#include "app/economy/ShellEconomy.h"
#include "framework/time/TimeStamp.h"
#include "standins/gameservice/service/Service.h"

namespace {

TEST(SharePayoutFlow, TwoFriendsClaimsPayTheSharerTwoPowerUpsTheServiceDrew) {
    apptest::StartupWorld w("share-payout");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    social::Share& share = w.shell->social()->share();
    share.init();
    // Shared now, by the service's clock as the social features read it.
    const double time = std::floor(fw::TimeStamp::currentTime());
    share.saveCurrentShare(time);
    const std::string key = w.shell->login().userId() + "_" + std::to_string(static_cast<long long>(time));
    ASSERT_TRUE(w.runUntil([&] { return service->objects().load("Sharing", key).has_value(); }, 120))
        << "the share's record " << key << " is made";
    ASSERT_TRUE(service->shares().claim(key, "fb9301", "Bob"));
    ASSERT_TRUE(service->shares().claim(key, "fb9302", "Cy"));
    ASSERT_TRUE(apptest::stockSaved(w));
    const apptest::PowerUpCounts before = apptest::heldPowerUps(w);
    const std::int64_t powerUps = w.shell->economy()->powerUps();

    // The next look at the sent shares (a start's) counts the claims paid.
    share.deleteOldSharing();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->powerUps() == powerUps + 2; }, 300))
        << "two claims pay two power-ups";
    EXPECT_TRUE(apptest::stockSaved(w)) << "the service's record took each told id";
    share.deleteOldSharing();
    w.runUntil([] { return false; }, 60);
    EXPECT_EQ(w.shell->economy()->powerUps(), powerUps + 2) << "the claims are paid once";
    EXPECT_EQ(service->ledger().allowance(w.shell->login().connectionUserId(), gs::Ledger::kPowerUps), 0)
        << "nothing is left of the payout";
    EXPECT_NE(apptest::heldPowerUps(w), before);
}

} // namespace
