// The prize wheel in the running game, headless on the virtual clock against
// the embedded service: the top bar's spin button opens the wheel, a turn is
// drawn by the service, spent and credited once, at the click; its popups
// lead to it, the room's hostess opens the slot machine, and both screens
// draw on the web and on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "lobby/TopBar.h"

#include "StartupWorld.h"
#include "WheelSlotWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "framework/assets/Assets.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "app/room/RoomLink.h"
#include "content/DownloadPopups.h"
#include "content/Rooms.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "framework/screens/UIManager.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"

namespace {

using namespace wheelslot;

TEST(WheelSlotFlow, TheTopBarOpensTheWheelAndATurnIsCreditedOnceAtTheClick) {
    apptest::StartupWorld w("wheel-turn", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(bonus::Spinner::isShown());
    // A web player's first opening gives five spins, once.
    ASSERT_GT(bonus->spins().count(), 0) << "the first opening's spins";
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceMs(1100);  // the fade-in
    const Balances before = balances(w);

    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    // The service draws and pays the turn; its answer starts the wheel.
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the service's turn";
    ASSERT_TRUE(wheel->lastTurn());
    const bonus::WheelPrize prize = wheel->lastTurn()->reward;
    ASSERT_TRUE(apptest::economySettled(w));
    const Balances decided = balances(w);
    EXPECT_EQ(w.vaultCoins(), decided.coins) << "the client's balance is the service's vault";
    // Spent and credited at the answer, before the turn shows it.
    EXPECT_EQ(decided.spins, before.spins - 1 + (prize.type == "spins" ? prize.quantity : 0));
    EXPECT_EQ(decided.coins, before.coins + (prize.type == "coins" ? prize.quantity : 0));
    EXPECT_EQ(decided.tickets, before.tickets + (prize.type == "tickets" ? prize.quantity : 0));
    EXPECT_EQ(decided.powerUps, before.powerUps + (prize.type == "powerUps" ? 1 : 0));
    // A second click while the wheel turns does nothing.
    wheel->spinClick();
    w.loop.advanceMs(3600);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_FALSE(wheel->turning());
    EXPECT_DOUBLE_EQ(wheel->wheelRotation(), 36) << "the drawn prize in slot 10 under the pointer";
    ASSERT_EQ(wheel->slots().size(), 10u);
    EXPECT_EQ(wheel->slots()[9].rewardItem, prize.rewardItem);
    const Balances after = balances(w);
    EXPECT_EQ(after.coins, decided.coins);
    EXPECT_EQ(after.tickets, decided.tickets);
    EXPECT_EQ(after.powerUps, decided.powerUps) << "the service accepted the wheel's power-up, if any";
    EXPECT_EQ(after.spins, decided.spins);

    // Power-up prizes reach the service's stock: each turn that draws one
    // pays one. The spins come from a recorded cause (a pack of 40).
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string key = w.shell->login().connectionUserId();
    service->ledger().record(key, "spin pack", gs::Ledger::kSpins, 40);
    ASSERT_TRUE(bonus->spins().add(40));
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t allowance = service->ledger().allowance(key, gs::Ledger::kPowerUps);
    int powerUpTurns = 0;
    for (int turn = 0; turn < 40 && powerUpTurns < 2; ++turn) {
        const auto t = apptest::wheelTurn(w);
        ASSERT_TRUE(t);
        if (t->reward.type == "powerUps") ++powerUpTurns;
    }
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceFrames(30);
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_GT(powerUpTurns, 0) << "forty turns hold a power-up prize (one in four draws one)";
    EXPECT_GT(service->ledger().allowance(key, gs::Ledger::kPowerUps), allowance - powerUpTurns)
        << "the spins spent paid for the prizes, not the player's other grants";
    auto stored = service->objects().load("PlayerObjects", key);
    ASSERT_TRUE(stored);
    const gs::DbObject* data = stored->props.getObject("data");
    const gs::DbObject* counts = data ? data->getObject("powerUps") : nullptr;
    ASSERT_NE(counts, nullptr);
    double storedTotal = 0;
    for (const auto& [id, value] : counts->props()) storedTotal += value.asNumber().value_or(0);
    EXPECT_EQ(static_cast<std::int64_t>(storedTotal), w.shell->economy()->powerUps())
        << "the service kept every power-up the wheel gave";
    EXPECT_GE(w.shell->economy()->powerUps(), after.powerUps + powerUpTurns);

    // Closed, the wheel is gone; the next opening gives no spins again.
    ASSERT_TRUE(click(driver, "backBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_FALSE(bonus::Spinner::isShown());
    const std::int32_t spinsLeft = bonus->spins().count();
    ASSERT_TRUE(click(driver, "dailySpin")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(bonus->spins().count(), spinsLeft);
}

// The slots of a paid turn are ones the ready wheel shows: the service and
// the wheel agree on which prizes are on it (the collectibles room's only
// until its end date), so no prize is paid that no slot ever showed.
TEST(WheelSlotFlow, EveryTurnItPaysIsDrawnFromTheSlotsTheWheelShows) {
    apptest::StartupWorld w("wheel-agree", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    std::set<std::string> shown;
    for (int n = 0; n < 60; ++n)
        for (const bonus::WheelPrize& p : bonus->wheel().getRandomPrizes()) shown.insert(p.rewardItem);
    ASSERT_GE(shown.size(), 10u);
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string key = w.shell->login().connectionUserId();
    service->ledger().record(key, "spin pack", gs::Ledger::kSpins, 20);
    ASSERT_TRUE(bonus->spins().add(20));
    ASSERT_TRUE(apptest::economySettled(w));
    int turns = 0;
    for (int n = 0; n < 20; ++n) {
        const auto t = apptest::wheelTurn(w);
        if (!t) continue;
        ++turns;
        for (const bonus::WheelPrize& p : t->slots)
            EXPECT_TRUE(shown.count(p.rewardItem)) << "turn " << n << ": " << p.rewardItem << " is on no wheel shown";
    }
    EXPECT_GT(turns, 10);
}

// An item a turn draws is the player's by the service's record, the turn
// its cause, and the client's collection holds the item the turn showed.
// The game's wheel names an undated room as its collectibles room, whose
// items never come on the wheel: this content names a room of dates
// around the case's clock (room 20, 2026 to 2028).
TEST(WheelSlotFlow, EachItemATurnDrewIsInTheServicesRecordAndTheClientsCollection) {
    apptest::StartupWorld w("wheel-items", seeded("web"));
    const std::filesystem::path game = w.copyContent() / "content" / "game.xml";
    std::stringstream text;
    text << std::ifstream(game).rdbuf();
    std::string xml = text.str();
    const std::string undated = R"(wheel_collectibles_room_number="1")";
    ASSERT_NE(xml.find(undated), std::string::npos);
    xml.replace(xml.find(undated), undated.size(), R"(wheel_collectibles_room_number="20")");
    std::ofstream(game) << xml;
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string key = w.shell->login().connectionUserId();
    service->ledger().record(key, "spin pack", gs::Ledger::kSpins, 40);
    ASSERT_TRUE(bonus->spins().add(40));
    ASSERT_TRUE(apptest::economySettled(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    // The wheel's items are the Gold Room's.
    std::map<std::string, std::int64_t> drawn, before;
    for (const auto& item : collections.getItemsByArchitecture(1)) before[item->key] = collections.count(item->key);
    for (int n = 0; n < 40; ++n) {
        const auto t = apptest::wheelTurn(w);
        if (!t || t->reward.type != "collectible") continue;
        ASSERT_TRUE(before.count(t->reward.key)) << t->reward.key;
        ++drawn[t->reward.key];
    }
    ASSERT_FALSE(drawn.empty()) << "forty turns drew no item";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), key), drawn);
    for (const auto& [item, times] : drawn)
        EXPECT_EQ(collections.count(item), before[item] + times) << item << ": the client shows what the service gave";
}

// A turn whose answer is lost with the connection does not leave the wheel
// deaf: after its wait the wheel takes clicks again.
TEST(WheelSlotFlow, ATurnWhoseAnswerIsLostLetsTheWheelTakeClicksAgain) {
    apptest::StartupWorld w("wheel-lost-answer", seeded("web"));
    reachLobby(w);
    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceMs(1100);  // the fade-in
    // The connection goes as the turn is asked: the session does not know yet.
    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(wheel->asking()) << "the turn was asked of the service";
    w.loop.advanceMs(5000);
    EXPECT_TRUE(wheel->asking()) << "the turn waits a while for its draw";
    ASSERT_TRUE(w.runUntil([&] { return !wheel->asking(); }, 600)) << "the wheel still waits for an answer that will not come";
    EXPECT_FALSE(wheel->turning());
}

// A day of the wheel as a player plays it: every spin the first opening
// gave turned from the screen, each prize the service's. At the end the
// client holds what the service holds: the vault's coins, the stored
// record's tickets and spins.
TEST(WheelSlotFlow, AnHonestWheelDayLeavesTheClientWithTheServicesCounts) {
    apptest::StartupWorld w("wheel-day", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t coinsBefore = w.shell->economy()->coins();
    std::int64_t coinsWon = 0;
    int turns = 0;
    while (bonus->spins().count() > 0 && turns < 30) {
        ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError() << " turn " << turns;
        ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the service's turn " << turns;
        ++turns;
        if (wheel->lastTurn()->reward.type == "coins") coinsWon += wheel->lastTurn()->reward.quantity;
        w.loop.advanceMs(3600);
        ASSERT_FALSE(wheel->turning());
        ASSERT_TRUE(click(driver, "playAgainBtn")) << driver.lastError();
        w.loop.advanceMs(1100);
    }
    ASSERT_GT(turns, 0);
    ASSERT_LT(turns, 30) << "the spins ran out";
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceMs(12000);  // the save's next cycle
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), coinsBefore + coinsWon);
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    EXPECT_EQ(w.shell->economy()->tickets(), w.storedTickets()) << "the service kept every ticket the wheel paid";
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    auto stored = service->objects().load("PlayerObjects", w.shell->login().connectionUserId());
    ASSERT_TRUE(stored);
    const gs::DbObject* data = stored->props.getObject("data");
    const gs::DbObject* spins = data ? data->getObject("spins") : nullptr;
    const gs::Value* count = spins ? spins->find("spins") : nullptr;
    EXPECT_EQ(count ? count->asNumber().value_or(-1) : 0, 0) << "every spin spent on the service too";
}

bool shown(rt::TestDriver& driver, const std::string& name) {
    auto o = driver.find(name);
    return o && o->visible();
}

TEST(WheelSlotFlow, TheTurnTakesThreeSecondsAndTheDailyFreeSpinLastsUntilIt) {
    apptest::StartupWorld w("wheel-timeline", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    ASSERT_TRUE(bonus->dailyFreeSpinDue()) << "a new player's first free spin";
    // Spins the lobby's introduction gave: the wheel's first opening adds none.
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    ASSERT_TRUE(bonus->spins().add(1));
    rt::TestDriver driver(w.shell->stage());
    // The lobby's top bar offers it on the wheel's button, glowing.
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    w.loop.advanceFrames(2);
    EXPECT_TRUE(bar->dailyFreeSpinAvailable());
    EXPECT_TRUE(bar->dailySpinGlowPlaying());
    EXPECT_EQ(bar->text("buttonBar.dailySpinText"), "Claim your Daily \nFREE Spin");
    auto wheel = bonus->wheelScreens().openWheel();
    ASSERT_TRUE(wheel && !wheel->closed());
    EXPECT_EQ(bonus->spins().count(), 2) << "one stored and the daily free spin";
    EXPECT_FALSE(bar->dailyFreeSpinAvailable()) << "the wheel took the top bar's offer";
    EXPECT_FALSE(bar->dailySpinGlowPlaying());
    w.loop.advanceFrames(2);
    EXPECT_FALSE(bar->part("buttonBar.dailySpinText")->visible()) << "no countdown while the free spin waits to be spun";
    EXPECT_EQ(w.shell->save()->getAttribute("isfreeSpinPaidOut"), 1);
    EXPECT_FALSE(bonus->dailyFreeSpinDue()) << "pending until the next turn";
    EXPECT_EQ(driver.text("spinCount"), "2");
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));

    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    // The wheel turns from the service's answer on.
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the service's turn";
    const double clicked = w.loop.nowMs();
    EXPECT_EQ(w.shell->save()->getAttribute("isfreeSpinPaidOut"), 0) << "the turn after the free spin ends it";
    EXPECT_NEAR(bonus->daily().lastReceivedSpin(), fw::TimeStamp::utcTime(), 5) << "the game's now, in whole seconds";
    EXPECT_FALSE(click(driver, "backBtn")) << "the way out is shut while the wheel turns";
    auto at = [&](double s) { w.runUntil([&] { return w.loop.nowMs() - clicked >= s * 1000; }, 400); };
    at(0.45);
    EXPECT_TRUE(shown(driver, "wheelMC"));
    EXPECT_FALSE(shown(driver, "wheel_anim"));
    at(0.55);
    EXPECT_FALSE(shown(driver, "wheelMC")) << "the drawn spin stands in for the wheel";
    EXPECT_TRUE(shown(driver, "wheel_anim"));
    at(2.05);
    EXPECT_TRUE(shown(driver, "wheelMC"));
    // The hostess played her turn once and rests on her last frame.
    auto hostess = std::dynamic_pointer_cast<rt::MovieClip>(driver.find("hostess_spinner"));
    ASSERT_NE(hostess, nullptr);
    EXPECT_GT(hostess->totalFrames(), 1);
    EXPECT_EQ(hostess->currentFrame(), hostess->totalFrames());
    EXPECT_FALSE(hostess->isPlaying());
    EXPECT_TRUE(shown(driver, "rewardCount"));
    at(2.4);
    EXPECT_DOUBLE_EQ(wheel->wheelRotation(), 36);
    EXPECT_TRUE(wheel->turning());
    EXPECT_FALSE(shown(driver, "playAgainBtn"));
    at(3.05);
    EXPECT_FALSE(wheel->turning());
    EXPECT_TRUE(shown(driver, "playAgainBtn"));
    EXPECT_FALSE(shown(driver, "spinBtn"));
    EXPECT_EQ(driver.text("rewardCount"), std::to_string(wheel->lastTurn()->reward.quantity));
    EXPECT_EQ(driver.text("spinCount"), std::to_string(bonus->spins().count()));

    // Play again: a new wheel; with the last spin spent, the button stays off
    // and the get-spins popup follows the fade.
    const bool spinPrize = wheel->lastTurn()->reward.type == "spins";
    ASSERT_TRUE(click(driver, "playAgainBtn")) << driver.lastError();
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    at(6.5);
    // The service draws the turns: a spins prize of either leaves spins.
    if (!spinPrize && wheel->lastTurn()->reward.type != "spins") {
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(bonus->spins().count(), 0);
        ASSERT_TRUE(click(driver, "playAgainBtn")) << driver.lastError();
        const auto turns = wheel->lastTurn()->id;
        wheel->spinClick();
        EXPECT_EQ(wheel->lastTurn()->id, turns) << "no spin, no turn";
        w.loop.advanceMs(1100);
        EXPECT_NE(apptest::popupOf<bonus::GetSpins>(), nullptr);
    }
}

TEST(WheelSlotFlow, TheWheelsPopupsLeadToTheWheelAndToMoreSpins) {
    apptest::StartupWorld w("wheel-popups", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    rt::TestDriver driver(w.shell->stage());
    auto count = [] {
        const auto& list = fw::UIManager::i()->popupScreens();
        return list ? list->size() : std::size_t{0};
    };
    // Without an ad from the page: only the buy and close buttons, buy at 315.
    bonus->wheelScreens().openGetSpins();
    ASSERT_NE(apptest::popupOf<bonus::GetSpins>(), nullptr);
    EXPECT_FALSE(shown(driver, "watchAdBtn"));
    EXPECT_DOUBLE_EQ(driver.find("buyBtn")->x(), bonus::GetSpins::BUY_X_ALONE);
    ASSERT_TRUE(click(driver, "buyBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    auto shop = apptest::popupOf<store::BundleShop>();
    ASSERT_NE(shop, nullptr) << "the buy button opens the spin shop";
    EXPECT_NE(apptest::popupOf<bonus::GetSpins>(), nullptr) << "stays under the spin shop";
    fw::UIManager::i()->removePopupScreen(shop);
    shop.reset();
    w.loop.advanceFrames(2);
    ASSERT_TRUE(click(driver, "closeBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(apptest::popupOf<bonus::GetSpins>(), nullptr);

    // The introduction's button opens the wheel; the reward's opens none while one is up.
    bonus->wheelScreens().openIntroduction();
    ASSERT_TRUE(click(driver, "letsGoBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(apptest::popupOf<bonus::SpinGameIntroductionPopup>(), nullptr);
    ASSERT_TRUE(bonus::Spinner::isShown());
    const std::size_t withWheel = count();
    bonus->wheelScreens().openSpinReward();
    ASSERT_NE(apptest::popupOf<bonus::SpinReward>(), nullptr);
    ASSERT_TRUE(click(driver, "goToWheel")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(apptest::popupOf<bonus::SpinReward>(), nullptr);
    EXPECT_EQ(count(), withWheel) << "no second wheel";
    // "Earn more" closes its popup even with no ad to show.
    bonus->wheelScreens().openSpinReward();
    ASSERT_TRUE(click(driver, "earnMoreBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(apptest::popupOf<bonus::SpinReward>(), nullptr);
}

// Below the slot machine's level the purchase panel's slot button is there
// but greyed, and a press on it opens nothing but the lock notice, which
// names the level as a locked door of the lobby does.
TEST(WheelSlotFlow, BelowTheSlotRoomsLevelThePanelsSlotButtonIsGreyedAndSaysItIsLocked) {
    // On a phone, where the play-test met it.
    apptest::StartupWorld w("slot-room-locked", seeded("android-phone"));
    reachLobby(w);
    const content::Rooms* catalogue = w.shell->catalogue();
    ASSERT_NE(catalogue, nullptr);
    int slotLevel = 0;
    for (const auto* rooms : {&catalogue->roomsData(), &catalogue->specialRoomsData()})
        if (auto it = rooms->find(400); it != rooms->end()) slotLevel = it->second.level;
    ASSERT_GT(slotLevel, static_cast<int>(w.shell->economy()->level())) << "a new player is below the machine's level";
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    w.enterRoom(1);
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("playSlotsBtn") != nullptr; }, 600));
    auto button = std::dynamic_pointer_cast<rt::MovieClip>(driver.find("playSlotsBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentLabel(), "disabled") << "the button takes no press yet looks as if it did";
    // Once the room's entry has nothing over the panel any more.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("playSlotsBtn"); }, 240)) << driver.lastError();
    w.loop.advanceFrames(4);
    EXPECT_EQ(w.shell->bonus()->slotMachineScreen(), nullptr);
    auto notice = apptest::popupOf<lobby::ErrorScreen>();
    ASSERT_NE(notice, nullptr) << "the press answers nothing";
    EXPECT_TRUE(apptest::showsText(notice->content().get(), lobby::unlockAtLevelText(slotLevel)));
}

TEST(WheelSlotFlow, TheRoomsHostessOpensTheSlotMachineWithTheRoomsCountdown) {
    apptest::StartupWorld w("slot-room", seeded(""));
    reachLobby(w);
    // The hostess's slot machine opens at its room's level.
    const content::Rooms* catalogue = w.shell->catalogue();
    ASSERT_NE(catalogue, nullptr);
    int slotLevel = 0;
    for (const auto* rooms : {&catalogue->roomsData(), &catalogue->specialRoomsData()})
        if (auto it = rooms->find(400); it != rooms->end()) slotLevel = it->second.level;
    auto* economy = w.shell->economy();
    if (slotLevel > static_cast<int>(economy->level()))
        w.giveXp(static_cast<std::uint32_t>(economy->experience().getXPByLevel(slotLevel) - economy->xp()));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    auto play = menu->entry()->playButton();
    ASSERT_NE(play, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    play->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame() && link->world(); }, 4000));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("playSlotsBtn") && click(driver, "playSlotsBtn"); }, 600)) << driver.lastError();
    auto slots = w.shell->bonus()->slotMachineScreen();
    ASSERT_NE(slots, nullptr);
    w.loop.advanceFrames(2);
    // The header follows the purchase panel's countdown to the next round.
    const auto& countdown = link->world()->countdown();
    EXPECT_EQ(slots->header().frame, "seconds");
    EXPECT_EQ(slots->header().restText, countdown.restTxt());
    EXPECT_EQ(driver.text("rest_txt"), countdown.restTxt());
    EXPECT_FALSE(slots->header().backButton) << "no cards in play";
    slots.reset();
    ASSERT_TRUE(click(driver, "closeBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(w.shell->bonus()->slotMachineScreen(), nullptr);
}

// Both screens drawn on the web page and on a phone, for a look at them
// (PNG files in the case's folder).
TEST(WheelSlotFlow, BothScreensDrawOnTheWebAndOnAPhone) {
    for (const std::string profile : {"web", "android-phone"}) {
        apptest::StartupWorld w("wheel-shots-" + profile, seeded(profile));
        reachLobby(w);
        bingo::ShellBonus* bonus = w.shell->bonus();
        ASSERT_TRUE(bonus->spins().add(3));
        rt::Renderer renderer(w.shell->stage());
        auto shoot = [&](const std::string& name) {
            const std::string path = (w.folder / (name + "-" + profile + ".png")).string();
            std::string error;
            EXPECT_TRUE(rt::writePng(renderer.render(), path, &error)) << error;
        };
        auto wheel = bonus->wheelScreens().openWheel();
        ASSERT_TRUE(wheel && !wheel->closed()) << profile;
        w.loop.advanceMs(1200);
        shoot("wheel");
        // The developer's build label in the stage's corner leaves every
        // control of the wheel whole (its Back button stood 5 px under it on the web).
        rt::TestDriver driver(w.shell->stage());
        const auto label = driver.find("buildLabel");
        ASSERT_NE(label, nullptr) << profile;
        const rt::Rect band = label->getBounds(&w.shell->stage());
        for (const char* name : {"backBtn", "spinBtn", "plusSpinsBtn"}) {
            const auto control = wheel->content()->getChildByName(name);
            ASSERT_NE(control, nullptr) << name;
            const rt::Rect box = control->getBounds(&w.shell->stage());
            const bool meets = box.x < band.x + band.width && band.x < box.x + box.width && box.y < band.y + band.height &&
                               band.y < box.y + box.height;
            EXPECT_FALSE(meets) << profile << ": " << name << " under the build label";
        }
        wheel->spinClick();
        w.loop.advanceMs(1000);
        shoot("wheel-turning");
        w.loop.advanceMs(2300);
        shoot("wheel-paid");
        wheel->close();
        w.loop.advanceFrames(2);
        w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
        w.shell->economy()->coinMirror().addCoins(500, "weekly", true);
        ASSERT_TRUE(apptest::economySettled(w));
        auto slots = bonus->openSlotMachine();
        ASSERT_TRUE(slots && !slots->dead()) << profile;
        w.loop.advanceFrames(2);
        toTheSpinFrame(w);
        shoot("slots");
        slots->spinClick();
        w.loop.advanceMs(1200);
        shoot("slots-spinning");
        ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled() || slots->winAnimation(); }, 600));
        w.loop.advanceMs(300);
        shoot("slots-stopped");
    }
}

// The slot-machine room's door, open to a new player.
// The wheel's collectibles countdown, in the framework's duration words.
TEST(WheelSlotFlow, TheCollectiblesCountdownShowsUnderTenDaysInTheGamesDurationWords) {
    const std::pair<double, const char*> cases[] = {
        {5 * 86400.0, "Collection expires in 5d 0h"},
        {3 * 3600.0 + 720, "Collection expires in 3h 12m"},
        {125, "Collection expires in 2m 5s"},
        {30, "Collection expires in 30s"},
        {0, "Collection expires in 0s"},
        {12 * 86400.0, ""},
        {864000, ""},
        {-1, ""},
    };
    for (const auto& [left, text] : cases) EXPECT_EQ(bonus::Spinner::countdownText(left), text) << left;
}

} // namespace
