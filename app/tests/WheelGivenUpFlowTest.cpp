// The prize wheel's turns given up on, from the app's wiring over the
// embedded service on the virtual clock: what the service paid for such a
// turn reaches the player once, whether its answers come late or never (the
// next turn asks its id again), the free spin it took is taken, and the
// wheel's other buttons wait with the turn.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WheelSlotWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/wheelGame/Spinner.h"
#include "framework/time/TimeStamp.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"

namespace {

using namespace wheelslot;

constexpr double kLostMs = 3'600'000;  // held past the run: both answers lost

// The turns the service recorded for the player.
std::int64_t turnsPaid(apptest::StartupWorld& w) {
    gs::Database& db = serviceOf(w).ledger().database();
    auto table = db.prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'wheel_turns'");
    if (!table.step() || table.integer(0) == 0) return 0;  // made at the first turn
    auto q = db.prepare("SELECT COUNT(*) FROM wheel_turns WHERE user = ?");
    q.bind(1, playerOf(w));
    return q.step() ? q.integer(0) : -1;
}

// What the service paid that the client has not taken into its record.
std::int64_t unclaimed(apptest::StartupWorld& w) {
    gs::Ledger& ledger = serviceOf(w).ledger();
    return ledger.allowance(playerOf(w), gs::Ledger::kTickets) + ledger.allowance(playerOf(w), gs::Ledger::kPowerUps) +
           ledger.allowance(playerOf(w), gs::Ledger::kSpins);
}

// The wheel clicked, then given up after its two waits, the service having paid.
void giveUpATurn(apptest::StartupWorld& w, bonus::Spinner& wheel, double delayMs) {
    rt::TestDriver driver(w.shell->stage());
    const std::int64_t paidBefore = turnsPaid(w);
    serviceOf(w).faults().roomMessageDelayMs = delayMs;
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(wheel.asking());
    ASSERT_TRUE(w.runUntil([&] { return turnsPaid(w) == paidBefore + 1; }, 60)) << "the service paid the turn";
    ASSERT_TRUE(w.runUntil([&] { return !wheel.asking(); }, 24 * 30)) << "the wheel gives the turn up";
    ASSERT_FALSE(wheel.turning());
}

bool takesPresses(rt::TestDriver& driver, const std::string& name) {
    auto button = std::dynamic_pointer_cast<rt::InteractiveObject>(driver.find(name));
    return button && button->mouseEnabled();
}

// Both answers of a given-up turn lost: the player's next click asks its id
// again beside the new turn, so the turn the service paid then is credited
// (unshown, its spin spent) and the new turn shows its own; the prize reaches
// the player's record once and the counts end as the service's. Two such
// turns in a row are both asked again, neither left to the service.
class WheelGivenUpLost : public ::testing::TestWithParam<int> {};

TEST_P(WheelGivenUpLost, AGivenUpTurnWhoseAnswersWereLostIsCreditedOnceByTheNextClick) {
    const int lost = GetParam();
    apptest::StartupWorld w("wheel-given-up-click-" + std::to_string(lost), seeded("web"));
    std::shared_ptr<bonus::Spinner> wheel;
    ASSERT_NO_FATAL_FAILURE(openTheWheelWithSpins(w, wheel));
    // Spins a pack paid (a recorded cause), so a turn is left to click after the lost ones.
    serviceOf(w).ledger().record(playerOf(w), "spin pack", gs::Ledger::kSpins, 3);
    ASSERT_TRUE(w.shell->bonus()->spins().add(3));
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t unclaimedBefore = unclaimed(w);
    const std::int32_t spins = w.shell->bonus()->spins().count();
    for (int turn = 0; turn < lost; ++turn) {
        ASSERT_NO_FATAL_FAILURE(giveUpATurn(w, *wheel, kLostMs));
        w.loop.advanceMs(1100);
    }
    const std::int64_t paid = turnsPaid(w);
    serviceOf(w).faults().roomMessageDelayMs = 0;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(wheel->asking()) << "the next click asks a turn";
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the next click's answer turns the wheel";
    EXPECT_EQ(turnsPaid(w), paid + 1) << "the given-up turns told again, the new one drawn";
    EXPECT_EQ(w.shell->bonus()->spins().count(), spins - lost - 1) << "a spin spent for each turn";
    ASSERT_TRUE(w.runUntil([&] { return !wheel->turning(); }, 24 * 10));
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
    ASSERT_TRUE(w.shell->saveBeforeQuit(240));
    EXPECT_EQ(unclaimed(w), unclaimedBefore) << "what the service paid reached the player's record";
    EXPECT_EQ(w.storedTickets(), w.shell->economy()->tickets()) << "the service's record holds another count";
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelGivenUpLost, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "_lost"; });

// A daily free spin credited, then a turn given up on whose answer still
// comes: the service paid a turn, so the free spin is taken as if it were
// shown, and the next one is due a day from then.
TEST(WheelGivenUpFlow, AGivenUpTurnTheServicePaidTakesTheFreeSpinCredited) {
    apptest::StartupWorld w("wheel-given-up-free-spin", seeded("web"));
    ASSERT_NO_FATAL_FAILURE(reachLobby(w));
    bingo::ShellBonus* bonus = w.shell->bonus();
    ASSERT_TRUE(bonus->dailyFreeSpinDue()) << "a player past the tutorial who never took one";
    rt::TestDriver driver(w.shell->stage());
    auto wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_EQ(w.shell->save()->getAttribute("isfreeSpinPaidOut", 0), 1) << "the wheel credited the free spin";

    ASSERT_NO_FATAL_FAILURE(giveUpATurn(w, *wheel, 25000));
    ASSERT_TRUE(w.runUntil([&] { return w.shell->save()->getAttribute("isfreeSpinPaidOut", 0) == 0; }, 24 * 10))
        << "the late answer took the free spin";
    EXPECT_NEAR(bonus->daily().lastReceivedSpin(), fw::TimeStamp::utcTime(), 60) << "its day starts now";
    EXPECT_FALSE(bonus->dailyFreeSpinDue());
    EXPECT_FALSE(wheel->turning()) << "and shows nothing";
}

// From the click to the result, back and the spin shop take no press, as
// the turning wheel's do; a turn given up on gives both back.
TEST(WheelGivenUpFlow, BackAndMoreSpinsWaitFromTheClickAndComeBackWhenTheTurnIsGivenUp) {
    apptest::StartupWorld w("wheel-given-up-buttons", seeded("web"));
    std::shared_ptr<bonus::Spinner> wheel;
    ASSERT_NO_FATAL_FAILURE(openTheWheelWithSpins(w, wheel));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(takesPresses(driver, "backBtn") && takesPresses(driver, "plusSpinsBtn"));
    serviceOf(w).faults().roomMessageDelayMs = kLostMs;
    ASSERT_TRUE(click(driver, "spinBtn")) << driver.lastError();
    ASSERT_TRUE(wheel->asking());
    EXPECT_FALSE(takesPresses(driver, "backBtn")) << "while the turn is asked";
    EXPECT_FALSE(takesPresses(driver, "plusSpinsBtn")) << "while the turn is asked";
    wheel->close();
    w.loop.advanceFrames(30);
    EXPECT_EQ(apptest::popupOf<bonus::Spinner>(), wheel) << "the wheel stays while its turn is asked";
    ASSERT_TRUE(w.runUntil([&] { return !wheel->asking(); }, 24 * 30)) << "the wheel gives the turn up";
    EXPECT_TRUE(takesPresses(driver, "backBtn")) << "given up: back again";
    EXPECT_TRUE(takesPresses(driver, "plusSpinsBtn")) << "given up: the spin shop again";
    ASSERT_TRUE(click(driver, "backBtn")) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return apptest::popupOf<bonus::Spinner>() == nullptr; }, 60)) << "and back closes it";
}

} // namespace
