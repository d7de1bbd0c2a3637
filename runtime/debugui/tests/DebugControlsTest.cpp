/*
 * Drives the debug controls through a headless stage, mostly with pointer events, and checks both
 * the resulting values and the change callbacks. Points are given in a control's own space and
 * turned into stage points by the fixture, so positions such as trackLeft() + 25 hold wherever the
 * control is placed. The recorded callback lists matter as much as the values: they show that
 * clamped or repeated values are not reported twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/debugui/DebugButton.h"
#include "runtime/debugui/DebugCheckBox.h"
#include "runtime/debugui/DebugInputText.h"
#include "runtime/debugui/DebugRangeSlider.h"
#include "runtime/debugui/DebugSlider.h"
#include "runtime/debugui/DebugStepper.h"
#include "runtime/debugui/DebugTextArea.h"
#include "runtime/debugui/DebugWindow.h"
#include "runtime/debugui/tests/DebugUiFixture.h"
#include "runtime/display/KeyCodes.h"

using namespace rt;

namespace {

struct DebugControls : ::testing::Test, uitest::StageFixture {};

TEST_F(DebugControls, SliderSetValueClampsToRange) {
    DebugSlider slider(10, 20, 15);
    struct Case { double in; double out; };
    // NAN comes last and leaves the slider at its minimum, 10, which is the starting value for the
    // reversed range below.
    for (const Case& c : std::vector<Case>{{15, 15}, {5, 10}, {25, 20}, {12.5, 12.5}, {NAN, 10}}) {
        slider.setValue(c.in);
        EXPECT_DOUBLE_EQ(slider.value(), c.out) << c.in;
    }
    // A range given the wrong way round is put in order and the value follows.
    slider.setRange(8, 4);
    EXPECT_DOUBLE_EQ(slider.minimum(), 4);
    EXPECT_DOUBLE_EQ(slider.maximum(), 8);
    // The earlier value of 10 lies above the new range 4..8, so it is pulled down to 8.
    EXPECT_DOUBLE_EQ(slider.value(), 8);
}

TEST_F(DebugControls, SliderDragMapsPointerAcrossTrackAndReportsChanges) {
    // 200 units over a 100-pixel track make 2 units a pixel: 25 pixels along is 50, and 75 is 150.
    auto slider = place(make<DebugSlider>(0, 200, 50, 100));
    std::vector<double> reported;
    slider->setOnChange([&](double v) { reported.push_back(v); });
    const double left = DebugSlider::trackLeft();

    down(*slider, left + 25, 9);            // a quarter along the track
    EXPECT_DOUBLE_EQ(slider->value(), 50);  // unchanged: not reported
    move(*slider, left + 75, 9);
    EXPECT_DOUBLE_EQ(slider->value(), 150);
    move(*slider, left + 500, 300);         // far off the control: held at the end
    EXPECT_DOUBLE_EQ(slider->value(), 200);
    move(*slider, left - 50, 9);
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    up(*slider, left - 50, 9);
    move(*slider, left + 50, 9);            // released: no longer follows
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    // Three entries for one press and four moves: the press kept the value at 50, and the last
    // move came after the release.
    EXPECT_EQ(reported, (std::vector<double>{150, 200, 0}));
}

TEST_F(DebugControls, SliderFollowsWhenItsParentIsMovedAndScaled) {
    auto holder = place(make<Sprite>(), 40, 40);
    // With the holder at x 40 and scaled by 2, a local step of 40 covers 80 stage pixels. The
    // slider must undo that scale: 40 of 100 pixels on a 0..10 range gives 4, where unscaled stage
    // pixels would give 8.
    holder->setScaleX(2);
    auto slider = make<DebugSlider>(0, 10, 0, 100);
    slider->setX(30);
    holder->addChild(slider);
    down(*slider, DebugSlider::trackLeft() + 40, 9);
    EXPECT_DOUBLE_EQ(slider->value(), 4);
}

TEST_F(DebugControls, RangeSliderDragsTheNearerHandleAndKeepsOrder) {
    auto range = place(make<DebugRangeSlider>(0, 100, 20, 60, 100));
    std::vector<std::pair<double, double>> reported;
    range->setOnChange([&](double lo, double hi) { reported.emplace_back(lo, hi); });
    const double left = DebugRangeSlider::trackLeft();

    // 50 is 10 away from the high handle and 30 away from the low one at 20.
    down(*range, left + 50, 9);  // nearer the high handle (60)
    EXPECT_DOUBLE_EQ(range->high(), 50);
    move(*range, left + 10, 9);  // the high handle stops at the low one
    EXPECT_DOUBLE_EQ(range->high(), 20);
    EXPECT_DOUBLE_EQ(range->low(), 20);
    up(*range, left + 10, 9);

    // The distances tie when the handles meet, so the side of the press has to decide. Otherwise
    // one of the handles could never be pulled away from the other.
    down(*range, left + 10, 9);  // handles meet at 20; left of them takes low
    EXPECT_DOUBLE_EQ(range->low(), 10);
    move(*range, left + 5, 9);
    EXPECT_DOUBLE_EQ(range->low(), 5);
    up(*range, left + 5, 9);
    down(*range, left + 30, 9);  // right of the high handle takes high
    EXPECT_DOUBLE_EQ(range->high(), 30);
    up(*range, left + 30, 9);
    // One report for each change: high to 50, high to 20, low to 10, low to 5, high to 30. The
    // releases add none.
    EXPECT_EQ(reported.size(), 5u);
    EXPECT_EQ(reported.back(), std::make_pair(5.0, 30.0));

    // In order the pair is -10 and 90, and the low end is then held at 0.
    range->setValues(90, -10);  // swapped and clamped
    EXPECT_DOUBLE_EQ(range->low(), 0);
    EXPECT_DOUBLE_EQ(range->high(), 90);
}

TEST_F(DebugControls, StepperStepsWithinLimits) {
    auto stepper = place(make<DebugStepper>(0, 10, 8, 3));
    std::vector<double> reported;
    stepper->setOnChange([&](double v) { reported.push_back(v); });

    clickCentre(*stepper->upButton());    // 8 + 3 held at 10
    clickCentre(*stepper->upButton());    // already at the top: no report
    clickCentre(*stepper->downButton());  // 7
    clickCentre(*stepper->downButton());  // 4
    clickCentre(*stepper->downButton());  // 1
    clickCentre(*stepper->downButton());  // 0
    clickCentre(*stepper->downButton());  // stays 0
    // Seven clicks give five reports, because the two made at a limit change nothing.
    EXPECT_EQ(reported, (std::vector<double>{10, 7, 4, 1, 0}));

    // Setting by code is held to the limits just as the buttons are.
    stepper->setValue(42);
    EXPECT_DOUBLE_EQ(stepper->value(), 10);
    EXPECT_DOUBLE_EQ(DebugStepper(0, 5, 1, 0).step(), 1);   // no zero step
    EXPECT_DOUBLE_EQ(DebugStepper(0, 5, 1, -2).step(), 1);
}

TEST_F(DebugControls, CheckBoxTogglesOnClickAndReports) {
    auto box = place(make<DebugCheckBox>("Sound", false));
    std::vector<bool> reported;
    box->setOnChange([&](bool v) { reported.push_back(v); });
    clickCentre(*box);
    clickCentre(*box);
    clickCentre(*box);
    // The box starts unchecked, so the first click reports true.
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(box->checked());
    box->setChecked(false);  // by code: no report
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(DebugControls, ButtonClickRunsCallbackOnlyForAClickOnIt) {
    auto button = place(make<DebugButton>("Go", 60, 16));
    int clicks = 0;
    button->setOnClick([&] { ++clicks; });
    click(*button, 30, 8);
    // A click needs both press and release on the button, so the count stays at the 1 made by the
    // full click above.
    down(*button, 30, 8);  // pressed on it, released elsewhere
    up(*button, 300, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DebugControls, TextAreaAppendsAndScrolls) {
    auto area = place(make<DebugTextArea>(200, 60));
    area->setText("DEV TRACE\n");
    EXPECT_DOUBLE_EQ(area->maxScrollY(), 0);  // fits: nothing to scroll
    for (int i = 0; i < 30; ++i) area->appendText("line " + std::to_string(i) + "\n");
    EXPECT_EQ(area->text().substr(0, 17), "DEV TRACE\nline 0\n");
    ASSERT_GT(area->maxScrollY(), 0);
    // Appending leaves the scroll position alone; following the newest line takes an explicit
    // scrollToEnd().
    EXPECT_DOUBLE_EQ(area->scrollY(), 0);

    area->scrollToEnd();
    EXPECT_DOUBLE_EQ(area->scrollY(), area->maxScrollY());
    // The field's parent is the clipping view. Scrolling shows up as the y of its scrollRect,
    // while the field itself is not asked about its position.
    ASSERT_TRUE(area->field()->parent()->scrollRect());
    EXPECT_DOUBLE_EQ(area->field()->parent()->scrollRect()->y, area->maxScrollY());

    // The wheel scrolls back up, never past the top.
    const Point inside = area->localToGlobal({20, 20});
    // wheel() takes no position, so the pointer has to be over the area first.
    stage->pointerMove(inside.x, inside.y);
    // A positive wheel step moves towards the top, and 100 steps overshoot and are held at 0.
    stage->wheel(1);
    EXPECT_LT(area->scrollY(), area->maxScrollY());
    stage->wheel(100);
    EXPECT_DOUBLE_EQ(area->scrollY(), 0);
    area->setScrollY(1e9);
    EXPECT_DOUBLE_EQ(area->scrollY(), area->maxScrollY());

    // Emptying it brings the scroll back in range.
    area->setText("");
    EXPECT_DOUBLE_EQ(area->scrollY(), 0);
}

TEST_F(DebugControls, InputTextTakesKeysThroughTheStage) {
    auto input = place(make<DebugInputText>(150, "ab"));
    std::vector<std::string> reported;
    input->setOnChange([&](const std::string& t) { reported.push_back(t); });
    click(*input, 10, 8);  // a click focuses the entry field
    ASSERT_EQ(stage->focus(), input->field().get());
    // Puts the caret after "ab", so the result does not depend on where the click landed in the
    // text.
    input->field()->setSelection(2, 2);
    stage->textInput("c");
    // LEFT moves the caret between "b" and "c", so BACKSPACE removes the "b". The caret move
    // changes no text and is not reported.
    stage->keyDown(Key::LEFT, 0);
    stage->keyDown(Key::BACKSPACE, 0);
    EXPECT_EQ(input->text(), "ac");
    EXPECT_EQ(reported, (std::vector<std::string>{"abc", "ac"}));
}

TEST_F(DebugControls, WindowDragsByItsTitleBarAndCloses) {
    auto window = place(make<DebugWindow>("Trace", 300, 200, DebugWindowOptions{true, true}), 50, 50);
    down(*window, 40, 8);
    stage->pointerMove(200, 120);  // grabbed at (90, 58): moved by (110, 62)
    stage->pointerUp(200, 120);
    // The window started at (50, 50), so the move by (110, 62) puts it at (160, 112).
    EXPECT_DOUBLE_EQ(window->x(), 160);
    EXPECT_DOUBLE_EQ(window->y(), 112);
    stage->pointerMove(400, 400);  // released: stays
    EXPECT_DOUBLE_EQ(window->x(), 160);

    // A press in the content area does not drag.
    down(*window, 40, 100);
    stage->pointerMove(500, 500);
    stage->pointerUp(500, 500);
    EXPECT_DOUBLE_EQ(window->x(), 160);

    clickCentre(*window->minimiseButton());
    EXPECT_TRUE(window->minimised());
    EXPECT_FALSE(window->content().visible());

    // Comes after minimising, so it also shows that the bar's buttons still work while the content
    // is hidden. With no handler set, closing takes the window off the stage.
    clickCentre(*window->closeButton());
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(DebugControls, WindowCloseRunsTheOwnersHandlerInstead) {
    auto window = place(make<DebugWindow>("Trace", 300, 200));
    int closed = 0;
    window->setOnClose([&] { ++closed; });
    // The default options ask for a close button only.
    EXPECT_EQ(window->minimiseButton(), nullptr);
    clickCentre(*window->closeButton());
    EXPECT_EQ(closed, 1);
    // The handler replaces the removal, so the window stays until its owner takes it away.
    EXPECT_EQ(window->parent(), stage.get());
}

} // namespace
