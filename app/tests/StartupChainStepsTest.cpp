/*
 * Checks two small start-up steps by direct calls, with no world or shell running. The refund
 * check gets its surroundings as callbacks, so each table row sets the conditions and counters
 * record which steps ran. The start counter works on a plain JSON record, which the test inspects
 * after each call.
 */
#include <gtest/gtest.h>

#include "app/startup/PlatformCount.h"
#include "app/economy/RefundCheck.h"

namespace {

using bingo::RefundOutcome;

// The four flags are the conditions fed to the callbacks; outcome, noticeSet and popupChain are
// what must follow from them.
struct RefundCase {
    const char* name;
    bool disabled, owed, merging, lobbyShown;
    RefundOutcome outcome;
    bool noticeSet, popupChain;
};

class RefundChecks : public ::testing::TestWithParam<RefundCase> {};

TEST_P(RefundChecks, PayOnceOrRunTheLobbysPopupChain) {
    const RefundCase& c = GetParam();
    int paid = 0, refreshed = 0, chains = 0;
    std::string notice;
    bingo::RefundCheckSteps s;
    s.disabled = [&] { return c.disabled; };
    // The stores empty themselves once paid: a second check finds nothing.
    bool stored = c.owed;
    // An empty text means nothing was owed. The flag is copied before it is cleared, so the first
    // call still reports the refund and later ones do not.
    s.pay = [&] {
        ++paid;
        const bool had = stored;
        stored = false;
        return had ? std::string("You've got a 3 tickets refund.") : std::string();
    };
    s.setRefundNotice = [&](const std::string& text) { notice = text; };
    s.refreshTickets = [&] { ++refreshed; };
    s.merging = [&] { return c.merging; };
    s.lobbyShown = [&] { return c.lobbyShown; };
    s.runPopupChain = [&] { ++chains; };

    EXPECT_EQ(bingo::verifyRefund(s), c.outcome);
    EXPECT_EQ(!notice.empty(), c.noticeSet);
    EXPECT_EQ(refreshed, c.noticeSet ? 1 : 0);
    EXPECT_EQ(chains, c.popupChain ? 1 : 0);
    EXPECT_EQ(paid, c.disabled ? 0 : 1) << "a disabled refund does not even read the stores";
    // The callbacks hold references to the same locals, so this second check sees the emptied
    // store. The notice is cleared first, or the old text would hide whether a new one was set.
    if (c.outcome == RefundOutcome::Paid) {
        notice.clear();
        EXPECT_NE(bingo::verifyRefund(s), RefundOutcome::Paid) << "paid once only";
        EXPECT_TRUE(notice.empty());
    }
}

// The rows also fix precedence. "disabled" has a refund owed and the lobby shown, yet neither
// notice nor chain follows; "nothingWhileMerging" differs from "nothingInLobby" only in merging,
// which holds the chain back.
INSTANTIATE_TEST_SUITE_P(
    RefundCheck, RefundChecks,
    ::testing::Values(RefundCase{"disabled", true, true, false, true, RefundOutcome::Disabled, false, false},
                      RefundCase{"owed", false, true, false, true, RefundOutcome::Paid, true, false},
                      RefundCase{"owedElsewhere", false, true, false, false, RefundOutcome::Paid, true, false},
                      RefundCase{"nothingInLobby", false, false, false, true, RefundOutcome::PopupChain, false, true},
                      RefundCase{"nothingInRoom", false, false, false, false, RefundOutcome::Nothing, false, false},
                      RefundCase{"nothingWhileMerging", false, false, true, true, RefundOutcome::Nothing, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlatformCount, EachDeviceAndRuntimeCountsItsOwnStarts) {
    // The record starts with a string where the counts belong, so the first count has to replace
    // it with an object.
    nlohmann::json properties = {{"platforms", "not an object"}, {"tickets", 4}};
    const std::string key = bingo::platformKey("Android", "Linux 5.4", "11,2,202");
    EXPECT_EQ(key, "Android;Linux 5.4;11,2,202");
    for (int start = 1; start <= 3; ++start) EXPECT_EQ(bingo::countPlatformStart(properties, key), start);
    // Only the last part of the key differs, which is enough for a separate count starting at 1.
    const std::string newer = bingo::platformKey("Android", "Linux 5.4", "12,0,0");
    EXPECT_EQ(bingo::countPlatformStart(properties, newer), 1);
    EXPECT_EQ(properties["platforms"], (nlohmann::json{{key, 3}, {newer, 1}}));
    EXPECT_EQ(properties["tickets"], 4) << "nothing else in the record changes";

    properties["platforms"][key] = -7; // a count that cannot be: counted afresh
    // Adding one to the stored value would give -6; the expected result is 1.
    EXPECT_EQ(bingo::countPlatformStart(properties, key), 1);
}

} // namespace
