/*
 * Plays the pattern win animation in its web and device forms on the test stage and checks what is
 * shown and when the callback comes. services() picks the form by its mobile flag and lends the
 * fixture's loop, tweener and stage; time passes only when a test runs the loop. Positions are
 * compared with the stage's centre, (480, 320), less the offset of the container `over`, so a
 * mix-up of the two spaces would show.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rooms/patterns/PatternsAnim.h"
#include "rooms/patterns/tests/PatternsFixture.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"

namespace {

using rooms::patterns::PatternsAnim;
using rooms::patterns::PatternsAnimServices;

class PatternsAnimTest : public patternstest::PatternsFixture {
protected:
    void SetUp() override {
        PatternsFixture::SetUp();
        stage.addChild(over);
    }
    // The pointers lead to members of the fixture, so an animation made with them must not outlive
    // the test; the local ones here end with it.
    PatternsAnimServices services(bool mobile) {
        PatternsAnimServices s;
        s.mobile = mobile;
        s.loop = &loop;
        s.tweener = &tweener;
        s.stage = &stage;
        return s;
    }
    std::shared_ptr<rt::Sprite> over = rt::make<rt::Sprite>();
    int done = 0;
};

TEST_F(PatternsAnimTest, TheWebTimelineShowsThePatternsJewelFromFrameTenAndCallsBackOnceAtItsEnd) {
    loadData(false, {"patternsAnim"});
    PatternsAnim anim(*over, services(false));
    ASSERT_TRUE(anim.loaded());
    auto clip = anim.clip();
    EXPECT_FALSE(clip->visible()) << "made hidden, on its first frame";
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->parent(), nullptr);

    over->setPosition(40, 30);
    // Pattern ids start at 0 and jewel labels at 1, so the last id, 11, has to show "jewel12".
    anim.playAnimation(11, [this] { ++done; });
    EXPECT_EQ(clip->parent(), over.get());
    EXPECT_TRUE(clip->visible());
    EXPECT_DOUBLE_EQ(clip->x(), 480 - 40) << "at the stage's centre, in the container's space";
    EXPECT_DOUBLE_EQ(clip->y(), 320 - 30);
    // What the inner jewels show once the animation has handled each frame.
    std::vector<std::pair<int, std::string>> seen;
    clip->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        auto jewels = clip->getChildByNameAs<rt::MovieClip>(PatternsAnim::JEWELS);
        seen.emplace_back(clip->currentFrame(), jewels ? jewels->currentLabel() : std::string());
    });
    const int last = clip->totalFrames();
    ASSERT_GT(last, PatternsAnim::JEWEL_FROM_FRAME);
    // The limit leaves a little slack after the last frame and keeps an animation that never ends
    // from hanging the test.
    loop.runUntil([&] { return done > 0; }, last + 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip->parent(), nullptr) << "taken off the container at the end";
    for (const auto& [frame, label] : seen) {
        // Frames before the tenth need not show the jewel, and on the last one the animation is
        // being wound up, so neither is checked.
        if (frame >= PatternsAnim::JEWEL_FROM_FRAME && frame < last) {
            EXPECT_EQ(label, "jewel12") << "frame " << frame;
        }
    }
    ASSERT_FALSE(seen.empty());

    // A second play without a callback keeps none from before.
    anim.playAnimation(2, {});
    loop.advanceFrames(last + 5);
    // A callback left over from the first play would have raised this to 2.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(PatternsAnimTest, AnAnimationThatCannotPlayCallsBackAtOnceAndSaysSo) {
    PatternsAnim missing(*over, services(false)); // no "patternsAnim" library
    EXPECT_FALSE(missing.loaded());
    missing.playAnimation(3, [this] { ++done; });
    // The loop has not run since the call, so the callback came from inside playAnimation.
    EXPECT_EQ(done, 1) << "the round's end never waits for an animation that is not there";
    EXPECT_EQ(over->numChildren(), 0);

    // With art and pictures loaded, only the pattern number can stop the two plays below: 12 is
    // one past the last, -1 one before the first.
    loadData(true, {"patternsAnim"});
    PatternsAnim web(*over, services(false));
    web.playAnimation(12, [this] { ++done; });
    PatternsAnim mobile(*over, services(true));
    mobile.playAnimation(-1, [this] { ++done; });
    EXPECT_EQ(done, 3) << "a pattern outside 0 to 11 has no jewel";
    EXPECT_EQ(over->numChildren(), 0);
    EXPECT_GE(logCount("patternsAnim:"), 3);
}

TEST_F(PatternsAnimTest, OnDevicesTheJewelZoomsToAFifthOfTheStageAtItsCentreThenGoes) {
    loadData(true, {});
    over->setPosition(100, 50);
    PatternsAnim anim(*over, services(true));
    ASSERT_TRUE(anim.loaded());
    anim.playAnimation(4, [this] { ++done; });
    auto holder = anim.holder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->parent(), over.get());
    ASSERT_EQ(holder->numChildren(), 1);
    // At scale 0 the holder has no extent, so its position is the centre itself: 480 - 100 = 380.
    // While it grows, its corner must move left and up to keep the centre in place, which the sums
    // with half the width and height check.
    EXPECT_DOUBLE_EQ(holder->scaleX(), 0);
    EXPECT_DOUBLE_EQ(holder->x(), 480 - 100) << "starts at the stage's centre, in the container's space";

    loop.advanceMs(PatternsAnim::ZOOM_S * 1000 + 50);
    // The stage is 640 high and the jewel 76, so the scale is about 1.684, and 76 times that is
    // the 128 expected below.
    const double scale = 0.2 * 640 / 76;
    EXPECT_NEAR(holder->scaleX(), scale, 1e-6);
    EXPECT_NEAR(holder->height(), 128, 1e-6) << "a fifth of the stage's height";
    EXPECT_NEAR(holder->x() + 100 + holder->width() / 2, 480, 1e-6);
    EXPECT_NEAR(holder->y() + 50 + holder->height() / 2, 320, 1e-6);
    EXPECT_EQ(done, 0);

    loop.advanceMs(PatternsAnim::SHOWN_MS + 50);
    EXPECT_EQ(holder->numChildren(), 0) << "the jewel leaves its holder";
    EXPECT_EQ(holder->parent(), over.get()) << "the emptied holder stays";
    EXPECT_EQ(done, 1);

    // The same pattern again moves the jewel into a new holder.
    anim.playAnimation(4, {});
    // The test still owns the first holder, so the two pointers differ because the objects do.
    EXPECT_NE(anim.holder(), holder);
    EXPECT_EQ(anim.holder()->numChildren(), 1);
}

} // namespace
