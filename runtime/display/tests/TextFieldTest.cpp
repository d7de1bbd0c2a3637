/*
 * Checks how a TextField measures, lays out, formats and edits its text, with no stage involved:
 * the fields stand alone, and typing is fed straight into their key and text handlers. Measures
 * are compared with each other or within loose limits instead of exact pixel sizes, since glyph
 * widths depend on the font. Where the amount of work matters, the serial number of the Pango
 * layout tells whether a call touched the layout, and the content revision whether there is
 * something to draw again.
 */
#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/KeyCodes.h"
#include "runtime/display/TextField.h"

using namespace rt;

TEST(DisplayTextMeasure, AutoSizeFollowsTheText) {
    auto t = make<TextField>();
    t->setAutoSize(TextFieldAutoSize::Left);
    t->setText("Hi");
    double shortWidth = t->width();
    t->setText("Hello there, a much longer line");
    EXPECT_GT(t->width(), shortWidth * 3);
    EXPECT_NEAR(t->width(), t->textWidth() + 4, 1e-9) << "two gutters";
    EXPECT_GT(t->textHeight(), 10);
    EXPECT_LT(t->textHeight(), 20) << "one line of 12 px text";

    // Centre and right keep their anchor while the width changes.
    struct Case {
        TextFieldAutoSize mode;
        // The share of the width that lies left of the fixed point. If the field grows by 30, x
        // has to drop by 15 when centred and by 30 when right-aligned for that point to stay put.
        double anchor; // 0 left, 0.5 centre, 1 right edge
    };
    for (const Case& cs : {Case{TextFieldAutoSize::Center, 0.5}, Case{TextFieldAutoSize::Right, 1.0}}) {
        auto f = make<TextField>();
        f->setX(100);
        f->setAutoSize(cs.mode);
        // Read after fitting is switched on, so the change of width that the empty field goes
        // through at that moment isn't part of the comparison.
        double before = f->x() + cs.anchor * f->width();
        f->setText("grow grow grow");
        EXPECT_NEAR(f->x() + cs.anchor * f->width(), before, 1e-6);
    }
}

TEST(DisplayTextMeasure, WordWrapMakesMoreLinesAndKeepsWidth) {
    auto t = make<TextField>();
    t->setWidth(80);
    t->setText("one two three four five six seven");
    // Without wrapping the text stays on one line, even though it is wider than the 80 given to
    // the field.
    EXPECT_EQ(t->numLines(), 1);
    t->setWordWrap(true);
    t->setAutoSize(TextFieldAutoSize::Left);
    EXPECT_GT(t->numLines(), 2);
    EXPECT_EQ(t->width(), 80) << "wrapping fields only grow downwards";
    // The text has 80 less two gutters of 2, so 76; the half pixel allows for rounding in the
    // measure.
    EXPECT_LE(t->textWidth(), 76 + 0.5);
    EXPECT_NEAR(t->height(), t->textHeight() + 4, 1e-9);
    ASSERT_NE(t->layout(), nullptr);
    // Wrapping breaks lines in the layout only: the text passed to Pango gains no line breaks.
    EXPECT_STREQ(pango_layout_get_text(t->layout()), "one two three four five six seven");
}

// Size 30 against the usual 12 is a ratio of 2.5, so asking for more than double leaves room for
// rounding and hinting.
TEST(DisplayTextMeasure, BiggerFontMeasuresBigger) {
    auto small = make<TextField>(), big = make<TextField>();
    TextFormat f;
    f.size = 30;
    big->setDefaultTextFormat(f);
    small->setText("Bingo");
    big->setText("Bingo");
    EXPECT_GT(big->textWidth(), small->textWidth() * 2);
    EXPECT_GT(big->textHeight(), small->textHeight() * 2);
}

// Layout is the dearest thing a text field does: a field is laid out once
// for each change of what it shows, and not at all for a call that changes
// nothing (a screen refreshing its labels with what they show already).
// Pango counts every change of a layout in its serial.
TEST(DisplayTextLayout, LaidOutOncePerChangeAndNotForCallsThatChangeNothing) {
    // Pango gives a layout a new serial when it is altered, so an unchanged value means that the
    // layout was left alone.
    const auto serial = [](const TextField& t) { return pango_layout_get_serial(t.layout()); };
    // Fitted to its text, a field measures its layout on each change: the
    // drawing uses that one, so it costs what a plain field's layout costs.
    auto fitted = make<TextField>(), plain = make<TextField>();
    fitted->setAutoSize(TextFieldAutoSize::Left);
    // Both fields get a first text before the baseline is read, so the cost of building the layout
    // isn't counted, only that of one change.
    for (const auto& field : {fitted, plain}) field->setText("12");
    const guint fittedBefore = serial(*fitted), plainBefore = serial(*plain);
    for (const auto& field : {fitted, plain}) field->setText("75");
    // Differences are compared, not the serials themselves, because the two fields need not have
    // started from the same number.
    EXPECT_EQ(serial(*fitted) - fittedBefore, serial(*plain) - plainBefore);

    TextFormat red;
    red.color = 0xFF0000;
    struct Case {
        const char* call;
        std::function<void(TextField&)> apply;
        bool changes;
    };
    // The rows marked false hand back what the field holds already, either by reading it first or
    // by repeating the setup below: the colour 0x202020 and the five characters of "Bingo".
    // Changing that setup means changing these rows too.
    const std::vector<Case> cases = {
        {"the same text", [](TextField& t) { t.setText("Bingo"); }, false},
        {"the same width", [](TextField& t) { t.setWidth(t.width()); }, false},
        {"the same height", [](TextField& t) { t.setHeight(t.height()); }, false},
        {"the colour it has", [](TextField& t) { t.setTextColor(0x202020); }, false},
        {"a format it has", [](TextField& t) { t.setTextFormat(t.getTextFormat(0, 5)); }, false},
        {"the same wrapping", [](TextField& t) { t.setWordWrap(t.wordWrap()); }, false},
        {"the same lines", [](TextField& t) { t.setMultiline(t.multiline()); }, false},
        {"the same fitting", [](TextField& t) { t.setAutoSize(t.autoSize()); }, false},
        {"the same secrecy", [](TextField& t) { t.setDisplayAsPassword(t.displayAsPassword()); }, false},
        {"another colour", [&red](TextField& t) { t.setTextFormat(red); }, true},
        {"another width", [](TextField& t) { t.setWidth(t.width() + 10); }, true},
    };
    // Fitted and plain fields are both tried, because a fitted one also measures itself when
    // something is set and could touch its layout there.
    for (const TextFieldAutoSize fit : {TextFieldAutoSize::None, TextFieldAutoSize::Center}) {
        for (const Case& c : cases) {
            auto t = make<TextField>();
            t->setWidth(120);
            t->setAutoSize(fit);
            t->setTextColor(0x202020);
            t->setText("Bingo");
            // Reading the serial asks for the layout, so work left over from the setup is done
            // before the call under test.
            const guint before = serial(*t);
            const std::uint64_t revision = t->contentRevision();
            c.apply(*t);
            EXPECT_EQ(serial(*t) != before, c.changes) << c.call << ", fitted " << (fit != TextFieldAutoSize::None);
            // The revision is checked only for calls that change nothing; for the others the
            // serial alone is compared.
            if (!c.changes) {
                EXPECT_EQ(t->contentRevision(), revision) << c.call << ": nothing to draw again";
            }
        }
    }
}

// Reading a field's measures never throws away the layout it is drawn
// with: a centred or right-aligned field keeps its layout to its box, and
// its text's own width, measured without the box, leaves that layout as it
// is (else the next drawing lays the text out again). The width is the one
// the same text measures in a field laid out without a box.
TEST(DisplayTextLayout, MeasuringAFieldKeepsTheLayoutItIsDrawnWith) {
    const auto serial = [](const TextField& t) { return pango_layout_get_serial(t.layout()); };
    struct Case {
        const char* name;
        TextAlign align;
        const char* text;
    };
    const Case cases[] = {
        {"centred", TextAlign::Center, "Bingo 75"},
        {"to the right", TextAlign::Right, "Bingo 75"},
        {"centred, two lines", TextAlign::Center, "Free\nspin"},
        {"centred, empty", TextAlign::Center, ""},
    };
    for (const Case& c : cases) {
        TextFormat format;
        format.align = c.align;
        // Both fields get the same text and width. The first keeps the alignment of the case, and
        // the second is set to the left below to give a width to compare with.
        auto boxed = make<TextField>(), loose = make<TextField>();
        for (const auto& field : {boxed, loose}) {
            field->setMultiline(true);
            field->setWidth(160);
            field->setDefaultTextFormat(format);
            field->setText(c.text);
        }
        // Only the alignment is filled in; the attributes left unset keep the font and size as
        // they are, so the two fields differ in nothing else that could affect the width.
        loose->setTextFormat([] {
            TextFormat left;
            left.align = TextAlign::Left;
            return left;
        }());
        // The baseline is taken before the first measure, so a layout disturbed by that first read
        // would be noticed as well.
        const guint before = serial(*boxed);
        const int lines = boxed->numLines();
        const double width = boxed->textWidth();
        // Reading again and again, with the height in between, shows that neither measure upsets
        // the other.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(boxed->textWidth(), width) << c.name;
            EXPECT_GT(boxed->textHeight(), 0) << c.name;
        }
        EXPECT_EQ(serial(*boxed), before) << c.name << ": laid out again for a measure";
        EXPECT_EQ(boxed->numLines(), lines) << c.name;
        EXPECT_DOUBLE_EQ(width, loose->textWidth()) << c.name;
        // An empty text may well have no width, so only the other cases must be wider than 0. The
        // height is checked for all of them, as an empty field still has one line.
        if (*c.text) {
            EXPECT_GT(width, 0) << c.name;
        }
        // A change of text is measured anew.
        boxed->setText(std::string(c.text) + " and more");
        loose->setText(std::string(c.text) + " and more");
        EXPECT_GT(boxed->textWidth(), width) << c.name;
        EXPECT_DOUBLE_EQ(boxed->textWidth(), loose->textWidth()) << c.name;
    }
}

// A range runs from its first index up to, but not including, its last: 2 to 4 makes "c" and "d"
// bold. Reading a range gives a value only for attributes that all its characters share, so over 0
// to 6 the font is known and the weight isn't.
TEST(DisplayTextFormats, RangesAndSharedFields) {
    auto t = make<TextField>();
    t->setText("abcdef");
    TextFormat bold;
    bold.bold = true;
    t->setTextFormat(bold, 2, 4);
    EXPECT_TRUE(t->getTextFormat(2, 4).bold.value());
    EXPECT_FALSE(t->getTextFormat(0, 6).bold.has_value()) << "mixed range leaves it unset";
    EXPECT_EQ(t->getTextFormat(0, 6).font.value(), "DejaVu Sans");
    t->setTextColor(0xFF0000);
    EXPECT_EQ(t->textColor(), 0xFF0000u);
    // Index 5 lies outside the bold range, which shows that the colour was applied to the whole
    // text.
    EXPECT_EQ(t->getTextFormat(5).color.value(), 0xFF0000u);
}

// A paragraph's end and a br each become a line break, with none after the last paragraph, so the
// markup gives three lines. Entities are decoded, and an unknown tag is dropped while its content
// stays.
TEST(DisplayTextHtml, TagsBecomeFormats) {
    auto t = make<TextField>();
    t->setMultiline(true);
    t->setHtmlText("<p align=\"center\">A<b>B</b><font color=\"#00FF00\" size=\"20\" face=\"DejaVu Serif\">C</font></p>"
                   "<p>x<br>y &amp; &lt;z&gt;<blink>!</blink></p>");
    EXPECT_EQ(t->text(), "ABC\nx\ny & <z>!");
    EXPECT_EQ(t->getTextFormat(0).align.value(), TextAlign::Center);
    EXPECT_FALSE(t->getTextFormat(0).bold.value());
    EXPECT_TRUE(t->getTextFormat(1).bold.value());
    TextFormat c = t->getTextFormat(2);
    EXPECT_EQ(c.color.value(), 0x00FF00u);
    EXPECT_EQ(c.size.value(), 20);
    EXPECT_EQ(c.font.value(), "DejaVu Serif");
    EXPECT_EQ(t->numLines(), 3);

    // The copy is never made multiline, yet the line breaks have to come through, since the whole
    // text is compared.
    auto copy = make<TextField>();
    copy->setHtmlText(t->htmlText());
    EXPECT_EQ(copy->text(), t->text()) << "htmlText reads back";
    EXPECT_TRUE(copy->getTextFormat(1).bold.value());
}

// The two arrays are matched by index. What can't be read as markup stays as text, such as a lone
// "<" or an unknown entity, while 65 is the code of "A". Unclosed or stray tags and a bad colour
// cost no characters.
TEST(DisplayTextHtml, MalformedMarkupDoesNotBreak) {
    const char* inputs[] = {"<b>open", "a < b", "<font color='zz'>x</font>", "&bogus; &#65;", "</i>close", "<"};
    const char* expected[] = {"open", "a < b", "x", "&bogus; A", "close", "<"};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        auto t = make<TextField>();
        t->setHtmlText(inputs[i]);
        EXPECT_EQ(t->text(), expected[i]) << inputs[i];
    }
}

namespace {

// A focused-style input field: typing goes through its handlers directly.
struct DisplayInput : ::testing::Test {
    std::shared_ptr<TextField> field = make<TextField>();
    // Counts CHANGE events, one for each accepted edit however many characters it brings.
    int changes = 0;
    DisplayInput() {
        field->setType(TextFieldType::Input);
        field->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
    }
    // Passes the whole string in one call, so typing "hello" is one edit and one event.
    void type(const std::string& s) { field->handleTextInput(s); }
    // The handler gets no character code, just the key, which is enough for the editing keys used
    // here.
    void key(unsigned code, bool shift = false) { field->handleKeyDown(code, 0, KeyModifiers{false, shift, false}); }
};

} // namespace

// A caret turns accepting into refusing for what follows it: in "a-z^q" the letters are allowed
// and q is then taken out, so "aqz" leaves "az". The backslash makes the first hyphen a plain
// character instead of a range, so "-5x" keeps "-5".
TEST_F(DisplayInput, RestrictFiltersTypedCharacters) {
    struct Case {
        const char* restrict;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"0-9", "a1b2", "12"},
        {"^0-9", "a1b2", "ab"},
        {"a-z^q", "aqz", "az"},
        {"\\-0-9", "-5x", "-5"},
        {"", "Any thing!", "Any thing!"},
    };
    for (const Case& cs : cases) {
        // The cases share one field, so it is emptied to keep the previous case's characters out
        // of the comparison.
        field->setText("");
        field->setRestrict(cs.restrict);
        type(cs.typed);
        EXPECT_EQ(field->text(), cs.kept) << "restrict " << cs.restrict;
    }
}

TEST_F(DisplayInput, MaxCharsLimitsTypingButNotCode) {
    field->setMaxChars(4);
    type("abcdef");
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_EQ(changes, 1);
    type("x");
    EXPECT_EQ(changes, 1) << "nothing accepted, no change event";
    // The field is full at 4, but the two selected characters "bc" are about to go. That leaves
    // room for two, so "XY" gets in and "Z" is dropped.
    field->setSelection(1, 3);
    type("XYZ");
    EXPECT_EQ(field->text(), "aXYd") << "the selection's room is reused";
    // The limit holds for typing only: text set by code keeps all its 16 characters.
    field->setText("longer than four");
    EXPECT_EQ(field->length(), 16);
}

// Follows the caret step by step. From 5 two moves left lead to 3, Backspace takes the "l" before
// it and leaves the caret at 2, and Delete takes the "l" after it, giving "heo".
TEST_F(DisplayInput, CaretEditingKeys) {
    type("hello");
    EXPECT_EQ(field->caretIndex(), 5);
    key(Key::LEFT);
    key(Key::LEFT);
    key(Key::BACKSPACE);
    EXPECT_EQ(field->text(), "helo");
    key(Key::DELETE);
    EXPECT_EQ(field->text(), "heo");
    key(Key::HOME);
    type(">");
    EXPECT_EQ(field->text(), ">heo");
    key(Key::END);
    // With Shift the end of the selection stays at 4 while the caret moves to 2, so "eo" is
    // selected and the next typed character replaces it.
    key(Key::LEFT, true);
    key(Key::LEFT, true);
    EXPECT_EQ(field->selectionBeginIndex(), 2);
    EXPECT_EQ(field->selectionEndIndex(), 4);
    type("y");
    EXPECT_EQ(field->text(), ">hy");
    key(Key::ENTER);
    EXPECT_EQ(field->text(), ">hy") << "single-line fields ignore Enter";
    field->setMultiline(true);
    key(Key::ENTER);
    EXPECT_EQ(field->text(), ">hy\n");
    // Home goes to the start of the whole text. If it stopped at the start of the empty last line,
    // the Backspace that follows would delete the line break.
    key(Key::HOME);
    key(Key::BACKSPACE); // nothing before the caret
    EXPECT_EQ(field->text(), ">hy\n");
    // The six are "hello", Backspace, Delete, ">", "y" and the accepted Enter. The ignored Enter
    // and the Backspace at the start add nothing.
    EXPECT_EQ(changes, 6);
}

TEST_F(DisplayInput, DynamicFieldsAndPasswordsAndUnicode) {
    field->setDisplayAsPassword(true);
    type("pässwörd");
    // Lengths count characters, not bytes: in UTF-8 the two umlauts take two bytes each, so the
    // eight characters fill ten bytes, and the layout must show eight stars.
    EXPECT_EQ(field->length(), 8);
    EXPECT_EQ(field->text(), "pässwörd");
    EXPECT_STREQ(pango_layout_get_text(field->layout()), "********");
    key(Key::BACKSPACE);
    EXPECT_EQ(field->text(), "pässwör");
    // The handler itself refuses typing in a field that isn't an input field, even when it is
    // called directly as here.
    field->setType(TextFieldType::Dynamic);
    type("x");
    EXPECT_EQ(field->text(), "pässwör");
}
