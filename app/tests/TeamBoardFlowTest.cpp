// The lobby's team board in the running game, headless on the virtual clock:
// the lobby makes it once the team's records are in, a social player slides
// it open with the arrow and closed again, the strip holds the player's slot
// and fills its first page with invite slots, and a device guest who is not
// on the social network gets the team upsell instead. The weekly team-bingo
// bar pays each reward the team reached once a week: a press per reward on
// the web, one tap for all of them on a device.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "bonus/Weekly.h"
#include "economy/PowerUps.h"
#include "economy/collections/Collections.h"
#include "lobby/MainMenu.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestPopups.h"
#include "service/GuestWeb.h"
#include "service/StoredCounter.h"
#include "social/screens/TeamBoard.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;

using apptest::signedInOnTheWeb;

std::shared_ptr<social::TeamBoard> boardOf(apptest::StartupWorld& w) {
    w.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600);
    return social::TeamBoard::current();
}

std::string textOf(const std::shared_ptr<rt::DisplayObject>& field) {
    auto text = std::dynamic_pointer_cast<rt::TextField>(field);
    return text ? text->text() : std::string("<none>");
}

void shoot(apptest::StartupWorld& w, const std::string& name) {
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / (name + ".png")).string());
}

// Writes into the player's week as the client holds the service's answer
// a count for this week: what a client that claims another count does.
void ownTold(apptest::StartupWorld& w, std::int64_t bingos) {
    auto& told = w.shell->login().friendLists().ownWeek;
    ASSERT_TRUE(told) << "the service told the player's week";
    told->weeks[w.shell->bonus()->weekly().currentWeekKey()] = static_cast<double>(svc::storedCounter(bingos));
}

TEST(TeamBoardFlow, ASocialPlayerSlidesTheBoardOpenAndClosedFromTheLobby) {
    apptest::StartupWorld w("team-board-web");
    signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.shell->login().fbConneted());
    auto board = boardOf(w);
    ASSERT_NE(board, nullptr) << "the lobby makes its team board";
    EXPECT_TRUE(board->m_friendsok);
    EXPECT_DOUBLE_EQ(board->content()->x(), -11);
    EXPECT_DOUBLE_EQ(board->content()->y(), 530);
    EXPECT_EQ(board->arrowFrame(), "up");
    EXPECT_EQ(board->content()->getChildByName("weeklyMc"), nullptr) << "the weekly bar is on the board only while open";

    // No team mates yet: the player's slot, then invite slots to the end of the first page.
    const auto* strip = board->friendsList();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->slots().size(), 7u);
    EXPECT_EQ(strip->slots()[0]->kind(), social::TeamEntry::Kind::You);
    for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(strip->slots()[i]->kind(), social::TeamEntry::Kind::Invite) << i;
    EXPECT_EQ(strip->positions(), 2);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    EXPECT_TRUE(board->isOpen());
    w.loop.advanceMs(200);
    EXPECT_EQ(board->arrowFrame(), "up") << "the arrow turns only when the board arrives";
    w.loop.advanceMs(300);
    EXPECT_DOUBLE_EQ(board->content()->y(), 383);
    EXPECT_EQ(board->arrowFrame(), "below");
    EXPECT_NE(board->content()->getChildByName("weeklyMc"), nullptr);
    const std::string team = textOf(board->content()->getChildByName("dailyMc") ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                                                                                       board->content()->getChildByName("dailyMc"))
                                                                                       ->getChildByName("team_txt")
                                                                                 : nullptr);
    EXPECT_NE(team.find('/'), std::string::npos) << team;
    shoot(w, "team-board-web-open");

    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    w.loop.advanceMs(500);
    EXPECT_FALSE(board->isOpen());
    EXPECT_DOUBLE_EQ(board->content()->y(), 530);
    EXPECT_EQ(board->arrowFrame(), "up");
}

TEST(TeamBoardFlow, ADeviceGuestMeetsTheTeamUpsellInsteadOfTheBoard) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("team-board-phone", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto board = boardOf(w);
    ASSERT_NE(board, nullptr);
    EXPECT_DOUBLE_EQ(board->content()->x(), 0);
    EXPECT_DOUBLE_EQ(board->content()->y(), 280);
    EXPECT_EQ(board->friendsList()->layout().slotsPerPage, 6);
    EXPECT_NE(board->downloading(), nullptr) << "devices carry the download indicator";
    shoot(w, "team-board-phone");
    ASSERT_FALSE(w.shell->login().fbConneted());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    EXPECT_FALSE(board->isOpen());
    EXPECT_TRUE(w.runUntil([] { return popupOf<svc::GuestMyTeam>() != nullptr; }, 24)) << "the team upsell opens";
}

// The team's week, as the game data's weekly bar reads it: 2, 4, 6 and 10
// bingos for 500 coins, 3 power-ups, 10 tickets and an item.
TEST(TeamBoardFlow, TheWeeklyBarPaysEachRewardTheTeamReachedOnceThisWeek) {
    apptest::StartupWorld w("team-board-weekly");
    signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    auto board = boardOf(w);
    ASSERT_NE(board, nullptr);
    bonus::Weekly* bar = bonus::Weekly::current();
    ASSERT_NE(bar, nullptr) << "the board carries the weekly bar";
    using R = bonus::WeeklyReward;
    for (R r : {R::Coins, R::PowerUps, R::Tickets, R::Collections})
        EXPECT_EQ(bar->iconState(r), "normal") << "no bingos this week yet";

    // Seven bingos this week, and a round started: three rewards reached.
    bonus::WeeklyBonus& week = w.shell->bonus()->weekly();
    week.setCurrentWeekBingos(7);
    w.bingosJudgedThisWeek(7);
    week.saveWeeklyTime();
    board->updateFriends();
    EXPECT_EQ(bar->total(), 7);
    for (R r : {R::Coins, R::PowerUps, R::Tickets}) EXPECT_EQ(bar->iconState(r), "beforeClick") << static_cast<int>(r);
    EXPECT_EQ(bar->iconState(R::Collections), "normal");
    EXPECT_EQ(bar->tooltipText(R::Coins), "Win 2 bingos this week to get 500 coins");
    EXPECT_EQ(bar->tooltipText(R::Collections), "Win 10 bingos this week to get a collection item");

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    w.loop.advanceMs(500);
    auto weeklyBar = std::dynamic_pointer_cast<rt::MovieClip>(
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(board->weeklyMc())->getChildByName("weeklyBar"));
    ASSERT_NE(weeklyBar, nullptr);
    EXPECT_EQ(weeklyBar->currentFrame(), 80) << "a quarter of the way from the tickets' 6 to the item's 10, on a 20-frame stretch";
    shoot(w, "team-board-weekly");

    auto* economy = w.shell->economy();
    const std::int64_t coins = economy->coins();
    ASSERT_TRUE(driver.click("weeklyBar/coins")) << driver.lastError();
    EXPECT_EQ(bar->iconState(R::Coins), "click");
    EXPECT_EQ(economy->coins(), coins) << "the coins come with the end of the animation";
    w.loop.advanceFrames(12);
    EXPECT_EQ(bar->iconState(R::Coins), "afterClick");
    EXPECT_EQ(economy->coins(), coins + 500);
    driver.click("weeklyBar/coins");
    w.loop.advanceFrames(12);
    EXPECT_EQ(economy->coins(), coins + 500) << "once a week";
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service paid the weekly bar's coins";

    const std::int64_t tickets = economy->tickets();
    ASSERT_TRUE(driver.click("weeklyBar/tickets")) << driver.lastError();
    driver.click("weeklyBar/tickets");
    ASSERT_TRUE(w.runUntil([&] { return bar->iconState(R::Tickets) == "afterClick"; }, 120));
    w.loop.advanceMs(2000);
    EXPECT_EQ(economy->tickets(), tickets + 10) << "two presses, one credit";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.storedTickets(), economy->tickets()) << "the service paid the week's tickets";

    // The next check, the lobby's after its entry pass, keeps what was
    // collected; the client's own counter falling moves nothing, the bar
    // reads the service's count.
    week.setCurrentWeekBingos(1);
    board->updateFriends();
    EXPECT_EQ(bar->total(), 7) << "the service's count, not the client's counter";
    EXPECT_EQ(bar->iconState(R::PowerUps), "beforeClick");
    // A lower count told (here written into what the client holds) keeps
    // the collected reward and takes back the one not reached.
    ownTold(w, 1);
    board->updateFriends();
    EXPECT_EQ(bar->total(), 1);
    EXPECT_EQ(bar->iconState(R::Coins), "afterClick") << "collected this week, whatever the total now";
    EXPECT_EQ(bar->iconState(R::PowerUps), "normal");
}

// A client that claims more bingos than the service's rounds judged (one
// that writes a larger week count over what the service told it, so its
// bar shows the rewards reached) earns nothing: the service pays no coins,
// power-ups or tickets for rewards its count has not reached, and the
// client shows what the service holds.
TEST(TeamBoardFlow, ABarCountingMoreBingosThanTheServiceJudgedEarnsNothing) {
    apptest::StartupWorld w("team-board-weekly-unearned");
    signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    auto board = boardOf(w);
    ASSERT_NE(board, nullptr);
    bonus::Weekly* bar = bonus::Weekly::current();
    ASSERT_NE(bar, nullptr);
    bonus::WeeklyBonus& week = w.shell->bonus()->weekly();
    week.setCurrentWeekBingos(7);
    w.bingosJudgedThisWeek(1);
    week.saveWeeklyTime();
    board->updateFriends();
    EXPECT_EQ(bar->total(), 1) << "an honest client's bar shows the service's count, not its own 7";
    ownTold(w, 7);
    board->updateFriends();
    using R = bonus::WeeklyReward;
    for (R r : {R::Coins, R::PowerUps, R::Tickets}) ASSERT_EQ(bar->iconState(r), "beforeClick") << static_cast<int>(r);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    w.loop.advanceMs(500);
    auto* economy = w.shell->economy();
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t coins = w.vaultCoins(), tickets = w.storedTickets();
    const int powerUps = economy->powerUpInventory().totalCount();
    for (const char* icon : {"weeklyBar/coins", "weeklyBar/powerups", "weeklyBar/tickets"})
        ASSERT_TRUE(driver.click(icon)) << driver.lastError();
    w.loop.advanceFrames(12);
    w.loop.advanceMs(2000);
    ASSERT_TRUE(w.coinsAnswered());
    // The refused coin change: the saving notice, whose button takes the
    // vault's balance.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("retryBtn") != nullptr; }, 48)) << "the saving notice";
    ASSERT_TRUE(driver.click("retryBtn")) << driver.lastError();
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), coins) << "the service paid no coins";
    EXPECT_EQ(economy->coins(), coins) << "the client shows the vault's coins";
    EXPECT_EQ(economy->tickets(), tickets);
    EXPECT_EQ(w.storedTickets(), tickets) << "the service paid no tickets";
    EXPECT_EQ(economy->powerUpInventory().totalCount(), powerUps) << "nor power-ups";
}

TEST(TeamBoardFlow, OnADeviceOneTapOnTheWeeklyBarCollectsEveryRewardReached) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("team-board-weekly-phone", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto board = boardOf(w);
    ASSERT_NE(board, nullptr);
    bonus::Weekly* bar = bonus::Weekly::current();
    ASSERT_NE(bar, nullptr);
    bonus::WeeklyBonus& week = w.shell->bonus()->weekly();
    week.setCurrentWeekBingos(10);
    w.bingosJudgedThisWeek(10);
    week.saveWeeklyTime();
    board->updateFriends();
    using R = bonus::WeeklyReward;
    for (R r : {R::Coins, R::PowerUps, R::Tickets, R::Collections}) {
        EXPECT_EQ(bar->iconState(r), "beforeClick") << static_cast<int>(r);
        EXPECT_TRUE(bar->pending(r)) << "devices wait for the tap";
    }
    auto* economy = w.shell->economy();
    const std::int64_t coins = economy->coins(), tickets = economy->tickets();
    const int powerUps = economy->powerUpInventory().totalCount();
    eco::Collections& collections = w.shell->summary()->collections().collections();
    std::size_t weeklyOwned = 0;
    for (const auto& item : collections.getItemsByRoom(0, false, true)) weeklyOwned += collections.count(item->key) > 0;

    bar->collectPending();
    w.loop.advanceMs(2000);
    EXPECT_EQ(economy->coins(), coins + 500);
    EXPECT_EQ(economy->tickets(), tickets + 10);
    EXPECT_EQ(economy->powerUpInventory().totalCount(), powerUps + 3);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service paid the week's coins";
    EXPECT_EQ(w.storedTickets(), economy->tickets()) << "and its tickets";
    std::size_t owned = 0;
    std::map<std::string, std::int64_t> shown;
    for (const auto& item : collections.getItemsByRoom(0, false, true)) {
        owned += collections.count(item->key) > 0;
        if (collections.count(item->key) > 0) shown[item->key] = collections.count(item->key);
    }
    EXPECT_EQ(owned, weeklyOwned + 1) << "one item of the weekly collection";
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), w.shell->login().connectionUserId()), shown)
        << "the item the client shows is the one the service drew and recorded";
    for (R r : {R::Coins, R::PowerUps, R::Tickets, R::Collections}) {
        EXPECT_EQ(bar->iconState(r), "afterClick") << static_cast<int>(r);
        EXPECT_FALSE(bar->pending(r));
    }
    bar->collectPending();
    w.loop.advanceMs(1000);
    EXPECT_EQ(economy->coins(), coins + 500) << "a second tap pays nothing";
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service paid the weekly bar's coins";
}

} // namespace
