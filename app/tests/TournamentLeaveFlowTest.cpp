// Leaving a tournament round once it has started keeps today's round with a
// score of 0 in the player save, as the lobby's leave button does it.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/Main.h"
#include "app/RoomLink.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "rooms/tournament/Tournament.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"

namespace {

bool screenIs(const char* name) {
    return fw::UIManager::i()->screen() && std::string(fw::UIManager::i()->screen()->className()) == name;
}

TEST(TournamentLeave, AStartedRoundLeftIsStoredWithZero) {
    apptest::StartupWorld w("tournament-leave");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    svc::Save* save = svc::Save::i();
    ASSERT_NE(save, nullptr);
    rooms::Tournament tournament(*save);
    const int round = tournament.currentRound();
    ASSERT_EQ(tournament.getTodayRounds(round), -1) << "nothing stored yet";

    // The tournament menu is not in this build: the room is entered as that
    // menu enters it.
    link->entry().playRoom(101);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenIs("GameUIDummy"); }, 200));
    auto* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(w.shell->console(), nullptr);
    w.shell->console()->sayCommand("addTickets 50");
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->boughtCards() == 2; }, 240));
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted(); }, 24 * 120));

    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    auto home = bar->part("topSettings.settingsBox.homeBtn");
    ASSERT_NE(home, nullptr);
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    home->dispatchEvent(press);
    ASSERT_TRUE(w.runUntil([] { return screenIs("MainMenu"); }, 400)) << "back in the lobby";

    rooms::Tournament after(*svc::Save::i());
    EXPECT_EQ(after.getTodayRounds(after.currentRound()), 0);
    const auto record = svc::Save::i()->attribute("tournament");
    ASSERT_TRUE(record.contains(after.todayKey())) << record.dump();
}

} // namespace
