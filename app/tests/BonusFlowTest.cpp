// The bonuses in the running game, headless on the virtual clock against
// the embedded service: made with the economy, their documents read at
// start-up, the top bar's spin counter following the event bus, a wheel turn
// credited when it is decided, the developer cheats, and a round's cards
// recording the run as the week's last with a round started, on the desktop
// and on the web page, where the player then counts as its own team mate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "framework/screens/UIManager.h"
#include "social/screens/TeamBoard.h"
#include "standins/hostfacts/HostProfile.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/FBManager.h"
#include "standins/gameservice/service/Service.h"

namespace {

TEST(BonusFlow, TheBonusesStartWithTheGameAndTheTopBarCountsTheSpins) {
    apptest::StartupWorld w("bonus-start");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellBonus* bonus = w.shell->bonus();
    ASSERT_NE(bonus, nullptr) << "made with the economy";
    EXPECT_TRUE(bonus->wheel().ready()) << "the shipped wheelRewards document is accepted";
    EXPECT_TRUE(bonus->slotMachine().ready()) << "the shipped pay table is accepted";
    EXPECT_TRUE(bonus->slotMachine().isValidUser(w.shell->login().userId()));
    EXPECT_FALSE(bonus->slotMachine().paylines().empty());
    // The game data's team-mate tiers: a new player works towards the first.
    ASSERT_EQ(bonus->daily().tiers().size(), 4u);
    EXPECT_FALSE(bonus->daily().receivedBonus());
    EXPECT_EQ(bonus->daily().nextBonus(), (bonus::DailyTier{1, 2}));

    // Spins added outside the wheel are announced, and the top bar redraws.
    // Three a cause of the service's (a spin pack) paid: this player of a
    // device is owed no first-time spins of the web's wheel.
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    w.shell->embeddedService()->ledger().record(w.shell->login().connectionUserId(), "spin pack", gs::Ledger::kSpins, 3);
    ASSERT_TRUE(bonus->spins().add(3));
    bonus->events().dispatchChangeInSpinCount();
    EXPECT_EQ(bar->text("spinBar.textBingo"), lobby::counterText(3));
    EXPECT_EQ(w.shell->economy()->spins(), 3) << "the lobby's counters read the spin store";

    // A turn is spent and credited before anything shows it.
    const std::int64_t coins = w.shell->economy()->coins();
    const auto turn = apptest::wheelTurn(w);
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn->slots.size(), 10u);
    ASSERT_TRUE(apptest::economySettled(w));
    const bonus::WheelPrize& prize = turn->reward;
    EXPECT_EQ(bonus->spins().count(), 2 + (prize.type == "spins" ? prize.quantity : 0));
    if (prize.type == "coins") {
        EXPECT_EQ(w.shell->economy()->coins(), coins + prize.quantity);
    }

    // The weekly countdown runs to the week change at Monday 00:00 UTC,
    // whatever the device's time zone.
    const std::string utcCountdown = bonus->weekly().timeLeft();
    {
        const char* zone = std::getenv("TZ");
        const std::string saved = zone ? zone : "";
        setenv("TZ", "JST-9", 1);
        tzset();
        EXPECT_EQ(bonus->weekly().timeLeft(), utcCountdown);
        if (zone) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // The developer console's bonus cheats.
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr);
    bonus->daily().saveLastReceivedBonus();
    bonus->daily().saveLastReceivedSpin();
    ASSERT_TRUE(bonus->daily().hasReceivedTodayBonus());
    // The top bar counts down to the next one, 23 hours on.
    w.loop.advanceFrames(20);
    const std::string timer = bar->text("bingoBar.textTimer");
    EXPECT_TRUE(timer == "more in 23:00:00" || timer.rfind("more in 22:59:", 0) == 0) << timer;
    console->sayCommand("earnDailyBonus");
    console->sayCommand("earnDailySpin");
    EXPECT_FALSE(bonus->daily().hasReceivedTodayBonus());
    EXPECT_FALSE(bonus->daily().hasReceivedTodaySpin());
    bonus->weekly().saveLastReceived(bonus::WeeklyReward::Coins);
    console->sayCommand("earnWeeklyBonus");
    EXPECT_EQ(bonus->weekly().currentWeekBingos(), 10) << "the game data's collectionBingos";
    EXPECT_FALSE(bonus->weekly().hasReceivedPrev(bonus::WeeklyReward::Coins));
    console->sayCommand("slotWin 3 2");
    EXPECT_TRUE(bonus->slotMachine().isCheatActive);
    EXPECT_EQ(bonus->slotMachine().icon, 3);
    EXPECT_EQ(bonus->slotMachine().payline, 2);
}

// On every host the same guest without friends counts itself, once it has
// played this week, as the one active team mate its daily tickets pay for:
// the lobby's board stores that count for the daily popup.
TEST(BonusFlow, ARoundsCardsRecordTheRunAsTheLastWithARoundStarted) {
    for (const char* profile : {"desktop", "web"}) {
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(profile);
        gs::BingoSettings rooms;
        rooms.seed = 20270101;
        rooms.botsPerInstance = 2;
        rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
        options.embeddedBingo = rooms;
        apptest::StartupWorld w(std::string("bonus-round-") + profile, options);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        bingo::ShellBonus* bonus = w.shell->bonus();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->weekly().weeklyTime(), 0);
        EXPECT_FALSE(bonus->weekly().hasPlayedPrevWeek());
        w.shell->console()->sayCommand("play 1");
        ASSERT_TRUE(w.runUntil([&] { return w.shell->roomLink()->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 600));
        w.giveTickets(50);
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
        bingo::round::BingoWorld* world = w.shell->roomLink()->world();
        ASSERT_EQ(world->boughtCards(), 2);
        ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 24 * 120));
        EXPECT_EQ(bonus->weekly().weeklyTime(), std::ceil(w.shell->login().lastTimeStamp()));
        EXPECT_TRUE(bonus->weekly().hasPlayedPrevWeek());
        EXPECT_EQ(bonus->daily().activeTeamMates(), 1) << profile << ": the player counts as an active team mate";
        // Back in the lobby its board has stored the count the daily popup pays.
        fw::UIManager::i()->removeAllPopupScreens();
        w.shell->topBar()->onPause();
        ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu" && social::TeamBoard::current(); }, 2400))
            << profile << ": " << apptest::screenName();
        w.runUntil([] { return false; }, 120);
        EXPECT_EQ(bonus->daily().activeTeamMates(), 1) << profile;
        EXPECT_EQ(bonus->daily().getActiveTeamMates(), 1) << profile << ": the count the daily tickets pay for";
    }
}

} // namespace
