// The daily spinner as the service draws it, headless from the app's own
// wiring on the virtual clock: a day of spins (the free one, a subscriber's
// extra one and a bought one) leaves the client's balance equal to the
// service's vault, a spin whose answer is lost frees the wheel after its
// wait, and a spin answered after its wheel went still shows in the balance;
// a spin whose answer came too late (a free one, or one bought) is shown
// when asked again, not spent or bought again, and every answer's balance
// is the vault's; the prize shows on the counter when the player collects it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DailySpinnerWorld.h"
#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using namespace spinnerworld;

// A subscriber's day: the free spin, the free extra spin and one bought with
// coins, each drawn and paid by the service; the client shows what it paid.
TEST(DailySpinnerServiceFlow, AnHonestDayLeavesTheClientsBalanceEqualToTheServicesVault) {
    apptest::StartupWorld w("spinner-service-day", spinnerPhone());
    ASSERT_TRUE(spinnerPlayerInLobby(w)) << w.error;
    w.subscribe();
    spinnerFreeSpinIn(w, -10);
    auto* economy = w.shell->economy();
    const std::int64_t before = economy->coins();
    ASSERT_EQ(w.vaultCoins(), before);
    std::int64_t won = 0;

    bingo::openDailySpinner(true);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpin();
    EXPECT_TRUE(spinner->asking()) << "the spin is the service's to draw";
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24)) << "the service answers";
    EXPECT_TRUE(spinner->spinning()) << "and the wheel turns";
    EXPECT_EQ(spinner->prizeIndex(), 4) << "the first spin ever lands on the prize marked for it";
    won += collectSpinnerResults(w);

    for (const char* spin : {"the subscriber's extra spin", "a spin bought with coins"}) {
        SCOPED_TRACE(spin);
        bingo::openDailySpinner(false);
        spinner = popupOf<bonus::DailySpinner>();
        ASSERT_NE(spinner, nullptr);
        ASSERT_FALSE(spinner->ready()) << "the free spin was taken";
        spinner->pressSpinAgain();
        ASSERT_TRUE(w.runUntil([&] { return spinner->spinning() && !spinner->asking(); }, 240));
        const std::int32_t prize = collectSpinnerResults(w);
        EXPECT_GT(prize, 0);
        won += prize;
    }
    ASSERT_TRUE(apptest::economySettled(w));
    w.loop.advanceMs(12000);
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t price = 200;
    EXPECT_EQ(economy->coins(), before + won - price) << "three prizes, one spin bought";
    EXPECT_EQ(economy->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
}

// A client that takes itself for a subscriber (its own flag, not the
// service's record of the social network's word) asks for the extra spin:
// the service draws none, nothing is won and the balance stays the vault's.
TEST(DailySpinnerServiceFlow, AClientsOwnSubscriberFlagWinsNoExtraSpin) {
    apptest::StartupWorld w("spinner-service-not-subscribed", spinnerPhone());
    ASSERT_TRUE(spinnerPlayerInLobby(w)) << w.error;
    w.shell->login().setPremium(true);
    spinnerFreeSpinIn(w, -10);
    bingo::openDailySpinner(true);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpin();
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24)) << "the service answers";
    collectSpinnerResults(w);
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t coins = w.vaultCoins();
    ASSERT_EQ(w.shell->economy()->coins(), coins);

    bingo::openDailySpinner(false);
    spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 240)) << "the service answers the extra spin";
    EXPECT_FALSE(spinner->spinning()) << "it drew none";
    w.loop.advanceMs(12000);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), coins) << "the service paid nothing";
    EXPECT_EQ(w.shell->economy()->coins(), coins) << "the client shows the vault's";
}

// The connection goes as the spin is asked: the wheel waits for the answer
// a while, then takes presses again, and nothing is shown as won.
TEST(DailySpinnerServiceFlow, ASpinWhoseAnswerIsLostFreesTheWheelAfterItsWait) {
    apptest::StartupWorld w("spinner-service-lost", spinnerPhone());
    auto spinner = spinnerReadyToSpin(w);
    ASSERT_NE(spinner, nullptr);
    const std::int64_t before = w.shell->economy()->coins();
    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    spinner->pressSpin();
    ASSERT_TRUE(spinner->asking()) << "the spin was asked of the service";
    w.loop.advanceMs(5000);
    EXPECT_TRUE(spinner->asking()) << "the spin waits a while for its draw";
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 600)) << "the wheel still waits";
    EXPECT_FALSE(spinner->spinning());
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), spinner) << "the wheel stays for another try";
    EXPECT_EQ(w.shell->economy()->coins(), before) << "nothing shown as won";
    EXPECT_TRUE(spinner->ready()) << "the free spin is still offered";
}

// The wheel taken away while the service's answer is on its way: the
// coins the service paid still show in the balance, once.
TEST(DailySpinnerServiceFlow, ASpinAnsweredAfterItsWheelWentStillShowsInTheBalance) {
    apptest::StartupWorld w("spinner-service-gone", spinnerPhone());
    auto spinner = spinnerReadyToSpin(w);
    ASSERT_NE(spinner, nullptr);
    const std::int64_t before = w.shell->economy()->coins();
    spinner->pressSpin();
    ASSERT_TRUE(spinner->asking());
    fw::UIManager::i()->removePopupScreen(spinner);
    spinner.reset();
    w.loop.advanceFrames(24);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_GT(w.vaultCoins(), before) << "the service paid the spin";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "and the balance shows it";
    EXPECT_EQ(popupOf<bonus::DailySpinnerResults>(), nullptr) << "no results for a wheel that went";
}

constexpr double kSpinnerLateAnswerMs = 15000;  // past the wheel's ten-second wait

// The balance shown is the one the service's answer carries, even when the
// client's count was off before the spin, and also when the service paid a
// prize the client's wheel does not have (the wheel then shows none).
TEST(DailySpinnerServiceFlow, TheSpinsAnswerSetsTheBalanceToTheVaults) {
    struct Case {
        const char* name;
        std::size_t wheelPrizes;  // the client's wheel cut to these (0: as the game data has it)
        bool prizeShown;
    };
    for (const Case& c : {Case{"a prize on the wheel", 0, true}, Case{"a prize the wheel lacks", 4, false}}) {
        SCOPED_TRACE(c.name);
        apptest::StartupWorld w(std::string("spinner-service-balance-") + (c.prizeShown ? "shown" : "lacking"),
                                spinnerPhone());
        ASSERT_TRUE(spinnerPlayerInLobby(w)) << w.error;
        spinnerFreeSpinIn(w, -10);
        auto* economy = w.shell->economy();
        const std::int64_t before = w.vaultCoins();
        economy->coinMirror().correct(-37);
        ASSERT_EQ(economy->coins(), before - 37) << "the client's count is off";
        ASSERT_GT(bonus::DailyGifts::i().prizes.size(), 4u);
        if (c.wheelPrizes) {
            // The client's game data has fewer prizes than the service's.
            bonus::DailyGiftServices cut = bonus::DailyGifts::i();
            cut.prizes.resize(c.wheelPrizes);
            bonus::DailyGifts::install(std::move(cut));
        }
        bingo::openDailySpinner(true);
        auto spinner = popupOf<bonus::DailySpinner>();
        ASSERT_NE(spinner, nullptr);
        spinner->pressSpin();
        ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24));
        const std::int32_t won = collectSpinnerResults(w);
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_GT(w.vaultCoins(), before) << "the service paid the marked prize";
        if (c.prizeShown) EXPECT_EQ(won, w.vaultCoins() - before);
        else EXPECT_EQ(won, 0) << "the wheel shows no prize it lacks";
        EXPECT_EQ(economy->coins(), w.vaultCoins()) << "the balance shown is the vault's";
    }
}

// A free spin whose answer comes after the wheel stopped waiting: the next
// press asks for the same spin again, and the service shows it again from
// its record instead of spending and paying the day's second spin.
TEST(DailySpinnerServiceFlow, AFreeSpinAnsweredTooLateIsShownWhenAskedAgainNotSpentAgain) {
    apptest::StartupWorld w("spinner-service-late-free", spinnerPhone());
    ASSERT_TRUE(spinnerPlayerInLobby(w)) << w.error;
    w.subscribe(); // the day owes a second spin, which the late answer must leave owed
    spinnerFreeSpinIn(w, -10);
    gs::Service& service = *w.shell->embeddedService();
    const std::int64_t before = w.vaultCoins();
    bingo::openDailySpinner(true);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    service.faults().roomMessageDelayMs = kSpinnerLateAnswerMs;
    spinner->pressSpin();
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 600));
    ASSERT_FALSE(spinner->spinning());
    ASSERT_TRUE(spinner->ready()) << "the wheel takes presses again";
    w.loop.advanceMs(8000);  // the late answer comes in meanwhile
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t paid = w.vaultCoins() - before;
    ASSERT_GT(paid, 0) << "the service paid the spin";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "and the balance shows it";

    service.faults().roomMessageDelayMs = 0;
    spinner->pressSpin();
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24));
    EXPECT_TRUE(spinner->spinning()) << "the spin is shown";
    EXPECT_EQ(spinner->prizeIndex(), 4) << "the first spin's marked prize, as the service drew it";
    EXPECT_EQ(collectSpinnerResults(w), paid);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), before + paid) << "one spin paid, once";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins());
    EXPECT_TRUE(service.ledger().spend(w.shell->login().connectionUserId(), gs::kDailySpinnerSpins, 1))
        << "the day's second spin is still owed";
}

// A spin bought with coins whose answer comes after the wheel stopped
// waiting: the next press asks for that spin again under its id, buying
// nothing, and the service shows it from its record; the player pays the
// spin's price once and is paid its prize once.
TEST(DailySpinnerServiceFlow, ABoughtSpinAnsweredTooLateIsShownWhenAskedAgainNotBoughtAgain) {
    apptest::StartupWorld w("spinner-service-late-bought", spinnerPhone());
    ASSERT_TRUE(spinnerPlayerInLobby(w)) << w.error;
    gs::Service& service = *w.shell->embeddedService();
    const std::string user = w.shell->login().connectionUserId();
    // The day's free spin spent: only a bought spin is owed.
    gs::recordDailySpinnerDay(service.ledger(), user, service.nowMs());
    ASSERT_TRUE(service.ledger().spend(user, gs::kDailySpinnerSpins,
                                       service.ledger().allowance(user, gs::kDailySpinnerSpins)));
    spinnerFreeSpinIn(w, 3600);
    // Coins for the spin, as an operator's credit the client then reads.
    service.vault().credit(user, 1000, "test", service.nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() == w.vaultCoins(); }, 48));
    const std::int64_t before = w.vaultCoins();
    constexpr std::int64_t kPrice = 200;
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_FALSE(spinner->ready()) << "the free spin is an hour away";

    service.faults().roomMessageDelayMs = kSpinnerLateAnswerMs;
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return spinner->asking(); }, 240)) << "the spin is bought, then asked";
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 600)) << "the wheel stops waiting";
    ASSERT_FALSE(spinner->spinning());
    w.loop.advanceMs(8000);  // the late answer comes in meanwhile
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t prize = w.vaultCoins() - (before - kPrice);
    ASSERT_GT(prize, 0) << "the service paid the bought spin";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "and the balance shows it";

    service.faults().roomMessageDelayMs = 0;
    spinner->pressSpinAgain();
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24));
    EXPECT_TRUE(spinner->spinning()) << "the spin is shown";
    EXPECT_EQ(collectSpinnerResults(w), prize) << "the prize the service drew for it";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), before - kPrice + prize) << "one spin bought and paid, once";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins());
    EXPECT_FALSE(service.ledger().spend(user, gs::kDailySpinnerSpins, 1)) << "no spin is left owed";
}

} // namespace

namespace {

// The wheel's prize shows on the coin counter when the player collects it,
// not as the wheel stops; a results popup taken away before that (the
// countdown's new wheel, any close of the popups) shows it as it goes.
TEST(DailySpinnerServiceFlow, ThePrizeShowsWhenThePlayerCollectsIt) {
    const std::vector<std::pair<const char*, std::function<void(bonus::DailySpinnerResults&)>>> ways = {
        {"Collect", [](bonus::DailySpinnerResults& results) { results.pressContinue(); }},
        {"the popups taken away", [](bonus::DailySpinnerResults&) { fw::UIManager::i()->removeAllPopupScreens(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        apptest::StartupWorld w(std::string("spinner-collect-") + (way[0] == 'C' ? "press" : "away"), spinnerPhone());
        auto spinner = spinnerReadyToSpin(w);
        ASSERT_NE(spinner, nullptr);
        auto* economy = w.shell->economy();
        const std::int64_t before = economy->coins();
        spinner->pressSpin();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 8));
        auto results = popupOf<bonus::DailySpinnerResults>();
        ASSERT_GT(results->reward(), 0);
        w.runUntil([] { return false; }, 24 * 5);
        EXPECT_EQ(w.vaultCoins(), before + results->reward()) << "the service paid the prize with the spin";
        EXPECT_EQ(economy->coins(), before) << "the counter waits for the player";
        leave(*results);
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 4));
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(economy->coins(), before + results->reward()) << "and shows the prize once";
        EXPECT_EQ(economy->coins(), w.vaultCoins());
    }
}

} // namespace
