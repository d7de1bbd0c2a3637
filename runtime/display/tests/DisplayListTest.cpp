/*
 * Checks the child list of a display container and what follows from it: order, rejected
 * arguments, parent links, name lookup, ownership and stage events. Order tests start from a
 * parent holding a, b and c, make one change, and compare all the child names joined into one
 * string. Ownership tests drop shared pointers and use a weak pointer to see when an object dies.
 * Stage tests record events in a log and compare the whole sequence, so a missing, extra or
 * misplaced event fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// Joins the names from index 0 upward without a separator, so the result is unambiguous only while
// each name is one letter. It lists direct children only.
std::string names(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) out += child->name();
    return out;
}

// A parent with children named a, b, c in that order.
struct DisplayAbc : ::testing::Test {
    std::shared_ptr<Sprite> parent = make<Sprite>();
    std::shared_ptr<Sprite> a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    DisplayAbc() {
        a->setName("a");
        b->setName("b");
        c->setName("c");
        parent->addChild(a);
        parent->addChild(b);
        parent->addChild(c);
    }
};

} // namespace

// The fixture inherits the pure virtual TestBody from ::testing::Test and cannot be created on its
// own. The empty body makes it concrete, so a plain TEST can build one whenever it needs it.
struct Trio : DisplayAbc {
    void TestBody() override {}
};

TEST(DisplayListOrder, OperationsTable) {
    struct Case {
        const char* what;
        std::function<void(DisplayAbc&)> op;
        const char* expected;
    };
    // Each expected string starts from "abc". Index 3 equals the child count and is still a valid
    // insert position. Re-adding a takes it out before appending, which gives "bca" and not
    // "abca". removeChildren(1, 5) reaches past the last index and simply removes b and c.
    std::vector<Case> cases = {
        {"addChildAt 0", [](DisplayAbc& t) { auto d = make<Sprite>(); d->setName("d"); t.parent->addChildAt(d, 0); }, "dabc"},
        {"addChildAt end", [](DisplayAbc& t) { auto d = make<Sprite>(); d->setName("d"); t.parent->addChildAt(d, 3); }, "abcd"},
        {"re-adding moves to top", [](DisplayAbc& t) { t.parent->addChild(t.a); }, "bca"},
        {"removeChild", [](DisplayAbc& t) { t.parent->removeChild(*t.b); }, "ac"},
        {"removeChildAt", [](DisplayAbc& t) { t.parent->removeChildAt(0); }, "bc"},
        {"removeChildren range", [](DisplayAbc& t) { t.parent->removeChildren(1, 5); }, "a"},
        {"swapChildren", [](DisplayAbc& t) { t.parent->swapChildren(*t.a, *t.c); }, "cba"},
        {"swapChildrenAt", [](DisplayAbc& t) { t.parent->swapChildrenAt(0, 1); }, "bac"},
        {"setChildIndex down", [](DisplayAbc& t) { t.parent->setChildIndex(*t.c, 0); }, "cab"},
        {"setChildIndex up", [](DisplayAbc& t) { t.parent->setChildIndex(*t.a, 2); }, "bca"},
    };
    for (const Case& cs : cases) {
        // A new fixture for each row, because a shared one would carry the changes of one
        // operation into the next row.
        Trio t;
        cs.op(t);
        EXPECT_EQ(names(*t.parent), cs.expected) << cs.what;
    }
}

TEST_F(DisplayAbc, BadArgumentsThrowAndChangeNothing) {
    auto stranger = make<Sprite>();
    // With three children the insert positions are 0 to 3, while existing children have indexes 0
    // to 2. So 4 is the first bad value for addChildAt, but 3 already fails for getChildAt and
    // setChildIndex.
    EXPECT_THROW(parent->addChildAt(make<Sprite>(), 4), std::out_of_range);
    EXPECT_THROW(parent->addChildAt(make<Sprite>(), -1), std::out_of_range);
    EXPECT_THROW(parent->getChildAt(3), std::out_of_range);
    EXPECT_THROW(parent->removeChild(*stranger), std::invalid_argument);
    EXPECT_THROW(parent->getChildIndex(*stranger), std::invalid_argument);
    EXPECT_THROW(parent->setChildIndex(*a, 3), std::out_of_range);
    EXPECT_THROW(parent->addChild(parent), std::invalid_argument);
    // Builds parent > a > stranger, so the next call would close a loop two levels down and not
    // just between direct neighbours.
    a->addChild(stranger);
    EXPECT_THROW(stranger->addChild(parent), std::invalid_argument) << "cycle through a grandchild";
    EXPECT_THROW(parent->addChild(std::shared_ptr<Sprite>()), std::invalid_argument);
    // One comparison covers all the failed calls above: a call that changed the list before
    // throwing would show up here.
    EXPECT_EQ(names(*parent), "abc");
}

TEST_F(DisplayAbc, ReparentingMovesAndClearsParent) {
    auto other = make<Sprite>();
    // b still belongs to parent at this point. Adding it elsewhere has to detach it first, or it
    // would sit in two lists.
    other->addChild(b);
    EXPECT_EQ(names(*parent), "ac");
    EXPECT_EQ(b->parent(), other.get());
    auto removed = other->removeChild(*b);
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(parent->contains(*a));
    // An object counts as contained in itself.
    EXPECT_TRUE(parent->contains(*parent));
    EXPECT_FALSE(parent->contains(*b));
}

TEST_F(DisplayAbc, ChildByNameFindsFirstAndCasts) {
    auto dup = make<Shape>();
    dup->setName("a");
    // The second "a" lands at index 3, behind the fixture's a at index 0, so the lookup has to
    // prefer the lower index.
    parent->addChild(dup);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    EXPECT_EQ(parent->getChildByNameAs<Sprite>("b"), b);
    // A child named b exists but is a Sprite, so the typed lookup gives null.
    EXPECT_EQ(parent->getChildByNameAs<Shape>("b"), nullptr);
}

TEST(DisplayObjectNames, UnnamedObjectsGetInstanceNames) {
    auto s = make<Sprite>();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s->name().rfind("instance", 0), 0u);
    EXPECT_NE(s->name(), make<Sprite>()->name());
    EXPECT_EQ(s->toString(), "[object Sprite]");
}

TEST(DisplayObjectLifetime, ParentOwnsChildAndDestructionClearsParent) {
    std::weak_ptr<Sprite> weak;
    auto child = make<Sprite>();
    {
        auto parent = make<Sprite>();
        auto owned = make<Sprite>();
        weak = owned;
        parent->addChild(owned);
        parent->addChild(child);
        // From here the parent's child list holds the only strong reference to this object.
        owned.reset();
        EXPECT_FALSE(weak.expired()) << "kept alive by its parent";
    }
    EXPECT_TRUE(weak.expired());
    // The test still holds child, so it outlives its parent. Its parent link has to be cleared by
    // then, or it would point at a destroyed object.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayStageMembership, AddedAndRemovedEventsReachTheSubtree) {
    Loop loop(true);
    auto stage = make<Stage>(loop);
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    outer->addChild(inner);
    std::vector<std::string> log;
    for (auto* o : {static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get())}) {
        std::string who = o == outer.get() ? "outer" : "inner";
        for (const char* type : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
            o->addEventListener(type, [&log, who](Event& e) {
                // Calls in the bubbling phase are skipped, so the log shows an event only for the
                // object it was sent to. The name is captured by copy because the string ends with
                // each loop pass.
                if (e.eventPhase() != EventPhase::Bubbling) log.push_back(who + ":" + e.type());
            });
    }
    stage->addChild(outer);
    EXPECT_EQ(outer->stage(), stage.get());
    EXPECT_EQ(inner->stage(), stage.get());
    stage->removeChild(*outer);
    EXPECT_EQ(inner->stage(), nullptr);
    // inner gets no added or removed entry because its own parent never changes here; only its
    // stage does. In both directions outer hears of the stage change before inner.
    EXPECT_EQ(log, (std::vector<std::string>{"outer:added", "outer:addedToStage", "inner:addedToStage",
                                             "outer:removed", "outer:removedFromStage", "inner:removedFromStage"}));
}

TEST(DisplayStageMembership, RemovingInsideOwnRemovedListenerIsSafe) {
    auto parent = make<Sprite>();
    auto child = make<Sprite>();
    parent->addChild(child);
    child->addEventListener(Event::REMOVED, [&](Event&) { child.reset(); }); // drop the last outside owner
    // Taken before the removal, since the listener leaves child null.
    std::weak_ptr<Sprite> weak = child;
    parent->removeChildAt(0);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(parent->numChildren(), 0);
}
