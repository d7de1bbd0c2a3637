#include <cmath>

#include "framework/controls/Panel.h"
#include "framework/controls/ScrollMath.h"
#include "framework/controls/tests/ControlsFixture.h"
#include "runtime/display/Shape.h"

namespace {

using fw::Panel;
using fw::PanelOptions;

constexpr double kPanelX = 100, kPanelY = 100;

class PanelTest : public fwtest::ControlsFixture {
protected:
    void TearDown() override {
        Panel::androidQuery() = [] { return false; };
        ControlsFixture::TearDown();
    }
    std::shared_ptr<Panel> panel(PanelOptions options = {}, double rulerScale = 1) {
        auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(instance("ScrollPanel"));
        auto bar = content->getChildByNameAs<rt::DisplayObjectContainer>("scrollBar_mc");
        bar->getChildByName("ruler_mc")->setScaleY(rulerScale);
        content->setPosition(kPanelX, kPanelY);
        stage->addChild(content);
        return fw::create<Panel>(fw::PropertySet::withContent(content), options);
    }
    // Items 290 x 36, one every 40 px.
    std::vector<std::shared_ptr<rt::DisplayObject>> fill(Panel& p, int count) {
        std::vector<std::shared_ptr<rt::DisplayObject>> items;
        for (int i = 0; i < count; ++i) {
            auto item = instance("PanelItem");
            item->setY(40 * itemCount++);
            item->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++itemClicks; });
            p.addChild(item);
            items.push_back(item);
        }
        return items;
    }
    // A press on an item, the moves (pointer y steps), a release: a click when it ends on the item.
    void swipe(std::initializer_list<double> steps) {
        double x = kPanelX + 100, y = kPanelY + 180;
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        for (double step : steps) stage->pointerMove(x, y += step);
        stage->pointerUp(x, y);
    }
    double span(const Panel& p) const { return 200 - p.sruler()->height(); }
    int itemClicks = 0;
    int itemCount = 0;
};

TEST(ScrollMath, GuardsTheRulerThatFillsItsTrack) {
    EXPECT_EQ(fw::scrollmath::rulerFraction(0, 50, 50), 0);
    EXPECT_EQ(fw::scrollmath::rulerFraction(10, 40, 50), 0);
    EXPECT_EQ(fw::scrollmath::rulerFraction(75, 200, 50), 0.5);
    EXPECT_EQ(fw::scrollmath::contentFraction(-10, 0, 200, 200, true), 0);
    EXPECT_EQ(fw::scrollmath::contentFraction(-500, 0, 200, 400, true), 1);
    EXPECT_EQ(fw::scrollmath::contentFraction(-500, 0, 200, 400, false), 2.5);
}

TEST_F(PanelTest, ScrollBarShowsOnlyWhenItemsDoNotFit) {
    auto p = panel();
    EXPECT_FALSE(p->scrollBar()->visible());
    auto exact = rt::make<rt::Shape>();
    exact->graphics().beginFill(0);
    exact->graphics().drawRect(0, 0, 100, 200);
    p->addChild(exact);
    EXPECT_FALSE(p->scrollBar()->visible()); // as long as the window: fits
    p->removeChild(*exact);
    fill(*p, 5); // 196 px
    EXPECT_FALSE(p->scrollBar()->visible());
    fill(*p, 1);
    EXPECT_TRUE(p->scrollBar()->visible());
    p->removeAll();
    itemCount = 0;
    EXPECT_EQ(p->target()->numChildren(), 0);
    EXPECT_FALSE(p->scrollBar()->visible());
}

TEST_F(PanelTest, RulerDragScrollsTheItemsAndChangesResetThePosition) {
    auto p = panel();
    fill(*p, 10); // 396 px in a 200 px window
    const double rulerX = kPanelX + 310 + 7;
    stage->pointerMove(rulerX, kPanelY + 25);
    stage->pointerDown(rulerX, kPanelY + 25);
    stage->pointerMove(rulerX, kPanelY + 100);
    EXPECT_DOUBLE_EQ(p->sruler()->y(), 75);
    EXPECT_DOUBLE_EQ(p->target()->y(), (200 - p->target()->height()) * 75 / span(*p));
    stage->pointerMove(rulerX, kPanelY + 400); // held inside its rectangle
    EXPECT_DOUBLE_EQ(p->sruler()->y(), span(*p));
    EXPECT_DOUBLE_EQ(p->target()->y(), 200 - p->target()->height());
    stage->pointerUp(rulerX, kPanelY + 400);
    stage->pointerMove(rulerX, kPanelY + 10); // released: no more dragging
    EXPECT_DOUBLE_EQ(p->sruler()->y(), span(*p));

    fill(*p, 1);
    EXPECT_EQ(p->target()->y(), 0);
    EXPECT_DOUBLE_EQ(p->sruler()->y(), span(*p)); // the ruler stays where it was
}

// A press on the track beside the ruler turns a window's length towards
// the press, never past either end; a press on the ruler turns nothing.
TEST_F(PanelTest, APressOnTheTrackTurnsAPageTowardsIt) {
    auto p = panel();
    fill(*p, 15); // about 600 px in a 200 px window: two pages down and the rest
    const double lowest = 200 - p->target()->height();
    ASSERT_LT(lowest, -2 * 200 + 50);
    struct Press {
        double trackY; // where on the 200 px track, the ruler 50 px long
        double itemsY; // where the items stand after it
    };
    const std::vector<Press> presses = {
        {25, 0},         // on the ruler at the top: no page
        {180, -200},     // below it: a window down
        {190, lowest},   // below again: the rest, no further
        {195, lowest},   // below the ruler at the bottom end: nowhere to go
        {10, lowest + 200}, // above it: a window up
        {5, 0},          // above again: back at the start
        {2, 0},
    };
    const double barX = kPanelX + 310 + 7;
    for (const Press& press : presses) {
        stage->pointerMove(barX, kPanelY + press.trackY);
        stage->pointerDown(barX, kPanelY + press.trackY);
        stage->pointerUp(barX, kPanelY + press.trackY);
        EXPECT_DOUBLE_EQ(p->target()->y(), press.itemsY) << "press at " << press.trackY;
        // The ruler stands where a drag would have put the items there.
        EXPECT_NEAR(p->sruler()->y(), span(*p) * press.itemsY / lowest, 1e-9) << "press at " << press.trackY;
        EXPECT_NEAR(p->percentage(), press.itemsY / lowest, 1e-9) << "press at " << press.trackY;
    }
    // After a page the ruler drags on from where the page left it.
    stage->pointerMove(barX, kPanelY + 180);
    stage->pointerDown(barX, kPanelY + 180); // -200, the ruler at about 76
    const double rulerAt = p->sruler()->y();
    stage->pointerUp(barX, kPanelY + 180);
    stage->pointerMove(barX, kPanelY + rulerAt + 10);
    stage->pointerDown(barX, kPanelY + rulerAt + 10);
    stage->pointerMove(barX, kPanelY + rulerAt + 30);
    stage->pointerUp(barX, kPanelY + rulerAt + 30);
    EXPECT_NEAR(p->sruler()->y(), rulerAt + 20, 1e-9);
    EXPECT_NEAR(p->target()->y(), lowest * (rulerAt + 20) / span(*p), 1e-9);
}

TEST_F(PanelTest, ARulerAsLongAsItsTrackScrollsNothing) {
    auto p = panel({}, 4); // 50 px ruler scaled to the 200 px track
    fill(*p, 10);
    const double rulerX = kPanelX + 310 + 7;
    stage->pointerMove(rulerX, kPanelY + 25);
    stage->pointerDown(rulerX, kPanelY + 25);
    stage->pointerMove(rulerX, kPanelY + 90);
    EXPECT_EQ(p->target()->y(), 0);
    EXPECT_FALSE(std::isnan(p->percentage()));
}

TEST_F(PanelTest, SwipeStaysInsideItsLimitsAndSwallowsClicksAfterForwardDrags) {
    auto p = panel({.swipe = true});
    fill(*p, 10);
    swipe({}); // a tap
    EXPECT_EQ(itemClicks, 1);
    swipe({30}); // already at the top: cannot go further down
    EXPECT_EQ(p->target()->y(), 0);

    struct Case { std::initializer_list<double> steps; int clicksAfter; };
    const Case cases[] = {
        {{-60, 6}, 1},  // last step 6 px down: swallowed
        {{-60, 5}, 2},  // exactly 5 down: a click
        {{-60, -6}, 3}, // last step up: a click
    };
    for (const auto& c : cases) {
        p->updateScroll();
        swipe(c.steps);
        EXPECT_EQ(itemClicks, c.clicksAfter);
    }
    p->updateScroll();
    swipe({-2000});
    const double lowest = 0 - (p->content()->height() - 200);
    EXPECT_GE(p->target()->y(), lowest - 1e-9);
    EXPECT_FALSE(p->bitmapMode());
}

TEST_F(PanelTest, AndroidNeverSwipes) {
    Panel::androidQuery() = [] { return true; };
    auto p = panel({.swipe = true});
    fill(*p, 10);
    swipe({-10, 10});
    EXPECT_FALSE(p->swipe());
    EXPECT_EQ(p->target()->y(), 0);
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(PanelTest, DestroyIsOnceAndLeavesNothingToDo) {
    auto p = panel();
    fill(*p, 3);
    auto container = p->target();
    p->destroy();
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(p->content());
    p->removeAll();
    p->destroy();

    auto q = panel();
    auto content = q->content();
    stage->removeChild(*content); // auto-destroy
    EXPECT_FALSE(q->content());
}

TEST_F(PanelTest, AClipWithoutThePanelPartsIsAnError) {
    auto content = rt::make<rt::Sprite>();
    EXPECT_THROW(fw::create<Panel>(fw::PropertySet::withContent(content), PanelOptions{}), fw::ComponentError);
}

} // namespace
