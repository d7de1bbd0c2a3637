/*
 * Checks how a component is built and torn down. Recording logs each construction step into the
 * shared steps list, and Owner does the same for destruction, so the tests compare whole sequences
 * instead of single effects. The fixture registers a small asset table under the default class
 * path, with a counter that tells whether a resource lookup really made something.
 */
#include <gtest/gtest.h>

#include "framework/assets/EmbeddedAssets.h"
#include "framework/display/Component.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"

using fw::Assets;
using fw::Component;
using fw::PropertySet;

namespace {

// Shared by the recording classes and the tests; SetUp clears it so that no test sees the steps of
// an earlier one.
std::vector<std::string> steps;

// Records the order of its steps and what it stored before them.
class RecordingBase : public Component {
protected:
    using Component::Component;
    void makeContent(const PropertySet& props) override {
        steps.push_back("base makeContent");
        Component::makeContent(props);
    }
    void init() override { steps.push_back("base init"); }
};

// Overrides each step a second time, so the log shows that calls land in the most derived class
// and that this class decides when its base runs.
class Recording : public RecordingBase {
protected:
    Recording(std::string message, PropertySet props) : RecordingBase(std::move(props)), m_message(std::move(message)) {}
    void makeContent(const PropertySet& props) override {
        // Shows that m_message is already set when content is made. A virtual call from the base
        // constructor would not reach this override, so the steps have to run once the whole
        // object exists.
        steps.push_back("derived makeContent sees " + m_message);
        RecordingBase::makeContent(props);
    }
    void init() override {
        RecordingBase::init();
        // Content has to be there by the time init runs; "none" in the log would mean the steps
        // ran in the wrong order.
        steps.push_back(std::string("derived init, content ") + (content() ? "made" : "none"));
    }
    void constructed() override { steps.push_back("rest of construction"); }

private:
    std::string m_message;
};

class FwComponentTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        steps.clear();
        auto table = std::make_shared<fw::EmbeddedAssets>();
        // The factory keeps a pointer to this fixture for its counter, so it must not outlive the
        // test; TearDown removes the table for that reason.
        table->add("Screen", fw::DisplayFactory([this] {
                       ++made;
                       return rt::make<rt::MovieClip>();
                   }));
        // A shape is a display object but not a container, which gives the tests a resource that
        // exists and still cannot be content.
        table->add("Dot", fw::DisplayFactory([] { return rt::make<rt::Shape>(); }));
        fw::EmbeddedAssets::registerTable(Assets::kDefaultClassPath, table);
    }
    void TearDown() override {
        fw::EmbeddedAssets::unregisterTable(Assets::kDefaultClassPath);
        DisplayFixture::TearDown();
    }
    int made = 0;
};

} // namespace

// The order is content first, then init, then constructed. The parent given in the properties
// takes the new content in.
TEST_F(FwComponentTest, ConstructionRunsTheMostDerivedStepsInOrder) {
    auto parent = rt::make<rt::Sprite>();
    auto c = fw::create<Recording>("hello", PropertySet::withRes("Screen", parent));
    EXPECT_EQ(steps, (std::vector<std::string>{"derived makeContent sees hello", "base makeContent", "base init",
                                               "derived init, content made", "rest of construction"}));
    ASSERT_NE(c->content(), nullptr);
    EXPECT_EQ(c->content()->parent(), parent.get());
}

// Both failures share one text, and the part in brackets tells them apart: null when nothing was
// found, the object's text form when it is of the wrong kind.
TEST_F(FwComponentTest, AMissingOrWrongResourceFailsWithTheFixedText) {
    struct Case {
        const char* res;
        const char* text;
    } cases[] = {{"Nope", "Ui screen Nope(null) can't be casted as a MovieClip"},
                 {"Dot", "Ui screen Dot([object Shape]) can't be casted as a MovieClip"}};
    for (const Case& c : cases) {
        try {
            fw::create<Recording>("x", PropertySet::withRes(c.res));
            // Reached only when create did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.res << " made a component";
        } catch (const fw::ComponentError& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

// Content that is handed in beats a resource name, and a parent named in the properties does not
// pull it away from the one it already has.
TEST_F(FwComponentTest, ContentKeyWinsAndKeepsItsPlace) {
    auto mine = rt::make<rt::Sprite>();
    auto home = rt::make<rt::Sprite>();
    home->addChild(mine);
    auto other = rt::make<rt::Sprite>();
    PropertySet props = PropertySet::withRes("Screen", other);
    props.content = mine;
    auto c = fw::create<Recording>("x", props);
    EXPECT_EQ(c->content(), mine);
    EXPECT_EQ(made, 0);                      // no lookup
    EXPECT_EQ(mine->parent(), home.get());   // already parented: stays

    PropertySet empty;
    // Assigning nullptr fills the optional with a null pointer instead of emptying it. The key
    // therefore counts as present, and "Nope" is never looked up, which would throw.
    empty.content = nullptr;
    empty.res = "Nope";
    auto none = fw::create<Recording>("x", empty);
    EXPECT_EQ(none->content(), nullptr);
    none->setVisible(false); // nothing to change, no failure
}

// Positions read back as whole numbers cut toward zero: -12.7 gives -12, where rounding down would
// give -13, and 3.9 gives 3.
TEST_F(FwComponentTest, PositionAndDestroy) {
    auto parent = rt::make<rt::Sprite>();
    auto c = fw::create<Recording>("x", PropertySet::withRes("Screen", parent));
    c->content()->setX(-12.7);
    c->content()->setY(3.9);
    EXPECT_EQ(c->x(), -12);
    EXPECT_EQ(c->y(), 3);
    c->setX(40);
    EXPECT_EQ(c->content()->x(), 40);

    // Holds the content beyond destroy, since the component lets go of its own reference.
    auto content = c->content();
    c->destroy();
    EXPECT_EQ(c->content(), nullptr);
    EXPECT_EQ(content->parent(), parent.get()); // destroy leaves the tree alone
    // The component no longer reaches its old content, so that stays visible.
    c->setVisible(false);
    EXPECT_TRUE(content->visible());

    auto d = fw::create<Recording>("x", PropertySet::withRes("Screen", parent));
    d->removeFromParent();
    EXPECT_EQ(d->content()->parent(), nullptr);
    // A second removal finds no parent and must do nothing.
    d->removeFromParent();
}

namespace {

// Makes two children of its own and logs each destroy by name.
class Owner : public Component {
public:
    std::shared_ptr<Component> first, second;
    void replaceSecond() {
        // The old child has to go before the member is overwritten, because second is the handle
        // by which it is named here.
        destroyChild(second);
        second = makeLogged("third");
    }
    void destroy() override {
        // Logged before the base call, which destroys the owned children, so an owner appears
        // ahead of them in the list.
        steps.push_back(m_name + " destroyed");
        Component::destroy();
    }

protected:
    Owner(std::string name, PropertySet props) : Component(std::move(props)), m_name(std::move(name)) {}
    void constructed() override {
        Component::constructed();
        // The children are of this same class, so without this check each of them would make
        // children in turn and construction would never end.
        if (m_name != "owner") return;
        first = makeLogged("first");
        second = makeLogged("second");
    }

private:
    std::shared_ptr<Component> makeLogged(const std::string& name) {
        // Going through createChild is what registers the new component with its owner and lets
        // destroy cascade to it.
        return createChild<Owner>(name, PropertySet::withContent(rt::make<rt::Sprite>()));
    }
    std::string m_name;
};

} // namespace

// After the replacement the owner holds first and third, in that order, so newest first means
// third is destroyed before first.
TEST_F(FwComponentTest, DestroyCascadesToOwnedComponentsNewestFirst) {
    auto owner = fw::create<Owner>("owner", PropertySet::withContent(rt::make<rt::Sprite>()));
    ASSERT_EQ(owner->ownedComponents().size(), 2u);
    int clicks = 0;
    // The listener is tied to the child's lifetime, so destroying the child is enough to drop it.
    owner->first->addEventListener("click", owner->first->lifetime(), [&](rt::Event&) { ++clicks; });

    owner->replaceSecond(); // the replaced child goes at once, its successor is owned
    EXPECT_EQ(steps, (std::vector<std::string>{"second destroyed"}));
    EXPECT_TRUE(owner->second && !owner->second->destroyed());

    steps.clear();
    owner->destroy();
    EXPECT_EQ(steps, (std::vector<std::string>{"owner destroyed", "third destroyed", "first destroyed"}));
    // The member still holds the child after the cascade: destroying a component ends its work but
    // does not free it while others refer to it.
    EXPECT_TRUE(owner->first->destroyed());
    EXPECT_TRUE(owner->ownedComponents().empty());
    owner->first->dispatchEvent("click");
    EXPECT_EQ(clicks, 0); // a destroyed child's listeners are gone with it
}

// Late callers may still hold a destroyed component, so its getters give 0 or false in place of
// the content's values. Here x was 5 before and reads 0 after.
TEST_F(FwComponentTest, GettersAnswerAfterDestroy) {
    auto c = fw::create<Recording>("x", PropertySet::withRes("Screen"));
    c->content()->setX(5);
    c->destroy();
    EXPECT_EQ(c->x(), 0);
    EXPECT_EQ(c->y(), 0);
    EXPECT_FALSE(c->visible());
    EXPECT_TRUE(c->destroyed());
    c->setX(3); // and setters do nothing
    // Destroying twice is allowed.
    c->destroy();
}
