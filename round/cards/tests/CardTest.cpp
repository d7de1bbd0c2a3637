/*
 * Runs whole cards against a fake table that logs outgoing messages and holds back delayed work
 * until a test releases it. Building a card already sends messages, for the centre and for numbers
 * called earlier, so many tests clear the log first. Bingo outcomes do not end a card at once:
 * they queue an end, which then asks for the end-of-game test a single time. Power-ups go through
 * the same queue when they have a falling clip to show.
 */
#include <gtest/gtest.h>

#include <map>

#include "round/cards/Card.h"

using namespace bingo::round;

namespace {
// B 1-5, I 16-20, N 31-35, G 46-50, O 61-65.
const char* kNumbers = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65,";

// The hooks capture this, so the table must stay in place and outlive its cards; each test
// declares it first for that reason. The fixed seed makes the random draws repeat from run to run.
struct Table {
    std::vector<std::string> sent;
    std::vector<std::pair<double, std::function<void()>>> pending;
    std::set<int> called;
    PatternDescription patterns = PatternDescription::parse(
        R"([{"name":"column_1","daubs":"11,12,13,14,15"},{"name":"row_1","daubs":"11,21,31,41,51"}])");
    std::mt19937_64 random{5};

    CardHooks hooks() {
        CardHooks h;
        h.cell.sendSelect = [this](int c, int n, const std::string& s) { sent.push_back("select " + std::to_string(c) + " " + std::to_string(n) + " " + s); };
        h.cell.sendCover = [this](int c, int n) { sent.push_back("cover " + std::to_string(c) + " " + std::to_string(n)); };
        h.cell.sendChange = [this](int c, int col, int r, int n) {
            sent.push_back("change " + std::to_string(c) + " " + std::to_string(col) + std::to_string(r) + " " + std::to_string(n));
        };
        h.cell.numberCalled = [this](int n) { return called.count(n) > 0; };
        h.sendBingo = [this](int c) { sent.push_back("bingo " + std::to_string(c)); };
        h.fallingDaub = [this](const std::string& clip, int, int, double delay, std::function<void()> done) {
            sent.push_back("fall " + clip);
            // Unlike a fall that ends at once, this one is queued, so a test can look at the card
            // between the start of the clip and its landing.
            pending.emplace_back(delay, std::move(done));
        };
        h.later = [this](double ms, std::function<void()> f) { pending.emplace_back(ms, std::move(f)); };
        return h;
    }
    // The queue is swapped out before it runs, so work queued by a callback waits for the next
    // call and cannot disturb the loop. Items run in the order they were queued; their delays are
    // recorded but not used for sorting.
    void runPending() {
        auto now = std::exchange(pending, {});
        for (auto& p : now) p.second();
    }
    // Option is one-based while messages carry the index, so the default option 2 is logged as
    // card 1.
    std::unique_ptr<Card> card(CardRoom room = {}, int option = 2) {
        return std::make_unique<Card>(room, hooks(), kNumbers, option, patterns, random);
    }
};
} // namespace

// Number 4 was called before the card existed, so the card sends its select by itself. Until the
// answer comes, cell 3 counts as a bad daub; selectNumber with true confirms it. The centre needs
// no answer, as it is covered directly.
TEST(CardTest, CreationCoversTheCentreMarksThePatternAndReplaysCalledNumbers) {
    Table t;
    t.called = {4};
    auto card = t.card();
    EXPECT_EQ(t.sent, (std::vector<std::string>{"select 1 4 normal", "cover 1 33"}));
    EXPECT_EQ(card->currentPattern(), (std::vector<std::string>{"11", "12", "13", "14", "15"}));
    EXPECT_TRUE(card->getCardNumber(3, 3).bingoBall());
    // Column 0 does not exist; the lookup falls back to the first cell.
    EXPECT_EQ(&card->getCardNumber(0, 3), &card->getCardNumber(1, 1));
    EXPECT_EQ(card->getDaubs()[12], 1);
    EXPECT_EQ(card->getBadDaubs()[3], 1) << "sent, not yet confirmed";
    card->selectNumber(4, true);
    EXPECT_EQ(card->getDaubs()[3], 1);
}

// Without the centre there are 24 cells to fill, and double thunders are placed first. A wish for
// 20 and 10 leaves 24 - 20 = 4 thunders, and 30 and 30 leaves none.
TEST(CardTest, ThundersAreCappedAtTheFreeNormalCells) {
    const struct {
        int doubles, thunders, expectDoubles, expectThunders;
    } cases[] = {{1, 2, 1, 2}, {0, 0, 0, 0}, {20, 10, 20, 4}, {30, 30, 24, 0}};
    for (const auto& c : cases) {
        Table t;
        CardRoom room;
        room.minDoubleThunder = c.doubles;
        room.minThunderTile = c.thunders;
        auto card = t.card(room);
        int doubles = 0, thunders = 0;
        for (const auto& column : card->specials())
            for (const auto& s : column) {
                doubles += s == "doubleThunder";
                thunders += s == "thunder";
            }
        EXPECT_EQ(doubles, c.expectDoubles) << c.doubles << "/" << c.thunders;
        EXPECT_EQ(thunders, c.expectThunders) << c.doubles << "/" << c.thunders;
        EXPECT_EQ(card->specials()[2][2], "free");
    }
}

// The service's draw stands in for the card's own: its cells and no other,
// whatever the room's counts, the free centre kept.
TEST(CardTest, TheThunderCellsTheServiceToldAreTheCardsOwn) {
    // An empty list is still an answer from the service: no thunder is placed although the room
    // asks for 8 of each. In the last case the centre (12) and the cells outside 0 to 24 are
    // dropped, which leaves cell 3.
    const struct {
        std::vector<std::pair<int, std::string>> told;
        std::vector<std::pair<int, std::string>> expected; // cell, kind
    } cases[] = {
        {{{0, "thunder"}, {24, "doubleThunder"}, {7, "thunder"}}, {{0, "thunder"}, {7, "thunder"}, {24, "doubleThunder"}}},
        {{}, {}},
        {{{12, "thunder"}, {3, "doubleThunder"}, {25, "thunder"}, {-1, "thunder"}}, {{3, "doubleThunder"}}},
    };
    for (const auto& c : cases) {
        Table t;
        CardRoom room;
        room.minDoubleThunder = 8;
        room.minThunderTile = 8;
        room.toldThunders = c.told;
        auto card = t.card(room);
        std::vector<std::pair<int, std::string>> placed;
        for (int cell = 0; cell < 25; ++cell) {
            // Specials are stored by column, so cell 7 is found at [1][2].
            const std::string& s = card->specials()[static_cast<std::size_t>(cell / 5)][static_cast<std::size_t>(cell % 5)];
            if (s == "thunder" || s == "doubleThunder") placed.emplace_back(cell, s);
        }
        EXPECT_EQ(placed, c.expected) << c.told.size() << " told";
        EXPECT_EQ(card->specials()[2][2], "free");
    }
}

// A claim made while the card cannot bingo sends nothing, yet the button shows as pressed with the
// waiting label. On a ready card, repeating the ready state or the claim has no second effect.
TEST(CardTest, TheBingoClaimWaitsWhileTheCardCannotBingo) {
    Table t;
    auto card = t.card();
    t.sent.clear();
    card->cantBingo();
    card->callBingo();
    EXPECT_TRUE(t.sent.empty());
    EXPECT_EQ(card->bingoLabel(), "IDS_TAVI_WAIT_BINGO");
    EXPECT_TRUE(card->bingoPressed());

    auto other = t.card({}, 1);
    t.sent.clear();
    int ready = 0;
    other->onBingoReady = [&] { ++ready; };
    other->setBingoReady(true);
    other->setBingoReady(true);
    EXPECT_EQ(ready, 1);
    other->callBingo();
    other->callBingo();
    EXPECT_EQ(t.sent, (std::vector<std::string>{"bingo 0"}));
}

TEST(CardTest, OutcomesEndTheCardAndAskForTheEndTest) {
    Table t;
    int endChecks = 0, bingos = 0;
    auto hooks = t.hooks();
    hooks.checkEndGame = [&] { ++endChecks; };
    hooks.countBingo = [&] { ++bingos; };
    Card card({}, hooks, kNumbers, 1, t.patterns, t.random);
    // The return value is the kind of the claim, here column 1. The empty second entry matters,
    // since a single entry would be classed as 12.
    EXPECT_EQ(card.realBingo({"11,12,13,14,15", ""}), 1);
    EXPECT_TRUE(card.ends());
    EXPECT_EQ(bingos, 1);
    EXPECT_EQ(endChecks, 0);
    t.runPending();
    EXPECT_EQ(endChecks, 1);

    Card bad({}, hooks, kNumbers, 2, t.patterns, t.random);
    bad.badBingo();
    EXPECT_TRUE(bad.wrongShown());
    // The end of the bad call is already queued and cannot be taken back, so the destroyed card
    // itself has to ignore it.
    bad.destroy();
    t.runPending();
    EXPECT_EQ(endChecks, 1) << "a destroyed card's late end does nothing";

    CardRoom blackout70;
    blackout70.cell.type = "blackout";
    blackout70.cell.roomId = 70;
    EXPECT_EQ(t.card(blackout70)->badBingoFrame(), "pattern");
}

// The animated bingo message ends the display at its last frame, once; a
// message that never gets there ends it at the time-out; the still image
// (and the tutorial's display) after a second.
TEST(CardTest, TheBingoDisplayEndsAtTheMessagesLastFrameOrItsTimeOut) {
    Table t;
    int endChecks = 0;
    auto hooks = t.hooks();
    hooks.checkEndGame = [&] { ++endChecks; };
    // Lists the queued delays without running anything, which shows which kind of end the card has
    // chosen.
    auto delays = [&] {
        std::vector<double> out;
        for (const auto& p : t.pending) out.push_back(p.first);
        return out;
    };

    Card played({}, hooks, kNumbers, 1, t.patterns, t.random);
    played.callBingo();
    ASSERT_EQ(played.bingoLabel(), "IDS_TAVI_WAIT_BINGO");
    played.realBingo({"11,12,13,14,15", ""});
    EXPECT_EQ(played.bingoLabel(), Card::BINGO_LABEL) << "a confirmed bingo no longer waits";
    EXPECT_TRUE(played.bingoPressed()) << "and the button stays disabled";
    EXPECT_TRUE(played.bingoMessagePlays());
    EXPECT_EQ(delays(), (std::vector<double>{Card::BINGO_MSG_TIMEOUT_MS}));
    // The clip's end and the time-out both lead to the same end, so the first one to arrive must
    // disarm the others.
    played.bingoMessageEnded(); // the clip's last frame
    played.bingoMessageEnded();
    t.runPending();             // the next turn, then the time-out
    EXPECT_EQ(endChecks, 1) << "one end test, not one more at the time-out";

    Card stuck({}, hooks, kNumbers, 2, t.patterns, t.random);
    stuck.realBingo({"11,12,13,14,15", ""});
    t.runPending();
    EXPECT_EQ(endChecks, 2) << "the time-out ends a display whose clip never ends";
    EXPECT_TRUE(stuck.isDone());

    CardRoom tutorial;
    // The first-play tutorial shows the still image, so no clip can report its end and the fixed
    // delay is the only way out.
    tutorial.firstPlayTutorial = true;
    Card still(tutorial, hooks, kNumbers, 3, t.patterns, t.random);
    still.realBingo({"11,12,13,14,15", ""});
    EXPECT_FALSE(still.bingoMessagePlays());
    EXPECT_EQ(delays(), (std::vector<double>{Card::BINGO_STILL_MS}));
    still.bingoMessageEnded(); // no clip plays: only its second counts
    EXPECT_EQ(endChecks, 2);
    t.runPending();
    EXPECT_EQ(endChecks, 3);
}

// A rejected claim ends with its wrong message's last frame, once; a message
// that never gets there ends it at the message's time-out.
TEST(CardTest, TheBadCallEndsAtTheWrongMessagesLastFrameOrItsTimeOut) {
    Table t;
    int endChecks = 0;
    auto hooks = t.hooks();
    hooks.checkEndGame = [&] { ++endChecks; };
    Card bad({}, hooks, kNumbers, 1, t.patterns, t.random);
    bad.badBingo();
    // Exactly one entry may be queued, and the next line reads the front, which must exist.
    ASSERT_EQ(t.pending.size(), 1u);
    EXPECT_EQ(t.pending.front().first, Card::BINGO_MSG_TIMEOUT_MS) << "no fixed second";
    bad.badCallEnded(); // the clip's last frame
    bad.badCallEnded();
    t.runPending(); // the next turn, then the time-out
    EXPECT_EQ(endChecks, 1);

    Card stuck({}, hooks, kNumbers, 2, t.patterns, t.random);
    stuck.badBingo();
    t.runPending();
    EXPECT_EQ(endChecks, 2) << "the time-out ends a bad call whose clip never ends";
}

TEST(CardTest, PowerUpEffects) {
    Table t;
    auto card = t.card();
    // Drops the centre's cover message sent while the card was built.
    t.sent.clear();
    // A marked cell is sent again once its ball is called.
    card->getCardNumber(1, 2).onClick();
    t.sent.clear();
    card->checkPreviousCover(2);
    EXPECT_EQ(t.sent, (std::vector<std::string>{"select 1 2 normal"}));
    t.sent.clear();

    // The cover message waits for the clip: only the fall is logged until runPending lets it land.
    card->coverRandomly(17);
    card->coverRandomly(99); // a number the card lacks changes nothing
    EXPECT_EQ(t.sent, (std::vector<std::string>{"fall Single_daub"}));
    t.runPending();
    EXPECT_EQ(t.sent.back(), "cover 1 17");
    t.sent.clear();

    // An instant win that a power-up covers is claimed first.
    card->activetePowerUp("win", 47, false);
    card->coverColumnRandomly(3, 47);
    // The log was not cleared after the win was placed, so this also shows that placing it sends
    // nothing. The claim must leave before the cover starts.
    EXPECT_EQ(t.sent, (std::vector<std::string>{"select 1 47 instant_win", "fall singleDaub_animation"}));
    t.sent.clear();

    std::vector<int> values(25);
    // Each cell gets its old number plus 5, which stays within its column's range: index 0 goes
    // from 1 to 6 and index 24 from 65 to 70. A 0 in the list means cover this cell instead of
    // changing it.
    for (int i = 0; i < 25; ++i) values[static_cast<std::size_t>(i)] = (i / 5) * 15 + (i % 5) + 6;
    values[12] = 0;
    card->randomize(values);
    // The first message is that of the last cell, column 5, row 5, so the order of sending does
    // not follow the list from its start.
    EXPECT_EQ(t.sent.front(), "change 1 55 70");
    EXPECT_NE(std::find(t.sent.begin(), t.sent.end(), "cover 1 33"), t.sent.end()) << "0 covers the centre again";
}

// The win is counted when its cell is daubed. Neither the new number nor a later cover may claim
// it again, or one win would be counted twice.
TEST(CardTest, ADaubedInstantWinIsNotClaimedAgainByAPowerUp) {
    Table t;
    auto card = t.card();
    card->activetePowerUp("win", 47, false);
    card->selectNumber(47, true); // the player daubed it: the win is counted
    ASSERT_TRUE(card->getCardNumberByNumber(47)->bingoBall());
    t.sent.clear();
    std::vector<int> values(25);
    for (int i = 0; i < 25; ++i) values[static_cast<std::size_t>(i)] = (i / 5) * 15 + (i % 5) + 6;
    card->randomize(values);
    // 47 sits at index 16, column 3 and row 1 counted from zero, so its new number is 3 * 15 + 1 +
    // 6 = 52.
    card->coverRandomly(52); // its new number, still daubed until shown
    for (const std::string& m : t.sent) EXPECT_EQ(m.find("instant_win"), std::string::npos) << m;
}

// Covering closes the cell, so its open instant win has to be claimed before the cover message
// goes out.
TEST(CardTest, ARandomizerCoverOfAnInstantWinClaimsItFirst) {
    Table t;
    auto card = t.card();
    card->activetePowerUp("win", 47, false);
    t.sent.clear();
    std::vector<int> values(25);
    for (int i = 0; i < 25; ++i) values[static_cast<std::size_t>(i)] = (i / 5) * 15 + (i % 5) + 6;
    values[16] = 0; // the cell of 47 is covered
    card->randomize(values);
    const auto claim = std::find(t.sent.begin(), t.sent.end(), "select 1 47 instant_win");
    const auto cover = std::find(t.sent.begin(), t.sent.end(), "cover 1 47");
    ASSERT_NE(claim, t.sent.end()) << "the covered instant win is not lost";
    // Without this check a missing cover would pass the order test, because any found claim lies
    // before end().
    ASSERT_NE(cover, t.sent.end());
    EXPECT_LT(claim, cover);
}
