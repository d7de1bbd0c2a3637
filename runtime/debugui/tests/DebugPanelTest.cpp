/*
 * Checks where a debug panel puts its controls and how it opens and closes. Expected positions are
 * worked out from the panel's own layout constants, so changing a padding or pitch does not break
 * the tests, while changing the row or column rules does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/debugui/DebugCheckBox.h"
#include "runtime/debugui/DebugPanel.h"
#include "runtime/debugui/DebugSlider.h"
#include "runtime/debugui/DebugStepper.h"
#include "runtime/debugui/tests/DebugUiFixture.h"
#include "runtime/display/KeyCodes.h"

using namespace rt;

namespace {

struct DebugPanelLayout : ::testing::Test, uitest::StageFixture {
    // The fixture base is built before this member, so the stage already exists when place() adds
    // the panel to it.
    std::shared_ptr<DebugPanel> panel = place(make<DebugPanel>("Balls (b)", 'b'), 0, 47);
};

Point origin(const DisplayObject& o) { return {o.x(), o.y()}; }

TEST_F(DebugPanelLayout, LaysOutControlsInRowsAndColumns) {
    using P = DebugPanel;
    auto a = panel->add("speed", make<DebugSlider>(0, 10, 5));
    panel->addHeading("Look");
    auto b = panel->add("shadows", make<DebugCheckBox>());
    panel->addColumn("Second");
    auto c = panel->add("count", make<DebugStepper>(0, 9, 1));
    // An empty label still uses up a row, and the control keeps the same x as labelled ones.
    auto d = panel->add("", make<DebugCheckBox>());
    panel->addColumn();
    auto e = panel->add("last", make<DebugCheckBox>());

    const double controlX = P::kPadding + P::kLabelWidth;
    // Headings and column titles count as rows: "Look" takes row 1, which pushes "shadows" to row
    // 2. The untitled third column starts at row 0.
    auto row = [](int r) { return P::kPadding + r * P::kRowPitch; };
    struct Case { std::shared_ptr<DisplayObject> control; Point at; };
    for (const Case& k : std::vector<Case>{
             {a, {controlX, row(0)}},
             {b, {controlX, row(2)}},  // after the heading row
             {c, {controlX + P::kColumnWidth, row(1)}},  // under the column title
             {d, {controlX + P::kColumnWidth, row(2)}},
             {e, {controlX + 2 * P::kColumnWidth, row(0)}},
         })
        EXPECT_EQ(origin(*k.control), k.at);
    EXPECT_EQ(panel->columnCount(), 3);
    EXPECT_EQ(a->parent(), &panel->body());

    // The body sits under the title bar and covers all three columns and the tallest one's rows.
    const Rect body = panel->body().getRect(panel.get());
    EXPECT_DOUBLE_EQ(body.y, debugstyle::kTitleHeight);
    // The gap lies between columns, so the last one adds none.
    EXPECT_GE(body.width, 3 * P::kColumnWidth - P::kColumnGap);
    EXPECT_GE(body.height, 3 * P::kRowPitch);
}

TEST_F(DebugPanelLayout, ColumnBreakBeforeAnyRowStaysInTheFirstColumn) {
    // The first column has no rows yet, so it is reused. Its title takes row 0 and the control
    // lands on row 1.
    panel->addColumn("First");
    auto a = panel->add("x", make<DebugCheckBox>());
    EXPECT_EQ(panel->columnCount(), 1);
    EXPECT_DOUBLE_EQ(a->y(), DebugPanel::kPadding + DebugPanel::kRowPitch);
}

TEST_F(DebugPanelLayout, ToggleSquareAndHotKeyOpenAndClose) {
    panel->add("x", make<DebugCheckBox>());
    // Closed before the callback is set, so the list below holds only the two later toggles.
    panel->setOpen(false);
    std::vector<bool> reported;
    panel->setOnToggle([&](bool open) { reported.push_back(open); });

    clickCentre(*panel->toggleSquare());
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(panel->pressHotKey(Key::letter('B')));  // 'b' matches the upper-case code
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->pressHotKey(Key::letter('C')));
    // A panel made without a hot key must not answer to key code 0.
    EXPECT_FALSE(DebugPanel("no key").pressHotKey(0));
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(panel->body().visible());
}

TEST_F(DebugPanelLayout, ControlsInsideTakeInput) {
    auto box = panel->add("shadows", make<DebugCheckBox>());
    clickCentre(*box);
    EXPECT_TRUE(box->checked());
}

} // namespace
