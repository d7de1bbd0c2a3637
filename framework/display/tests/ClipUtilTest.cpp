/*
 * Drives the clip helpers over small hand-made timelines on the fixture's loop, which moves only
 * when a test advances it, so callbacks can be counted frame by frame. The tests cover plays that
 * end once, how far down a tree each stopping helper reaches, removing and fading children, and
 * guarded navigation, whose warnings are read back from the fixture's logLines.
 */
#include <gtest/gtest.h>

#include "framework/display/ClipUtil.h"
#include "framework/display/QorUtils.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/display/Timeline.h"

using fw::ClipUtil;

namespace {

// The clip comes back stopped on frame 1, so when it plays, something in the test has started it.
// A label pairs a name with a frame number, so {"showcard", 20} marks frame 20.
std::shared_ptr<rt::MovieClip> clipOf(int frames, std::vector<rt::FrameLabel> labels = {}) {
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = frames;
    timeline->labels = std::move(labels);
    auto clip = rt::make<rt::MovieClip>(timeline);
    clip->stop();
    return clip;
}

class FwClipUtilTest : public fwtest::DisplayFixture {};

} // namespace

// Whichever of frame and label comes up first ends the play. With the label on 20, a target frame
// of 12 ends on 12 and a target frame of 60 ends on 20. Frame 0 with kNoLabel means the last
// frame, here 30.
TEST_F(FwClipUtilTest, PlayOnceEndsAtTheFrameOrLabelMetFirst) {
    struct Case {
        const char* what;
        int toFrame;
        std::string toLabel;
        int endsOn; // 0: never
    } cases[] = {
        {"defaults: the last frame", 0, ClipUtil::kNoLabel, 30},
        {"frame before label", 12, "showcard", 12},
        {"label before frame", 60, "showcard", 20},
        {"unreachable frame and missing label", 60, "nowhere", 0},
    };
    for (const Case& c : cases) {
        auto clip = clipOf(30, {{"showcard", 20}});
        stage.addChild(clip);
        int calls = 0, updates = 0, endedOn = 0;
        ClipUtil::playOnce(
            clip, [&](rt::MovieClip& mc) { ++calls, endedOn = mc.currentFrame(); }, c.toFrame, c.toLabel, 1, 7,
            [&](rt::MovieClip&) { ++updates; });
        // More than three rounds of the 30 frames, so a callback that fired again on a later round
        // would be counted, and an unreachable target shows that it never fires.
        loop.advanceFrames(100);
        EXPECT_EQ(calls, c.endsOn ? 1 : 0) << c.what;
        EXPECT_EQ(endedOn, c.endsOn) << c.what;
        EXPECT_EQ(clip->isPlaying(), c.endsOn == 0) << c.what;
        if (c.endsOn) {
            // A play that ends on frame 12 reports 11 updates: the step that leads from one frame
            // to the next is counted, not the frames themselves.
            EXPECT_EQ(updates, c.endsOn - 1) << c.what;
        }
        // The value passed to playOnce can still be read after the play has ended, and also while
        // one is running without end.
        EXPECT_EQ(std::any_cast<int>(ClipUtil::param(*clip)), 7) << c.what;
        ClipUtil::removePlayOnceEvent(*clip);
        EXPECT_FALSE(ClipUtil::hasPlayOnce(*clip));
        stage.removeChild(*clip);
    }
}

// The cancel comes after 2 frames of a 5-frame clip. The 10 frames that follow would be enough to
// reach the end, so a count of 0 shows that the pending callback is really gone.
TEST_F(FwClipUtilTest, CancelledPlaysNeverCallBackAndACallbackMayStartANewPlay) {
    auto clip = clipOf(5);
    ClipUtil::removePlayOnceEvent(*clip); // nothing pending: nothing happens
    int first = 0, second = 0;
    ClipUtil::playOnce(clip, [&](rt::MovieClip&) { ++first; });
    loop.advanceFrames(2);
    ClipUtil::removePlayOnceEvent(*clip);
    loop.advanceFrames(10);
    EXPECT_EQ(first, 0);

    // Off the stage too: the second play is set up inside the first's callback.
    ClipUtil::playOnce(clip, [&](rt::MovieClip& mc) {
        ++first;
        // The callback gets a plain reference but playOnce wants a shared pointer, so the owner is
        // recovered from the clip itself. Finishing the first play must not clear the second one
        // that is set up here.
        ClipUtil::playOnce(std::static_pointer_cast<rt::MovieClip>(mc.shared_from_this()),
                           [&](rt::MovieClip&) { ++second; });
    });
    loop.advanceFrames(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The helpers differ in reach, and the plain sprite between top and nested is what shows it. Each
// one is tried after playAll, so a stopped clip was stopped by that helper.
TEST_F(FwClipUtilTest, StoppingTrees) {
    // top (clip) > plain (sprite) > nested (clip); top > direct (clip)
    auto top = clipOf(3), direct = clipOf(3), nested = clipOf(3);
    auto plain = rt::make<rt::Sprite>();
    top->addChild(plain);
    plain->addChild(nested);
    top->addChild(direct);
    auto playAll = [&] {
        for (auto* c : {top.get(), direct.get(), nested.get()}) c->play();
    };

    playAll();
    // Leaves the clip it is given running and stops the clips below it, also through the plain
    // sprite.
    ClipUtil::stopAllTimelines(top.get());
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(direct->isPlaying());
    EXPECT_FALSE(nested->isPlaying());

    playAll();
    // Stops the given clip as well and turns on its bitmap caching, but descends only through
    // clips.
    ClipUtil::recursiveStop(top.get());
    EXPECT_FALSE(top->isPlaying());
    EXPECT_TRUE(top->cacheAsBitmap());
    EXPECT_FALSE(direct->isPlaying());
    EXPECT_TRUE(nested->isPlaying()); // below a plain container: not visited

    playAll();
    // Clips in the second argument are left as they are.
    ClipUtil::recursiveStop(top.get(), {direct.get()});
    EXPECT_TRUE(direct->isPlaying());

    // Undoes the bitmap caching that recursiveStop turned on, besides moving the clips to the
    // frame.
    ClipUtil::recursivePlayFrom(top.get(), 2);
    EXPECT_EQ(direct->currentFrame(), 2);
    EXPECT_FALSE(top->cacheAsBitmap());

    playAll();
    // Unlike recursiveStop this passes through the plain sprite, so nested stops too.
    fw::qor::Utils::hide(top.get());
    EXPECT_FALSE(top->visible());
    for (auto* c : {top.get(), direct.get(), nested.get()}) EXPECT_FALSE(c->isPlaying());
}

TEST_F(FwClipUtilTest, ChildrenAndFadeOut) {
    auto box = rt::make<rt::Sprite>();
    for (int i = 0; i < 3; ++i) box->addChild(rt::make<rt::Sprite>());
    ClipUtil::hideAllChildren(box.get());
    for (const auto& child : box->children()) EXPECT_FALSE(child->visible());
    ClipUtil::removeChilds(box.get());
    EXPECT_EQ(box->numChildren(), 0);
    ClipUtil::removeChilds(nullptr);

    auto fading = stage.addChild(rt::make<rt::Sprite>());
    // The fade takes half a second: at 250 ms alpha is near 0.5 and the sprite is still on the
    // stage, and by 550 ms it is at 0 and has been taken off its parent.
    ClipUtil::fadeOut(fading, 0.5);
    loop.advanceMs(250);
    EXPECT_NEAR(fading->alpha(), 0.5, 0.05);
    EXPECT_EQ(fading->parent(), &stage);
    loop.advanceMs(300);
    EXPECT_EQ(fading->alpha(), 0);
    EXPECT_EQ(fading->parent(), nullptr);
}

// A label that exists moves the clip without a log line. The failing calls are then compared as
// one list, which fixes their texts, their order and that each logs once.
TEST_F(FwClipUtilTest, GuardedGoToWarnsAndStays) {
    auto clip = clipOf(5, {{"open", 3}});
    fw::qor::Utils::goTo(clip.get(), "open");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    fw::qor::Utils::goTo(clip.get(), "open", true);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(logLines.empty());

    auto unnamed = clipOf(5);
    auto shortName = clipOf(5);
    shortName->setName("door");
    // This clip was given no name, so the warning shows its text form, while the other one is
    // reported as "door".
    fw::qor::Utils::goTo(unnamed.get(), "shut");
    fw::qor::Utils::goTo(shortName.get(), "shut");
    fw::qor::Utils::goTo(shortName.get(), "");
    fw::qor::Utils::goTo(nullptr, "shut", true);
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "[DEV-TRACE] gotoAndStop([object MovieClip], shut): Label missing. Ignoring",
                            "[DEV-TRACE] gotoAndStop(door, shut): Label missing. Ignoring",
                            "[DEV-TRACE] gotoAndStop(door): Null label",
                            "[DEV-TRACE] gotoAndPlay(): Null clip",
                        }));
    EXPECT_EQ(unnamed->currentFrame(), 1);
}
