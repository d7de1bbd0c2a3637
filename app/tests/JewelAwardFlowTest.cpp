// The jewel room in the running game, headless: a round won there credits
// one jewel of its pattern per bingo when it ends, once, as the service
// recorded and told it; the profile the
// summary opens on the room's page flies the new jewel into its socket.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "profile/ProfileArt.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = apptest::kRoundFrames;
constexpr int kJewelRoom = 13;

TEST(JewelAwardFlow, APatternRoomWinsJewelIsCreditedOnceAndLandsInTheBoard) {
    apptest::StartupWorld w("jewel-award", apptest::slowBotsOptions("web", "jeweller", 20270101));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::ShellSummary* summaries = w.shell->summary();
    eco::Collections& collections = summaries->collections().collections();
    const auto patterns = collections.getItemsByArchitecture(kJewelRoom);
    ASSERT_FALSE(patterns.empty());

    rt::TestDriver driver(w.shell->stage());
    std::vector<int> won;
    std::int64_t before = -1;
    std::string key;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        // The count before the round's end credits it.
        if (!world.patternIdsWon().empty() && key.empty()) {
            won = world.patternIdsWon();
            key = patterns.at(static_cast<std::size_t>(won.front()))->key;
            before = collections.count(key);
        }
    }, kJewelRoom);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(key.empty()) << "the round won a pattern";
    won = w.shell->roomLink()->world()->patternIdsWon();
    EXPECT_EQ(collections.count(key), before + static_cast<std::int64_t>(won.size())) << "credited when the round ended";
    // The jewels are the service's: each bingo's, recorded with it.
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const auto record = gs::collectionItemsOf(service->ledger().database(), w.shell->login().connectionUserId());
    EXPECT_EQ(record.count(key) ? record.at(key) : 0, collections.count(key)) << "the client holds what the service gave";
    ASSERT_TRUE(w.shell->profile()->pendingJewels());

    // On the way out the summary opens the profile on the jewel page; the
    // new jewel flies into its socket and the count does not move again.
    summaries->current()->press(eco::summary::GameResume::Button::BackToLobby);
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        popup = w.shell->profile()->shown();
        return popup && popup->built() && popup->jewelsAnim();
    }, kFrames * 40)) << "the summary opens the profile with the fly-in";
    EXPECT_FALSE(w.shell->profile()->pendingJewels()) << "taken once";
    ASSERT_TRUE(w.runUntil([&] { return popup->jewelsAnim()->finished(); }, kFrames * 10));
    const int pattern = won.front() + 1;
    const std::string socket = std::string(pattern > 6 ? "stone2" : "stone1") + ".jewel_" + std::to_string(pattern) +
                               static_cast<char>('a' + before);
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popup->patternsMc());
    ASSERT_NE(board, nullptr);
    auto lit = profile::childAs<rt::MovieClip>(board.get(), socket);
    ASSERT_NE(lit, nullptr) << socket;
    EXPECT_EQ(lit->currentFrame(), 2);
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot((w.folder / "jewel-landed.png").string()));
    EXPECT_EQ(collections.count(key), before + static_cast<std::int64_t>(won.size()));
    EXPECT_TRUE(w.shell->trackedFields("GAME_ACHIEVEMENT").value("achievement_id", "") == key);
}

} // namespace
