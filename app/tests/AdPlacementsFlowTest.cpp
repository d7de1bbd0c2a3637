// The ads layer around a round in the running game: the round's end asks
// for the round-over interstitial, and a press on the round's summary for
// the "post_round" placement (every press while the bootstrap sets no
// interval), which resets the screen manager's count; a player who bought
// recently is spared that placement while the bootstrap asks to spare
// spenders; and a room left by its settings box's lobby button asks for the
// round-over interstitial too.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "app/campaigns/ShellAds.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomEntry.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "runtime/store/LocalStore.h"
#include "tracking/Interstitials.h"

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

// The purchase recorded an hour ago is within the look-back: the press
// counts, but asks for nothing.
TEST(AdPlacementsFlow, ARecentSpenderIsSparedThePostRoundPlacement) {
    apptest::StartupWorld w("ads-spender", apptest::slowBotsOptions("web", "adspender", 20270108));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::ShellAds* ads = w.shell->ads();
    ASSERT_NE(ads, nullptr);
    w.shell->login().switches().halvexAvoidExpenders = true;
    w.shell->save()->setAttribute("vips", {{"buys", nlohmann::json::array({fw::TimeStamp::utcTime() - 3600})}});
    ASSERT_TRUE(ads->recentSpender());
    fw::UIManager::adsCountDisplay = 3;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_NO_FATAL_FAILURE(apptest::playToSummary(w, driver, {}));
    const int before = ads->postRoundAsks();
    ASSERT_NO_FATAL_FAILURE(apptest::summaryToLobby(w));
    EXPECT_EQ(ads->postRoundAsks(), before) << "a spender is asked no post-round placement";
    EXPECT_EQ(fw::UIManager::adsCountDisplay, 4) << "the press is counted all the same";
}

TEST(AdPlacementsFlow, LeavingARoomByItsSettingsBoxAsksForTheRoundOverInterstitial) {
    apptest::StartupWorld w("ads-settings-leave", apptest::slowBotsOptions("desktop", "adleaver", 20270109));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::ShellAds* ads = w.shell->ads();
    ASSERT_NE(ads, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000));
    const int before = ads->roundOverAsks();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("lobbyBtn"); }, 48)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu"; }, 240)) << apptest::screenName();
    EXPECT_EQ(ads->roundOverAsks(), before + 1) << "the way out asks for the interstitial once";
}

// The operator's mediation chooser of the running game asks the vendor's
// order service (its local stand-in) once for the publisher's order of
// SDKs, then answers them in turn, its place kept in its local store.
TEST(AdMediationFlow, TheChooserTakesThePublishersOrderAndAnswersItInTurn) {
    apptest::StartupWorld w("ads-mediation");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::ShellAds* ads = w.shell->ads();
    ASSERT_NE(ads, nullptr);
    tracking::AdsApiManager* chooser = ads->mediation();
    ASSERT_NE(chooser, nullptr) << "the app builds the chooser";
    EXPECT_EQ(chooser->getNextChoice(), tracking::AdsApiManager::API_DEFAULT) << "no list before the order is asked";

    chooser->loadData("publisher-sdk-token");
    ASSERT_TRUE(w.runUntil([&] { return !chooser->choices().empty(); }, 300)) << "the order service answers";
    EXPECT_EQ(chooser->choices(), (std::vector<std::string>{"am", "ph"}));
    std::vector<std::string> answered;
    for (int i = 0; i < 3; ++i) answered.push_back(chooser->getNextChoice());
    EXPECT_EQ(answered, (std::vector<std::string>{"am", "ph", "am"})) << "in turn, round again at the end";
    EXPECT_EQ(chooser->choiceCount(), 1);
    rt::LocalStore& store = w.shell->platform().localStores().store("AdApiChoices");
    EXPECT_EQ(store.get("choiceIndex", ""), "1") << "its place is kept";
    const nlohmann::json answer = nlohmann::json::parse(store.get("json", "").get<std::string>(), nullptr, false);
    ASSERT_TRUE(answer.is_object()) << "the answer is kept for a run without the service";
    EXPECT_EQ(answer["response"]["sdk_order"], nlohmann::json::array({"am", "ph"}));
}

} // namespace
