// The summary credits a finished round inside its construction.
#include <gtest/gtest.h>

#include "SummaryFixture.h"
#include "service/TransWatch.h"

namespace eco::summary {
namespace {

using testing::SummaryFixture;

// Input and expectation of one finished round. What the summary shows and what reaches the stores
// are listed separately because they can differ: the offline new tutorial shows 50 coins and 16
// tickets but credits neither.
struct CreditCase {
    const char* name;
    const char* roomType;
    std::vector<int> myPos;
    // The consolation needs a round ended by the server and no winning position: 3 coins become
    // 28. The same loss ended by the player stays at 3.
    bool endsByServer;
    int money, xp, tickets;
    // Doubling covers coins and tickets but not XP: 100 coins, 40 XP and 5 tickets become 200, 40
    // and 10.
    bool doublePayout;
    TutorialState tutorial;
    // The tutorial top-up depends on this value. From 0, a round worth 30 XP is raised to 90
    // earned; from 90 nothing is added, and the player ends at 120.
    std::uint32_t startXp;
    // Expected: shown and credited.
    int coins, earnedXp, earnedTickets;
    std::int64_t creditedCoins, creditedTickets;
    std::uint32_t xpAfter;
};

// server decides whether the shown amounts are also credited. In both variants the round's 2
// tickets are replaced by 16, and the XP is credited either way.
TutorialState newTutorial(bool server) {
    TutorialState t;
    t.showing = t.newTutorial = true;
    t.displayServerTutorial = server;
    return t;
}
// In this tutorial the round's own coins and XP are dropped, so 50 coins and 30 XP become 0 and
// only the 16 tickets remain.
TutorialState pandaTutorial() {
    TutorialState t;
    t.pandaTutorial = true;
    return t;
}

class Crediting : public ::testing::TestWithParam<CreditCase> {};

TEST_P(Crediting, ShowsAndCreditsTheRoundsAmounts) {
    const CreditCase& c = GetParam();
    SummaryFixture f;
    // Must be set before the build, because the crediting happens during construction and reads
    // the XP held at that moment.
    f.xp->setXPDirect(c.startXp);
    f.services.tutorial = c.tutorial;
    SummaryRound r = SummaryFixture::classicRound();
    r.roomType = c.roomType;
    r.myPos = c.myPos;
    r.endsByServer = c.endsByServer;
    r.money = c.money;
    r.xp = c.xp;
    r.tickets = c.tickets;
    r.doublePayout = c.doublePayout;
    auto summary = f.build(r);
    ASSERT_FALSE(summary->failed());
    // The first three checks read the summary, the last three the stores, so a difference shows
    // whether the calculation or the crediting went wrong.
    EXPECT_EQ(summary->coins(), c.coins);
    EXPECT_EQ(summary->xp(), c.earnedXp);
    EXPECT_EQ(summary->tickets(), c.earnedTickets);
    EXPECT_EQ(f.coins->coins(), c.creditedCoins);
    EXPECT_EQ(f.tickets->tickets(), c.creditedTickets);
    EXPECT_EQ(f.xp->xp(), c.xpAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Crediting,
    ::testing::Values(
        CreditCase{"ConsolationWithoutABingo", "classic", {}, true, 3, 4, 0, false, {}, 80, 28, 4, 0, 28, 0, 84},
        CreditCase{"NoConsolationWithABingo", "classic", {2}, true, 100, 40, 6, false, {}, 80, 100, 40, 6, 100, 6, 120},
        CreditCase{"NoConsolationWhenThePlayerEndedIt", "classic", {}, false, 3, 4, 0, false, {}, 0, 3, 4, 0, 3, 0, 4},
        CreditCase{"DoublePayoutDoublesCoinsAndTickets", "classic", {1}, false, 100, 40, 5, true, {}, 0, 200, 40, 10,
                   200, 10, 40},
        CreditCase{"TutorialTopUpToLevelTwo", "tutorial", {1}, false, 50, 30, 2, false, {}, 0, 50, 90, 2, 50, 2, 90},
        CreditCase{"TutorialTopUpNotNeededAtLevelTwo", "tutorial", {1}, false, 50, 30, 2, false, {}, 90, 50, 30, 2, 50,
                   2, 120},
        CreditCase{"OfflineNewTutorialShowsSixteenTicketsAndCreditsNone", "tutorial", {1}, false, 50, 30, 2, false,
                   newTutorial(false), 0, 50, 90, 16, 0, 0, 90},
        CreditCase{"ServerNewTutorialCreditsSixteenTickets", "tutorial", {1}, false, 50, 30, 2, false,
                   newTutorial(true), 0, 50, 90, 16, 50, 16, 90},
        CreditCase{"PandaTutorialEarnsOnlySixteenTickets", "pandaJam", {1}, false, 50, 30, 2, false, pandaTutorial(),
                   0, 0, 0, 16, 0, 16, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The award check reads the round's coins as credited, before any doubling:
// a lost round's consolation counts towards the coin conditions.
TEST(CreditingOrder, TheAwardCheckSeesTheConsolationCoins) {
    // A lost round has 3 coins plus the room's 25 checked as 28. The doubled row still expects 3,
    // not 6, which fixes the check's place between the consolation and the doubling.
    const struct {
        std::vector<int> myPos;
        bool doublePayout;
        std::int64_t checked;
    } cases[] = {{{}, false, 28}, {{2}, false, 3}, {{2}, true, 3}};
    for (const auto& c : cases) {
        SummaryFixture f;
        SummaryRound r = SummaryFixture::classicRound();
        r.myPos = c.myPos;
        r.endsByServer = true;
        r.money = 3;
        r.doublePayout = c.doublePayout;
        auto summary = f.build(r);
        ASSERT_FALSE(summary->failed());
        EXPECT_EQ(f.collections.checkedCoins, c.checked) << c.myPos.size() << " " << c.doublePayout;
    }
}

// The round's own totals count the consolation coins too: 20 coins of
// daubs in a lost round of a room paying 25 make 45.
TEST(CreditingOrder, TheRoundTotalsTakeTheConsolationCoins) {
    const struct {
        std::vector<int> myPos;
        int total;
    } cases[] = {{{}, 45}, {{2}, 20}};
    for (const auto& c : cases) {
        SummaryFixture f;
        // Stands for the total the round has already collected from its daubs. The callback adds
        // to it, so the summary must pass on just the consolation; passing the whole 45 would
        // count the 20 twice.
        int roundMoney = 20;
        f.services.addToRoundCoins = [&](int coins) { roundMoney += coins; };
        SummaryRound r = SummaryFixture::classicRound();
        r.myPos = c.myPos;
        r.endsByServer = true;
        r.money = 20;
        auto summary = f.build(r);
        ASSERT_FALSE(summary->failed());
        EXPECT_EQ(roundMoney, c.total) << c.myPos.size();
        EXPECT_EQ(summary->coins(), c.total);
    }
}

// The trace pins the order that other tests rely on: the consolation precedes the award check, XP
// and coins are credited before the tickets, and the refund markers are cleared last.
TEST(CreditingOrder, TheTwentyStepsRunInOrderOnce) {
    SummaryFixture f;
    SummaryRound r = SummaryFixture::classicRound();
    r.myPos = {1};
    r.money = 300;
    r.xp = 60;
    r.tickets = 10;
    auto summary = f.build(r);
    const std::vector<std::string> expected = {
        "1 transaction",  "2 powerUpCount",  "3 consolation",       "4 tutorialTopUp",    "5 achievements",
        "6 collectionCheck", "7 earned",     "8 roundEnd",          "9 xp",               "10 newTutorialTickets",
        "11 coins",       "12 tickets",      "13 baseScreen",       "14 display",         "15 tournament",
        "16 firstRound",  "17 cardOptions",  "18 transactionEnd",   "19 completedPuppies", "20 refundMarkers"};
    EXPECT_EQ(summary->trace(), expected);
    // The markers are cleared in the final step, so a set-up that breaks off earlier leaves them
    // in place.
    EXPECT_EQ(f.refundClears, 1);
    EXPECT_EQ(f.collections.log, (std::vector<std::string>{"doCheck", "completedPuppies"}));
    ASSERT_EQ(f.achievements.calls.size(), 1u);
    EXPECT_EQ(f.achievements.calls[0].coins, 300) << "the achievements see the coins before doubling";
    EXPECT_EQ(f.events, (std::vector<std::string>{"ROUND_DAUBPRIZES", "ROUND_END", "ticket_credit", "xp_earned"}));
    // The balance in the report already includes the round's 300 coins, although the roundEnd step
    // stands before the coins step.
    EXPECT_EQ(f.fields["ROUND_END"]["regular_curr_balance"], "300");
    EXPECT_EQ(f.fields["ROUND_END"]["mode"], "manual");
    EXPECT_EQ(summary->winningCards(), std::vector<int>{2});
    EXPECT_EQ(f.sounds.front(), "bingo_solo");
}

TEST(CreditingOrder, FirstRoundIsMarkedOnlyInAClassicRoom) {
    for (const char* type : {"classic", "pattern", "tutorial"}) {
        SummaryFixture f;
        int conversions = 0;
        f.services.firstRoundConversion = [&] { ++conversions; };
        SummaryRound r = SummaryFixture::classicRound();
        r.roomType = type;
        // Each result is discarded at once, since constructing the summary is enough to set the
        // mark. The second build shares the same save, finds the mark there, and must not convert
        // again.
        f.build(r);
        f.build(r);
        const bool classic = std::string(type) == "classic";
        EXPECT_EQ(f.save.getAttribute(GameResume::FIRST_ROUND, 0), classic ? 1 : 0) << type;
        EXPECT_EQ(conversions, classic ? 1 : 0) << type << ": only the first classic summary converts";
    }
}

TEST(CreditingOrder, TheTournamentStoresTheRoundAndSendsTheDaysTotal) {
    SummaryFixture f;
    // -1 stands for a round not yet played. Adding it to the sum would lower the score.
    f.tournament.rounds = {120, -1, 80, -1, -1};
    // The round number counts from 1, so this round's 50 coins land at index 1. The total is then
    // 120 + 50 + 80 = 250, to which the offset is added before sending.
    f.tournament.current = 2;
    std::vector<std::int64_t> sent;
    f.services.sendTournamentScore = [&](std::int64_t s) { sent.push_back(s); };
    SummaryRound r = SummaryFixture::classicRound();
    r.roomType = "tournament";
    r.myPos = {1};
    r.money = 50;
    // Set above zero so that the 0 daubs expected below come from the room type and not from an
    // empty round.
    r.megaDaubs = 7;
    auto summary = f.build(r);
    EXPECT_EQ(f.tournament.rounds[1], 50);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], 250 + GameResume::SCORE_OFFSET) << "unplayed rounds are skipped";
    EXPECT_EQ(summary->daubs(), 0) << "the tournament shows no daubs";
}

// Nothing is rolled back after a failure: the player keeps what the completed steps credited, and
// open() returns null instead of a half-built summary.
TEST(CreditingFailure, AFailedSetUpKeepsItsCreditsShowsTheErrorAndResetsTheWorld) {
    SummaryFixture f;
    f.services.beforeStep = [](int step) {
        // The hook runs before the step with this number, so step 11 has credited the coins and
        // step 12 has not credited the tickets.
        if (step == 12) throw std::runtime_error("missing continueBtn");
    };
    std::vector<std::string> logged;
    f.services.log = [&](const std::string& line) { logged.push_back(line); };
    SummaryRound r = SummaryFixture::classicRound();
    r.myPos = {1};
    r.money = 300;
    r.xp = 60;
    r.tickets = 10;
    auto summary = GameResume::open(r, {}, f.services);
    EXPECT_EQ(summary, nullptr) << "a failed summary never reaches the popup list";
    EXPECT_EQ(f.failures, std::vector<std::string>{"Error loading Game Resume 5000"});
    EXPECT_EQ(f.worldResets, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Error loading game resume: missing continueBtn");
    EXPECT_EQ(f.xp->xp(), 60u) << "steps before the failure stay done";
    EXPECT_EQ(f.coins->coins(), 300);
    EXPECT_EQ(f.tickets->tickets(), 0);
    // Clearing is step 20, which a set-up stopped at step 12 does not reach.
    EXPECT_EQ(f.refundClears, 0);
}

TEST(CreditingFailure, UnreadableWinnerEntriesRecordNoWinningCard) {
    SummaryFixture f;
    SummaryRound r = SummaryFixture::classicRound();
    // The third field names the card. The first entry is too short to have one, the second names
    // card 7, the third is not a number, and the last is the one that yields a card.
    r.winners = {"a&b", "me&Me&7&0", "me&Me&x&0", "me&Me&3&0"};
    // The 9 points past the end of the four entries and must be passed over without failing the
    // set-up.
    r.myPos = {1, 2, 3, 4, 9};
    auto summary = f.build(r);
    ASSERT_FALSE(summary->failed());
    EXPECT_EQ(summary->winningCards(), std::vector<int>{3});
}

} // namespace
} // namespace eco::summary
