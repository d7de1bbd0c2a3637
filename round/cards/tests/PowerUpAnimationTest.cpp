/*
 * Drives a power-up animation by hand through the fixture's loop and checks when it shows, ends
 * and reports. The make() helper builds and starts an animation whose callback and completion
 * event bump two counters, so a test can tell a normal end, an immediate end and a cancelled one
 * apart. The context passed to make() selects the device and room variants.
 */
#include <gtest/gtest.h>

#include "framework/assets/Assets.h"
#include "framework/tests/display/DisplayFixture.h"
#include "round/cards/PowerUpAnimation.h"
#include "runtime/display/Sprite.h"

using namespace bingo::round;

namespace {
// Single_daub lasts 24 frames, so the 40 frames the tests advance run past its end. Jewels has
// three frames so that a stopped clip differs from a running one. The nested mc and daubMc sprites
// give the room's art a place to go, with Dot as the placeholder.
constexpr const char* kLibrary = R"(<library name="ingameUI">
  <shape name="Dot"><fill color="#FF0000"/><rect x="0" y="0" width="4" height="4"/></shape>
  <clip name="Single_daub"><frame duration="24"><child class="Dot"/></frame></clip>
  <clip name="Jewels"><frame><child class="Dot"/></frame><frame><child class="Dot"/></frame><frame><child class="Dot"/></frame></clip>
  <clip name="singleDaub_animation"><frame duration="24"><child name="mc"><sprite><child name="daubMc"><sprite><child class="Dot"/></sprite></child></sprite></child></frame></clip>
</library>)";

class PowerUpAnimationTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        loadLibrary("ingameUI", kLibrary);
        container = rt::make<rt::Sprite>();
        stage.addChild(container);
    }
    // The listener is added before start() because an animation may finish inside start(), as the
    // low-memory case does; added later, it would miss the event. The loop in ctx is overwritten
    // with the fixture's, so callers leave it unset.
    std::unique_ptr<PowerUpAnimation> make(const std::string& clip, double delay, PowerUpAnimationContext ctx = {}) {
        ctx.loop = &loop;
        auto a = std::make_unique<PowerUpAnimation>(*container, clip, 10, 20, [this] { ++callbacks; }, delay, true, 0.5, ctx);
        a->addEventListener(PowerUpAnimationEvent::ANIMATION_COMPLETE, [this](rt::Event&) { ++events; });
        a->start();
        return a;
    }
    std::shared_ptr<rt::Sprite> container;
    int callbacks = 0;
    int events = 0;
};
} // namespace

TEST_F(PowerUpAnimationTest, PlaysOnceThenCallsBackAndAnnouncesTheEnd) {
    auto a = make("Single_daub", 0);
    EXPECT_EQ(container->numChildren(), 1);
    EXPECT_EQ(a->content()->scaleX(), 1) << "one card bought: no scaling";
    loop.advanceFrames(40);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(container->numChildren(), 0);
}

TEST_F(PowerUpAnimationTest, ADelayShowsNothingUntilItsTimerFires) {
    PowerUpAnimationContext ctx;
    ctx.cardsBought = 3;
    auto a = make("Single_daub", 2000, ctx);
    // 1900 ms is short of the 2000 ms delay and the next 200 ms reach 2100, so the two checks
    // bracket the timer.
    loop.advanceMs(1900);
    EXPECT_EQ(container->numChildren(), 0);
    loop.advanceMs(200);
    EXPECT_EQ(container->numChildren(), 1);
    // With three cards bought the 0.5 given by make() applies; the default context leaves the
    // scale at 1.
    EXPECT_EQ(a->content()->scaleX(), 0.5);
    loop.advanceFrames(40);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PowerUpAnimationTest, LowMemoryDevicesAndMissingClipsFinishAtOnce) {
    PowerUpAnimationContext low;
    low.lowMemoryDevice = true;
    // The counters are read without advancing the loop, so the 2000 ms delay is skipped as well as
    // the clip.
    auto a = make("Single_daub", 2000, low);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events, 1);
    auto b = make("GiftBox_daub", 0);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(logCount("GiftBox_daub"), 1) << "a missing clip is logged";
    loop.advanceFrames(40);
    EXPECT_EQ(callbacks, 2) << "exactly once each";
}

TEST_F(PowerUpAnimationTest, PhonePatternRoomsRunTheSingleDaubUnseenWithTheRoomsArt) {
    PowerUpAnimationContext ctx;
    ctx.mobile = true;
    ctx.patternRoom = true;
    ctx.daubArt = [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<rt::Sprite>()); };
    auto a = make(PowerUpAnimation::SINGLEDAUB, 0, ctx);
    ASSERT_TRUE(a->content());
    EXPECT_FALSE(a->content()->visible());
    auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(a->content()->getChildByName("mc"));
    ASSERT_TRUE(mc);
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(mc->getChildByName("daubMc"));
    ASSERT_TRUE(holder);
    // One child means the art took the placeholder's place and was not added beside it.
    ASSERT_EQ(holder->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::Sprite>(holder->getChildAt(0))) << "the room's art replaced the placeholder";
    loop.advanceFrames(40);
    EXPECT_EQ(callbacks, 1) << "the cover still happens at its end";
}

TEST_F(PowerUpAnimationTest, APatternRoomsDaubArtRidesTheFallStillOnItsLastFrame) {
    for (bool pattern : {true, false}) {
        PowerUpAnimationContext ctx;
        ctx.patternRoom = pattern;
        // The hook captures this variable by reference; it is declared before the animation, so it
        // is destroyed after it.
        std::shared_ptr<rt::MovieClip> art;
        ctx.daubArt = [&] {
            art = std::dynamic_pointer_cast<rt::MovieClip>(fw::Assets::getLibraryClass("ingameUI", "Jewels").create());
            return std::static_pointer_cast<rt::DisplayObject>(art);
        };
        auto a = make(PowerUpAnimation::SINGLEDAUB, 0, ctx);
        ASSERT_TRUE(art);
        // With a single frame, the last-frame check below would tell nothing.
        ASSERT_GT(art->totalFrames(), 1);
        loop.advanceFrames(3);
        // Both conditions are needed: a running three-frame clip can happen to stand on its last
        // frame, so being stopped must be checked too.
        EXPECT_EQ(art->currentFrame() == art->totalFrames() && !art->isPlaying(), pattern) << pattern;
    }
}

TEST_F(PowerUpAnimationTest, HideCancelsTheCallback) {
    // With no delay the clip is already on the container when hide() comes; with 2000 ms the timer
    // is still pending. The waits then pass both the timer and the clip's length.
    for (double delay : {0.0, 2000.0}) {
        callbacks = 0;
        auto a = make("Single_daub", delay);
        a->hide();
        loop.advanceMs(2100);
        loop.advanceFrames(40);
        EXPECT_EQ(callbacks, 0) << "delay " << delay;
        EXPECT_EQ(events, 0) << "delay " << delay;
        EXPECT_EQ(container->numChildren(), 0) << "delay " << delay;
    }
}
