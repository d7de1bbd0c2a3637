// The ads layer around a round in the running game: the round's end asks
// for the round-over interstitial, and a press on the round's summary for
// the "post_round" placement (every press while the bootstrap sets no
// interval), which resets the screen manager's count.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "app/ShellAds.h"
#include "app/ShellEconomy.h"
#include "framework/screens/UIManager.h"

namespace {

TEST(AdPlacementsFlow, ARoundsEndAndItsSummaryAskTheAdsLayer) {
    apptest::StartupWorld w("ads-after-round", apptest::slowBotsOptions("web", "adwatcher", 20270102));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellAds* ads = w.shell->ads();
    ASSERT_NE(ads, nullptr);
    w.giveTickets(50);
    fw::UIManager::adsCountDisplay = 3;
    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {});
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_GE(ads->roundOverAsks(), 1) << "the round's end asks for its interstitial";
    const int before = ads->postRoundAsks();
    apptest::summaryToLobby(w);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(ads->postRoundAsks(), before + 1) << "the summary's press asks for the post-round placement";
    EXPECT_EQ(fw::UIManager::adsCountDisplay, 0) << "the count starts again after the placement";
}

} // namespace
