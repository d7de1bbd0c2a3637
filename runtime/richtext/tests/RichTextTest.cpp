/*
 * Checks RichParagraph on its own, then RichText on a stage, from laid-out positions to rendered
 * pixels. The model tests need neither a loop nor a stage, and compare plain text, parts and
 * formats after each edit. The layout tests share the RichTextLayout fixture, which gtest builds
 * afresh for each test, so no text or graphic carries over between them. Graphics are plain filled
 * rectangles of known size, which lets positions be checked against caret rectangles and colours
 * against pixels. Where a graphic changes size after it was added, the test advances the loop by
 * one frame before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/richtext/RichText.h"

using namespace rt;

namespace {

// Three bytes in UTF-8 but one position in a paragraph: lengths and offsets in these tests count
// characters, not bytes.
const std::string kBox = "\xEF\xBF\xBC"; // U+FFFC, the placeholder of a graphic

// The origin arguments move the rectangle inside the shape's own coordinates, so a shape can have
// bounds that don't start at its x and y.
std::shared_ptr<Shape> picture(double w, double h, double originX = 0, double originY = 0) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFFCC00);
    s->graphics().drawRect(originX, originY, w, h);
    s->graphics().endFill();
    return s;
}

// Clearing first matters: without it the old rectangle would stay in the graphics, and a smaller
// size would not show in the bounds.
void resize(Shape& s, double w, double h) {
    s.graphics().clear();
    s.graphics().beginFill(0xFFCC00);
    s.graphics().drawRect(0, 0, w, h);
    s.graphics().endFill();
}

RunFormat red() {
    RunFormat f;
    f.color = 0xFF0000;
    return f;
}

TEST(RichParagraphModel, PartsMergeAndPlainTextHasOnePlaceholderPerGraphic) {
    RichParagraph p;
    auto smile = picture(10, 10);
    p.appendText("Ann: ", red());
    p.appendText("hi ", {});
    p.appendText("there ", {});  // same format: joins the run before
    p.appendGraphic(smile);
    p.appendGraphic(smile);
    p.appendGraphic(nullptr);    // ignored
    p.appendText("", {});        // nothing
    EXPECT_EQ(p.plainText(), "Ann: hi there " + kBox + kBox);
    // 5 for "Ann: ", 9 for "hi there " and one for each of the two graphics make 16.
    EXPECT_EQ(p.length(), 16);
    const auto parts = p.parts();
    // The red run, the joined plain run and two graphics: the same shape added twice stays two
    // parts, and neither the null graphic nor the empty text leaves one.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(std::get<TextRun>(parts[0]).text, "Ann: ");
    EXPECT_EQ(std::get<TextRun>(parts[0]).format.color, 0xFF0000u);
    EXPECT_EQ(std::get<TextRun>(parts[1]).text, "hi there ");
    EXPECT_EQ(std::get<InlineGraphic>(parts[2]).graphic, smile);
}

TEST(RichParagraphModel, OutsideTextCannotForgePlaceholdersOrBreakUtf8) {
    struct Case { std::string in; std::string plain; };
    const std::string bad = "\xEF\xBF\xBD"; // U+FFFD
    // The number of replacements is checked too: a cut C3 gives one, FF FE give one each, and the
    // overlong pair C0 AF gives one for both bytes. Valid two-byte and four-byte characters pass
    // unchanged. A U+FFFC in the input is replaced as well, so one in the plain text stands for a
    // graphic.
    for (const Case& c : std::vector<Case>{
             {"a" + kBox + "b", "a" + bad + "b"},
             {"x\xC3", "x" + bad},               // cut sequence
             {"\xFF\xFEok", bad + bad + "ok"},    // bytes that start nothing
             {"\xC0\xAF", bad},                   // overlong slash
             {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
         }) {
        RichParagraph p;
        p.appendText(c.in, {});
        EXPECT_EQ(p.plainText(), c.plain) << c.in;
    }
}

TEST(RichParagraphModel, InsertAndEraseSplitRunsAtCharacters) {
    RichParagraph p;
    auto smile = picture(10, 10);
    p.appendText("h\xC3\xA9llo", {});
    // As a byte offset, 2 would fall inside the two-byte "é"; as a character offset it falls right
    // after it.
    p.insertGraphic(2, smile);        // after "hé"
    p.insertText(99, "!", red());     // clamped to the end
    EXPECT_EQ(p.plainText(), "h\xC3\xA9" + kBox + "llo!");
    EXPECT_EQ(p.formatAt(7, {}).color, 0xFF0000u);  // after the red "!"
    EXPECT_EQ(p.formatAt(0, red()).color, 0u);      // at the start: the text after
    // The end is exclusive. The positions are h 0, é 1, graphic 2, l 3, l 4, o 5 and ! 6, so 1 to
    // 4 leaves "h", "lo" and "!".
    p.erase(1, 4);                    // "é", the graphic, "l"
    EXPECT_EQ(p.plainText(), "hlo!");
    EXPECT_EQ(p.parts().size(), 2u);  // "hlo" joined again, then "!"
    p.erase(3, -5);                   // backwards range: nothing
    EXPECT_EQ(p.length(), 4);
}

// Member order matters: the stage is made with the loop and the text is added to the stage, so
// each is built after what it needs and destroyed before it.
struct RichTextLayout : ::testing::Test {
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 960, 640);
    std::shared_ptr<RichText> text = stage->addChild(make<RichText>());
};

TEST_F(RichTextLayout, WrappingToAWidthGivesMoreLines) {
    text->appendText("one two three four five six seven eight nine ten eleven twelve", {});
    EXPECT_EQ(text->numLines(), 1);
    const double singleHeight = text->textHeight();
    text->setWrapWidth(100);
    EXPECT_GT(text->numLines(), 3);
    EXPECT_LE(text->textWidth(), 100);
    EXPECT_GT(text->textHeight(), 3 * singleHeight);
    // A width of 0 turns wrapping off, so the text returns to the single line it had before.
    text->setWrapWidth(0);
    EXPECT_EQ(text->numLines(), 1);
}

TEST_F(RichTextLayout, GraphicsSitInTheirPlaceholdersOnTheBaseline) {
    auto first = picture(10, 10);
    auto offset = picture(20, 30, -5, -8);  // drawn around its origin
    text->appendText("ab", {});
    text->appendGraphic(first);
    text->appendText("cd", {});
    text->appendGraphic(offset);
    EXPECT_EQ(first->parent(), text.get());
    EXPECT_EQ(text->plainText(), "ab" + kBox + "cd" + kBox);

    // Bounds are compared rather than x and y, because the second shape draws from (-5, -8) and
    // its position is therefore not its top left corner.
    const Rect a = first->getBounds(text.get());
    const Rect b = offset->getBounds(text.get());
    EXPECT_GT(a.x, 0);
    EXPECT_NEAR(b.x, text->caretRect(5).x, 0.01);
    // The first graphic is character 2 and the second is character 5, so the carets at 3 and 5
    // enclose exactly "cd".
    EXPECT_NEAR(b.x - a.right(), text->caretRect(5).x - text->caretRect(3).x, 0.01);  // "cd" between
    EXPECT_NEAR(a.bottom(), b.bottom(), 0.01);  // both on the one baseline
    EXPECT_GE(text->textHeight(), 30);          // the line grew for the tall one
    EXPECT_NEAR(text->textWidth(), b.right(), 0.01);
}

TEST_F(RichTextLayout, AGraphicThatChangesSizeMovesWhatFollowsOnTheNextFrame) {
    auto smile = picture(0, 0);  // not loaded yet: no size
    auto after = picture(8, 8);
    text->appendText("x", {});
    text->appendGraphic(smile);
    text->appendText("y", {});
    text->appendGraphic(after);
    const double before = after->x();
    const double height = text->textHeight();

    resize(*smile, 40, 50);
    loop.advanceFrames(1);
    // The graphic grows from 0 to 40 wide, so what follows moves by 40. It is also 50 tall, which
    // makes the line higher, while both bottoms stay on the baseline.
    EXPECT_NEAR(after->x() - before, 40, 0.01);
    EXPECT_GT(text->textHeight(), height);
    EXPECT_NEAR(smile->getBounds(text.get()).bottom(), after->getBounds(text.get()).bottom(), 0.01);

    // A scaled graphic takes its scaled size.
    smile->setScaleX(0.5);
    loop.advanceFrames(1);
    // Still measured from the unsized start: 40 at half scale is 20, not a further move of 20.
    EXPECT_NEAR(after->x() - before, 20, 0.01);
}

TEST_F(RichTextLayout, RemovedGraphicsLeaveAndTheTextIsDrawnInItsColour) {
    auto smile = picture(10, 10);
    text->appendText("WWW", red());
    text->appendGraphic(smile);
    // "WWW" takes positions 0 to 2, so this range holds the graphic alone.
    text->erase(3, 4);
    EXPECT_EQ(smile->parent(), nullptr);
    EXPECT_EQ(text->numChildren(), 1);  // the text picture

    auto bitmap = std::dynamic_pointer_cast<Bitmap>(text->getChildAt(0));
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    const BitmapData& pixels = *bitmap->bitmapData();
    EXPECT_GE(pixels.width(), static_cast<int>(text->textWidth()));
    int reddish = 0, other = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const std::uint32_t argb = pixels.getPixel32(x, y);
            // Skips pixels less than about half opaque, so faint glyph edges and the empty
            // background count neither as red nor as another colour.
            if ((argb >> 24) < 0x80) continue;
            ((argb & 0xFFFFFF) == 0xFF0000 ? reddish : other)++;
        }
    EXPECT_GT(reddish, 20);
    EXPECT_EQ(other, 0);

    text->clear();
    EXPECT_EQ(text->textWidth(), 0);
    // The bitmap was fetched before clear() and is held here, so it can still be asked for its
    // pixels, which must be gone.
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
}

TEST_F(RichTextLayout, TheStageRendererShowsTextAndGraphics) {
    auto smile = picture(12, 12);
    smile->setPosition(300, 300);  // wherever it was, it moves into the text
    text->setPosition(20, 30);
    text->appendText("MMM", red());
    text->appendGraphic(smile);
    Renderer renderer(*stage);
    const Surface& frame = renderer.render();
    const Rect g = smile->getBounds(stage.get());
    // The graphic is 12 by 12, so 6 in from its corner is the middle, away from edges that may be
    // blended with the background.
    EXPECT_EQ(frame.pixel(static_cast<int>(g.x + 6), static_cast<int>(g.y + 6)) & 0xFFFFFF, 0xFFCC00u);
    EXPECT_NEAR(g.x, 20 + text->caretRect(3).x, 0.01);
    EXPECT_LT(g.bottom(), 30 + text->textHeight());
    int red = 0;
    // Starts at the text's position and stops short of the graphic, whose fill is also strong in
    // red. The colour test is loose because glyph edges blend with what lies behind them.
    for (int y = 30; y < 30 + static_cast<int>(text->textHeight()); ++y)
        for (int x = 20; x < static_cast<int>(g.x); ++x)
            if (const std::uint32_t c = frame.pixel(x, y); (c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) < 0x80) ++red;
    EXPECT_GT(red, 20);
}

// A 12 px "l" shown smaller than its own units (the web stage draws its
// chat so) keeps a dark stem wherever it lands: its picture is drawn at the
// scale it is shown, not sampled down pixel by pixel, which drops columns.
TEST_F(RichTextLayout, AThinStemStaysDarkWhereverAScaledTextStands) {
    struct Case {
        double scale, x;
    };
    for (const Case c : {Case{1, 20}, Case{0.8, 20}, Case{0.8, 20.4}, Case{0.75, 21}, Case{0.75, 21.6}, Case{0.7, 22.3},
                         Case{1.5, 20}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.x);
        auto holder = stage->addChild(make<Sprite>());
        holder->setScaleX(c.scale);
        holder->setScaleY(c.scale);
        holder->setPosition(c.x, 30);
        auto line = holder->addChild(make<RichText>());
        line->appendText("l l l l l l l l", {});
        Event frame(Event::ENTER_FRAME);
        // Hands the text its frame event directly, so it can react to the holder's scale before
        // the render without the loop being advanced.
        line->dispatchEvent(frame);
        Renderer renderer(*stage);
        const Surface& picture = renderer.render();
        const Rect box = line->getBounds(stage.get());
        // Each stem is a run of columns with ink; its darkest pixel holds
        // most of the stem's ink (a stem under a pixel wide spreads the rest
        // over the column beside it).
        std::vector<int> stems;
        bool inStem = false;
        for (int x = static_cast<int>(box.x); x <= static_cast<int>(box.right()); ++x) {
            int darkest = 255;
            for (int y = static_cast<int>(box.y); y <= static_cast<int>(box.bottom()); ++y)
                darkest = std::min(darkest, static_cast<int>(picture.pixel(x, y) >> 8 & 0xFF));
            // Neighbouring columns below 230 merge into one stem that keeps its darkest value.
            // Columns of 255, 200, 90, 255 give one stem of 90: 200 opens it and 90 lowers it. The
            // back() call is reached with inStem set, so the list is not empty there.
            if (darkest < 230 && !inStem) stems.push_back(darkest);
            else if (darkest < 230) stems.back() = std::min(stems.back(), darkest);
            inStem = darkest < 230;
        }
        ASSERT_EQ(stems.size(), 8u) << "every letter drawn";
        for (const int darkest : stems) EXPECT_LT(darkest, 150) << "a faint stem";
        // The stage is shared by the cases, so a holder left behind would add its stems to the
        // next count.
        stage->removeChild(*holder);
    }
}

} // namespace
