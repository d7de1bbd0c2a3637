/*
 * Tests TextSpecial, which takes the text field out of a clip, shows a placeholder in it and
 * passes on its events. The fixture's make() builds the control on a clip from the library,
 * records what the control's listeners hear in `heard`, counts keyboard requests in `keyboards`,
 * and then runs one frame. The tests drive focus and typing through the stage and read back the
 * field. Text set on the control reaches the field on the next frame, so the tests advance the
 * loop before they check it.
 */
#include "framework/controls/TextSpecial.h"
#include "framework/controls/tests/ControlsFixture.h"

namespace {

using fw::TextSpecial;

class TextSpecialTest : public fwtest::ControlsFixture {
protected:
    // The keyboard hook is static and its lambda holds this fixture, so it is emptied before the
    // fixture goes away.
    void TearDown() override {
        TextSpecial::softKeyboardRequest() = {};
        ControlsFixture::TearDown();
    }
    std::shared_ptr<TextSpecial> make(const char* art) {
        container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(instance(art));
        stage->addChild(container);
        auto control = TextSpecial::make(container, 0, 0, kPlaceholder, 183);
        // The suffix tells who sent the event: target and currentTarget are equal when the control
        // dispatched it itself, and differ when it bubbled up from the field inside.
        for (const char* type : {rt::FocusEvent::FOCUS_OUT, rt::MouseEvent::MOUSE_DOWN, rt::Event::CHANGE})
            control->addEventListener(type, [this, type](rt::Event& e) {
                heard.push_back(std::string(type) + (e.target() == e.currentTarget() ? "@control" : "@field"));
            });
        TextSpecial::softKeyboardRequest() = [this](rt::TextField&) { ++keyboards; };
        // Runs the first redraw, so a test finds the placeholder already written.
        loop.advanceFrames(1);
        return control;
    }
    static constexpr const char* kPlaceholder = "Type here to search";
    // The clip of the latest make() call; a second call in one test replaces it.
    std::shared_ptr<rt::DisplayObjectContainer> container;
    std::vector<std::string> heard;
    int keyboards = 0;
};

TEST_F(TextSpecialTest, TakesTheFieldAndShowsThePlaceholder) {
    auto control = make("SearchBox");
    EXPECT_EQ(container->getChildAt(container->numChildren() - 1), control);
    EXPECT_EQ(control->textField()->parent(), control.get());
    EXPECT_EQ(control->textField()->text(), kPlaceholder);
    EXPECT_EQ(control->textField()->type(), rt::TextFieldType::Input);
    EXPECT_EQ(control->textField()->boxWidth(), 183);
}

TEST_F(TextSpecialTest, PlaceholderGoesOnFocusAndComesBackWhenLeftEmpty) {
    auto control = make("SearchBox");
    auto& field = *control->textField();
    stage->setFocus(&field);
    EXPECT_EQ(field.text(), "");
    // Focus set from code, with no pointer pressed, is still heard as a mouseDown from the field.
    EXPECT_EQ(heard, std::vector<std::string>{"mouseDown@field"});
    stage->setFocus(nullptr);
    EXPECT_EQ(field.text(), kPlaceholder);
    EXPECT_EQ(heard.back(), "focusOut@control");
    // Listeners get the control's own focusOut and not the field's as well, so leaving the field
    // is heard once.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "focusOut@field"), 0);

    stage->setFocus(&field);
    stage->textInput("bob");
    EXPECT_EQ(heard.back(), "change@field");
    stage->setFocus(nullptr);
    EXPECT_EQ(field.text(), "bob");

    field.setText(kPlaceholder); // typed text equal to the placeholder
    stage->setFocus(&field);
    EXPECT_EQ(field.text(), "");
}

TEST_F(TextSpecialTest, ARedrawWritesTheStoredTextOverWhatWasTyped) {
    auto control = make("SearchBox");
    stage->setFocus(control->textField().get());
    stage->textInput("typed");
    // Changing editability also triggers a redraw, which writes the stored text; typing alone
    // never changed that, so "typed" is lost.
    control->setEditable(false);
    loop.advanceFrames(1);
    EXPECT_EQ(control->textField()->text(), kPlaceholder);
    EXPECT_EQ(control->textField()->type(), rt::TextFieldType::Dynamic);
    control->setText("stored");
    loop.advanceFrames(1);
    EXPECT_EQ(control->textField()->text(), "stored");
    control->forceChangeEvent();
    EXPECT_EQ(heard.back(), "change@control");
}

TEST_F(TextSpecialTest, OnlyAHitAreaMakesContainerClicksFocusAndAskForTheKeyboard) {
    auto withHit = make("SearchBox");
    EXPECT_TRUE(withHit->hasHitArea());
    // The click goes to the container itself, not to the field, so only the control's listener on
    // the container can move the focus.
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    container->dispatchEvent(click);
    EXPECT_TRUE(withHit->active());
    EXPECT_EQ(stage->focus(), withHit->textField().get());
    EXPECT_EQ(keyboards, 1);
    stage->setFocus(nullptr);
    EXPECT_FALSE(withHit->active());

    auto plain = make("SearchBoxPlain");
    EXPECT_FALSE(plain->hasHitArea());
    rt::MouseEvent again(rt::MouseEvent::CLICK);
    container->dispatchEvent(again);
    EXPECT_EQ(stage->focus(), nullptr);
    stage->setFocus(plain->textField().get());
    // Still 1: focusing the field directly asks for no keyboard.
    EXPECT_EQ(keyboards, 1);
}

TEST_F(TextSpecialTest, AControlTakenOutOfItsContainerNoLongerHearsItsClicks) {
    std::weak_ptr<TextSpecial> gone;
    {
        auto control = make("SearchBox");
        gone = control;
        container->removeChild(*control);
    }
    // Once out of the container and out of scope the control must be freed, so the click listener
    // on the container may not own it.
    ASSERT_TRUE(gone.expired());
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    container->dispatchEvent(click);
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(TextSpecialTest, AContainerWithoutAFieldFirstIsRefused) {
    auto empty = rt::make<rt::Sprite>();
    EXPECT_THROW(TextSpecial::make(empty), std::invalid_argument);
}

} // namespace
