// The called-ball line and board, and the round-over overlay's timeline.
#include <gtest/gtest.h>

#include "round/cards/LineBalls.h"
#include "round/cards/RoundOver.h"

using namespace bingo::round;

// 0 and 76 lie outside 1 to 75 and the second 12 is a repeat, so six of the nine balls stay. Only
// the newest five are shown, which drops the first 12.
TEST(CalledBalls, TheLineKeepsCallOrderAndShowsTheNewestFirst) {
    LineBalls line;
    for (int b : {12, 0, 40, 76, 12, 3, 61, 75, 9}) line.add(b);
    EXPECT_EQ(line.allBalls(), (std::vector<int>{12, 40, 3, 61, 75, 9}));
    EXPECT_EQ(line.shown(), (std::vector<int>{9, 75, 61, 3, 40}));
    EXPECT_EQ(LineBalls::voice(75), "Vo_75");
    // Each letter spans 15 numbers: 45 is the last N and 46 the first G.
    const std::pair<int, char> letters[] = {{1, 'B'}, {15, 'B'}, {16, 'I'}, {45, 'N'}, {46, 'G'}, {75, 'O'}, {0, '?'}};
    for (auto [ball, letter] : letters) EXPECT_EQ(LineBalls::letter(ball), letter) << ball;
    line.reset();
    EXPECT_TRUE(line.shown().empty());

    Resume board;
    // mark tells whether the ball was newly marked, so a repeat and the invalid 0 return false and
    // leave the count at 1.
    EXPECT_TRUE(board.mark(75));
    EXPECT_FALSE(board.mark(75));
    EXPECT_FALSE(board.mark(0));
    EXPECT_TRUE(board.called(75));
    EXPECT_FALSE(board.called(74));
    EXPECT_EQ(board.count(), 1);
}

// The loop's time is moved by hand: nothing sounds until 2000 ms, then the clip runs for CLIP_MS
// before the summary callback. When the second callback returns true the overlay still closes, but
// the summary is withheld.
TEST(CalledBalls, TheRoundOverOverlayWaitsThenPlaysItsClipThenHandsOver) {
    rt::Loop loop(true);
    std::vector<std::string> sounds;
    RoundOver overlay(loop, [&](const std::string& s) { sounds.push_back(s); });
    int summaries = 0;
    bool extraBalls = false;
    overlay.show([&] { ++summaries; }, [&] { return extraBalls; });
    EXPECT_TRUE(overlay.showing);
    loop.advanceMs(1999);
    EXPECT_TRUE(sounds.empty());
    loop.advanceMs(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"Vo_round_over"});
    loop.advanceMs(RoundOver::CLIP_MS);
    EXPECT_FALSE(overlay.showing);
    EXPECT_EQ(summaries, 1);

    extraBalls = true;
    overlay.show([&] { ++summaries; }, [&] { return extraBalls; });
    loop.advanceMs(5000);
    EXPECT_EQ(summaries, 1) << "the extra-balls offer takes over";
    EXPECT_FALSE(overlay.showing);
}
