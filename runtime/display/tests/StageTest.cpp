/*
 * Drives a Stage by calling its pointer, key, text and size methods directly, and steps frames by
 * hand through a Loop, then checks which display objects heard of it and in what order. The
 * pointer tests share a small scene whose listeners append to a log; taking the log also empties
 * it, so an expectation covers just what happened since the last take. The frame tests let
 * ENTER_FRAME listeners count or record names, which shows both missing and repeated deliveries. A
 * Loop is declared before the stage built on it, so that the stage is destroyed first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/FrameList.h"
#include "runtime/display/KeyCodes.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

// The rectangle is drawn from the sprite's own origin, so position and size stay independent: x 50
// with w 50 covers 50 up to 100 in the parent. The drawn fill is what gives the pointer something
// to land on.
std::shared_ptr<Sprite> button(const std::string& name, double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A stage with a panel at (0,0,200,200) holding a button at (50,50,50,50);
// every pointer event on them is logged as "name:type".
struct Scene {
    // Members are built in the order they are declared, so the loop must stay above the stage,
    // whose initialiser uses it.
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 960, 640);
    std::shared_ptr<Sprite> panel = button("panel", 0, 0, 200, 200);
    std::shared_ptr<Sprite> btn = button("btn", 50, 50, 50, 50);
    std::vector<std::string> log;

    // The listeners capture this and write to log, so a Scene has to stay where it was built;
    // copying or moving one would leave them writing to the old object.
    Scene() {
        stage->setName("stage");
        stage->addChild(panel);
        panel->addChild(btn);
        // The listeners hold raw pointers, which is enough because the scene owns both sprites. A
        // shared_ptr captured by a listener on the same sprite would keep that sprite alive
        // through itself.
        for (auto* o : {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(btn.get())})
            for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                                     MouseEvent::ROLL_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
                                     MouseEvent::CLICK})
                o->addEventListener(type, [this, o](Event& e) {
                    // Events bubble, so the panel's listener also hears events aimed at the
                    // button. Logging only at the target gives one line per event, under the name
                    // of the object it was meant for.
                    if (e.currentTarget() == e.target()) log.push_back(o->name() + ":" + e.type());
                });
    }
    // Hands over the events gathered so far. A moved-from vector has an unspecified content, so
    // the clear is what guarantees an empty log for the next step.
    std::vector<std::string> take() {
        auto out = std::move(log);
        log.clear();
        return out;
    }
};

// Inheriting the scene lets test bodies name stage, panel and btn directly, and GoogleTest builds
// a new fixture for each TEST_F, so no pointer state passes from one test to another.
struct DisplayPointer : ::testing::Test, Scene {};

using Log = std::vector<std::string>;

} // namespace

TEST_F(DisplayPointer, OverOutAndRollSemantics) {
    // (10, 10) lies on the panel but outside the button, which covers 50 to 100 both ways.
    stage->pointerMove(10, 10);
    EXPECT_EQ(take(), (Log{"panel:rollOver", "panel:mouseOver"}));
    stage->pointerMove(60, 60); // into the child: panel gets mouseOut but no rollOut
    EXPECT_EQ(take(), (Log{"panel:mouseOut", "btn:rollOver", "btn:mouseOver"}));
    stage->pointerMove(70, 70);
    EXPECT_EQ(take(), Log{}) << "moving within the same object changes nothing";
    // The leave events run from the inside out: the button's come first, then the panel's rollOut.
    // The panel gets no mouseOut here, as it already had one when the pointer went into the
    // button.
    stage->pointerMove(500, 500); // out of both
    EXPECT_EQ(take(), (Log{"btn:mouseOut", "btn:rollOut", "panel:rollOut"}));
}

TEST_F(DisplayPointer, ClickNeedsDownAndUpOnTheSameObject) {
    struct Case {
        // Each number serves as both x and y: 60 is a point on the button, 10 a point on the bare
        // panel.
        double downX, upX;
        Log expected;
    };
    const Case cases[] = {
        {60, 60, {"btn:mouseDown", "btn:mouseUp", "btn:click"}},
        {60, 10, {"btn:mouseDown", "panel:mouseUp"}},
        {10, 60, {"panel:mouseDown", "btn:mouseUp"}},
    };
    for (const Case& cs : cases) {
        // The pointer is brought to the press position first and the log thrown away, so events
        // caused by travelling there from the previous case don't count.
        stage->pointerMove(cs.downX, cs.downX);
        take();
        stage->pointerDown(cs.downX, cs.downX);
        stage->pointerMove(cs.upX, cs.upX);
        stage->pointerUp(cs.upX, cs.upX);
        Log got;
        // Moving between press and release also produces over and out events. Their names contain
        // "Over" or "Out", so dropping those lines leaves the down, up and click events in order.
        for (auto& line : take())
            if (line.find("Over") == std::string::npos && line.find("Out") == std::string::npos) got.push_back(line);
        EXPECT_EQ(got, cs.expected) << cs.downX << " -> " << cs.upX;
    }
}

TEST_F(DisplayPointer, ClickBubblesWithStageAndLocalCoordinates) {
    MouseEvent seen("none");
    // Shifting the panel makes stage and local coordinates differ by more than the button's own
    // offset: the button now starts at stage (60, 50), so stage (70, 60) is (10, 10) inside it.
    panel->setPosition(10, 0);
    // Listening on the panel shows that the click bubbles. The event is copied out because the
    // checks run after its dispatch has ended.
    panel->addEventListener(MouseEvent::CLICK, [&](Event& e) { seen = static_cast<MouseEvent&>(e); });
    stage->pointerDown(70, 60);
    stage->pointerUp(70, 60);
    EXPECT_EQ(seen.target(), btn.get());
    EXPECT_EQ(seen.stageX, 70);
    // Local coordinates belong to the target, not to the object listening: measured from the
    // panel, x would be 60.
    EXPECT_EQ(seen.localX, 10);
    EXPECT_EQ(seen.localY, 10);
}

// Each case alters a fresh scene and asks what lies under (60, 60), which is (10, 10) inside the
// button. When an object drops out, the hit falls through to what is behind it, down to the stage
// itself.
TEST(DisplayPointerTargeting, FollowsVisibilityEnablingAndClipping) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> setup;
        const char* expectedName; // the object under (60, 60)
    };
    const std::vector<Case> cases = {
        {"plain", [](Scene&) {}, "btn"},
        {"button invisible", [](Scene& t) { t.btn->setVisible(false); }, "panel"},
        {"button mouse-disabled", [](Scene& t) { t.btn->setMouseEnabled(false); }, "panel"},
        {"panel takes children's events", [](Scene& t) { t.panel->setMouseChildren(false); }, "panel"},
        {"both off", [](Scene& t) { t.panel->setMouseChildren(false); t.panel->setMouseEnabled(false); }, "stage"},
        {"masked away", [](Scene& t) {
             // The mask shows only 0 to 40 of the panel, so at 60 neither the panel nor the button
             // inside it can be hit. The mask doesn't cover the point either.
             auto m = button("mask", 0, 0, 40, 40);
             t.stage->addChild(m);
             t.panel->setMask(m);
         }, "stage"},
        {"scrolled away", [](Scene& t) { t.panel->setScrollRect(Rect(0, 0, 40, 40)); }, "stage"},
        {"scrolled into view", [](Scene& t) {
             // The window shows panel content from 40 to 80, and the panel's position puts that
             // window at stage 40 to 80. Stage (60, 60) is 20 into the window, so it is content
             // point (60, 60), which is on the button.
             t.panel->setScrollRect(Rect(40, 40, 40, 40));
             t.panel->setPosition(40, 40);
         }, "btn"},
        {"a shape child counts for its container", [](Scene& t) {
             // The holder covers 55 to 65 in the panel and is added after the button, so it lies
             // on top at (60, 60). The hit lands on the shape's drawing but is reported for the
             // sprite that holds it.
             auto s = make<Shape>();
             s->graphics().beginFill(0);
             s->graphics().drawRect(0, 0, 10, 10);
             auto holder = make<Sprite>();
             holder->setName("holder");
             holder->addChild(s);
             holder->setPosition(55, 55);
             t.panel->addChild(holder);
         }, "holder"},
    };
    for (const Case& cs : cases) {
        Scene t;
        cs.setup(t);
        InteractiveObject* hit = t.stage->hitTarget(60, 60);
        // An assertion that ends the test, because the next line dereferences the pointer.
        ASSERT_NE(hit, nullptr) << cs.what;
        EXPECT_EQ(hit->name(), cs.expectedName) << cs.what;
    }
}

TEST_F(DisplayPointer, HandCursorOverButtonModeSprites) {
    btn->setButtonMode(true);
    stage->pointerMove(60, 60);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    // The pointer doesn't move between this call and the check, so the cursor has to follow the
    // property itself and not wait for the next pointer event.
    btn->setUseHandCursor(false);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
    stage->pointerMove(10, 10);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
}

// The bounds limit the button's position, not its edges: x 70 is allowed although the right edge
// then lies at 120. With the button starting at (50, 50), the move gives x 50 + 20 = 70, and y 50
// + 5 = 55, which is cut to 20.
TEST_F(DisplayPointer, DragFollowsPointerWithinBounds) {
    stage->pointerMove(60, 60);
    // With false the button keeps its distance from the pointer: grabbed 10 in from its left edge,
    // it ends at x 70 while the pointer is at 80.
    btn->startDrag(false, Rect(0, 0, 100, 20));
    stage->pointerMove(80, 65); // +20, +5
    EXPECT_EQ(btn->x(), 70);
    EXPECT_EQ(btn->y(), 20) << "clamped to the bounds";
    btn->stopDrag();
    // After stopDrag a pointer move must leave the button where it was dropped.
    stage->pointerMove(0, 0);
    EXPECT_EQ(btn->x(), 70);
}

TEST(DisplayStageFocus, ClickFocusesInputAndKeysGoToIt) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto field = make<TextField>();
    field->setType(TextFieldType::Input);
    stage->addChild(field);
    std::vector<std::string> log;
    field->addEventListener(FocusEvent::FOCUS_IN, [&](Event&) { log.push_back("in"); });
    field->addEventListener(FocusEvent::FOCUS_OUT, [&](Event&) { log.push_back("out"); });
    // Listening on the stage catches keys sent to the field as well, since they bubble; the target
    // then tells where each key was really sent.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        log.push_back("key " + std::to_string(k.keyCode) + (e.target() == field.get() ? " on field" : " on stage"));
    });

    // Nothing has the focus yet, so the key goes to the stage.
    stage->keyDown(Key::A, 'a');
    stage->pointerDown(10, 10);
    stage->pointerUp(10, 10);
    EXPECT_EQ(stage->focus(), field.get());
    stage->keyDown(Key::A, 'a');
    // Typed characters come by this call and not by keyDown: after both, the text holds one "a",
    // not two.
    stage->textInput("a");
    EXPECT_EQ(field->text(), "a");
    // A press away from the field takes the focus from it, which also fires the "out" entry.
    stage->pointerDown(500, 500);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"key 65 on stage", "in", "key 65 on field", "out"}));
}

// The listeners are added in the reverse of the expected order, so a pass can't come from the
// order of registration: on the stage a parent precedes its child, and objects off the stage
// follow.
TEST(DisplayStageFrames, EnterFrameReachesListenersOnAndOffStageInOrder) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto parent = make<Sprite>(), child = make<Sprite>(), offStage = make<Sprite>();
    stage->addChild(parent);
    parent->addChild(child);
    std::vector<std::string> order;
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("off"); });
    child->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("child"); });
    parent->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("parent"); });
    loop.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "off"}));
}

TEST(DisplayStageFrames, DestroyedListenerOwnersAreNeverCalled) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    int calls = 0;
    // The listener is tied to this object's life, not to the sprite's: resetting it silences the
    // listener although the ticker itself lives on.
    auto owner = std::make_unique<Lifetime>();
    auto ticker = make<Sprite>();
    ticker->addEventListener(Event::ENTER_FRAME, *owner, [&](Event&) { ++calls; });
    std::weak_ptr<Sprite> dropped;
    {
        // This sprite has a listener but no owner beyond the block. Wanting frames must not keep
        // it alive, and its listener must not add to calls.
        auto gone = make<Sprite>();
        gone->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++calls; });
        dropped = gone;
    }
    loop.advanceFrames(1);
    EXPECT_EQ(calls, 1);
    owner.reset();
    loop.advanceFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dropped.expired());
}

// The clip starts on frame 1 and moves before its listener runs, so the first value seen is 2.
// Then comes 3, and the third step wraps round to 1.
TEST(DisplayStageFrames, ClipsAdvanceBeforeEnterFrameListeners) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 3;
    auto clip = make<MovieClip>(timeline);
    stage->addChild(clip);
    std::vector<int> seen;
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { seen.push_back(clip->currentFrame()); });
    loop.advanceFrames(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1}));
}

TEST(DisplayStageProperties, ResizeAndFrameRate) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 960, 640);
    int resizes = 0;
    stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    // The stage already has this size, so no event is sent; only the next call, with a different
    // size, counts.
    stage->setStageSize(960, 640);
    stage->setStageSize(1024, 768);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage->stageWidth(), 1024);
    // The rate is passed on to the loop, so both objects must report the same number.
    stage->setFrameRate(30);
    EXPECT_EQ(loop.frameRate(), 30);
    EXPECT_EQ(stage->frameRate(), 30);
}

// Off the stage the frame step reaches only what asked for frames, through
// the loop's own list: listeners and playing clips join it, and leave it at
// the first step that finds them needing frames no more.
TEST(DisplayStageFrames, OffStageObjectsComeFromTheLoopsFrameList) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto list = FrameList::of(loop);
    // Holding the sprites here keeps them alive, so an empty list below means they never joined
    // and not that they had been destroyed.
    std::vector<std::shared_ptr<Sprite>> quiet;
    for (int i = 0; i < 50; ++i) quiet.push_back(make<Sprite>());
    EXPECT_EQ(list->size(), 0u) << "objects that need no frames are not listed";

    int ticks = 0;
    auto ticker = make<Sprite>();
    ticker->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
    ticker->addEventListener(Event::ENTER_FRAME, [](Event&) {}); // a second listener does not join twice
    EXPECT_EQ(list->size(), 1u);
    loop.advanceFrames(2);
    EXPECT_EQ(ticks, 2);

    // Removes both listeners at once. The size is read only after a step, because leaving the list
    // happens during a step and not in this call.
    ticker->removeEventListeners(Event::ENTER_FRAME);
    loop.advanceFrames(1);
    EXPECT_EQ(list->size(), 0u) << "left once it needs no frames";
    ticker->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
    loop.advanceFrames(1);
    EXPECT_EQ(ticks, 3) << "joins again";

    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 4;
    auto clip = make<MovieClip>(timeline);
    // A stopped clip asks for no frames, so the size of 1 below is the ticker alone.
    clip->stop();
    loop.advanceFrames(1);
    EXPECT_EQ(list->size(), 1u);
    clip->play();
    // The clip was stopped on frame 1, so two steps while playing take it to 3.
    loop.advanceFrames(2);
    EXPECT_EQ(clip->currentFrame(), 3) << "a clip set playing again moves on off the stage";
}

// A tree taken off the stage keeps its frames through the list; one put on
// the stage is reached once per frame, by the stage's own walk.
TEST(DisplayStageFrames, ObjectsMovingOnAndOffTheStageAreToldOncePerFrame) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto holder = make<Sprite>();
    auto child = make<Sprite>();
    holder->addChild(child);
    int ticks = 0;
    // The listener sits on the child while the holder is what gets moved, so the whole subtree has
    // to change over. One frame off, one on and one off again make 3; a double delivery would give
    // more.
    child->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
    loop.advanceFrames(1);
    stage->addChild(holder);
    loop.advanceFrames(1);
    stage->removeChild(*holder);
    loop.advanceFrames(1);
    EXPECT_EQ(ticks, 3);
}

// The list belongs to its loop: objects outliving the loop are no harm, and
// join the next loop's list when they ask again.
TEST(DisplayStageFrames, FrameListsArePerLoop) {
    // Made outside both loops, so that it outlives the first one with its listener still attached.
    auto ticker = make<Sprite>();
    int ticks = 0;
    {
        Loop first(true);
        auto stage = make<Stage>(first);
        ticker->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++ticks; });
        first.advanceFrames(1);
    }
    Loop second(true);
    auto stage = make<Stage>(second);
    EXPECT_EQ(FrameList::of(second)->size(), 0u);
    // The old ENTER_FRAME listener is still there, but the sprite isn't in the new loop's list.
    // Adding a listener of any kind makes it join, so ticks goes from 1 to 3 over two frames.
    ticker->addEventListener(Event::ACTIVATE, [](Event&) {});
    second.advanceFrames(2);
    EXPECT_EQ(ticks, 3);
}

// A sprite with a hit area takes the pointer exactly over the area's drawn
// shape, also while the area is hidden; its own drawing no longer counts,
// and the area itself never becomes a target.
TEST(DisplayPointerTargeting, AHitAreaDecidesWhereASpriteTakesThePointer) {
    struct Case { const char* what; double x, y; const char* expectedName; };
    const Case cases[] = {
        {"over the hidden area, off the drawing", 160, 60, "btn"},
        {"over the drawing, off the area", 60, 60, "panel"},
        {"over neither", 160, 160, "panel"},
    };
    for (const Case& c : cases) {
        Scene t;
        auto area = button("area", 100, 0, 80, 80); // in btn's space: stage (150..230, 50..130)
        // Hidden, the area can't be hit in its own right, so a hit over it can come only through
        // the button's use of it.
        area->setVisible(false);
        t.btn->addChild(area);
        t.btn->setHitArea(area);
        // The small new drawing still covers (60, 60), so getting the panel there shows that the
        // drawing is ignored once an area is set.
        t.btn->graphics().clear();
        t.btn->graphics().beginFill(0);
        t.btn->graphics().drawRect(0, 0, 20, 20); // stage (50..70, 50..70), outside the area
        t.btn->graphics().endFill();
        InteractiveObject* hit = t.stage->hitTarget(c.x, c.y);
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.expectedName) << c.what;
    }
    Scene t;
    auto area = button("area", 0, 0, 10, 10);
    // Being used as a hit area switches off the area's own mouse handling.
    t.btn->setHitArea(area);
    EXPECT_FALSE(area->mouseEnabled());
    // This area was never added to a parent, so the reset drops its last owner.
    area.reset();
    EXPECT_EQ(t.btn->hitArea(), nullptr) << "the hit area is not kept alive by its user";
}

// The enter-frame event goes to the tree as the clips' new frames left it:
// what a frame script adds, restacks, starts listening, lets go of or puts
// on another stage is told (or not) on that same frame, in tree order.
TEST(DisplayStageFrames, TheEnterFrameEventSeesWhatTheClipsFramesChanged) {
    // Hides the outer Scene within this test. Its references point to locals of one pass of the
    // loop below, so it must not be kept beyond that pass.
    struct Scene {
        Loop& loop;
        std::shared_ptr<Stage> other; // a second stage, made by the cases that need one
        Sprite& holder;
        // Owns off-stage sprites that no parent holds; emptying it destroys them.
        std::vector<std::shared_ptr<DisplayObject>>& kept;
        std::function<void(DisplayObject&, const std::string&)> listen;
    };
    struct Case {
        const char* what;
        // Builds the scene and gives the clip's script for its next frame.
        std::function<std::function<void()>(Scene&)> build;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"nothing changes",
         [](Scene& s) {
             auto a = make<Sprite>(), off = make<Sprite>();
             s.holder.addChild(a);
             s.listen(*a, "a");
             s.listen(*off, "off");
             s.kept.push_back(off);
             return [] {};
         },
         {"a", "off"}},
        {"a listener added by the script",
         [](Scene& s) {
             auto target = make<Sprite>();
             s.holder.addChild(target);
             return [&s, target] { s.listen(*target, "target"); };
         },
         {"target"}},
        {"a listener added again to an object that had one",
         [](Scene& s) {
             auto target = make<Sprite>();
             s.holder.addChild(target);
             // This listener is removed again before the step, so "before" must not show up in the
             // result, only the one the script adds.
             s.listen(*target, "before");
             target->removeEventListeners(Event::ENTER_FRAME);
             return [&s, target] { s.listen(*target, "target"); };
         },
         {"target"}},
        {"listeners restacked",
         [](Scene& s) {
             auto a = make<Sprite>(), b = make<Sprite>();
             s.holder.addChild(a);
             s.holder.addChild(b);
             s.listen(*a, "a");
             s.listen(*b, "b");
             return [&s, b] { s.holder.setChildIndex(*b, 0); };
         },
         {"b", "a"}},
        {"a listener brought onto the stage",
         [](Scene& s) {
             auto a = make<Sprite>(), c = make<Sprite>();
             s.holder.addChild(a);
             s.listen(*a, "a");
             s.listen(*c, "c");
             // The sprite has its listener while still off the stage and is moved in during the
             // frame. It must be told at its new place in the tree, and not a second time as an
             // off-stage object.
             return [&s, c] { s.holder.addChildAt(c, 0); };
         },
         {"c", "a"}},
        {"a listener let go of",
         [](Scene& s) {
             auto gone = make<Sprite>();
             s.listen(*gone, "gone");
             s.kept.push_back(gone);
             // By now the list holds the last reference, so the sprite dies in the middle of the
             // frame, after the step has begun and before the event goes out.
             return [&s] { s.kept.clear(); };
         },
         {}},
        {"a listener put on another stage",
         [](Scene& s) {
             // Both stages run on the same loop, so the moved sprite must be told once in this
             // frame although it changes stage on the way.
             s.other = make<Stage>(s.loop);
             auto moved = make<Sprite>();
             s.listen(*moved, "moved");
             return [&s, moved] { s.other->addChild(moved); };
         },
         {"moved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loop loop(true);
        auto stage = make<Stage>(loop);
        auto holder = make<Sprite>();
        std::vector<std::shared_ptr<DisplayObject>> kept;
        std::vector<std::string> told;
        Scene scene{loop, nullptr, *holder, kept,
                    [&told](DisplayObject& o, const std::string& name) {
                        o.addEventListener(Event::ENTER_FRAME, [&told, name](Event&) { told.push_back(name); });
                    }};
        auto timeline = std::make_shared<Timeline>();
        timeline->totalFrames = 3;
        auto clip = make<MovieClip>(timeline);
        stage->addChild(clip);
        stage->addChild(holder);
        // The clip starts on frame 1, so a script on frame 2 runs in the very first step. The
        // holder is already on the stage when the case builds its part of the tree.
        clip->addFrameScript(2, c.build(scene));
        loop.advanceFrames(1);
        EXPECT_EQ(told, c.told);
    }
}
