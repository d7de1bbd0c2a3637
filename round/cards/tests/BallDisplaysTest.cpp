// The called-ball displays drawn with the room's art: the ball's colour and
// voice, the strip's slide and limit, the board's cells.
#include <gtest/gtest.h>

#include <map>

#include "InGameArtFixture.h"
#include "round/cards/BingoBall.h"
#include "round/cards/LineBalls.h"
#include "round/cards/LineBallsView.h"
#include "round/cards/ResumeView.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/WholePixelPicture.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// A sound manager that knows a voice as playing for 800 ms after it started.
struct Voices {
    explicit Voices(rt::Loop& l) : loop(l) {}
    static constexpr double LASTS_MS = 800;
    // The returned functions capture `this`, so the `Voices` object must outlive each strip that
    // uses them.
    BallVoice voice() {
        BallVoice v;
        v.allowed = [this] { return allowed; };
        v.playing = [this](const std::string& s) {
            auto it = started.find(s);
            // Time comes from the test's loop, so a voice ends only when the test advances it. At
            // exactly 800 ms it counts as ended.
            return it != started.end() && loop.nowMs() - it->second < LASTS_MS;
        };
        v.play = [this](const std::string& s) {
            // `started` keeps the latest start of each sound, while `said` keeps every call in
            // order, repeats included.
            started[s] = loop.nowMs();
            said.push_back(s);
        };
        return v;
    }
    rt::Loop& loop;
    bool allowed = true;
    std::map<std::string, double> started;
    std::vector<std::string> said;
};

class BallDisplays : public InGameArtFixture {
protected:
    LineBallsViewHooks hooks(bool mobile) {
        LineBallsViewHooks h;
        h.mobile = mobile;
        h.voice = voices.voice();
        h.assetFail = [this](const std::string& text, int ms) { fails.emplace_back(text, ms); };
        return h;
    }
    static std::string text(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
        auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Takes the fixture's loop, which as a base member exists before this field is built.
    Voices voices{loop};
    std::vector<std::pair<std::string, int>> fails;
};

} // namespace

TEST_F(BallDisplays, ABallTakesTheColourOfItsColumnAndShowsItsNumberBig) {
    // The table holds the first and last number of each column of 15, where an off-by-one would
    // show: 15 is still frame 1, 16 is already frame 2.
    const std::pair<int, int> table[] = {{1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {45, 3}, {46, 4}, {60, 4}, {61, 5}, {75, 5}};
    for (auto [number, frame] : table) {
        EXPECT_EQ(BingoBall::columnFrame(number), frame) << number;
        BingoBall ball(number, {});
        ASSERT_TRUE(ball.content());
        EXPECT_TRUE(ball.big()) << number;
        EXPECT_FALSE(ball.content()->mouseEnabled());
        auto inner = ball.content()->getChildByNameAs<rt::MovieClip>("ballMc");
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->currentFrame(), frame) << number;
        EXPECT_EQ(text(inner, "number_txt"), std::to_string(number));
    }
}

TEST_F(BallDisplays, TheStripSlidesEachBallOnAndDropsTheOldestPastItsLimit) {
    // Phones keep four balls, the web six: the call after the limit takes the
    // oldest off once the moves end.
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "phone" : "web");
        LineBallsView strip(loop, hooks(mobile));
        ASSERT_TRUE(strip.content());
        ASSERT_EQ(strip.slotCount(), 6);
        auto contain = strip.content()->getChildByNameAs<rt::DisplayObjectContainer>("contain");
        EXPECT_EQ(contain->numChildren(), 0) << "the slots only give positions";
        const int limit = mobile ? LineBallsView::TOTAL_BALLS_MB : LineBallsView::TOTAL_BALLS;
        for (int n = 1; n <= limit; ++n) {
            // The calls are 5, 10, 15 and so on, so 10 is the second ball and becomes the oldest
            // once 5 has dropped off.
            strip.updateBingoBall(n * 5);
            // Long enough for the slide to end, so each call starts from a strip at rest.
            loop.advanceMs(500);
        }
        ASSERT_EQ(static_cast<int>(strip.balls().size()), limit);
        const auto& newest = *strip.balls().back();
        // `slots()` counts from 0, so index 1 is slot 2.
        EXPECT_EQ(newest.content()->x(), strip.slots()[1].x) << "the newest rests in slot 2";
        EXPECT_TRUE(newest.big());
        EXPECT_FALSE(strip.balls().front()->big()) << "older balls shrink";

        strip.updateBingoBall(70);
        // Read before the loop advances, while the new ball still stands at its starting place.
        EXPECT_EQ(strip.balls().back()->content()->x(), strip.slots()[0].x) << "a new ball arrives at slot 1";
        EXPECT_EQ(static_cast<int>(strip.balls().size()), limit + 1) << "until the moves end";
        loop.advanceMs(500);
        ASSERT_EQ(static_cast<int>(strip.balls().size()), limit);
        EXPECT_EQ(strip.balls().front()->number(), 10) << "the oldest went";
        EXPECT_EQ(contain->numChildren(), limit);

        strip.reset();
        EXPECT_TRUE(strip.balls().empty());
        EXPECT_EQ(contain->numChildren(), 0);
        // Running the loop after the reset would expose a slide that still acted on a removed
        // ball.
        loop.advanceMs(500); // no move left to finish
    }
}

// A sliding ball is copied from one picture of itself at whole pixels; at
// rest it is drawn again exactly where it stands.
TEST_F(BallDisplays, SlidingBallsAreCopiedFromTheirPicturesAndDrawnWhereTheyRest) {
    LineBallsView strip(loop, hooks(false));
    ASSERT_TRUE(strip.content());
    // A ball counts as kept only with both the bitmap cache on and its picture placed at whole
    // pixels.
    const auto kept = [](const BingoBall& ball) {
        return ball.content()->cacheAsBitmap() && rt::pictureAtWholePixels(*ball.content());
    };
    strip.updateBingoBall(5);
    // The first check falls 100 ms into the slide and the second at 100 + 400 = 500 ms, when it is
    // over.
    loop.advanceMs(100);
    ASSERT_EQ(strip.balls().size(), 1u);
    EXPECT_TRUE(kept(*strip.balls()[0])) << "on its way";
    loop.advanceMs(400);
    EXPECT_FALSE(kept(*strip.balls()[0])) << "at rest";
    EXPECT_FALSE(strip.balls()[0]->content()->cacheAsBitmap());
    // A second call moves the resting ball along as well, so both balls must switch to pictures
    // and back.
    strip.updateBingoBall(20);
    loop.advanceMs(100);
    for (const auto& ball : strip.balls()) EXPECT_TRUE(kept(*ball)) << ball->number() << " on its way";
    loop.advanceMs(400);
    for (const auto& ball : strip.balls()) EXPECT_FALSE(kept(*ball)) << ball->number() << " at rest";
}

TEST_F(BallDisplays, TheRoundKeepsEveryNumberWhileTheStripShowsTheLastFew) {
    LineBalls line;
    LineBallsView strip(loop, hooks(false));
    // For n from 1 to 20 this gives 4, 7, 10 up to 61: twenty different numbers, so no call is a
    // repeat.
    for (int n = 1; n <= 20; ++n)
        if (line.add(n * 3 % 75 + 1)) {
            strip.updateBingoBall(line.allBalls().back());
            // Calls overlap the slides here, so the strip must still settle at its limit after
            // balls pile up in mid-move.
            loop.advanceMs(100); // faster than a move
        }
    loop.advanceMs(1000);
    EXPECT_EQ(line.allBalls().size(), 20u);
    EXPECT_EQ(static_cast<int>(strip.balls().size()), LineBallsView::TOTAL_BALLS);
    EXPECT_EQ(strip.balls().back()->number(), line.allBalls().back());

    // The first confirmed bingo counts the balls so far; later ones keep it.
    EXPECT_EQ(line.ballsBeforeBingo(), 0);
    line.saveBallsBeforeBingo();
    // 74 is not among the numbers above, so the round grows to 21 balls while the saved count must
    // stay at 20.
    line.add(74);
    line.saveBallsBeforeBingo();
    EXPECT_EQ(line.ballsBeforeBingo(), 20);
    line.reset();
    EXPECT_EQ(line.ballsBeforeBingo(), 0);
    line.add(9);
    line.saveBallsBeforeBingo();
    EXPECT_EQ(line.ballsBeforeBingo(), 1) << "a new round counts again";
}

// On the loop's clock, 42 is called at 0 ms and speaks until 800. Ball 7 comes at 300 and stays
// silent; 61 comes at 900, after the voice has ended. The silent ball is not spoken later, so
// `said` holds two voices for three balls.
TEST_F(BallDisplays, ABallCalledWhileAVoiceStillSpeaksSaysNothing) {
    LineBallsView strip(loop, hooks(false));
    strip.updateBingoBall(42);
    loop.advanceMs(300);
    strip.updateBingoBall(7); // the first voice still speaks
    loop.advanceMs(600);
    strip.updateBingoBall(61); // it has ended
    EXPECT_EQ(voices.said, (std::vector<std::string>{"Vo_42", "Vo_61"}));
    EXPECT_EQ(strip.balls().size(), 3u) << "every ball shows";

    voices.allowed = false; // before the round, or under a popup
    // "Vo_61" is over by then, so the silence of ball 3 can only come from `allowed`.
    loop.advanceMs(1000);
    strip.updateBingoBall(3);
    EXPECT_EQ(voices.said.size(), 2u);
}

TEST_F(BallDisplays, ABoardCellLitOffTheStageShowsOnceItGetsThere) {
    ResumeView board(false, [] { return std::optional<std::uint32_t>(0xff00ff); });
    ASSERT_EQ(board.numbers().size(), 75u);
    for (int i = 0; i < 75; ++i) ASSERT_EQ(board.numbers()[static_cast<std::size_t>(i)]->number(), i + 1);
    // `setNumber` takes an index from 0, so 41 lights the cell of number 42. The next two calls
    // lie just outside the range at either end, 75 being one past the last index.
    board.setNumber(41);
    board.setNumber(-1);
    board.setNumber(75);
    const auto& cell = *board.numbers()[41];
    EXPECT_TRUE(cell.selected());
    EXPECT_FALSE(cell.drawn());
    EXPECT_EQ(text(cell.clip(), "selectNumber"), "") << "nothing is drawn off the stage";

    // Reaching the stage is what draws the cell; no further `setNumber` call is needed.
    stage->addChild(board.content());
    EXPECT_TRUE(cell.drawn());
    EXPECT_EQ(text(cell.clip(), "normalNumber"), "42");
    EXPECT_EQ(text(cell.clip(), "selectNumber"), "42");
    EXPECT_TRUE(cell.clip()->getChildByName("selectNumber")->visible());
    EXPECT_FALSE(cell.clip()->getChildByName("normalNumber")->visible());
    auto colour = cell.clip()->getChildByName("roomColor");
    EXPECT_TRUE(colour->visible());
    EXPECT_EQ(colour->colorTransform().color(), 0xff00ffu) << "in the room's daub colour";
    int lit = 0;
    // Adds one for each selected cell, so a stray cell lit by -1 or 75 would raise the sum above
    // 1.
    for (const auto& c : board.numbers()) lit += c->selected();
    EXPECT_EQ(lit, 1) << "indices outside 0-74 light nothing";

    // The board is on the stage now, so the reset must show in the cell's children at once, not
    // just in its flag.
    board.reset();
    EXPECT_FALSE(cell.selected());
    EXPECT_FALSE(colour->visible());
    EXPECT_TRUE(cell.clip()->getChildByName("normalNumber")->visible());
}

TEST_F(BallDisplays, WithoutTheirClipsTheStripStillSpeaksAndTheBoardLightsNothing) {
    // Naming another library makes the clip lookup fail, which leads the strip into its
    // asset-failure path.
    LineBallsView strip(loop, hooks(false), "inGameSounds");
    EXPECT_FALSE(strip.content());
    EXPECT_EQ(logCount("Error loading balls: "), 1);
    EXPECT_EQ(fails, (std::vector<std::pair<std::string, int>>{{"Error loading Balls", 5000}}));
    // The voice does not depend on the art: a strip without a clip must still announce the ball.
    strip.updateBingoBall(12);
    EXPECT_EQ(voices.said, std::vector<std::string>{"Vo_12"});
    strip.reset();

    ResumeView board(false, {}, "inGameSounds");
    EXPECT_FALSE(board.content());
    EXPECT_TRUE(board.numbers().empty());
    EXPECT_EQ(logCount("Error creating Resume: "), 1);
    // Index 3 is valid on a full board, but here there are no cells, so this call and the reset
    // must cope with an empty list.
    board.setNumber(3);
    board.reset();
}
