// The extra-balls offer: the drawing, the three ways it ends (buy, close,
// time-out), the daubs on the open cards, the re-check and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "round/controls/Lottery.h"

using namespace bingo::round;

namespace {

// Stands in for the animated view: it logs the steps and returns fixed durations, which set the
// timeline the tests rely on. After a purchase at 0 the balls have rolled in at 1000, the daubing
// ends at 1500 and, without a win, the no-bingos clip ends at 3000.
struct RecordingView : LotteryView {
    std::vector<std::string> steps;
    // Keyed by ball position, which starts at 1. Showing the same position again overwrites the
    // earlier entry, so the size counts distinct positions.
    std::map<int, std::pair<std::string, int>> balls;
    void open(int balls, int cost) override { steps.push_back("open " + std::to_string(balls) + " " + std::to_string(cost)); }
    double needleMs() const override { return 8000; }
    void needle(bool running) override { steps.push_back(running ? "needle" : "needle stop"); }
    void hidePanel() override { steps.push_back("hide"); }
    void showBall(int k, const std::string& frame, int number) override { balls[k] = {frame, number}; }
    double playBalls() override { steps.push_back("balls"); return 1000; }
    double playDaubing() override { steps.push_back("daubing"); return 500; }
    double playNoBingos() override { steps.push_back("noBingos"); return 1500; }
};

// A small play world: cards with the numbers daubed on them, the pressed
// bingo buttons and the cards that win at the re-check.
struct World {
    // Cards are numbered from 0, so two cards are 0 and 1.
    int cards = 2;
    std::set<int> pressed;
    std::set<int> winsAtRecheck;
    std::set<int> instantWin; // an extra ball lands on its instant-win cell
    std::map<int, std::vector<int>> daubed;
    std::vector<int> rechecked;
    std::vector<int> collectibles;
    std::vector<int> called;
    int tickets = 10;
    int summaries = 0, resets = 0, removed = 0, noMoney = 0;
    bool usedExtraBalls = false, autoMode = false;
    std::function<void()> noMoneyClosed;
    std::vector<std::string> tracked;
    std::vector<std::string> sounds;

    // The hooks point back into this World, so it must neither move nor be destroyed while a
    // Lottery can still call them.
    LotteryHooks hooks() {
        LotteryHooks h;
        h.world.boughtCards = [this] { return cards; };
        h.world.hasCard = [this](int c) { return c >= 0 && c < cards; };
        h.world.bingoPressed = [this](int c) { return pressed.count(c) > 0; };
        h.world.calledBalls = [this] { return called; };
        h.world.select = [this](int c, int n) { daubed[c].push_back(n); };
        h.world.recheck = [this](int c) {
            // Logged before the result is worked out, so losing cards appear in the list too and
            // the order of the checks can be tested.
            rechecked.push_back(c);
            return winsAtRecheck.count(c) > 0 || instantWin.count(c) > 0;
        };
        h.world.addCollectible = [this](int c) { collectibles.push_back(c); };
        h.world.usedExtraBalls = [this](bool on) { usedExtraBalls = on; };
        h.world.resetOptions = [this] { ++resets; };
        h.world.showSummary = [this] { ++summaries; };
        h.balance = [this] { return tickets; };
        // Takes a signed change: a charge has to arrive as a negative number, so a cost of 3
        // brings 10 down to 7.
        h.addTickets = [this](int d) { tickets += d; };
        h.noMoney = [this](const std::string&, std::function<void()> closed) {
            ++noMoney;
            // The callback is kept instead of run, which leaves the popup open until a test calls
            // it.
            noMoneyClosed = std::move(closed);
        };
        h.autoModeChecked = [this] { return autoMode; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        // Keeps just the event name; the fields are dropped.
        h.track = [this](const std::string& e, const auto&) { tracked.push_back(e); };
        h.removed = [this] { ++removed; };
        return h;
    }
};

// Holds one offer with the clock, view and world it runs on. The lottery is declared last, so it
// is destroyed first, while the objects its hooks point to still exist.
struct Offer {
    rt::Loop loop{true};
    // A fixed seed makes the drawn numbers the same in each run.
    std::mt19937_64 random{7};
    RecordingView view;
    World world;
    std::unique_ptr<Lottery> lottery;

    void open(int balls = 3, int cost = 3) {
        Lottery::Setup s;
        s.balls = balls;
        s.cost = cost;
        s.roomId = 5;
        lottery = std::make_unique<Lottery>(loop, s, world.hooks(), view, random);
    }
    bool sawStep(const std::string& step) const {
        return std::find(view.steps.begin(), view.steps.end(), step) != view.steps.end();
    }
};

std::vector<int> firstCalled(int n) {
    std::vector<int> v;
    // 37 and 75 share no factor, so the products visit each remainder once before repeating: i =
    // 1, 2, 3 gives 38, 75, 37. Up to n = 75 the result has no duplicates and stays within 1 to
    // 75.
    for (int i = 1; i <= n; ++i) v.push_back((i * 37) % 75 + 1);
    return v;
}

} // namespace

TEST(Lottery, DrawsNumbersThatDifferFromEachOtherAndFromEveryCalledBall) {
    struct Case {
        int balls, calledCount;
        std::size_t expected;
    };
    // The expected size is the smaller of the balls asked for and the numbers left: 71 called
    // leaves 4, so asking for 5 gives 4. With 75 called nothing is left, and the draw has to end
    // with an empty result instead of searching on.
    for (const Case c : {Case{3, 40, 3}, Case{5, 40, 5}, Case{5, 71, 4}, Case{3, 74, 1}, Case{3, 75, 0}}) {
        const auto called = firstCalled(c.calledCount);
        // Guards the helper itself: a duplicate among the called numbers would leave more numbers
        // free than the case assumes.
        ASSERT_EQ(std::set<int>(called.begin(), called.end()).size(), static_cast<std::size_t>(c.calledCount));
        // Several seeds are tried because a single lucky sequence could miss a clash with a called
        // number.
        for (unsigned seed = 0; seed < 20; ++seed) {
            std::mt19937_64 random(seed);
            const auto drawn = Lottery::draw(c.balls, called, random);
            ASSERT_EQ(drawn.size(), c.expected) << c.balls << " balls, " << c.calledCount << " called";
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
            for (int n : drawn) {
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 75);
                EXPECT_EQ(std::count(called.begin(), called.end(), n), 0) << n << " was called";
            }
        }
    }
}

TEST(Lottery, ABallShowsItsNumberAtItsColumnsFrame) {
    // Both ends of each column of fifteen are listed, so a boundary that is off by one, such as 15
    // landing in "i", shows up.
    const std::vector<std::pair<int, std::string>> cases = {{1, "b"}, {15, "b"}, {16, "i"}, {30, "i"}, {31, "n"},
                                                            {45, "n"}, {46, "g"}, {60, "g"}, {61, "o"}, {75, "o"}};
    for (const auto& [n, frame] : cases) EXPECT_EQ(Lottery::frameFor(n), frame) << n;

    // Every ball but 46 called: the one extra ball is 46 and shows at "g".
    Offer o;
    for (int n = 1; n <= 75; ++n)
        if (n != 46) o.world.called.push_back(n);
    // Three balls are asked for while one number is left, so the result does not depend on the
    // random sequence.
    o.open(3, 0);
    o.lottery->buy();
    ASSERT_EQ(o.lottery->drawn(), std::vector<int>{46});
    EXPECT_EQ(o.view.balls[1], (std::pair<std::string, int>{"g", 46}));
    EXPECT_EQ(o.view.balls.count(2), 0u) << "fewer balls are shown when fewer numbers are left";
}

TEST(Lottery, FiveBallsWithSeventyOneCalledDrawTheFourLeftAndStillHandOver) {
    Offer o;
    o.world.called = firstCalled(71);
    o.open(5, 2);
    o.lottery->buy();
    ASSERT_EQ(o.lottery->drawn().size(), 4u);
    // Long enough for the whole run without a win: 1000 for the balls, 500 for the daubing and
    // 1500 for the closing clip.
    o.loop.advanceMs(5000);
    EXPECT_EQ(o.world.daubed[1].size(), 4u);
    EXPECT_EQ(o.view.balls.size(), 4u);
    EXPECT_EQ(o.world.called.size(), 71u) << "the drawn numbers stay out of the round's called balls";
    EXPECT_EQ(o.world.summaries, 1);
}

TEST(Lottery, CloseAndTimeOutHandOverAtOnceWithoutDrawingOrDaubing) {
    for (const bool timeOut : {false, true}) {
        Offer o;
        o.open();
        // Exactly the needle's duration, so the time-out has to fire on its last millisecond, not
        // after it.
        if (timeOut) o.loop.advanceMs(8000);
        else o.lottery->close();
        EXPECT_EQ(o.world.summaries, 1) << timeOut;
        EXPECT_EQ(o.world.resets, 1);
        EXPECT_EQ(o.world.removed, 1);
        EXPECT_TRUE(o.lottery->drawn().empty());
        EXPECT_TRUE(o.world.daubed.empty());
        EXPECT_TRUE(o.world.rechecked.empty());
        EXPECT_EQ(o.world.tickets, 10);
        // The first decision wins: the others do nothing.
        o.lottery->buy();
        o.lottery->close();
        // Runs well past the needle and the purchase timeline, so a timer left over from the ended
        // offer would show up as a second summary.
        o.loop.advanceMs(20000);
        EXPECT_EQ(o.world.summaries, 1);
        EXPECT_EQ(o.world.tickets, 10);
    }
}

TEST(Lottery, APressedCardGetsNoBallsAndIsRecheckedOnlyInAutoMode) {
    for (const bool autoMode : {false, true}) {
        Offer o;
        o.world.cards = 3;
        o.world.pressed = {1};
        o.world.autoMode = autoMode;
        o.open();
        o.lottery->buy();
        // The balls take 1000 to roll in, and the daubs must be on the open cards by the time they
        // stop.
        o.loop.advanceMs(1000);
        // Uses count() because operator[] would create the entry whose absence is being tested.
        EXPECT_EQ(o.world.daubed.count(1), 0u);
        EXPECT_EQ(o.world.daubed[0], o.lottery->drawn());
        EXPECT_EQ(o.world.daubed[2], o.lottery->drawn());
        EXPECT_TRUE(o.world.usedExtraBalls);
        o.loop.advanceMs(500);
        // The order runs from the highest card number down. Card 1 has its button pressed, so it
        // joins the re-check just when auto mode is on, although it got no daubs either way.
        const std::vector<int> expected = autoMode ? std::vector<int>{2, 1, 0} : std::vector<int>{2, 0};
        EXPECT_EQ(o.world.rechecked, expected) << autoMode;
    }
}

TEST(Lottery, WinnersTakePositionsLastBoughtFirstAndTheSummaryFollowsTwoSecondsLater) {
    Offer o;
    o.world.cards = 4;
    o.world.winsAtRecheck = {0};
    o.world.instantWin = {2}; // no pattern, but the instant-win cell
    o.open();
    o.lottery->buy();
    o.loop.advanceMs(1600); // rolled in at 1000, daubed until 1500
    EXPECT_EQ(o.world.rechecked, (std::vector<int>{3, 2, 1, 0}));
    // Winners keep the order of the re-check, so card 2 comes before card 0 although both win.
    EXPECT_EQ(o.lottery->winningCards(), (std::vector<int>{2, 0}));
    EXPECT_EQ(o.world.collectibles, (std::vector<int>{2, 0}));
    EXPECT_FALSE(o.sawStep("noBingos"));
    // The hand-over is due WIN_HAND_OVER_MS after the daubing ends at 1500. From 1600 this step
    // stops 100 ms short of it, and the next 200 ms go 100 ms past it.
    o.loop.advanceMs(Lottery::WIN_HAND_OVER_MS - 200);
    EXPECT_EQ(o.world.summaries, 0);
    o.loop.advanceMs(200);
    EXPECT_EQ(o.world.summaries, 1);
    EXPECT_EQ(o.world.removed, 1);
}

TEST(Lottery, NoWinPlaysTheNoBingosClipBeforeTheSummary) {
    Offer o;
    o.open();
    o.lottery->buy();
    o.loop.advanceMs(1600);
    EXPECT_TRUE(o.sawStep("noBingos"));
    EXPECT_EQ(o.world.summaries, 0);
    // The clip starts at 1500 and lasts 1500, so the summary is due at 3000: not yet there at
    // 1600, there at 3100.
    o.loop.advanceMs(1500);
    EXPECT_EQ(o.world.summaries, 1);
    // Comparing the whole list also proves that the sound plays once and that no other sound is
    // heard.
    EXPECT_EQ(o.world.sounds, std::vector<std::string>{Lottery::SOUND});
}

TEST(Lottery, TheCostIsTakenOnceAndAFreeOfferTracksNoDebit) {
    struct Case {
        int cost;
        int ticketsAfter;
        bool debitTracked;
    };
    for (const Case c : {Case{3, 7, true}, Case{0, 10, false}}) {
        Offer o;
        o.open(3, c.cost);
        o.lottery->buy();
        o.loop.advanceMs(5000);
        EXPECT_EQ(o.world.tickets, c.ticketsAfter) << c.cost;
        EXPECT_EQ(std::count(o.world.tracked.begin(), o.world.tracked.end(), "ticket_debit"), c.debitTracked ? 1 : 0);
        EXPECT_EQ(o.lottery->drawn().size(), 3u) << "the balls play whatever they cost";
        EXPECT_EQ(o.world.summaries, 1);
    }
}

TEST(Lottery, MissingTicketsGiveTheDecisionBackAndRestartTheNeedle) {
    Offer o;
    // One ticket short of the cost of 3, so the purchase opens the popup instead of being
    // accepted.
    o.world.tickets = 2;
    o.open(3, 3);
    o.loop.advanceMs(6000);
    o.lottery->buy();
    EXPECT_EQ(o.world.noMoney, 1);
    EXPECT_FALSE(o.lottery->accepted());
    EXPECT_EQ(o.world.tickets, 2);
    // The clock now stands at 13000, past the 8000 at which the needle would first have run out.
    o.loop.advanceMs(7000);
    EXPECT_EQ(o.world.summaries, 0) << "the needle waits for the popup";
    o.world.tickets = 5; // bought some
    o.world.noMoneyClosed();
    // One millisecond short of a full run. A needle that had merely resumed would have had 2000
    // left and would have timed out here.
    o.loop.advanceMs(7999);
    EXPECT_EQ(o.world.summaries, 0) << "the needle runs again from its first frame";
    // The purchase now succeeds: 5 tickets less the cost of 3 leave 2.
    o.lottery->buy();
    o.loop.advanceMs(5000);
    EXPECT_EQ(o.world.tickets, 2);
    EXPECT_EQ(o.world.summaries, 1);
}

TEST(Lottery, DestroyCancelsAPendingHandOver) {
    Offer o;
    // A winner is needed so that, at 1600, the offer is waiting out the delay before the
    // hand-over. That wait is what destroy() has to cancel.
    o.world.winsAtRecheck = {1};
    o.open();
    o.lottery->buy();
    o.loop.advanceMs(1600);
    o.lottery->destroy();
    o.loop.advanceMs(5000);
    EXPECT_EQ(o.world.summaries, 0);
}

// With a room to ask, the balls are the room's: bought, the offer asks for
// them and charges nothing until they come; it daubs only what it was told
// that the round did not call, each once and no more than were bought. A
// refusal, or no answer within the wait, hands over uncharged and undaubed.
TEST(Lottery, TheBallsAreTheOnesTheRoomToldAndARefusalOrSilenceChargesNothing) {
    const struct {
        const char* what;
        std::optional<bool> accepted;  // none: the room never answers
        std::vector<int> told;
        std::vector<int> daubed;
    } cases[] = {
        {"the room's balls", true, {61, 7, 33}, {61, 7, 33}},
        {"called, repeated, outside 1-75 and one too many are dropped", true, {5, 61, 61, 0, 76, 8, 9, 10}, {61, 8, 9}},
        {"refused", false, {}, {}},
        {"no answer", std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer o;
        o.world.cards = 1;
        // In the second case 5 is dropped as called, the second 61 as a repeat, and 0 and 76 as
        // out of range. 61, 8 and 9 then fill the three bought places, so 10 is one too many.
        o.world.called = {1, 2, 3, 4, 5};
        std::vector<int> asked;
        LotteryHooks hooks = o.world.hooks();
        // World::hooks() leaves this hook unset, which is why the other tests get their balls from
        // the offer's own draw.
        hooks.askBalls = [&asked](int count) {
            asked.push_back(count);
            return true;
        };
        Lottery::Setup s;
        s.balls = 3;
        s.cost = 4;
        o.lottery = std::make_unique<Lottery>(o.loop, s, std::move(hooks), o.view, o.random);
        o.lottery->buy();
        // The list must hold one entry, the number of balls bought, so asking twice would fail
        // too.
        EXPECT_EQ(asked, std::vector<int>{3});
        EXPECT_EQ(o.world.tickets, 10) << "nothing charged before the answer";
        EXPECT_TRUE(o.lottery->drawn().empty());
        if (c.accepted) o.lottery->told(*c.accepted, c.told);
        // Covers the full answer wait plus a played-out purchase, so the same step serves an
        // answered, a refused and an unanswered request.
        o.loop.advanceMs(Lottery::ANSWER_WAIT_MS + 5000);
        EXPECT_EQ(o.lottery->drawn(), c.daubed);
        EXPECT_EQ(o.world.daubed[0], c.daubed);
        // 10 tickets less the cost of 4 leave 6. The refused and unanswered cases daub nothing and
        // keep all 10.
        EXPECT_EQ(o.world.tickets, c.daubed.empty() ? 10 : 6) << "charged once the balls came";
        EXPECT_EQ(o.world.summaries, 1) << "the offer hands over whatever happened";
        // These numbers are in range and were not called, so nothing but the lateness of the
        // answer can keep them off the card.
        o.lottery->told(true, {70, 71, 72});
        EXPECT_EQ(o.world.daubed[0], c.daubed) << "a late answer changes nothing";
    }
}
