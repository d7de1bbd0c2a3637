// A power-up share's payout, from the app's own wiring against the embedded
// service: friends' claims counted on the share's record are paid to the
// sharer as the power-ups the service drew, which its record then takes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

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

// A payout whose answer never came (the game closed first): the record
// counts the claims and the service drew their power-ups, but the stock
// never got them. The next start asks again and adds the ids the service
// drew, once; a start after that adds nothing.
TEST(SharePayoutFlow, APayoutWhoseAnswerWasLostIsAddedOnceAtTheNextStart) {
    apptest::StartupWorld w("share-lost-answer");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    social::Share& share = w.shell->social()->share();
    share.init();
    const double time = std::floor(fw::TimeStamp::currentTime());
    share.saveCurrentShare(time);
    const std::string key = w.shell->login().userId() + "_" + std::to_string(static_cast<long long>(time));
    const std::string user = w.shell->login().connectionUserId();
    auto received = [&] {
        auto record = w.shell->embeddedService()->objects().load("Sharing", key);
        return record ? gs::ShareRecords::counter(record->props, "receiveCount") : -1;
    };
    ASSERT_TRUE(w.runUntil([&] { return received() == 0; }, 120)) << "the share's record " << key << " is made";
    ASSERT_TRUE(w.shell->embeddedService()->shares().claim(key, "fb9401", "Bob"));
    ASSERT_TRUE(w.shell->embeddedService()->shares().claim(key, "fb9402", "Cy"));
    ASSERT_TRUE(apptest::stockSaved(w));
    const apptest::PowerUpCounts before = apptest::heldPowerUps(w);

    share.deleteOldSharing();
    ASSERT_TRUE(w.runUntil([&] { return received() == 2; }, 300)) << "the record counts the two claims";
    // The frame the service took the record's save: the client has not asked
    // for the power-ups yet. The service draws them as the ask would have,
    // and the game closes before any answer.
    std::mt19937_64 draws(9403);
    const std::vector<std::string> drawn =
        w.shell->embeddedService()->shares().payOut(user, key, key + "-2", draws);
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_FALSE(w.shell->economy()->powerUpInventory().packAdded("share " + key + "-2"));
    w.shell.reset();

    apptest::PowerUpCounts expected = before;
    for (const std::string& id : drawn) ++expected[id];
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] { return apptest::heldPowerUps(w) == expected; }, 600))
        << "the next start adds the ids the service drew";
    EXPECT_TRUE(apptest::stockSaved(w)) << "the service's record took them";
    EXPECT_EQ(w.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps), 0);

    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 120);
    EXPECT_EQ(apptest::heldPowerUps(w), expected) << "a later start adds nothing";
    EXPECT_TRUE(apptest::stockSaved(w));
}

} // namespace
