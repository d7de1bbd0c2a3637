/*
 * Drives the one-line input mainly through the stage, as a user would, and checks text, caret,
 * selection, scrolling and the number of change events. The fixture gives each test a new loop,
 * stage and focused empty input. Pixel positions are taken from the layout itself, not written as
 * constants, so the checks don't depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/KeyCodes.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/richtext/RichTextInput.h"

using namespace rt;

namespace {

// The UTF-8 form of RichParagraph::kPlaceholder, as plainText() returns it for a graphic.
const std::string kBox = "\xEF\xBF\xBC";

struct RichTextEditing : ::testing::Test {
    // Members are built in this order, and it matters: the stage takes the loop, and the input is
    // added to the stage.
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 960, 640);
    std::shared_ptr<RichTextInput> input = stage->addChild(make<RichTextInput>(120, 20));
    int changes = 0;

    RichTextEditing() {
        input->setPosition(10, 10);
        input->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
        stage->setFocus(input.get());
    }
    // Braced modifiers in the tests give ctrl first, then shift.
    void key(unsigned code, KeyModifiers mods = {}) { stage->keyDown(code, 0, mods); }
};

TEST_F(RichTextEditing, TypingEditsAtTheCaretAndReplacesTheSelection) {
    stage->textInput("hello");
    EXPECT_EQ(input->caretIndex(), 5);
    key(Key::LEFT);
    // The anchor stays at 4 while the caret goes to 3, so the caret is at the selection's start.
    key(Key::LEFT, {false, true});  // shift: select the second "l"
    EXPECT_EQ(input->selectionBeginIndex(), 3);
    EXPECT_EQ(input->selectionEndIndex(), 4);
    EXPECT_EQ(input->caretIndex(), 3);
    stage->textInput("LL");
    EXPECT_EQ(input->plainText(), "helLLo");
    EXPECT_EQ(input->caretIndex(), 5);

    key(Key::HOME);
    key(Key::DELETE);
    key(Key::END);
    key(Key::BACKSPACE);
    EXPECT_EQ(input->plainText(), "elLL");
    key(Key::letter('A'), {true, false});
    stage->textInput("new");
    EXPECT_EQ(input->plainText(), "new");
    // "hello", "LL", Delete, Backspace and "new" make five; caret moves and Ctrl+A don't count.
    EXPECT_EQ(changes, 5);

    // Nothing to delete, no change; control characters never enter.
    key(Key::END);
    key(Key::DELETE);
    stage->textInput("\n\t\x7F");
    EXPECT_EQ(input->plainText(), "new");
    EXPECT_EQ(changes, 5);
}

TEST_F(RichTextEditing, GraphicsCountAsOneCharacterWhenEditing) {
    auto smile = make<Shape>();
    smile->graphics().beginFill(0xFFCC00);
    smile->graphics().drawCircle(6, 6, 6);
    stage->textInput("ab");
    input->appendGraphic(smile);
    // Appending from code leaves the caret at 2, where "c" would go in front of the graphic.
    input->setSelection(input->length(), input->length());
    stage->textInput("c");
    EXPECT_EQ(input->plainText(), "ab" + kBox + "c");
    key(Key::LEFT);
    // The caret moved from 4 to 3, so this erases 2..3, the graphic's single character. Leaving
    // the paragraph also detaches it from the input.
    key(Key::BACKSPACE);  // takes the graphic
    EXPECT_EQ(input->plainText(), "abc");
    EXPECT_EQ(smile->parent(), nullptr);
    EXPECT_EQ(input->caretIndex(), 2);
}

TEST_F(RichTextEditing, TypedTextContinuesTheFormatBeforeTheCaret) {
    RunFormat red;
    red.color = 0xFF0000;
    input->appendText("R", red);
    input->setSelection(1, 1);
    stage->textInput("r");
    const auto parts = input->parts();
    // A single part shows that the typed run took an equal format and was merged.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(std::get<TextRun>(parts[0]).text, "Rr");
    EXPECT_EQ(std::get<TextRun>(parts[0]).format.color, 0xFF0000u);
}

TEST_F(RichTextEditing, EnterIsLeftToTheOwnersKeyListener) {
    std::vector<unsigned> keys;
    input->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) keys.push_back(k->keyCode);
    });
    stage->textInput("hi");
    // Called directly to see the return value. This bypasses event dispatch, so the listener
    // records only the key sent through the stage below.
    EXPECT_FALSE(input->handleKeyDown(Key::ENTER, 13, {}));
    key(Key::ENTER);
    EXPECT_EQ(keys, std::vector<unsigned>{Key::ENTER});
    EXPECT_EQ(input->plainText(), "hi");
    EXPECT_EQ(input->numLines(), 1);
}

TEST_F(RichTextEditing, ClickPlacesTheCaretAndLongTextScrollsToKeepItInView) {
    stage->textInput("abcdef");
    const Rect atFour = input->caretRect(4);
    // Focus is dropped so that the press alone has to bring it back.
    stage->setFocus(nullptr);
    // Half a pixel past the caret's edge is in the near half of "e", which resolves to index 4 and
    // not 5.
    const Point p = input->localToGlobal({atFour.x + 0.5, 8});
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
    EXPECT_EQ(stage->focus(), input.get());
    EXPECT_EQ(input->caretIndex(), 4);

    key(Key::END);
    stage->textInput(std::string(60, 'w'));
    const Rect caret = input->caretRect(input->caretIndex());
    EXPECT_GT(input->scrollX(), 0);
    // The margin absorbs floating-point rounding.
    EXPECT_LE(caret.x + 1, input->scrollX() + input->viewWidth() + 0.01);
    // The caret returns to the text's start, left of the scrolled view, which pulls the scroll
    // back to 0.
    key(Key::HOME);
    EXPECT_EQ(input->scrollX(), 0);
}

} // namespace
