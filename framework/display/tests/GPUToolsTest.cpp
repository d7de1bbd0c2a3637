/*
 * Checks the bitmap copies and the swapping of text fields on the phone profile. A swapped field
 * is three children of the same parent: the real field, kept but hidden with a horizontal scale of
 * 0, the drawn copy, and the BingoTextField that answers to the old name. The tests follow writes
 * from the bitmap field to the real one and on into the next picture, and use renderCount to tell
 * when a picture was drawn. Most of them start from the panel that SetUp fills with one glowing
 * field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/display/BingoTextField.h"
#include "framework/display/GPUTools.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Timeline.h"

using fw::BingoTextField;
using fw::DeviceProfile;
using fw::GPUTools;

namespace {

// Only objects with a filter are flattened or swapped, so the test objects carry this one.
const rt::FilterList kGlow{rt::GlowFilter{.color = 0x000000, .blurX = 8, .blurY = 8}};

// A field that qualifies for the swap: it has a filter, a size and its default scales.
std::shared_ptr<rt::TextField> glowingField(const std::string& name, const std::string& text) {
    auto field = rt::make<rt::TextField>();
    field->setName(name);
    field->setText(text);
    field->setWidth(120);
    field->setHeight(30);
    field->setFilters(kGlow);
    return field;
}

std::shared_ptr<rt::Shape> redBox(double w, double h) {
    auto shape = rt::make<rt::Shape>();
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    return shape;
}

// Selects the phone profile because the swap does nothing on the web path. The panel starts off
// the stage, so each test decides when the first picture can be drawn.
class FwGpuToolsTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        DeviceProfile::set(DeviceProfile::phone());
        panel->setName("panel");
        panel->addChild(glowingField("title", "Hello"));
    }
    std::shared_ptr<BingoTextField> bitmapField(const std::string& name) const {
        // Gives null when the child under that name is still a plain text field, so this also
        // tells whether a swap took place.
        return panel->getChildByNameAs<BingoTextField>(name);
    }
    int bitmapFieldCount() const {
        int n = 0;
        // Counts by type, so the real fields and their drawn copies, which are also children of
        // the panel, are left out.
        for (const auto& child : panel->children()) n += dynamic_cast<BingoTextField*>(child.get()) != nullptr;
        return n;
    }
    std::shared_ptr<rt::Sprite> panel = rt::make<rt::Sprite>();
};

} // namespace

// Each case changes one thing on a box that qualifies, so a false answer can be put down to that
// change.
TEST_F(FwGpuToolsTest, OnlyFilteredObjectsWithASizeAndPositiveScalesQualify) {
    struct Case {
        const char* what;
        std::function<void(rt::DisplayObject&)> change;
        bool flattens;
    } cases[] = {
        {"filtered box", [](rt::DisplayObject&) {}, true},
        {"no filter", [](rt::DisplayObject& o) { o.setFilters({}); }, false},
        {"zero width", [](rt::DisplayObject& o) { o.setScaleX(0); }, false},
        {"negative vertical scale", [](rt::DisplayObject& o) { o.setScaleY(-1); }, false},
    };
    for (const Case& c : cases) {
        auto box = redBox(40, 20);
        box->setFilters(kGlow);
        c.change(*box);
        EXPECT_EQ(GPUTools::shouldFlatten(box.get()), c.flattens) << c.what;
    }
    EXPECT_FALSE(GPUTools::shouldFlatten(redBox(0, 0).get()));
    EXPECT_FALSE(GPUTools::shouldFlatten(nullptr));
}

// The copy is larger than the object by what the glow needs, and it shifts up and left by half of
// that so the art stays in place. If the glow added 16 px to the width, a box at x 100 would get
// its copy at 92.
TEST_F(FwGpuToolsTest, ACopyCoversTheObjectWithItsFilterMargins) {
    auto box = redBox(40, 20);
    box->setPosition(100, 50);
    box->setAlpha(0.5);
    box->setFilters(kGlow);
    auto copy = GPUTools::flattenDisplayObject(*box);

    // The filter's own output area is joined with the box, because the picture has to hold both,
    // and then rounded up to whole pixels.
    const rt::Rect spread = rt::filterOutputBounds(kGlow, {0, 0, 40, 20}).unionWith({0, 0, 40, 20});
    const double dx = std::ceil(spread.width) - 40;
    const double dy = std::ceil(spread.height) - 20;
    EXPECT_DOUBLE_EQ(copy->x(), 100 - dx / 2);
    EXPECT_DOUBLE_EQ(copy->y(), 50 - dy / 2);
    // The alpha sits on the container and not in the pixels. That is why the middle pixel below is
    // fully opaque red; taking it into both would fade the object twice.
    EXPECT_DOUBLE_EQ(copy->alpha(), 0.5);
    auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(copy->getChildAt(0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->smoothing());
    const auto& pixels = *bitmap->bitmapData();
    EXPECT_EQ(pixels.width(), 40 + dx);
    EXPECT_EQ(pixels.height(), 20 + dy);
    EXPECT_EQ(pixels.getPixel32(pixels.width() / 2, pixels.height() / 2), 0xFFFF0000u);
    // The box starts dx / 2 into the picture, so 2 px left of that is outside the red and only the
    // glow can colour it.
    EXPECT_GT(pixels.getPixel32(int(dx / 2) - 2, pixels.height() / 2) >> 24, 0u); // the glow around it
    EXPECT_EQ(box->x(), 100);                                                        // the object is unchanged
}

// A copy of an unrotated box serves as the reference. At 0.5 degrees the copy sits exactly where
// the reference does, while at -0.5 and at 30 its position is adjusted. The rotation itself is
// carried over in each case.
TEST_F(FwGpuToolsTest, SmallRotationsAreCorrectedOnlyBelowZero) {
    for (double theta : {0.5, -0.5, 30.0}) {
        auto box = redBox(40, 20);
        box->setPosition(100, 50);
        box->setFilters(kGlow);
        box->setRotation(theta);
        auto straight = redBox(40, 20);
        straight->setPosition(100, 50);
        straight->setFilters(kGlow);
        auto unrotated = GPUTools::flattenDisplayObject(*straight);
        auto copy = GPUTools::flattenDisplayObject(*box);
        EXPECT_DOUBLE_EQ(copy->rotation(), theta);
        EXPECT_DOUBLE_EQ(box->rotation(), theta);
        const bool corrected = copy->x() != unrotated->x() || copy->y() != unrotated->y();
        EXPECT_EQ(corrected, theta != 0.5) << theta;
    }
}

// Follows one swapped field through arriving on the stage, leaving it and coming back. Nothing is
// drawn off the stage, and each arrival draws a new picture.
TEST_F(FwGpuToolsTest, SwapOffStageRendersOnArrivalAndNameLookupReachesTheBitmapField) {
    auto real = panel->getChildByNameAs<rt::TextField>("title");
    GPUTools::replaceTextfields(panel.get());
    auto field = bitmapField("title");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->textField(), real);
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(field->renderCount(), 0); // not on the stage yet
    // The real field stays in the tree as the source of the picture, hidden and with a horizontal
    // scale of 0. That scale also keeps it from qualifying again, since shouldFlatten wants both
    // scales above 0.
    EXPECT_FALSE(real->visible());
    EXPECT_EQ(real->scaleX(), 0);

    stage.addChild(panel);
    EXPECT_EQ(field->renderCount(), 1);
    ASSERT_NE(field->flattenedCopy(), nullptr);
    // The copy lies directly above the real field and the bitmap field above both, so the picture
    // keeps the depth the text had.
    EXPECT_EQ(panel->getChildIndex(*real), 0);
    EXPECT_EQ(panel->getChildIndex(*field->flattenedCopy()), 1);
    EXPECT_EQ(panel->getChildIndex(*field), 2);
    // The qualified call reads the base class's own flag for the bitmap field itself, without
    // going through an override.
    EXPECT_FALSE(field->rt::DisplayObject::visible());
    EXPECT_TRUE(field->flattenedCopy()->visible());

    GPUTools::replaceTextfields(panel.get()); // F has scale 0: never swapped twice
    EXPECT_EQ(bitmapFieldCount(), 1);

    stage.removeChild(*panel);
    // Leaving the stage takes the copy out of the tree, though the field still holds it; coming
    // back replaces it with a second rendering.
    EXPECT_EQ(field->flattenedCopy()->parent(), nullptr);
    stage.addChild(panel);
    EXPECT_EQ(field->renderCount(), 2);
}

// A stand-in left at a text field's default size stretched a card cell's
// bounds far past its art, so a pointer aimed at the cell's centre reached
// its neighbour.
TEST_F(FwGpuToolsTest, TheBitmapFieldKeepsThePlainFieldsBoxSoTheParentsBoundsStay) {
    auto cell = rt::make<rt::Sprite>();
    cell->addChild(redBox(36, 36));
    // The field spans y 6 to 30 and the full 36 px of width, so it lies inside the red box and
    // adds nothing to the cell's own extent.
    auto number = glowingField("number_txt", "42");
    number->setWidth(36);
    number->setHeight(24);
    number->setX(0);
    number->setY(6);
    cell->addChild(number);
    stage.addChild(cell);
    // Measured before the swap, so the comparison below shows only what the swap adds.
    const rt::Rect before = cell->getBounds(&stage);
    GPUTools::replaceTextfields(cell.get());
    auto field = cell->getChildByNameAs<BingoTextField>("number_txt");
    ASSERT_NE(field, nullptr);
    EXPECT_DOUBLE_EQ(field->x(), 0);
    EXPECT_DOUBLE_EQ(field->y(), 6);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 36);
    EXPECT_DOUBLE_EQ(field->boxHeight(), 24);
    const rt::Rect after = cell->getBounds(&stage);
    // The glow's copy may reach past the box by its filter margins, never by
    // a default-sized field.
    EXPECT_LE(after.width, before.width + 20);
    EXPECT_LE(after.height, before.height + 20);
}

// Pictures are drawn on changes of text and not on moves. The counts are relative to before: one
// for "World", two with "Moved", three with "Plain" and four with "Direct".
TEST_F(FwGpuToolsTest, TextChangesRenderOnceAndMovesWaitForTheNextRendering) {
    stage.addChild(panel);
    GPUTools::replaceTextfields(panel.get());
    auto field = bitmapField("title");
    const int before = field->renderCount();
    field->setText("World");
    // The same text again must not cost another picture.
    field->setText("World");
    EXPECT_EQ(field->renderCount(), before + 1);
    EXPECT_EQ(field->textField()->text(), "World");

    const double copyX = field->flattenedCopy()->x();
    // The real field follows at once, but the picture stays where it was drawn until new text
    // brings the next one.
    field->setX(300);
    EXPECT_EQ(field->textField()->x(), 300);
    EXPECT_EQ(field->flattenedCopy()->x(), copyX);
    field->setText("Moved");
    EXPECT_GT(field->flattenedCopy()->x(), copyX);

    // Text written through the plain field interface shows on the next frame.
    static_cast<rt::TextField&>(*field).setText("Plain");
    loop.advanceFrames(1);
    EXPECT_EQ(field->textField()->text(), "Plain");
    EXPECT_EQ(field->renderCount(), before + 3);
    // Draws within the call, so no frame has to pass before the count goes up.
    GPUTools::setText(*field, "Direct");
    EXPECT_EQ(field->renderCount(), before + 4);
}

// Code may still hold the real field from before the swap and write to it. Only a bitmap field
// that was told to listen takes such text over, so "9" arrives and "old reference" does not.
TEST_F(FwGpuToolsTest, OnlyPolledBitmapFieldsFollowTheRealField) {
    stage.addChild(panel);
    panel->addChild(glowingField("digits", "10"));
    GPUTools::replaceTextfields(panel.get());
    auto title = bitmapField("title");
    auto digits = bitmapField("digits");
    digits->addTextListener();
    title->textField()->setText("old reference");
    digits->textField()->setText("9");
    loop.advanceFrames(1);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(digits->text(), "9");
}

// Swapping back must leave no trace: one child, the old name on the real field and its scale at 1
// again. Otherwise a second swap would skip the field or stack another bitmap field on it.
TEST_F(FwGpuToolsTest, SwapBackAndAgainLeavesOneBitmapFieldPerRealField) {
    stage.addChild(panel);
    auto real = panel->getChildByNameAs<rt::TextField>("title");
    GPUTools::replaceTextfields(panel.get());
    // Hidden through the bitmap field, to show that the state is handed back to the real field and
    // not lost.
    bitmapField("title")->setVisible(false);
    GPUTools::reverseBingoTextfields(panel.get());
    EXPECT_EQ(panel->getChildByName("title"), real);
    EXPECT_EQ(panel->numChildren(), 1);
    EXPECT_EQ(real->scaleX(), 1);
    EXPECT_FALSE(real->visible()); // the copy's visibility goes back to the field

    real->setVisible(true);
    GPUTools::replaceTextfields(panel.get());
    EXPECT_EQ(bitmapFieldCount(), 1);
    EXPECT_EQ(bitmapField("title")->textField(), real);
}

// With the swap off, the panel keeps its single plain field, which can still be drawn as a
// picture.
TEST_F(FwGpuToolsTest, TheWebPathSwapsNothing) {
    DeviceProfile::set(DeviceProfile::web());
    stage.addChild(panel);
    GPUTools::replaceTextfields(panel.get());
    EXPECT_EQ(panel->numChildren(), 1);
    EXPECT_NE(GPUTools::flattenDisplayObject(*panel->getChildAt(0)), nullptr); // drawing one object works everywhere
}

// The two frames hold different fields under one name, so a bitmap field made on frame 1 would be
// left without its real field on frame 2. That is why stopAtFrame swaps back before it moves and
// swaps again after.
TEST_F(FwGpuToolsTest, StopAtFrameFollowsANewFieldUnderTheSameName) {
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 2;
    timeline->labels = {{"one", 1}, {"two", 2}};
    // Each slot lives on one frame only, so changing the frame removes one field and creates the
    // other. The factory leaves the name empty because lookups go by the slot's name.
    timeline->slots.push_back({.name = "label", .depth = 0, .firstFrame = 1, .lastFrame = 1,
                               .create = [] { return glowingField("", "first"); }});
    timeline->slots.push_back({.name = "label", .depth = 1, .firstFrame = 2, .lastFrame = 2,
                               .create = [] { return glowingField("", "second"); }});
    auto clip = rt::make<rt::MovieClip>(timeline);
    clip->stop();
    stage.addChild(clip);
    GPUTools::replaceTextfields(clip.get());
    auto before = clip->getChildByNameAs<BingoTextField>("label");
    ASSERT_NE(before, nullptr);

    GPUTools::stopAtFrame(*clip, std::string("two"));
    EXPECT_EQ(clip->currentFrame(), 2);
    auto after = clip->getChildByNameAs<BingoTextField>("label");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->text(), "second");
    // The old bitmap field must be off the clip, or it would show the first text over the second.
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_EQ(clip->numChildren(), 3); // the field, its copy, its bitmap field

    // The clip lacks this label, so it stays on frame 2 with one line in the log, and its fields
    // remain usable for the next call.
    GPUTools::stopAtFrame(*clip, std::string("three"));
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(logCount("Label missing"), 1);
    // A frame can be given by number as well, and going back creates the field of frame 1 anew.
    GPUTools::stopAtFrame(*clip, 1);
    EXPECT_EQ(clip->getChildByNameAs<BingoTextField>("label")->text(), "first");
}

// Code that finds a bitmap field by name holds a plain display object: its
// writes reach F (and a hidden field stays hidden) however they are made.
TEST_F(FwGpuToolsTest, WritesThroughAPlainDisplayObjectReachTheRealField) {
    stage.addChild(panel);
    GPUTools::replaceTextfields(panel.get());
    auto field = bitmapField("title");
    std::shared_ptr<rt::DisplayObject> found = panel->getChildByName("title");
    ASSERT_EQ(found, field);
    const rt::TextField& f = *field->textField();

    struct Case { const char* name; std::function<void()> write; std::function<bool()> reached; };
    // The cases run in order on one field and build on each other, so each check reads only what
    // its own write set. The matrix comes after the rotation of 10 and the vertical scale of 2 and
    // has to reset both.
    const Case cases[] = {
        {"x", [&] { found->setX(40); }, [&] { return f.x() == 40; }},
        {"y", [&] { found->setY(12); }, [&] { return f.y() == 12; }},
        {"position", [&] { found->setPosition(7, 9); }, [&] { return f.x() == 7 && f.y() == 9; }},
        {"alpha", [&] { found->setAlpha(0.5); }, [&] { return f.alpha() == 0.5; }},
        {"rotation", [&] { found->setRotation(10); }, [&] { return f.rotation() == 10; }},
        {"vertical scale", [&] { found->setScaleY(2); }, [&] { return f.scaleY() == 2; }},
        {"horizontal scale", [&] { found->setScaleX(3); }, [&] { return field->auxScaleX() == 3 && f.scaleX() == 0; }},
        {"matrix", [&] { found->setMatrix(rt::Matrix{1, 0, 0, 1, 55, 66}); },
         [&] { return f.x() == 55 && f.y() == 66 && f.rotation() == 0 && f.scaleY() == 1; }},
        {"width", [&] { found->setWidth(90); }, [&] { return f.getRect(&f).width == 90; }}, // F's own box: its scale is 0
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(c.reached()) << c.name;
    }

    field->setText("Again"); // the picture is drawn from F, so it takes the writes
    // The matrix case left the field at y 66. The picture starts a little above that because of
    // the glow's margin, hence the tolerance.
    EXPECT_NEAR(field->flattenedCopy()->y(), 66, 20);

    // Visibility goes to the picture. The bitmap field's own flag stays false whether the text is
    // shown or hidden.
    found->setVisible(false);
    loop.advanceFrames(2);
    EXPECT_FALSE(field->flattenedCopy()->visible()) << "a hidden field stays hidden";
    EXPECT_FALSE(field->rt::DisplayObject::visible());
    found->setVisible(true);
    EXPECT_TRUE(field->flattenedCopy()->visible());
    EXPECT_FALSE(field->rt::DisplayObject::visible()) << "the bitmap field itself never shows over its picture";
}

// A hidden field stays hidden whatever draws its next picture: new text set
// here or written through the plain interface, or a new arrival on the
// stage, also when it was hidden before its first picture.
TEST_F(FwGpuToolsTest, AHiddenFieldStaysHiddenUnderItsNextPicture) {
    // One way for a new picture to come about while the field is hidden. The last case has no
    // redraw, since its first picture is the one in question.
    struct Case {
        const char* name;
        bool hiddenOffStage; // hidden before it ever reached the stage
        std::function<void(BingoTextField&, rt::Sprite& panel)> redraw;
    };
    const Case cases[] = {
        {"new text", false, [](BingoTextField& f, rt::Sprite&) { f.setText("Changed"); }},
        {"plain text write", false,
         [](BingoTextField& f, rt::Sprite&) { static_cast<rt::TextField&>(f).setText("Plain"); }},
        {"back on the stage", false,
         [this](BingoTextField&, rt::Sprite& p) {
             // Taken off through the reference and put back through the fixture's shared pointer,
             // which is the same panel and keeps it alive in between.
             stage.removeChild(p);
             stage.addChild(panel);
         }},
        {"hidden before the stage", true, [](BingoTextField&, rt::Sprite&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so the render count and the hidden state of the last one do
        // not carry over.
        panel = rt::make<rt::Sprite>();
        panel->addChild(glowingField("title", "Hello"));
        GPUTools::replaceTextfields(panel.get());
        auto field = bitmapField("title");
        ASSERT_NE(field, nullptr);
        // Nothing has been drawn yet, so the field has to remember this until the first picture is
        // made on arrival.
        if (c.hiddenOffStage) field->setVisible(false);
        stage.addChild(panel);
        ASSERT_NE(field->flattenedCopy(), nullptr);
        if (c.hiddenOffStage) {
            EXPECT_FALSE(field->flattenedCopy()->visible()) << "the first picture keeps it hidden";
        }
        field->setVisible(false);
        const int drawn = field->renderCount();
        c.redraw(*field, *panel);
        // Gives text written through the plain interface the frame it needs to be noticed and
        // drawn.
        loop.advanceFrames(2);
        if (!c.hiddenOffStage) {
            EXPECT_GT(field->renderCount(), drawn) << "a new picture was drawn";
        }
        EXPECT_FALSE(field->flattenedCopy()->visible());
        EXPECT_FALSE(field->rt::DisplayObject::visible());
        // Shown again, the latest picture shows.
        field->setVisible(true);
        // Rules out that the field was hidden by losing its picture: the latest copy is in the
        // tree and only its visibility was off.
        EXPECT_TRUE(field->flattenedCopy()->visible());
        EXPECT_NE(field->flattenedCopy()->parent(), nullptr);
        // Clears the stage for the next case, which brings its own panel.
        stage.removeChild(*panel);
    }
}
