/*
 * Checks the "ready, go" clip that is laid over the world at the start of play: it appears on top
 * with its voice, removes itself after one run, and can be hidden or shown again. The hooks feed
 * it a tutorial flag and record its sounds, while the tests advance the loop by hand. The world
 * holds one panel from the start, so one child means the clip is off and two mean it is on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tests/display/DisplayFixture.h"
#include "round/cards/ReadyGo.h"
#include "runtime/display/Sprite.h"

using namespace bingo::round;

namespace {
// Two frames of ten make a run of about twenty: 5 frames in is still the first part, 15 is
// mid-play and 40 is past the end.
constexpr const char* kLibrary = R"(<library name="ingameUI">
  <shape name="Dot"><fill color="#FF0000"/><rect x="0" y="0" width="4" height="4"/></shape>
  <clip name="readyGo"><frame duration="10"><child class="Dot"/></frame><frame duration="10"><child class="Dot"/></frame></clip>
</library>)";

class ReadyGoTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        loadLibrary("ingameUI", kLibrary);
        stage.addChild(world);
        world->addChild(rt::make<rt::Sprite>()); // a panel the animation must cover
    }
    // The tutorial flag is read when the hook is called, so a test may change it after the hooks
    // are handed over.
    ReadyGoHooks hooks() {
        ReadyGoHooks h;
        h.tutorialShowing = [this] { return tutorial; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        return h;
    }
    // The last child is drawn over its siblings, so on top means being the world's last child. The
    // content must not be null here.
    bool onTop(const ReadyGo& r) const {
        return r.content()->parent() == world.get() && world->getChildAt(world->numChildren() - 1).get() == r.content().get();
    }
    std::shared_ptr<rt::Sprite> world = rt::make<rt::Sprite>();
    bool tutorial = false;
    std::vector<std::string> sounds;
};
} // namespace

TEST_F(ReadyGoTest, PlaysOnceOnTopWithTheVoiceThenTakesItselfOff) {
    ReadyGo r(*world, hooks());
    ASSERT_TRUE(r.content());
    EXPECT_FALSE(r.content()->parent()) << "kept off the display until it plays";
    EXPECT_FALSE(r.content()->mouseEnabled());
    EXPECT_EQ(r.content()->currentFrame(), 1);

    r.show();
    EXPECT_TRUE(onTop(r));
    EXPECT_EQ(sounds, std::vector<std::string>{ReadyGo::VOICE});
    loop.advanceFrames(5);
    EXPECT_TRUE(r.playing()) << "still on its first frames";
    loop.advanceFrames(40);
    EXPECT_FALSE(r.playing()) << "off once the last frame was reached";
    EXPECT_EQ(world->numChildren(), 1);
}

TEST_F(ReadyGoTest, AHideMidPlayTakesItOffAndTheNextShowStartsAgain) {
    ReadyGo r(*world, hooks());
    r.show();
    loop.advanceFrames(15);
    // Without this check the hide could land on a clip that had not moved, and the restart below
    // would prove nothing.
    ASSERT_GT(r.content()->currentFrame(), 1) << "mid-play";
    r.hide();
    EXPECT_FALSE(r.playing());
    loop.advanceFrames(40);
    EXPECT_FALSE(r.playing()) << "the cancelled play does not come back";

    r.show();
    EXPECT_EQ(r.content()->currentFrame(), 1) << "from the first frame again";
    EXPECT_TRUE(onTop(r));
    r.show(); // shown twice in a row: one clip, still on top
    EXPECT_EQ(world->numChildren(), 2);
}

TEST_F(ReadyGoTest, TheTutorialAndAMissingClipShowNothing) {
    tutorial = true;
    ReadyGo r(*world, hooks());
    r.show();
    EXPECT_FALSE(r.playing());
    EXPECT_TRUE(sounds.empty()) << "no voice during the tutorial's rounds";

    // The library itself loads; what it lacks is the clip.
    loadLibrary("bare", R"(<library name="bare"/>)");
    // The tutorial is switched off so that it cannot be the reason why the second show() stays
    // silent.
    tutorial = false;
    ReadyGo none(*world, hooks(), "bare");
    EXPECT_FALSE(none.content());
    EXPECT_EQ(logCount("readyGo"), 1) << "the missing clip is logged";
    none.show();
    none.hide();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(world->numChildren(), 1);
}
