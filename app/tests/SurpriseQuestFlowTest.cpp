// The surprise room's quest in the running game: the game data names the
// room and today's quest (five bingos made there). A player one bingo short
// of the target plays a round in the surprise room: the bingo completes the
// quest at the round's end, the completion notice opens above the summary
// and the medals are paid once. The top bar's medals button then shows
// today's quest with the progress started again.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/specialrooms/ShellSurprise.h"
#include "economy/popups/LevelUp.h"
#include "lobby/Notices.h"
#include "profile/ProfileArt.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
using rooms::SurpriseRoomQuestCompletedPopup;
using rooms::SurpriseRoomQuestPopup;

constexpr int kFrames = 24;

bingo::ShellOptions options(const std::string& profileName) {
    return apptest::slowBotsOptions(profileName, "u9", 20270103);
}

class SurpriseQuestFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(SurpriseQuestFlow, TheRoundInTheSurpriseRoomCompletesTheQuestAndPaysOnce) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("surprise-quest-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellSurprise* surprise = w.shell->surprise();
    ASSERT_NE(surprise, nullptr);
    rooms::SurpriseRoomQuestManager& quest = surprise->manager();
    const rooms::QuestData today = quest.quest();
    ASSERT_EQ(today.id, "AmountBingos");
    ASSERT_GT(today.roomId, 0);
    EXPECT_EQ(quest.surpriseRoom(), today.roomId) << "the lobby's opening prepared the quest";
    EXPECT_EQ(quest.getBigDBQuestVersion(), today.version);
    w.giveTickets(50);
    w.giveXp(300);

    // One bingo short of the target.
    rooms::SurpriseRoomQuests& counts = quest.quests();
    counts.count(rooms::SurpriseRoomQuests::QUEST_AMOUNTBINGOS, static_cast<std::uint32_t>(today.target - 1));
    const std::int64_t medalsBefore = w.shell->economy()->bingoMedals();

    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {}, today.roomId);
    std::shared_ptr<SurpriseRoomQuestCompletedPopup> done;
    ASSERT_TRUE(w.runUntil([&] { return (done = popupOf<SurpriseRoomQuestCompletedPopup>()) != nullptr; }, kFrames * 10));
    EXPECT_EQ(done->textOf("questTitle"), "Quest Progress");
    EXPECT_EQ(done->textOf("desc2"), "1 / " + std::to_string(today.playableCount) + "  Completed");
    EXPECT_EQ(done->textOf("rewards"), "Rewards: " + std::to_string(today.reward) + " Token");
    EXPECT_EQ(quest.getQuestCompletedCountForADay(), 1);
    EXPECT_EQ(w.shell->economy()->bingoMedals(), medalsBefore + today.reward) << "the reward for one completion";
    // The progress starts again, a second bingo of the round carried over.
    const std::uint32_t carried = counts.savedCount(today.id) % static_cast<std::uint32_t>(today.target);
    EXPECT_EQ(counts.getBingoCount(today.id), carried);
    const auto fields = w.shell->trackedFields("QUEST_ACHEIVED");
    EXPECT_EQ(fields.value("tokens", -1), medalsBefore + today.reward);
    EXPECT_TRUE(driver.screenshot((w.folder / ("quest-completed-" + profile + ".png")).string()));

    // Continue, then out of the summary to the lobby: nothing is paid again.
    done->close();
    apptest::summaryToLobby(w);
    EXPECT_EQ(w.shell->economy()->bingoMedals(), medalsBefore + today.reward) << "paid once";
    EXPECT_EQ(quest.getQuestCompletedCountForADay(), 1);

    // The medals' plus button: today's quest with its progress and completions.
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    auto plus = bar->part("money_2Bar.plusCoinBtn");
    ASSERT_NE(plus, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    plus->dispatchEvent(click);
    if (profile == "web") {
        // The web guest plays on the game's own page, where the medal "+" stays off.
        EXPECT_EQ(popupOf<SurpriseRoomQuestPopup>(), nullptr);
        return;
    }
    auto popup = popupOf<SurpriseRoomQuestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textOf("questTitle"), "Today's Quest!");
    EXPECT_EQ(popup->textOf("desc"), today.description);
    EXPECT_EQ(popup->textOf("room_name"), today.roomName);
    EXPECT_EQ(popup->textOf("bingo_completed"), std::to_string(carried) + " / " + std::to_string(today.target));
    EXPECT_EQ(popup->textOf("quest_completed"), "1 / " + std::to_string(today.playableCount));
    EXPECT_TRUE(driver.screenshot((w.folder / ("quest-today-" + profile + ".png")).string()));
    popup->close();
    EXPECT_EQ(popupOf<SurpriseRoomQuestPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, SurpriseQuestFlow, ::testing::Values("web", "ios-phone"));

// A new player of level 1 opens today's quest from the top bar and presses
// Play: the quest names a room the player may enter, and Play enters it.
class SurpriseQuestEntry : public ::testing::TestWithParam<const char*> {};

TEST_P(SurpriseQuestEntry, TodaysQuestNamesARoomANewPlayerEnters) {
    apptest::StartupWorld w(std::string("surprise-quest-entry-") + GetParam(), options(GetParam()));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    ASSERT_EQ(lobby::MainMenu::setup().entry.counters->level(), 1);
    rooms::SurpriseRoomQuestManager& quest = w.shell->surprise()->manager();
    const rooms::QuestData today = quest.quest();
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    auto plus = bar->part("money_2Bar.plusCoinBtn");
    ASSERT_NE(plus, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    plus->dispatchEvent(click);
    auto popup = popupOf<SurpriseRoomQuestPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textOf("room_name"), today.roomName);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
    bingo::RoomLink* link = w.shell->roomLink();
    w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom || popupOf<lobby::ErrorScreen>(); }, 4000);
    EXPECT_EQ(popupOf<lobby::ErrorScreen>(), nullptr) << today.roomName << " is locked for a new player";
    ASSERT_EQ(link->entry().stage(), bingo::RoomEntry::Stage::InRoom) << today.roomName << " not entered";
    ASSERT_NE(link->world(), nullptr);
    EXPECT_EQ(link->world()->room().roomId, today.roomId);
}

INSTANTIATE_TEST_SUITE_P(Hosts, SurpriseQuestEntry, ::testing::Values("android-phone", "desktop"),
                         [](const auto& p) {
                             std::string n = p.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// A player past the newbie levels who plays today's quest room plays its
// pro copy in its place: the round's bingo counts for the quest all the same.
TEST(SurpriseQuestFlowCounting, ARoundInThePlayersProCopyOfTheQuestRoomCounts) {
    apptest::StartupWorld w("surprise-quest-pro", options("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.reachLevel(12);
    rooms::SurpriseRoomQuestManager& quest = w.shell->surprise()->manager();
    const rooms::QuestData today = quest.quest();
    rooms::SurpriseRoomQuests& counts = quest.quests();
    rt::TestDriver driver(w.shell->stage());
    int room = 0;
    apptest::playToSummary(w, driver, [&room](bingo::round::BingoWorld& world) { room = world.room().roomId; },
                           today.roomId);
    ASSERT_TRUE(w.shell->roomLink()->segregation().isProRoom(room)) << "room " << room << " played";
    EXPECT_GT(counts.savedCount(today.id), 0u) << "the bingo in the pro copy of " << today.roomName;
}

// Counting happens only in the surprise room: a round in another room (the
// Vintage Room, open from level 3) leaves every quest count where it was.
TEST(SurpriseQuestFlowCounting, ARoundInAnotherRoomCountsNothing) {
    apptest::StartupWorld w("surprise-quest-elsewhere", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.giveXp(300);
    rooms::SurpriseRoomQuests& counts = w.shell->surprise()->manager().quests();
    rt::TestDriver driver(w.shell->stage());
    int room = 0;
    apptest::playToSummary(w, driver, [&room](bingo::round::BingoWorld& world) { room = world.room().roomId; }, 37);
    ASSERT_EQ(room, 37);
    ASSERT_NE(room, w.shell->surprise()->manager().surpriseRoom());
    for (const char* kind : rooms::SurpriseRoomQuests::kinds()) EXPECT_EQ(counts.savedCount(kind), 0u) << kind;
    EXPECT_EQ(popupOf<SurpriseRoomQuestCompletedPopup>(), nullptr);
}

// Once the day's quests are used up the surprise room sells no cards: a
// purchase shows the limit's message and takes no tickets.
TEST(SurpriseQuestFlowLimit, CardsAreRefusedInTheSurpriseRoomOnceTheDaysQuestsAreUsedUp) {
    apptest::StartupWorld w("surprise-quest-limit", options("web"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.giveXp(300);
    bingo::ShellSurprise* surprise = w.shell->surprise();
    rooms::SurpriseRoomQuestManager& quest = surprise->manager();
    const rooms::QuestData today = quest.quest();
    w.shell->save()->setAttribute("questVersion", today.version);
    w.shell->save()->setAttribute("questCompletedCount", today.playableCount);
    quest.setUp();
    ASSERT_TRUE(surprise->questAlreadyCompleted());

    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(today.roomId);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t before = w.shell->economy()->ticketCounter().tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    w.runUntil([] { return false; }, kFrames);
    auto notice = popupOf<lobby::AssetFail>();
    ASSERT_NE(notice, nullptr) << "the limit is told to the player";
    ASSERT_NE(notice->content(), nullptr);
    EXPECT_EQ(profile::textOf(notice->content().get(), "text"), SurpriseRoomQuestPopup::LIMIT_TEXT);
    EXPECT_EQ(w.shell->economy()->ticketCounter().tickets(), before) << "no tickets taken";
    EXPECT_EQ(link->world()->boughtCards(), 0);

    // Elsewhere (the Vintage Room, open at the case's level) the same limit
    // sells cards as ever.
    apptest::leaveByTopBar(w);
    ASSERT_NE(today.roomId, 37);
    w.enterRoom(37);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    w.runUntil([] { return false; }, kFrames);
    EXPECT_LT(w.shell->economy()->ticketCounter().tickets(), before);
}

} // namespace
