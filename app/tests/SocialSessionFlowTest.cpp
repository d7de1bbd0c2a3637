// The social-network session as the running game meets it: on a device, a
// player with no social-network session who invites gets the notice that the
// session expired, out of the round on show with its cards given back; on the
// web, a player whose subscription is active is the premium player the
// social features show, and one without stays a plain player.
#include <gtest/gtest.h>

#include "SocialTeam.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/social/ShellSocial.h"
#include "lobby/Notices.h"
#include "round/world/BingoWorld.h"
#include "service/FBManager.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

const char* const kExpiredText = "Your facebook session has expired. Close the application.";

bool onInGameScreen() { return apptest::screenName() == "GameUIDummy"; }

std::shared_ptr<lobby::ServerRestart> openExpiredNotice() {
    auto notice = apptest::popupOf<lobby::ServerRestart>();
    if (!notice || notice->closed() || !apptest::showsText(notice->content().get(), kExpiredText)) return nullptr;
    return notice;
}

bingo::ShellOptions sessionPhone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

TEST(SocialSessionFlow, ADeviceInviteWithoutASessionLeavesTheRoundWithItsCardsBackAndTellsTheSessionExpired) {
    apptest::StartupWorld w("session-expired-room", sessionPhone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_FALSE(w.shell->login().fbConneted()) << "a device guest has no social-network session";
    ASSERT_NE(w.shell->social(), nullptr);
    w.giveTickets(50);
    w.enterRoom(1);
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil(onInGameScreen, 200));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_EQ(link->world()->boughtCards(), 2);
    const int paid = link->world()->options().paidPrice();
    ASSERT_GT(paid, 0) << "the room's cards cost tickets";
    const std::int64_t before = w.shell->economy()->tickets();

    bool answered = false;
    w.shell->social()->socialRequests().inviteNew("", "", "", [&] { answered = true; }, [&] { answered = true; });
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu" && openExpiredNotice(); }, 200))
        << "on " << apptest::screenName();
    EXPECT_EQ(w.shell->economy()->tickets(), before + paid) << "the bought cards are given back";
    EXPECT_FALSE(link->room().connected()) << "the room is left";
    EXPECT_FALSE(answered) << "nothing was sent, so no callback comes";
}

TEST(SocialSessionFlow, ADeviceInviteWithoutASessionOverTheLobbyShowsTheNoticeAndGivesNothing) {
    apptest::StartupWorld w("session-expired-lobby", sessionPhone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_NE(w.shell->social(), nullptr);
    const std::int64_t before = w.shell->economy()->tickets();
    w.shell->social()->socialRequests().openInviteDialog();
    ASSERT_TRUE(w.runUntil([] { return openExpiredNotice() != nullptr; }, 60));
    EXPECT_EQ(apptest::screenName(), "MainMenu");
    EXPECT_EQ(w.shell->economy()->tickets(), before);
}

// The service asks the network too, at the admission: it records the
// subscriber, whose extra spin it then owes, and not the plain player.
TEST(SocialSessionFlow, OnTheWebAnActiveSubscriptionMakesThePlayerPremiumAndNoneLeavesItPlain) {
    apptest::SocialTeam team;
    team.network.addSubscription("8001", "bingo_subscription");
    ASSERT_TRUE(team.network.save(team.folder / "social.json"));
    {
        auto subscriber = team.start("8001");
        ASSERT_TRUE(subscriber);
        EXPECT_TRUE(team.loop.runUntil([&] { return subscriber->login().premium(); }, 120))
            << "the login's subscription query finds the active subscription";
        EXPECT_TRUE(gs::recordedSubscriber(team.service->ledger().database(), "fb8001"))
            << "the service asked the network at the admission and recorded the subscriber";
        team.end(subscriber, "8001");
    }
    auto plain = team.start("8002");
    ASSERT_TRUE(plain);
    // The query is answered (or refused) on the network's next turns.
    team.loop.runUntil([] { return false; }, 120);
    EXPECT_FALSE(plain->login().premium());
    EXPECT_FALSE(gs::recordedSubscriber(team.service->ledger().database(), "fb8002"));
    team.end(plain, "8002");
}

} // namespace
