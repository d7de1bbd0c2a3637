/*
 * Checks how events travel through a display tree and how a dispatcher orders, adds and drops its
 * listeners. Tree tests dispatch at the leaf and log each call, expecting the path to run from the
 * root down in the capture phase, through the target, and back up if the event bubbles. Dispatcher
 * tests work without a tree and record calls in a string or a counter. Several tests destroy a
 * target, a listener's owner or the dispatcher itself while a dispatch is running. The last ones
 * cover cancelable events and where an exception from a listener ends up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

// root > mid > leaf, every one logging each listener call as "name:phase".
struct Tree {
    std::shared_ptr<Sprite> root = make<Sprite>(), mid = make<Sprite>(), leaf = make<Sprite>();
    std::vector<std::string> log;
    Tree() {
        root->setName("root");
        mid->setName("mid");
        leaf->setName("leaf");
        root->addChild(mid);
        mid->addChild(leaf);
    }
    // Gives each object one capture listener and one ordinary listener. Both keep raw pointers to
    // the tree and the object, so these have to outlive every dispatch that reaches them.
    void listenAll(const std::string& type) {
        for (auto* o : {root.get(), mid.get(), leaf.get()}) {
            o->addEventListener(type, [this, o](Event& e) { log.push_back(o->name() + ":capture"); (void)e; }, true);
            o->addEventListener(type, [this, o](Event& e) {
                // An ordinary listener is called only at the target or while bubbling, so a choice
                // between two labels is enough.
                log.push_back(o->name() + (e.eventPhase() == EventPhase::AtTarget ? ":target" : ":bubble"));
            });
        }
    }
};

// Tree is kept apart from the test fixture so that a plain TEST can also create one, as the loop
// over stop modes does.
struct DisplayChain : ::testing::Test, Tree {};

} // namespace

TEST_F(DisplayChain, CaptureTargetBubbleOrder) {
    listenAll("ping");
    Event e("ping", true);
    leaf->dispatchEvent(e);
    // There is no "leaf:capture" entry: the capture listener on the target itself is not called.
    EXPECT_EQ(log, (std::vector<std::string>{"root:capture", "mid:capture", "leaf:target", "mid:bubble", "root:bubble"}));
    EXPECT_EQ(e.target(), leaf.get());
}

TEST_F(DisplayChain, NonBubblingEventsStillCapture) {
    listenAll("ping");
    // With bubbling off, only the way back up is missing; the ancestors still see the event in the
    // capture phase.
    leaf->dispatchEvent("ping", false);
    EXPECT_EQ(log, (std::vector<std::string>{"root:capture", "mid:capture", "leaf:target"}));
}

TEST(DisplayEventPropagation, StopPropagationFinishesCurrentObjectImmediateDoesNot) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    };
    // The event starts at leaf and reaches mid, which has two listeners. A plain stop still lets
    // the second one run and only keeps the event from root; an immediate stop drops the second
    // one too.
    for (const Case& cs : {Case{false, {"mid:first", "mid:second"}}, Case{true, {"mid:first"}}}) {
        Tree t;
        t.mid->addEventListener("ping", [&, imm = cs.immediate](Event& e) {
            t.log.push_back("mid:first");
            imm ? e.stopImmediatePropagation() : e.stopPropagation();
        });
        t.mid->addEventListener("ping", [&](Event&) { t.log.push_back("mid:second"); });
        t.root->addEventListener("ping", [&](Event&) { t.log.push_back("root"); });
        t.leaf->dispatchEvent("ping", true);
        EXPECT_EQ(t.log, cs.expected) << (cs.immediate ? "immediate" : "plain");
    }
}

TEST_F(DisplayChain, CurrentTargetFollowsThePath) {
    std::vector<EventDispatcher*> seen;
    for (auto* o : {root.get(), mid.get(), leaf.get()})
        o->addEventListener("ping", [&](Event& e) { seen.push_back(e.currentTarget()); });
    leaf->dispatchEvent("ping", true);
    // The listeners were added from root to leaf, so this reversed order comes from the path and
    // not from the order of registration.
    EXPECT_EQ(seen, (std::vector<EventDispatcher*>{leaf.get(), mid.get(), root.get()}));
}

TEST_F(DisplayChain, RemovingTheTargetDuringDispatchKeepsThePathAlive) {
    std::weak_ptr<Sprite> weakLeaf = leaf;
    leaf->addEventListener("ping", [&](Event&) {
        mid->removeChild(*leaf);
        leaf.reset(); // the last outside owner goes
    });
    // root is reached although leaf has left the tree by then, so the path has to be settled
    // before the listeners run.
    root->addEventListener("ping", [&](Event&) { log.push_back("root still reached"); });
    Event e("ping", true);
    // The temporary pointer from lock() lasts until the end of this statement, so the expiry check
    // has to come after it.
    weakLeaf.lock()->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"root still reached"}));
    EXPECT_TRUE(weakLeaf.expired());
}

TEST(DisplayEventDispatcherOrder, PriorityThenInsertion) {
    EventDispatcher d;
    std::string order;
    d.addEventListener("x", [&](Event&) { order += "a"; });
    d.addEventListener("x", [&](Event&) { order += "b"; }, false, 5);
    d.addEventListener("x", [&](Event&) { order += "c"; });
    d.addEventListener("x", [&](Event&) { order += "d"; }, false, 5);
    d.addEventListener("x", [&](Event&) { order += "e"; }, false, -1);
    d.dispatchEvent("x");
    // The fourth argument is the priority, and higher values run first: b and d at 5, then a and c
    // at the default, then e at -1. Within one priority the order of insertion holds.
    EXPECT_EQ(order, "bdace");
}

TEST(DisplayEventDispatcherOrder, ChangesDuringDispatchApplyToTheNextOne) {
    EventDispatcher d;
    std::string order;
    // Declared before the first listener, which captures it by reference; the real id is filled in
    // when the second listener is added.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        order += "1";
        d.removeEventListener(second);
        d.addEventListener("x", [&](Event&) { order += "new"; });
    });
    second = d.addEventListener("x", [&](Event&) { order += "2"; });
    d.dispatchEvent("x");
    EXPECT_EQ(order, "1") << "removed one does not run, added one waits";
    order.clear();
    d.dispatchEvent("x");
    // The first listener adds another "new" during this dispatch as well. That one waits in turn,
    // which is why the result is not "1newnew".
    EXPECT_EQ(order, "1new");
}

TEST(DisplayEventDispatcherOrder, RemovalByIdAndByType) {
    EventDispatcher d;
    int calls = 0;
    ListenerId id = d.addEventListener("x", [&](Event&) { ++calls; });
    d.addEventListener("y", [&](Event&) { ++calls; });
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListener(id);
    d.removeEventListener(id); // twice is harmless
    EXPECT_FALSE(d.hasEventListener("x"));
    d.removeEventListeners("y");
    d.dispatchEvent("x");
    d.dispatchEvent("y");
    // Neither way of removal may leave a listener behind, by id for x or by type for y.
    EXPECT_EQ(calls, 0);
}

TEST(DisplayEventDispatcherLifetime, ListenerOfADeadOwnerNeverRuns) {
    EventDispatcher d;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    // This overload ties the listener to the owner's life, so no explicit removal is needed once
    // the owner is gone.
    d.addEventListener("x", *owner, [&](Event&) { ++calls; });
    d.dispatchEvent("x");
    owner.reset();
    EXPECT_FALSE(d.hasEventListener("x"));
    d.dispatchEvent("x");
    // Only the dispatch made while the owner was alive counts.
    EXPECT_EQ(calls, 1);
}

TEST(DisplayEventDispatcherLifetime, OwnerDyingMidDispatchStopsItsLaterListener) {
    EventDispatcher d;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    // Runs first because both listeners have the same priority. The owner is alive when the
    // dispatch starts, so it has to be checked again right before the second listener's turn.
    d.addEventListener("x", [&](Event&) { owner.reset(); });
    d.addEventListener("x", *owner, [&](Event&) { ++calls; });
    d.dispatchEvent("x");
    EXPECT_EQ(calls, 0);
}

TEST(DisplayEventDispatcherLifetime, DispatcherDestroyedByItsOwnListener) {
    auto d = std::make_unique<EventDispatcher>();
    int later = 0;
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++later; });
    // The call goes through a raw pointer because the listener empties d while the dispatch is
    // still running.
    EventDispatcher* raw = d.get();
    raw->dispatchEvent("x");
    EXPECT_EQ(later, 0);
}

TEST(DisplayEventDefaults, PreventDefaultOnlyForCancelable) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    Event plain("x");
    Event cancelable("x", false, true);
    // dispatchEvent returns false only if the default was prevented. The same listener has no
    // effect on the plain event, which was not created as cancelable.
    EXPECT_TRUE(d.dispatchEvent(plain));
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(MouseEvent(MouseEvent::CLICK).bubbles());
    EXPECT_FALSE(MouseEvent(MouseEvent::ROLL_OVER).bubbles());
}

// A listener that throws inside a frame goes to the loop's error handler;
// the listeners after it run. Outside a frame the caller sees the error.
TEST(DisplayEventErrors, ThrowingListenerInAFrameReachesTheLoopHandler) {
    Loop loop(true);
    std::vector<std::string> where;
    loop.setErrorHandler([&](std::exception_ptr, const std::string& w) { where.push_back(w); });
    auto s = make<Sprite>();
    int later = 0;
    s->addEventListener("ping", [](Event&) { throw std::runtime_error("listener broke"); });
    s->addEventListener("ping", [&](Event&) { ++later; });
    // Posting only queues the dispatch; it runs inside the frame that advanceFrames starts.
    loop.post([&] { s->dispatchEvent("ping"); });
    loop.advanceFrames(1);
    EXPECT_EQ(where, (std::vector<std::string>{"listener for \"ping\""}));
    EXPECT_EQ(later, 1);

    // No frame is running now, so the same exception passes straight through to the caller.
    EXPECT_THROW(s->dispatchEvent("ping"), std::runtime_error);
}
