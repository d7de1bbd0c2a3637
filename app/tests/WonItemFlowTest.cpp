// A collection item the service deals with a card, in the running game: the
// card the service told of hides it, the round's bingo on that card wins it,
// the summary's item popup shows it, the profile's collection counts it, and
// after a restart the player still holds it, as the service recorded it.
#include <gtest/gtest.h>

#include <map>

#include "RoundPlay.h"
#include "ShownPath.h"
#include "StartupWorld.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "content/DownloadPopups.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileTabRoomCollections.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
constexpr int kFrames = apptest::kRoundFrames;
constexpr std::int32_t kRubyRoom = 2;

class WonItemFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(WonItemFlow, TheServicesItemIsWonWithTheCardsBingoShownKeptAcrossARestartAndRecordedAlike) {
    const std::string host = GetParam();
    bingo::ShellOptions o = apptest::slowBotsOptions(host, "u1", 20270103);
    // Every card draws: the first card of a round hides an item on every device.
    o.embeddedBingo->achievementOnCardProbability = 1;
    apptest::StartupWorld w("won-item-" + host, o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
    bingo::ShellSummary* summaries = w.shell->summary();
    eco::Collections& collections = summaries->collections().collections();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    const auto recorded = [&] { return gs::collectionItemsOf(service->ledger().database(), user); };

    rt::TestDriver driver(w.shell->stage());
    std::string hidden;
    bool giftBox = false;
    apptest::playToSummary(w, driver, [&](bingo::round::BingoWorld& world) {
        if (!world.fourCards() || world.fourCards()->cards().empty()) return;
        hidden = world.collectibles().getCollectible(0);
        giftBox = world.fourCards()->cards()[0]->hasCollectible();
    }, kRubyRoom, 1);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(hidden.empty()) << "the card hides the item the service told";
    EXPECT_TRUE(giftBox) << "the card carries its gift box";
    ASSERT_NE(collections.getItem(hidden), nullptr) << hidden;
    EXPECT_EQ(collections.getItem(hidden)->room, static_cast<std::uint32_t>(kRubyRoom)) << hidden;
    EXPECT_EQ(recorded(), (std::map<std::string, std::int64_t>{{hidden, 1}})) << "the service recorded the won item";
    EXPECT_EQ(collections.count(hidden), 1) << "added when won";

    // The summary's chain shows the item's popup; the player closes each popup as it comes.
    summaries->current()->press(eco::summary::GameResume::Button::BackToLobby);
    std::vector<std::string> shown;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) {
            if (unlocked->shown()) shown.push_back(unlocked->shown()->key);
            unlocked->closePage();
        }
        if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (popupOf<content::DownloadComplete>()) driver.click("continueBtn");
        return screenName() == "MainMenu" && summaries->current() == nullptr && !fw::UIManager::i()->hasPopupScreen();
    }, kFrames * 40)) << screenName();
    EXPECT_NE(std::find(shown.begin(), shown.end(), hidden), shown.end()) << "the item popup showed the won item";
    EXPECT_EQ(collections.count(hidden), 1) << "once, not again at the summary";

    // The profile's collections tab counts it on the room's tile.
    bingo::ShellProfile* profiles = w.shell->profile();
    ASSERT_TRUE(apptest::clickShown(driver, "xpBar/profileBtn") || apptest::clickShown(driver, "profileBtn"))
        << driver.lastError();
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = profiles->shown()) && popup->built(); }, kFrames * 20));
    ASSERT_TRUE(apptest::clickShown(driver, "tabs/colectionsBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return popup->tabCollections() != nullptr; }, kFrames));
    const profile::ProfileEntryRoom* tile = nullptr;
    for (const auto& t : popup->tabCollections()->tiles())
        if (t->facts().id == kRubyRoom) tile = t.get();
    ASSERT_NE(tile, nullptr);
    const std::size_t roomItems = collections.getItemsByArchitecture(kRubyRoom).size();
    EXPECT_EQ(profile::textOf(tile->content().get(), "roomfillBar.numbarTxt"), "1/" + std::to_string(roomItems));

    // After a restart the player's record holds it, as the service's does.
    popup.reset(); // the popup goes with the run that showed it
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    eco::Collections& again = w.shell->summary()->collections().collections();
    EXPECT_EQ(again.count(hidden), 1);
    service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(recorded(), (std::map<std::string, std::int64_t>{{hidden, again.count(hidden)}}));
}

INSTANTIATE_TEST_SUITE_P(Hosts, WonItemFlow, ::testing::Values("desktop", "android-phone"));

} // namespace
