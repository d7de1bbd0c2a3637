// The status line's timelines: the countdown from the room's wait time to
// the "checkTimeLeft" upkeep, a new answer restarting it, and the entry
// window of a running round turning into the bingos left.
#include <gtest/gtest.h>

#include "round/controls/RoundCountdown.h"
#include "round/engine/Room.h"

using namespace bingo::round;

namespace {
// A room made of plain numbers with a countdown on top. Tests change the numbers, advance the loop
// and read the texts. The countdown is declared after the loop and the numbers because members are
// initialised in that order and it takes both when it is built. The hooks hold this object's
// address, so a Line has to stay where it was created.
struct Line {
    rt::Loop loop{true};
    int state = Room::STATE_WAITING;
    int waitLeft = 10, balls = 0, bingos = 3, asked = 0;
    RoundCountdown countdown{loop, hooks()};
    // Also called by tests that need further hooks: they extend the returned struct and build a
    // second countdown on the same loop and numbers.
    CountdownHooks hooks() {
        CountdownHooks h;
        h.roomState = [this] { return state; };
        h.waitTimeLeft = [this] { return waitLeft; };
        h.ballsCalled = [this] { return balls; };
        h.bingosLeft = [this] { return bingos; };
        h.sendCheckTimeLeft = [this] { ++asked; };
        return h;
    }
};
} // namespace

// From 10 s the text reaches 0 after ten ticks. The eleventh stops the timer and the request goes
// out at the twelfth second. The unit is singular at 1 alone, so 0 reads " seconds", with the
// leading space as part of the text.
TEST(RoundCountdown, CountsDownThenAsksTheRoomTwoSecondsAfterZero) {
    Line l;
    l.countdown.resetTimer();
    l.countdown.resetTimerOps();
    EXPECT_EQ(l.countdown.restNumberTxt(), "10");
    for (int left = 9; left >= 0; --left) {
        l.loop.advanceMs(1000);
        EXPECT_EQ(l.countdown.restNumberTxt(), std::to_string(left));
        EXPECT_EQ(l.countdown.restTxt(), left == 1 ? " second" : " seconds") << left;
        EXPECT_EQ(l.countdown.title(), "IDS_TAVI_WAIT_TIME");
    }
    EXPECT_EQ(l.asked, 0);
    l.loop.advanceMs(1000);
    EXPECT_FALSE(l.countdown.running()) << "the tick below 0 stops the timer";
    EXPECT_EQ(l.countdown.stripTime(), "Game will start in:");
    EXPECT_EQ(l.countdown.stripNumber(), "0 sec.");
    l.loop.advanceMs(1000);
    EXPECT_EQ(l.asked, 1) << "2 s after 0, and one request at a time";
    // The room hasn't answered yet, and the request is not repeated while the time goes on.
    l.loop.advanceMs(5000);
    EXPECT_EQ(l.asked, 1);

    // The room's answer of 15 restarts the countdown at 15.
    l.waitLeft = 15;
    // Both calls are needed again for a new answer: the first tick after them shows 14, so the old
    // run leaves nothing behind.
    l.countdown.resetTimer();
    l.countdown.resetTimerOps();
    l.loop.advanceMs(1000);
    EXPECT_EQ(l.countdown.restNumberTxt(), "14");
}

// The number comes from the time that has passed and not from the ticks drawn: 1 s on stage, 3 s
// away and 1 s back make 5 s, and 10 less 5 is 5. Counting drawn ticks would show 8.
TEST(RoundCountdown, SecondsSpentAwayFromTheStageStillCount) {
    Line l;
    bool onStage = true;
    CountdownHooks h = l.hooks();
    h.onStage = [&] { return onStage; };
    RoundCountdown countdown{l.loop, std::move(h)};
    countdown.resetTimer();
    countdown.resetTimerOps();
    l.loop.advanceMs(1000);
    EXPECT_EQ(countdown.restNumberTxt(), "9");
    onStage = false;
    l.loop.advanceMs(3000);
    EXPECT_EQ(countdown.restNumberTxt(), "9") << "nothing is drawn while away";
    onStage = true;
    l.loop.advanceMs(1000);
    EXPECT_EQ(countdown.restNumberTxt(), "5");
}

TEST(RoundCountdown, NoRequestOnceTheRoundHasStarted) {
    Line l;
    l.waitLeft = 1;
    l.countdown.resetTimer();
    l.countdown.resetTimerOps();
    l.loop.advanceMs(1000);
    // The state changes after the countdown has reached 0 but before the request is due, so the
    // room's state has to be read at the moment of asking and not when the timer was started.
    l.state = Room::STATE_PLAYING;
    l.loop.advanceMs(5000);
    EXPECT_EQ(l.asked, 0);
}

// During the window the number is 4 less the balls called: ball 1 leaves 3, ball 3 leaves 1 and
// ball 4 leaves 0. Ball 5 switches to the bingos left, where the 3 is the value of the bingos
// field.
TEST(RoundCountdown, TheEntryWindowCountsBallsThenTheBingosLeft) {
    Line l;
    l.state = Room::STATE_PLAYING;
    const struct {
        int balls;
        const char* number;
        const char* unit;
        const char* title;
    } steps[] = {
        {1, "3", "balls left", "IDS_TAVI_WAIT_BALLS"},
        {3, "1", "ball left", "IDS_TAVI_WAIT_BALLS"},
        {4, "0", "balls left", "IDS_TAVI_WAIT_BALLS"},
        {5, "3", "bingos", "IDS_TAVI_WAIT_BINGOS"},
    };
    for (const auto& s : steps) {
        l.balls = s.balls;
        l.countdown.updateBingoBall();
        EXPECT_EQ(l.countdown.restNumberTxt(), s.number) << s.balls;
        EXPECT_EQ(l.countdown.restTxt(), s.unit) << s.balls;
        EXPECT_EQ(l.countdown.title(), s.title) << s.balls;
    }
    // updateBingoLeft() refreshes the line without a new ball, and 1 gives the singular "bingo".
    l.bingos = 1;
    l.countdown.updateBingoLeft();
    EXPECT_EQ(l.countdown.restTxt(), "bingo");
    EXPECT_EQ(l.countdown.stripTime(), "Bingos Left:");
}

// The second title is filled on mobile for a player waiting alone, in a tournament too. A tutorial
// room keeps the ordinary waiting title even when the player is alone, and a running round has
// none.
TEST(RoundCountdown, TitlesFollowTheRoomAndTheBuild) {
    const struct {
        bool tournament, mobile;
        int state;
        const char* title;
        const char* title2;
        bool tutorialRoom = false;
    } cases[] = {
        {false, false, Room::STATE_WAITING, "IDS_TAVI_WAIT_TIME", ""},
        {false, true, Room::STATE_WAITING, "IDS_TAVI_WAIT_TIME_MOBILE", ""},
        {false, true, Room::STATE_WAITING_ALONE, "IDS_TAVI_WAIT_TIME_ALONE", "IDS_TAVI_WAIT_TIME_ALONE_MOBILE"},
        {true, false, Room::STATE_WAITING, "IDS_TAVI_WAIT_TIME_TOURNAMENT", ""},
        {true, true, Room::STATE_WAITING_ALONE, "IDS_TAVI_WAIT_TIME_TOURNAMENT_ALONE", "IDS_TAVI_WAIT_TIME_ALONE_MOBILE"},
        {false, false, Room::STATE_PLAYING, "", ""},
        {false, false, Room::STATE_WAITING_ALONE, "IDS_TAVI_WAIT_TIME", "", true},
        {false, true, Room::STATE_WAITING_ALONE, "IDS_TAVI_WAIT_TIME_MOBILE", "", true},
    };
    for (const auto& c : cases) {
        rt::Loop loop(true);
        // setTitleText() is called directly and no timer is started, so just the hooks that choose
        // a title are filled in.
        CountdownHooks h;
        h.roomState = [&c] { return c.state; };
        h.mobile = c.mobile;
        h.tournament = [&c] { return c.tournament; };
        h.tutorialRoom = [&c] { return c.tutorialRoom; };
        RoundCountdown countdown(loop, h);
        countdown.setTitleText();
        EXPECT_EQ(countdown.title(), c.title);
        EXPECT_EQ(countdown.title2(), c.title2);
    }
}

// Balls 1 to 4 belong to the window, so the move comes with ball 5. The loop goes on to 7 to show
// that the later balls don't move the player again. Cards carried over from a purchase, or
// ordinary waiting, prevent the move.
TEST(RoundCountdown, WithReducedWaitingAPlayerWithoutCardsMovesWhenTheWindowCloses) {
    const struct {
        const char* name;
        bool reduced;
        int added;
        int moves;
    } cases[] = {
        {"reduced waiting, nothing bought", true, 0, 1},
        {"reduced waiting, a purchase carried over", true, 2, 0},
        {"ordinary waiting", false, 0, 0},
    };
    for (const auto& c : cases) {
        Line l;
        int moves = 0;
        CountdownHooks h = l.hooks();
        h.roomReduce = [&c] { return c.reduced; };
        h.lastPurchaseAdded = [&c] { return c.added; };
        h.moveInstance = [&moves] { ++moves; };
        RoundCountdown countdown(l.loop, h);
        l.state = Room::STATE_PLAYING;
        for (int b = 1; b <= 7; ++b) {
            l.balls = b;
            countdown.updateBingoBall();
            if (b == 4) {
                EXPECT_EQ(moves, 0) << c.name << ": the window is still open";
            }
        }
        EXPECT_EQ(moves, c.moves) << c.name << ": only the ball after the window moves";
    }
}

// The app stays in the background for the whole test. The first tick finds 2 cards, gives them
// back and leaves the text at 10. The second finds none and draws as usual: 2 s have passed, so it
// shows 8 and not 9.
TEST(RoundCountdown, ATickInTheBackgroundOnlyGivesBackTheCardsJustBought) {
    Line l;
    bool active = false;
    int added = 2, givenBack = 0;
    CountdownHooks h = l.hooks();
    h.appActive = [&active] { return active; };
    h.lastPurchaseAdded = [&added] { return added; };
    h.giveBackInBackground = [&] {
        ++givenBack;
        // Clearing the number is what makes the give-back happen once, since the next tick reads
        // it again.
        added = 0;
    };
    RoundCountdown countdown(l.loop, h);
    countdown.resetTimer();
    countdown.resetTimerOps();
    l.loop.advanceMs(1000);
    EXPECT_EQ(givenBack, 1);
    EXPECT_EQ(countdown.restNumberTxt(), "10") << "and nothing more on that tick";
    l.loop.advanceMs(1000);
    EXPECT_EQ(givenBack, 1);
    EXPECT_EQ(countdown.restNumberTxt(), "8") << "the countdown kept its time";
}

// Starts at 8 s, so the third tick is the one that reaches 5. The first row meets all the
// conditions, and each of the others drops one of them: the payment, the open popup, or the popup
// being the slots or the store.
TEST(RoundCountdown, TheReminderOpensAtFiveSecondsOverTheSlotsOrStoreForAPayingPlayer) {
    const struct {
        const char* name;
        int paid;
        bool popup, away;
        bool opens;
    } cases[] = {
        {"paid, over the slot machine", 4, true, true, true},
        {"nothing paid", 0, true, true, false},
        {"no popup open", 4, false, true, false},
        {"another popup", 4, true, false, false},
    };
    for (const auto& c : cases) {
        Line l;
        l.waitLeft = 8;
        int opened = 0, closedAll = 0;
        CountdownHooks h = l.hooks();
        h.mobile = true;
        h.boughtPrice = [&c] { return c.paid; };
        h.popupOpen = [&c] { return c.popup; };
        h.slotsOrStoreOpen = [&c] { return c.away; };
        h.closeAllPopups = [&closedAll] { ++closedAll; };
        h.openReminder = [&opened](NextRound&) { ++opened; };
        RoundCountdown countdown(l.loop, h);
        countdown.resetTimer();
        countdown.resetTimerOps();
        l.loop.advanceMs(1000);
        l.loop.advanceMs(1000);
        EXPECT_FALSE(countdown.reminder()) << c.name << ": 6 s left";
        l.loop.advanceMs(1000);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.name;
        if (!c.opens) continue;
        NextRound& reminder = *countdown.reminder();
        EXPECT_EQ(reminder.msgTxt(), "IDS_TAVI_NEXTROUND_MSG_MOBILE");
        EXPECT_EQ(reminder.number(), "5");
        // Four more ticks take the reminder from 5 to 1, so it is updated by the countdown that
        // opened it. The next one reaches 0 and swaps the count for the round message.
        for (int i = 0; i < 4; ++i) l.loop.advanceMs(1000);
        EXPECT_EQ(reminder.number(), "1");
        EXPECT_EQ(reminder.seconds(), "second.");
        EXPECT_FALSE(reminder.roundShown());
        l.loop.advanceMs(1000);
        EXPECT_TRUE(reminder.roundShown()) << "at 0 the round has started";
        EXPECT_FALSE(reminder.countShown());
        // Going back closes the reminder and, through closeAllPopups, the popup it was lying over.
        reminder.onBack();
        EXPECT_FALSE(reminder.open());
        EXPECT_EQ(closedAll, 1) << "back to the room";
    }
}
