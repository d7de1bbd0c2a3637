// The slot machine's and the prize wheel's answers from the embedded
// service, headless on the virtual clock: the counts the client shows are the
// service's (its balance, the turns it still owes, the free spin it owes),
// an answer lands only on its own spin, and a first-use spin whose answer was
// lost is shown again, free.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "TutorialPath.h"
#include "WheelSlotWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/slotmachine/SlotMachine.h"
#include "bonus/wheelGame/Spinner.h"
#include "framework/assets/Assets.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"

namespace {

using namespace wheelslot;

constexpr double kLateAnswerMs = 15000;  // past the machine's ten-second wait


// The board the reels show, as the pay table's symbol names.
std::vector<std::string> reelsShown(apptest::StartupWorld& w, bonus::SlotMachine& slots) {
    std::vector<std::string> out;
    for (int n = 1; n <= 3; ++n)
        for (const auto& cell : slots.reel(n)->visibleItems()) out.push_back(cell ? cell->currentLabel() : "?");
    (void)w;
    return out;
}

// The board of the engine's last result, as symbol names, reel by reel.
std::vector<std::string> reelBoardOf(apptest::StartupWorld& w) {
    const bonus::SlotMachineEngine& engine = w.shell->bonus()->slotMachine();
    std::vector<std::string> out;
    for (const auto& reel : engine.result)
        for (std::int32_t id : reel) {
            const bonus::PayTable* symbol = engine.tables()->symbolById(id);
            out.push_back(symbol ? symbol->symbol : "?");
        }
    return out;
}

// A pay table whose every spin wins a line of three wilds, for the client's
// machine and the service's.
void everySpinWinsAFreeSpin(apptest::StartupWorld& w) {
    const auto table = fw::Assets::getLibraryContent("paytables");
    const auto lines = fw::Assets::getLibraryContent("paylines");
    ASSERT_TRUE(table && table->xml() && lines && lines->xml());
    std::string text = table->xml()->root().toString(false);
    const std::string wild = R"(symbol="wild" type="wild" percent="5")";
    const std::size_t at = text.find(wild);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, wild.size(), R"(symbol="wild" type="wild" percent="100")");
    const std::size_t win = text.find("<winpercent");
    ASSERT_NE(win, std::string::npos);
    text.replace(win, text.find("/>", win) + 2 - win,
                 R"(<winpercent amount1="100" amount2="100" amount3="100" amount4="100" amount5="100"/>)");
    ASSERT_TRUE(w.shell->bonus()->slotMachine().load(rt::XmlDocument::parseOrThrow(text)->root(), lines->xml()->root()));
    ASSERT_TRUE(serviceOf(w).slotMachine().load(text, lines->xml()->root().toString(false)));
}

// A spin whose answer comes after the machine stopped waiting, and a newer
// spin asked meanwhile: the late answer is mirrored into the balance but
// never turns the reels while the newer spin waits; the newer one's answer
// is what the reels show, and the balance ends as the vault's.
TEST(SlotWheelAnswersFlow, ALateSlotAnswerIsMirroredButNeverShownOverANewerSpin) {
    apptest::StartupWorld w("slot-late-answer", seeded(""));
    auto slots = slotsPastTheFirstUse(w);
    ASSERT_NE(slots, nullptr);

    serviceOf(w).faults().roomMessageDelayMs = kLateAnswerMs;
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin());
    const double asked = w.loop.nowMs();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin() && slots->spinsEnabled(); }, 400))
        << "the machine stops waiting for the first answer";
    const std::int64_t vaultAfterFirst = w.vaultCoins();
    // The newer spin's answer comes a little after the late one, within its own wait.
    serviceOf(w).faults().roomMessageDelayMs = 6000;
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin()) << "a newer spin is asked";
    ASSERT_TRUE(w.runUntil([&] { return w.loop.nowMs() - asked > kLateAnswerMs + 200; }, 600));
    EXPECT_TRUE(slots->awaitingSpin()) << "the late answer did not end the newer spin's wait";
    EXPECT_FALSE(slots->reel(1)->spinning()) << "nor turned the reels";
    EXPECT_EQ(w.shell->economy()->coins(), vaultAfterFirst) << "its balance was taken";
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 400)) << "the newer spin's answer";
    serviceOf(w).faults().roomMessageDelayMs = 0;
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    EXPECT_EQ(reelsShown(w, *slots), reelBoardOf(w)) << "the reels show the newer spin's board";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
}

// The first-use spin's answer comes too late: the player spins again, still
// at the machine's introduction. The service shows that introduction again
// instead of charging a bet, so the player pays nothing for either spin.
TEST(SlotWheelAnswersFlow, AFirstUseSpinWhoseAnswerWasLostIsShownAgainFree) {
    apptest::StartupWorld w("slot-lost-first", seeded(""));
    reachLobby(w);
    auto slots = slotsReadyToSpin(w);
    ASSERT_NE(slots, nullptr);
    const std::int64_t start = w.vaultCoins();
    ASSERT_EQ(w.shell->economy()->coins(), start);

    serviceOf(w).faults().roomMessageDelayMs = kLateAnswerMs;
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin());
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin() && slots->spinsEnabled(); }, 400));
    ASSERT_FALSE(w.shell->tutorialState()->slotMachineTutorial()) << "the introduction was never shown";
    const std::int64_t introductionPrize = w.vaultCoins() - start;
    serviceOf(w).faults().roomMessageDelayMs = 0;
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    EXPECT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::Prize) << "the introduction's win";
    EXPECT_EQ(slots->lastWin().line, 1);
    EXPECT_TRUE(w.shell->tutorialState()->slotMachineTutorial());
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    w.runUntil([] { return false; }, 24 * 20);  // the first answer comes in meanwhile
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), start + introductionPrize) << "no bet was charged";
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "nor shown as charged";
    const auto& tracked = w.shell->tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "coin_debit"), 0) << "no debit reported";
}

// A free spin won and not played before the machine closed is the service's
// to give: the reopened machine shows it pending, and it charges nothing.
TEST(SlotWheelAnswersFlow, AFreeSpinWonIsStillPendingWhenTheMachineOpensAgain) {
    apptest::StartupWorld w("slot-free-spin-kept", seeded(""));
    auto slots = slotsPastTheFirstUse(w);
    ASSERT_NE(slots, nullptr);
    everySpinWinsAFreeSpin(w);
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    ASSERT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::FreeSpin);
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    slots->close();
    ASSERT_TRUE(slots->dead());
    slots.reset();
    w.loop.advanceFrames(3);

    slots = w.shell->bonus()->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(3);
    EXPECT_TRUE(slots->freeSpinPending()) << "the service owes the won spin";
    rt::TestDriver driver(w.shell->stage());
    auto notice = driver.find("freeSpinMessageMc");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->visible()) << "the machine says the next spin is free";
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t before = w.vaultCoins();
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.vaultCoins(), before) << "the pending free spin charged nothing";
    EXPECT_EQ(w.shell->economy()->coins(), before);
}

// The service's balance in a spin's answer is the client's: coins the vault
// gained that the client was never told of (another device's, an operator's)
// show after the next spin, where a mirrored change would keep them out.
TEST(SlotWheelAnswersFlow, EverySpinAndTurnTakesTheVaultsBalanceFromItsAnswer) {
    apptest::StartupWorld w("answers-take-the-balance", seeded("web"));
    auto slots = slotsPastTheFirstUse(w);
    ASSERT_NE(slots, nullptr);
    serviceOf(w).vault().credit(playerOf(w), 700, "test", 0);
    ASSERT_NE(w.shell->economy()->coins(), w.vaultCoins());
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "after a slot spin";
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    slots->close();
    slots.reset();
    w.loop.advanceFrames(3);

    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));
    serviceOf(w).vault().credit(playerOf(w), 300, "test", 0);
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "after a wheel turn";
}

// The spins were spent where this client cannot see (another device): the
// service refuses the turn and says it owes none, and the wheel follows it,
// so its spin button asks nothing more.
TEST(SlotWheelAnswersFlow, ARefusedWheelTurnLeavesTheSpinsTheServiceOwes) {
    apptest::StartupWorld w("wheel-refused", seeded("web"));
    std::shared_ptr<bonus::Spinner> wheel;
    ASSERT_NO_FATAL_FAILURE(openTheWheelWithSpins(w, wheel));
    rt::TestDriver driver(w.shell->stage());
    bingo::ShellBonus* bonus = w.shell->bonus();
    gs::Service& service = serviceOf(w);
    const std::string key = playerOf(w);
    service.objects().update(
        "PlayerObjects", key, std::nullopt,
        [](gs::DbObject& props) {
            gs::DbObject* data = props.getObject("data");
            gs::DbObject* spins = data ? data->getObject("spins") : nullptr;
            ASSERT_NE(spins, nullptr);
            spins->set("spins", gs::Value(0));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    const std::int64_t owed = service.ledger().allowance(key, gs::Ledger::kSpins);
    if (owed > 0) {
        ASSERT_TRUE(service.ledger().spend(key, gs::Ledger::kSpins, owed));
    }

    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return !wheel->asking(); }, 60)) << "the service answers";
    EXPECT_FALSE(wheel->turning()) << "a refused turn shows nothing";
    EXPECT_EQ(bonus->spins().count(), 0) << "the spins the service owes";
    EXPECT_EQ(driver.text("spinCount"), "0");
    wheel->spinClick();
    EXPECT_FALSE(wheel->asking()) << "no spin left to ask a turn for";
}

// A turn whose answer was lost (held past the run): once the wheel's wait is
// over it asks the same request again, which the service answers from its
// record, so the wheel turns to the prize the service paid; the spin is
// spent and the prize paid once. A second loss ends the wait.
TEST(SlotWheelAnswersFlow, AWheelTurnWhoseAnswerWasLostIsAskedAgainAndPaidOnce) {
    for (const bool secondLost : {false, true}) {
        SCOPED_TRACE(secondLost ? "both answers lost" : "the first answer lost");
        apptest::StartupWorld w(secondLost ? "wheel-lost-twice" : "wheel-lost-answer", seeded("web"));
        std::shared_ptr<bonus::Spinner> wheel;
        ASSERT_NO_FATAL_FAILURE(openTheWheelWithSpins(w, wheel));
        rt::TestDriver driver(w.shell->stage());
        bingo::ShellBonus* bonus = w.shell->bonus();
        const std::int32_t spins = bonus->spins().count();
        gs::Service& service = serviceOf(w);
        const auto turnsPaid = [&]() -> std::int64_t {
            gs::Database& db = service.ledger().database();
            auto table = db.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'wheel_turns'");
            if (!table.step() || table.integer(0) == 0) return 0; // made at the first turn
            auto q = db.prepare("SELECT COUNT(*) FROM wheel_turns WHERE user = ?");
            q.bind(1, playerOf(w));
            return q.step() ? q.integer(0) : -1;
        };
        const std::int64_t paidBefore = turnsPaid();
        constexpr double kLostMs = 3'600'000;
        service.faults().roomMessageDelayMs = kLostMs;
        ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
        ASSERT_TRUE(wheel->asking());
        const double asked = w.loop.nowMs();
        ASSERT_TRUE(w.runUntil([&] { return turnsPaid() == paidBefore + 1; }, 60)) << "the service paid the turn";
        // Within the wait nothing comes; then the request is asked again.
        ASSERT_TRUE(w.runUntil([&] { return w.loop.nowMs() - asked > 9000; }, 400));
        EXPECT_TRUE(wheel->asking());
        if (!secondLost) service.faults().roomMessageDelayMs = 0;
        ASSERT_TRUE(w.runUntil([&] { return !wheel->asking(); }, 24 * 30)) << "the wait ends";
        EXPECT_LT(w.loop.nowMs() - asked, kLostMs) << "not by the first answer";
        EXPECT_EQ(turnsPaid(), paidBefore + 1) << "one turn paid for one request";
        if (secondLost) {
            EXPECT_FALSE(wheel->turning()) << "no answer: the wheel takes clicks again";
            continue;
        }
        EXPECT_TRUE(wheel->turning()) << "the service's answer to the same request turns the wheel";
        ASSERT_TRUE(wheel->lastTurn());
        EXPECT_EQ(bonus->spins().count(), spins - 1) << "one spin spent";
        ASSERT_TRUE(w.runUntil([&] { return !wheel->turning(); }, 24 * 10));
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    }
}

// A turn given up on after its second wait, and a newer turn asked: the
// given-up turn's answer, coming while the newer one waits, shows nothing and
// takes no count, yet the prize the service paid for it is the player's; the
// newer answer turns the wheel to the prize the service drew for it, and the
// counts end as the service's.
TEST(SlotWheelAnswersFlow, AGivenUpTurnsLateAnswerRunsNothingAndTheNewerTurnShowsItsOwn) {
    apptest::StartupWorld w("wheel-given-up-turn", seeded("web"));
    std::shared_ptr<bonus::Spinner> wheel;
    ASSERT_NO_FATAL_FAILURE(openTheWheelWithSpins(w, wheel));
    rt::TestDriver driver(w.shell->stage());
    gs::Service& service = serviceOf(w);
    // The latest turn the service recorded: its prize's type and quantity.
    const auto lastPaid = [&]() -> std::pair<std::string, std::int64_t> {
        auto q = service.ledger().database().prepare(
            "SELECT type, quantity FROM wheel_turns WHERE user = ? ORDER BY id DESC LIMIT 1");
        q.bind(1, playerOf(w));
        return q.step() ? std::pair{q.text(0), q.integer(1)} : std::pair{std::string(), std::int64_t{-1}};
    };
    // What the service paid that the client has not taken into its record.
    const auto unclaimed = [&] {
        return service.ledger().allowance(playerOf(w), gs::Ledger::kTickets) +
               service.ledger().allowance(playerOf(w), gs::Ledger::kPowerUps);
    };
    const std::int64_t unclaimedBefore = unclaimed();
    const std::int32_t spins = w.shell->bonus()->spins().count();
    // Past both of the wheel's ten-second waits, yet before the newer answer.
    service.faults().roomMessageDelayMs = 25000;
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    const double asked = w.loop.nowMs();
    ASSERT_TRUE(w.runUntil([&] { return !wheel->asking(); }, 24 * 30)) << "the wheel gives the turn up";
    ASSERT_LT(w.loop.nowMs() - asked, 25000);
    ASSERT_FALSE(wheel->turning());
    service.faults().roomMessageDelayMs = 8000;
    w.loop.advanceMs(1100);
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(wheel->asking()) << "a newer turn is asked";
    ASSERT_TRUE(w.runUntil([&] { return w.loop.nowMs() - asked > 25500; }, 24 * 10));
    EXPECT_TRUE(wheel->asking()) << "the given-up turn's answer ended the newer turn's wait";
    EXPECT_FALSE(wheel->turning()) << "and turned the wheel";
    EXPECT_EQ(w.shell->bonus()->spins().count(), spins - 1) << "the given-up turn's spin is spent as the service spent it";
    EXPECT_EQ(driver.text("spinCount"), std::to_string(spins - 1)) << "and the wheel's count says so";
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 24 * 10)) << "the newer turn's answer";
    service.faults().roomMessageDelayMs = 0;
    ASSERT_TRUE(wheel->lastTurn());
    EXPECT_EQ(std::pair(wheel->lastTurn()->reward.type, std::int64_t{wheel->lastTurn()->reward.quantity}), lastPaid())
        << "the wheel shows the newer turn's prize";
    ASSERT_TRUE(w.runUntil([&] { return !wheel->turning(); }, 24 * 10));
    w.runUntil([] { return false; }, 24 * 15);  // the given-up turn's second answer comes and goes
    EXPECT_FALSE(wheel->turning()) << "nothing more turns the wheel";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    ASSERT_TRUE(w.shell->saveBeforeQuit(240));
    EXPECT_EQ(unclaimed(), unclaimedBefore) << "a prize the service paid never reached the player's record";
    EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << "the service's record holds another count";
}

// A fresh web player past the tutorial: its start began the daily free
// spin's wait, as the service's first load began its own, so the wheel
// credits no free spin the service does not owe, and the count shown before
// and after the first turn is the service's.
TEST(SlotWheelAnswersFlow, AFreshWebPlayersWheelShowsTheServicesSpinsAndNoFreeSpinBeforeItsDay) {
    apptest::StartupWorld w("wheel-fresh-web", seeded("web"));
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    const std::string stop = apptest::leaveTutorialByItsLobbyButton(w);
    ASSERT_TRUE(stop.empty()) << stop;
    bingo::ShellBonus* bonus = w.shell->bonus();
    EXPECT_NEAR(bonus->daily().lastReceivedSpin(), fw::TimeStamp::utcTime(), 600) << "stamped at the tutorial's start";
    // The lobby's windows taken away: the wheel's first opening gives the
    // first spins.
    for (int pass = 0; pass < 5; ++pass) {
        w.loop.advanceMs(1000);
        fw::UIManager::i()->removeAllPopupScreens();
    }
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_FALSE(bonus->dailyFreeSpinDue()) << "not before its day";
    ASSERT_NE(w.shell->topBar(), nullptr);
    EXPECT_FALSE(w.shell->topBar()->dailyFreeSpinAvailable());

    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->save()->getAttribute("isfreeSpinPaidOut", 0), 0) << "no free spin credited";
    ASSERT_GT(bonus->spins().count(), 0) << "the first spins";
    EXPECT_EQ(bonus->spins().count(), spinsTheServiceOwes(w)) << "at the wheel's opening";
    EXPECT_EQ(driver.text("spinCount"), std::to_string(bonus->spins().count()));

    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the service's turn";
    ASSERT_TRUE(w.runUntil([&] { return !wheel->turning(); }, 24 * 10));
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(bonus->spins().count(), spinsTheServiceOwes(w)) << "after the first turn";
    EXPECT_EQ(driver.text("spinCount"), std::to_string(spinsTheServiceOwes(w)));
}

} // namespace
