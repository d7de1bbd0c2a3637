/*
 * Checks how a clip turns its timeline into children, labels, scripts and playback. The fixture
 * builds one timeline of ten frames, and each test makes a clip from it and moves between frames,
 * either by direct jumps or by letting the loop advance. Every slot has a factory that counts its
 * calls, which shows whether an instance was kept or made anew. Children added or removed by code
 * are mixed in to see how they get along with the timeline's own.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// Ten frames, labels intro@1, loop@4, end@8, and these children:
//   back   1-10 depth 0, one set of properties for all frames
//   title  1-5  depth 1, x = 10 * frame
//   button 4-10 depth 2
//   title  7-10 depth 1 (a second, separate instance)
struct DisplayClip : ::testing::Test {
    // Number of instances created for each name. Both title slots share one entry.
    std::map<std::string, int> made;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();

    TimelineSlot slot(const std::string& name, int depth, int first, int last) {
        TimelineSlot s;
        s.name = name;
        s.depth = depth;
        s.firstFrame = first;
        s.lastFrame = last;
        // The name is copied into the factory because the parameter is gone by the time a clip
        // calls it. The counter is reached through this, so the fixture has to outlive such calls.
        s.create = [this, name] {
            ++made[name];
            return make<Sprite>();
        };
        return s;
    }

    DisplayClip() {
        timeline->totalFrames = 10;
        // Not in frame order; the label test expects intro to come first, so the clip has to sort
        // them.
        timeline->labels = {{"end", 8}, {"intro", 1}, {"loop", 4}};
        timeline->slots.push_back(slot("back", 0, 1, 10));
        timeline->slots.back().frames.push_back(SlotFrame{}); // the same on every frame
        TimelineSlot title = slot("title", 1, 1, 5);
        for (int f = 1; f <= 5; ++f) {
            SlotFrame sf;
            // One entry for each frame of the span, so frame 3 gets x = 30.
            sf.x = 10.0 * f;
            title.frames.push_back(sf);
        }
        timeline->slots.push_back(title);
        timeline->slots.push_back(slot("button", 2, 4, 10));
        timeline->slots.push_back(slot("title", 1, 7, 10));
    }

    // Separated by commas, since these names are longer than one letter.
    static std::string childNames(const MovieClip& c) {
        std::string out;
        for (const auto& child : c.children()) out += (out.empty() ? "" : ",") + child->name();
        return out;
    }
};

} // namespace

TEST_F(DisplayClip, FrameChangesAddAndRemoveChildrenInDepthOrder) {
    auto clip = make<MovieClip>(timeline);
    struct Case {
        int frame;
        const char* children;
    };
    // The order of visits matters. Going from 6 to 7, the second title must slip in between back
    // and button, which are already there. Going back from 7 to 2 must remove button and bring in
    // the first title again.
    const Case cases[] = {{1, "back,title"}, {4, "back,title,button"}, {6, "back,button"},
                          {7, "back,title,button"}, {2, "back,title"}};
    for (const Case& cs : cases) {
        clip->gotoAndStop(cs.frame);
        EXPECT_EQ(childNames(*clip), cs.children) << "frame " << cs.frame;
        EXPECT_NE(clip->getChildByName("back"), nullptr);
    }
}

TEST_F(DisplayClip, SlotKeepsItsInstanceAndTakesFrameProperties) {
    auto clip = make<MovieClip>(timeline);
    auto title = clip->getChildByName("title");
    auto back = clip->getChildByName("back");
    // Both children are changed by code in the same way, to show that only the one whose frame
    // data changes gets overwritten.
    title->setVisible(false);
    back->setVisible(false);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("title"), title) << "same instance within the span";
    EXPECT_EQ(title->x(), 30);
    EXPECT_TRUE(title->visible()) << "a frame with new properties applies all of them";
    EXPECT_FALSE(back->visible()) << "unchanged frame data leaves code changes alone";
    clip->gotoAndStop(8);
    auto second = clip->getChildByName("title");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, title) << "a new span makes a new instance";
    // The test still holds the old instance, so it lives on, but without a parent.
    EXPECT_EQ(title->parent(), nullptr);
    // One title for each of the two spans, while back has a single span and is made once.
    EXPECT_EQ(made["title"], 2);
    EXPECT_EQ(made["back"], 1);
}

TEST_F(DisplayClip, LabelsAndCurrentLabel) {
    auto clip = make<MovieClip>(timeline);
    struct Case {
        int frame;
        const char* current;
        const char* exact;
    };
    // currentLabel is the last label at or before the frame, so frame 3 still gives "intro" and
    // frame 9 gives "end". The exact label is empty unless the frame itself carries one.
    const Case cases[] = {{1, "intro", "intro"}, {3, "intro", ""}, {4, "loop", "loop"}, {9, "end", ""}};
    for (const Case& cs : cases) {
        clip->gotoAndStop(cs.frame);
        EXPECT_EQ(clip->currentLabel(), cs.current) << cs.frame;
        EXPECT_EQ(clip->currentFrameLabel(), cs.exact) << cs.frame;
    }
    clip->gotoAndStop("loop");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabels().front().name, "intro");
}

TEST_F(DisplayClip, UnknownLabelThrowsAndLeavesTheClip) {
    auto clip = make<MovieClip>(timeline);
    clip->gotoAndStop(5);
    // Caught by hand because the message text is checked too, not just the type.
    try {
        clip->gotoAndPlay("nowhere");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Frame label nowhere not found in scene");
    }
    // The label has to be looked up before anything changes: the clip neither moves nor starts
    // playing.
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(DisplayClip, PlayingLoopsAndStepsClamp) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto clip = make<MovieClip>(timeline); // off stage: advances anyway
    EXPECT_TRUE(clip->isPlaying());
    // The clip starts on frame 1, so nine steps bring it to the last frame and the tenth one
    // wraps.
    loop.advanceFrames(9);
    EXPECT_EQ(clip->currentFrame(), 10);
    loop.advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 1) << "wraps around";
    clip->stop();
    loop.advanceFrames(2);
    EXPECT_EQ(clip->currentFrame(), 1);
    // Unlike playback, single steps do not wrap: they stop at frame 1 and at frame 10.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(10);
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
}

TEST_F(DisplayClip, FrameScriptsRunOnEntryAndMayStop) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto clip = make<MovieClip>(timeline);
    std::vector<int> ran;
    clip->addFrameScript(3, [&] { ran.push_back(3); });
    clip->addFrameScript(5, [&] {
        ran.push_back(5);
        clip->stop();
    });
    // Ten steps would go all the way round, but the script on frame 5 stops the clip there, so
    // nothing more runs.
    loop.advanceFrames(10);
    EXPECT_EQ(ran, (std::vector<int>{3, 5}));
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->gotoAndStop(3);
    clip->gotoAndStop(3); // already there: no second run
    EXPECT_EQ(ran, (std::vector<int>{3, 5, 3}));
    // An empty function removes the script of that frame.
    clip->addFrameScript(3, nullptr);
    // Leaves frame 3 first, since a jump to the current frame would not run a script in any case.
    clip->gotoAndStop(1);
    clip->gotoAndStop(3);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(DisplayClip, CodeAddedChildrenStayAndRemovedSlotsStayAway) {
    auto clip = make<MovieClip>(timeline);
    auto extra = make<Sprite>();
    extra->setName("extra");
    clip->addChild(extra);
    clip->gotoAndStop(4);
    // button first appears on frame 4, when extra is already in the list, and still has to go in
    // below it.
    EXPECT_EQ(childNames(*clip), "back,title,button,extra") << "timeline children stack below code-added ones";
    clip->removeChild(*clip->getChildByName("back"));
    // Frame 5 lies within back's span of 1 to 10, so the clip must remember that code removed it.
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->getChildByName("back"), nullptr) << "removed by code: not made again within its span";
    EXPECT_EQ(made["back"], 1);
}

TEST(DisplayClipWithoutTimeline, HasOneFrame) {
    auto clip = make<MovieClip>();
    EXPECT_EQ(clip->totalFrames(), 1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->currentLabel(), "");
    clip->play();
    // With a single frame, advancing while playing ends up on the same frame again.
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_THROW(clip->gotoAndStop("x"), std::invalid_argument);
}
