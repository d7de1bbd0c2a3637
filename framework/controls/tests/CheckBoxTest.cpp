/*
 * Checks the state, events, grouping and destruction of check boxes built on clips from the
 * "controls" library. box() makes each one and logs its CHANGE events in changes, which all boxes
 * of a test share, so its order is the order of reports. userClick() goes through the button's
 * clip while check() and uncheck() are called directly, which lets the tests tell a user's change,
 * which reports, from one made by code, which does not.
 */
#include "framework/controls/CheckBoxGroup.h"
#include "framework/controls/tests/ControlsFixture.h"
#include "runtime/display/TextField.h"

namespace {

using fw::CheckBox;
using fw::CheckBoxGroup;

class CheckBoxTest : public fwtest::ControlsFixture {
protected:
    std::shared_ptr<CheckBox> box(std::optional<std::string> label = std::nullopt) {
        auto b = fw::create<CheckBox>(fw::PropertySet::withContent(clip("CheckBox")),
                                      fw::CheckBoxOptions{.text = std::move(label)});
        // The raw pointer is only compared, never followed; capturing b in the box's own listener
        // would make the box keep itself alive.
        b->addEventListener(rt::Event::CHANGE, [this, raw = b.get()](rt::Event&) { changes.push_back(raw); });
        return b;
    }
    // Looks the button up on each click, because a state change replaces it.
    static void userClick(CheckBox& b) {
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        b.checkButton()->clip()->dispatchEvent(click);
    }
    // Needs a box that still has its content: the cast is unchecked and the pointer is null once
    // the box is destroyed.
    static std::string frame(const CheckBox& b) {
        return static_cast<rt::MovieClip&>(*b.content()).currentLabel();
    }
    std::vector<CheckBox*> changes;
};

TEST_F(CheckBoxTest, StartsUncheckedAndWrapsEachFramesButtonWithTheLabel) {
    auto b = box("Alice");
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(frame(*b), "uncheck");
    auto field = b->checkButton()->clip()->getChildByNameAs<rt::TextField>("text");
    EXPECT_EQ(field->text(), "Alice");
    b->check();
    EXPECT_EQ(frame(*b), "check");
    // The "check" frame has a button of its own, so the label must be written again there; the
    // field found earlier belongs to the other frame.
    EXPECT_EQ(b->checkButton()->clip()->getChildByNameAs<rt::TextField>("text")->text(), "Alice");
    EXPECT_TRUE(changes.empty());
}

TEST_F(CheckBoxTest, RepeatedStateChangesAreNoOps) {
    auto b = box();
    auto unchecked = b->checkButton();
    b->uncheck();
    // Same pointer means that the button was not rebuilt.
    EXPECT_EQ(b->checkButton(), unchecked);
    b->check();
    auto checked = b->checkButton();
    EXPECT_NE(checked, unchecked);
    b->check();
    EXPECT_EQ(b->checkButton(), checked);
}

TEST_F(CheckBoxTest, SingleSelectGroupKeepsOneCheckedAndOnlyTheClickedBoxReports) {
    auto group = CheckBoxGroup::make();
    auto a = box(), b = box(), c = box();
    for (auto& x : {a, b, c}) group->add(x);

    a->check();
    b->check(); // from code: a unchecks, nothing reports
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(changes.empty());

    userClick(*c);
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(b->isChecked());
    // b was unchecked by the group in the same click, yet only c is listed.
    EXPECT_EQ(changes, std::vector<CheckBox*>{c.get()});

    userClick(*c); // unchecking the checked one leaves none checked
    EXPECT_TRUE(group->allChecked().empty());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CheckBoxTest, MultiSelectGroupAnswersFromLastToFirst) {
    auto group = CheckBoxGroup::make(true);
    auto a = box(), b = box(), c = box();
    for (auto& x : {a, b, c}) group->add(x);
    for (auto& x : {a, b, c}) x->check();
    EXPECT_EQ(group->allChecked(), (CheckBoxGroup::Boxes{c, b, a}));
    b->uncheck();
    c->uncheck();
    c->setEnabled(false);
    // a is still checked, so c and b remain, in reverse order of adding; the enabled-only list
    // then drops c.
    EXPECT_EQ(group->allUnChecked(), (CheckBoxGroup::Boxes{c, b}));
    EXPECT_EQ(group->allUnCheckedEnabled(), (CheckBoxGroup::Boxes{b}));
}

TEST_F(CheckBoxTest, DisabledBoxIgnoresClicksAndStaysDisabledAcrossStateChanges) {
    auto b = box();
    b->setEnabled(false);
    userClick(*b);
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(b->checkButton()->clip()->currentLabel(), "disabled");
    b->check();
    // check() brought in a new button, so the disabled state has to be carried over to it.
    EXPECT_FALSE(b->checkButton()->enabled());
    EXPECT_EQ(b->checkButton()->clip()->currentLabel(), "disabled");
    b->setEnabled(true);
    // The box was left checked by check() above, so a click that works again unchecks it.
    userClick(*b);
    EXPECT_FALSE(b->isChecked());
}

TEST_F(CheckBoxTest, RemovalFollowsMembershipAndOwnership) {
    auto group = CheckBoxGroup::make(true);
    auto other = CheckBoxGroup::make(true);
    auto a = box(), b = box();
    group->add(a);
    group->add(a);
    other->add(b);
    group->remove(a); // added twice: both occurrences go, destroyed (twice, harmlessly)
    EXPECT_FALSE(group->isInGroup(a));
    EXPECT_FALSE(a->content());
    EXPECT_FALSE(a->group());

    group->remove(b, false); // owned by the other group: its pointer stays
    EXPECT_EQ(b->group(), other);
    EXPECT_TRUE(b->content());

    other->removeAll();
    EXPECT_TRUE(other->group().empty());
    EXPECT_FALSE(b->content());
    EXPECT_EQ(b->group(), other); // removeAll leaves the members' group
}

TEST_F(CheckBoxTest, AutoDestroysWhenItsClipLeavesTheStage) {
    auto b = box();
    // The clip has to be on the stage first, since leaving it is the trigger. b still holds the
    // box, so the missing content comes from its destruction and not from a released pointer.
    stage->addChild(b->content());
    stage->removeChild(*b->content());
    EXPECT_FALSE(b->content());
}

} // namespace
