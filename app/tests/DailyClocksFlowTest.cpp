// The daily tickets' and the daily free spin's clocks, in the running app:
// every start of a new player's tutorial starts both, the guest merges'
// welcome as well as the lobby's own start of it, so the first of each is
// due a day later.
#include <gtest/gtest.h>

#include <memory>

#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/startup/GuestMergeFeatures.h"
#include "framework/time/TimeStamp.h"

namespace {

// The merged record's welcome, through the neighbour the app hands the
// guests' merges (it reads the bonuses as the start-up module's holder).
void mergeWelcomeStartsTheClocks(apptest::StartupWorld& w) {
    std::unique_ptr<bingo::ShellBonus> holder(w.shell->bonus());
    const std::shared_ptr<bingo::GuestMergeBonus> merge = bingo::guestMergeBonus(holder);
    merge->startDailyClock();
    (void)holder.release();  // the shell's own: only lent to the neighbour
}

TEST(DailyClocksFlow, TheGuestMergesWelcomeStartsTheDailyTicketsAndTheFreeSpinClocks) {
    apptest::StartupWorld w("daily-clocks-merge");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    daily.deleteLastReceivedSpin();
    daily.deleteLastReceivedBonus();
    ASSERT_TRUE(w.shell->bonus()->dailyFreeSpinDue() || w.shell->bonus()->freeSpinPaidOut())
        << "no clock: the free spin would be offered at once";
    mergeWelcomeStartsTheClocks(w);
    const double now = fw::TimeStamp::utcTime();
    EXPECT_NEAR(daily.lastReceivedBonus(), now, 5) << "the first daily tickets are a day away";
    EXPECT_NEAR(daily.lastReceivedSpin(), now, 5) << "and so is the first daily free spin";
    EXPECT_FALSE(w.shell->bonus()->dailyFreeSpinDue());
}

} // namespace
