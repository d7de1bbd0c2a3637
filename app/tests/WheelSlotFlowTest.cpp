// The prize wheel and the slot machine in the running game, headless on the
// virtual clock against the embedded service: the top bar's spin button
// opens the wheel, a turn is spent and credited once, at the click; the
// slot-machine room's door opens the slot machine, whose ten seeded spins,
// drawn by the service, leave the balance at the start minus the bets plus
// the prizes, exactly, each paid when the service answers and not again
// when the reels stop, and the balance shown is the service's vault.
#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/TopBar.h"

#include "StartupWorld.h"
#include "app/ShellBonus.h"
#include "app/ShellEconomy.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "framework/assets/Assets.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "app/RoomLink.h"
#include "content/DownloadPopups.h"
#include "content/Rooms.h"
#include "standins/gameservice/service/Service.h"
#include "runtime/display/Event.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"

namespace {

// A room download that finishes meanwhile tells the player in a popup of
// its own; the flows here take it away before they click.
bool click(rt::TestDriver& driver, const std::string& name) {
    while (auto notice = apptest::popupOf<content::DownloadComplete>()) fw::UIManager::i()->removePopupScreen(notice);
    return driver.click(name);
}

struct Balances {
    std::int64_t coins, tickets, powerUps;
    std::int32_t spins;
};

Balances balances(apptest::StartupWorld& w) {
    bingo::ShellEconomy& e = *w.shell->economy();
    return {e.coins(), e.tickets(), e.powerUps(), w.shell->bonus()->spins().count()};
}

bingo::ShellOptions seeded(const std::string& profile) {
    bingo::ShellOptions o;
    o.bonusSeed = 43;
    if (!profile.empty()) o.profile = *standin::findHostProfile(profile);
    return o;
}

void reachLobby(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_TRUE(apptest::economySettled(w));
}

// The slot machine's first-visit hint takes spins on its second frame.
void toTheSpinFrame(apptest::StartupWorld& w) {
    tutorial::FeatureHints* hints = w.shell->featureHints();
    auto hint = hints ? hints->slotMachine() : nullptr;
    ASSERT_NE(hint, nullptr) << "a new player's slot machine opens with its hint";
    EXPECT_EQ(hint->frame(), 1);
    while (hint->frame() < 2) hint->nextFrame();
}

TEST(WheelSlotFlow, TheTopBarOpensTheWheelAndATurnIsCreditedOnceAtTheClick) {
    apptest::StartupWorld w("wheel-turn", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(click(driver, "dailySpin")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::Spinner>() != nullptr; }, 10));
    auto wheel = apptest::popupOf<bonus::Spinner>();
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

// A day of the wheel as a player plays it: every spin the first opening
// gave turned from the screen, each prize the service's. At the end the
// client holds what the service holds: the vault's coins, the stored
// record's tickets and spins.
TEST(WheelSlotFlow, AnHonestWheelDayLeavesTheClientWithTheServicesCounts) {
    apptest::StartupWorld w("wheel-day", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(click(driver, "dailySpin")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::Spinner>() != nullptr; }, 10));
    auto wheel = apptest::popupOf<bonus::Spinner>();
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
        wheel->spinClick();
        w.loop.advanceMs(1000);
        shoot("wheel-turning");
        w.loop.advanceMs(2300);
        shoot("wheel-paid");
        wheel->close();
        w.loop.advanceFrames(2);
        w.shell->economy()->coinMirror().addCoins(500, "dailybonus", true);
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
void pressTheSlotDoor(apptest::StartupWorld& w) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto* catalogue = w.shell->catalogue();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->roomsData().count(400)) << "an eligible player's catalogue keeps the slot-machine room";
    content::RoomData door = catalogue->roomsData().at(400);
    door.level = 1;
    menu->entry()->updateInfo(door, 0, true);
    menu->entry()->play();
}

TEST(WheelSlotFlow, TenSeededSlotSpinsLeaveTheStartMinusTheBetsPlusThePrizes) {
    apptest::StartupWorld w("slot-spins", seeded(""));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    w.shell->economy()->coinMirror().addCoins(500, "dailybonus", true);
    ASSERT_TRUE(apptest::economySettled(w));
    pressTheSlotDoor(w);
    auto slots = bonus->slotMachineScreen();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->nLines(), 1);
    EXPECT_EQ(slots->bet(), 25) << "line 1 at the first band";
    rt::TestDriver driver(w.shell->stage());
    EXPECT_EQ(driver.text("betTxt"), "25");
    const Balances start = balances(w);
    ASSERT_GE(start.coins, 250);
    toTheSpinFrame(w);

    std::int64_t bets = 0, coinPrizes = 0, ticketPrizes = 0, powerUpPrizes = 0;
    int wins = 0;
    for (int spin = 0; spin < 10; ++spin) {
        // The player's first spin ever is the machine's free introduction.
        const bool firstUse = !w.shell->tutorialState()->slotMachineTutorial();
        EXPECT_EQ(firstUse, spin == 0) << "spin " << spin;
        const bool free = slots->freeSpinPending() || firstUse;
        const Balances before = balances(w);
        ASSERT_TRUE(click(driver, "spinBtn")) << "spin " << spin << ": " << driver.lastError();
        // The service draws the spin; the screen waits for its answer.
        ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60)) << "spin " << spin;
        if (firstUse) {
            // It wins the first symbol on the first line and is not offered again.
            EXPECT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::Prize);
            EXPECT_EQ(slots->lastWin().line, 1);
            EXPECT_TRUE(w.shell->tutorialState()->slotMachineTutorial());
        }
        ASSERT_FALSE(slots->spinsEnabled()) << (slots->reel(3) ? slots->reel(3)->spinning() : -1) << " win " << int(slots->lastWin().kind) << " t " << w.loop.nowMs();
        if (!free) bets += slots->bet();
        const bonus::SlotPrize prize = slots->lastPrize();
        if (slots->lastWin().kind != bonus::SlotWin::Kind::None) ++wins;
        if (prize.kind == bonus::SlotPrize::Kind::Coins) coinPrizes += prize.amount;
        if (prize.kind == bonus::SlotPrize::Kind::Tickets) ticketPrizes += prize.amount;
        if (prize.kind == bonus::SlotPrize::Kind::PowerUp) powerUpPrizes += 1;
        // The bet and the prize are in the balance when the spin is decided.
        ASSERT_TRUE(apptest::economySettled(w));
        const Balances decided = balances(w);
        EXPECT_EQ(decided.coins, before.coins - (free ? 0 : slots->bet()) +
                                     (prize.kind == bonus::SlotPrize::Kind::Coins ? prize.amount : 0))
            << "spin " << spin;
        // Closing while the reels turn is refused.
        slots->close();
        EXPECT_FALSE(slots->dead());
        if (spin == 0) {
            // A pause holds the reels: ten seconds later they still turn.
            slots->setPause(true);
            w.loop.advanceMs(10000);
            EXPECT_TRUE(slots->reel(3)->spinning());
            slots->setPause(false);
            const double resumed = w.loop.nowMs();
            ASSERT_TRUE(w.runUntil([&] { return !slots->reel(3)->spinning(); }, 600));
            EXPECT_LT(w.loop.nowMs() - resumed, 3600) << "the pause did not count";
        }
        ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 600)) << "spin " << spin;
        // The reels show the board the spin was decided on.
        const bonus::SlotTables& table = *bonus->slotMachine().tables();
        for (int n = 1; n <= 3; ++n) {
            const auto& cells = slots->reel(n)->visibleItems();
            ASSERT_EQ(cells.size(), 3u);
            for (std::size_t row = 0; row < 3; ++row) {
                ASSERT_NE(cells[row], nullptr);
                const bonus::PayTable* symbol = table.symbolById(bonus->slotMachine().result[static_cast<std::size_t>(n - 1)][row]);
                ASSERT_NE(symbol, nullptr);
                EXPECT_EQ(cells[row]->currentLabel(), symbol->symbol) << "reel " << n << " row " << row + 1;
            }
        }
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(balances(w).coins, decided.coins) << "the reels and fly-ins pay nothing more";
    }
    EXPECT_GT(wins, 0) << "the seeded list holds a win";
    const Balances end = balances(w);
    EXPECT_EQ(end.coins, start.coins - bets + coinPrizes);
    EXPECT_EQ(w.vaultCoins(), end.coins) << "the service paid every coin prize";
    EXPECT_EQ(end.tickets, start.tickets + ticketPrizes);
    EXPECT_EQ(end.powerUps, start.powerUps + powerUpPrizes) << "the service accepted every power-up prize";
    EXPECT_EQ(slots->coinWinnings(), coinPrizes);

    // Closed, nothing keeps the screen.
    std::weak_ptr<bonus::SlotMachine> gone = slots;
    slots.reset();
    ASSERT_TRUE(click(driver, "closeBtn")) << driver.lastError();
    w.loop.advanceFrames(3);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(bonus->slotMachineScreen(), nullptr);
}

} // namespace

namespace {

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

// Three wilds give a free spin; the web reports it among the slot results.
TEST(WheelSlotFlow, AFreeSpinIsReportedOnTheWebAsASlotResult) {
    apptest::StartupWorld w("slot-free-spin", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    w.shell->economy()->coinMirror().addCoins(500, "dailybonus", true);
    ASSERT_TRUE(apptest::economySettled(w));
    auto slots = bonus->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(2);
    toTheSpinFrame(w);
    slots->spinClick();  // the first-use spin
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    // A pay table whose every spin wins with a line of three wilds.
    const auto table = fw::Assets::getLibraryContent("paytables");
    const auto lines = fw::Assets::getLibraryContent("paylines");
    ASSERT_TRUE(table && table->xml() && lines && lines->xml());
    std::string text = table->xml()->root().toString(false);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{R"(symbol="wild" type="wild" percent="5")",
                                                                       R"(symbol="wild" type="wild" percent="100")"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // Every spin wins, too: the service draws them.
    const std::size_t win = text.find("<winpercent");
    ASSERT_NE(win, std::string::npos);
    text.replace(win, text.find("/>", win) + 2 - win,
                 R"(<winpercent amount1="100" amount2="100" amount3="100" amount4="100" amount5="100"/>)");
    const auto wilds = rt::XmlDocument::parseOrThrow(text);
    ASSERT_TRUE(bonus->slotMachine().load(wilds->root(), lines->xml()->root()));
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    ASSERT_TRUE(w.shell->embeddedService()->slotMachine().load(text, lines->xml()->root().toString(false)));
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    EXPECT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::FreeSpin);
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    EXPECT_TRUE(slots->freeSpinPending());
    const auto& tracked = w.shell->tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "slot_win"), 0) << "the device's event name";
    const nlohmann::json result = w.shell->trackedFields("slot_result");
    EXPECT_EQ(result.value("n", ""), "slot_result");
    EXPECT_EQ(result.value("st2", ""), "free_spin");
    EXPECT_EQ(result.value("st3", 0), 1);
}

// A spin whose answer is lost with the connection does not hold the player:
// after its wait the machine spins again or closes.
TEST(WheelSlotFlow, ASpinWhoseAnswerIsLostLetsThePlayerSpinAgainOrLeave) {
    apptest::StartupWorld w("slot-lost-answer", seeded(""));
    reachLobby(w);
    w.shell->economy()->coinMirror().addCoins(500, "dailybonus", true);
    ASSERT_TRUE(apptest::economySettled(w));
    auto slots = w.shell->bonus()->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(2);
    toTheSpinFrame(w);
    // The connection goes as the spin is asked: the session does not know yet.
    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin()) << "the spin was asked of the service";
    w.loop.advanceMs(5000);
    EXPECT_TRUE(slots->awaitingSpin()) << "the spin waits a while for its draw";
    slots->close();
    EXPECT_FALSE(slots->dead()) << "closing is refused while the spin waits";
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin() && slots->spinsEnabled(); }, 600))
        << "the machine still waits for an answer that will not come";
    slots->close();
    EXPECT_TRUE(slots->dead()) << "the player can leave";
}

TEST(WheelSlotFlow, ThePayTablePushesTheMachineAsideAndBackInFourTenths) {
    apptest::StartupWorld w("slot-panel", seeded("web"));
    reachLobby(w);
    auto slots = w.shell->bonus()->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    auto block = driver.find("block");
    auto panel = driver.find("rewards");
    ASSERT_TRUE(block && panel);
    const double blockRest = block->x(), panelRest = panel->x();
    const double slide = bonus::SlotMachine::PANEL_SLIDE_X;
    ASSERT_TRUE(click(driver, "show_rewards")) << driver.lastError();
    EXPECT_TRUE(panel->visible());
    w.loop.advanceMs(200);
    // Half the time in, a quintic ease-out has covered nearly all of the way.
    EXPECT_LT(block->x(), blockRest - 0.9 * slide);
    EXPECT_GT(block->x(), blockRest - slide);
    w.loop.advanceMs(300);
    EXPECT_DOUBLE_EQ(block->x(), blockRest - slide);
    EXPECT_DOUBLE_EQ(panel->x(), panelRest - slide);
    ASSERT_TRUE(click(driver, "hide_rewards")) << driver.lastError();
    EXPECT_FALSE(panel->visible());
    w.loop.advanceMs(500);
    EXPECT_DOUBLE_EQ(block->x(), blockRest);
    EXPECT_DOUBLE_EQ(panel->x(), panelRest);
}

} // namespace
