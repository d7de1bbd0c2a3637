// A new player who leaves the tutorial room by the room's own lobby button,
// before its round is over, meets nothing of the tutorial in the next room:
// no card of the tutorial on show or counted, and no tutorial rule at work.
// The tutorial still leaves what its end gives: the after-tutorial tickets
// (those its play step kept back for its bonus step too), paid by the
// service, and the first free daily spin.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "bonus/DailySpinner.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"
#include "app/room/RoomLink.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

constexpr int kFps = 24;

std::string currentScreen() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? manager->screen()->className() : "";
}

class TutorialLeave : public ::testing::TestWithParam<const char*> {};

TEST_P(TutorialLeave, TheNextRoomShowsNoCardOfTheTutorialLeftByTheLobbyButton) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("tutorial-leave-") + GetParam(), options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();

    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->fourCards(); }, 20 * kFps));
    ASSERT_EQ(link->world()->room().roomId, 200);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 20 * kFps));
    ASSERT_EQ(link->world()->boughtCards(), 1) << "the tutorial's free card";

    // Settings, then Lobby, as the player presses them.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 2 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("lobbyBtn"); }, 2 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return currentScreen() == "MainMenu"; }, 10 * kFps));
    auto* state = w.shell->tutorialState();
    EXPECT_FALSE(state->flags.isShowingTutorial) << "the tutorial is over once its room is left";
    EXPECT_FALSE(state->useFakeServer()) << "the next room plays against the service";
    EXPECT_EQ(apptest::popupOf<tutorial::TPlayGame>(), nullptr);
    EXPECT_TRUE(state->hasDoneBasicTutorial());

    // What the tutorial's end leaves: the game data's after-tutorial tickets.
    const rt::XmlParseResult game = rt::XmlDocument::parseFile(std::filesystem::path(BINGO_DATA_DIR) / "content" / "game.xml");
    ASSERT_TRUE(game.document);
    const std::int64_t afterTutorial = game.document->root().child("tickets").attributeInt("afterTutorial", 0);
    ASSERT_GT(afterTutorial, 0);
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 20 * kFps));
    EXPECT_EQ(w.shell->economy()->tickets(), afterTutorial) << "a player who left early can buy a card";
    EXPECT_EQ(w.storedTickets(), afterTutorial) << "the service took them into the player's record";
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 10 * kFps))
        << "the first free spin";
    // The tutorial's item, the first of its room's: the client shows the one
    // the service gave with the after-tutorial pack and recorded.
    const auto tutorialItems = w.shell->summary()->collections().collections().getItemsByRoom(200);
    ASSERT_FALSE(tutorialItems.empty());
    const std::string item = tutorialItems.front()->key;
    EXPECT_EQ(w.shell->summary()->collections().collections().count(item), 1);
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    EXPECT_TRUE(w.runUntil([&] { return !gs::collectionItemsOf(service->ledger().database(), user).empty(); }, 10 * kFps));
    EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), user), (std::map<std::string, std::int64_t>{{item, 1}}));

    const auto ticketsBefore = w.shell->economy()->tickets();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] {
        return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world() &&
               link->world()->room().roomId == 1;
    }, 30 * kFps));
    w.runUntil([] { return false; }, 2 * kFps);
    bingo::round::BingoWorld* world = link->world();
    EXPECT_EQ(world->room().roomId, 1);
    EXPECT_EQ(world->boughtCards(), 0) << "no card is bought before the player buys one";
    EXPECT_TRUE(!world->fourCards() || world->fourCards()->cards().empty()) << "a card of the tutorial is on show";
    EXPECT_EQ(w.shell->economy()->tickets(), ticketsBefore);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TutorialLeave, ::testing::Values("desktop", "android-phone"), [](const auto& p) {
    std::string n = p.param;
    for (char& ch : n)
        if (ch == '-') ch = '_';
    return n;
});

} // namespace
