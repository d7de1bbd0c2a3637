/*
 * Checks which parts of the stage are reported for redrawing. The table-driven cases feed
 * rectangles straight to a DamageRegion, while the fixture subscribes to a stage's damage like a
 * renderer and compares what each take returns after a change. A take uses up the damage for its
 * subscriber, so tests call it once after their setup to start from a stage at rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace {

using namespace rt;

// Rectangles are x, y, width, height. When `whole` is true, `expected` stays empty, as the region
// then lists no rectangles.
struct RegionCase {
    const char* name;
    std::vector<PixelRect> added;
    bool whole;
    std::vector<PixelRect> expected; // any order
};

// The frame is 100 by 100. In the chain case the first and last rectangles join into 0..32 across,
// which now overlaps the one starting at 30, so all three end as 0..40. The last case covers 6000
// of 10000 pixels.
const RegionCase kRegionCases[] = {
    {"overlapping rectangles merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, false, {{0, 0, 15, 15}}},
    {"a merge that reaches a third takes it too",
     {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 4}},
     false,
     {{0, 0, 40, 10}}},
    {"disjoint rectangles stay apart", {{0, 0, 4, 4}, {50, 50, 4, 4}}, false, {{0, 0, 4, 4}, {50, 50, 4, 4}}},
    {"clipped to the frame, outside dropped", {{-5, -5, 10, 10}, {300, 10, 5, 5}}, false, {{0, 0, 5, 5}}},
    {"empty rectangles ignored", {{3, 3, 0, 9}, {1, 1, -2, 4}}, false, {}},
    {"most of the frame becomes the whole frame", {{0, 0, 100, 60}}, true, {}},
};

class DamageRegionCases : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DamageRegionCases, MergesClipsAndCoarsens) {
    const RegionCase& c = GetParam();
    DamageRegion region;
    for (const PixelRect& r : c.added) region.add(r);
    region.fitTo(100, 100);
    EXPECT_EQ(region.whole(), c.whole);
    auto got = region.rects();
    auto want = c.expected;
    // Sorts by row, then column, because the order of the region's rectangles is not part of what
    // is checked.
    auto byPlace = [](const PixelRect& a, const PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(got.begin(), got.end(), byPlace);
    std::sort(want.begin(), want.end(), byPlace);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamageRegionCases, ::testing::ValuesIn(kRegionCases),
                         [](const ::testing::TestParamInfo<RegionCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces and commas become '_'.
                             std::string n;
                             for (const char* ch = param.param.name; *ch; ++ch)
                                 n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return n;
                         });

TEST(DamageRegionLimits, ManyScatteredChangesStayAFewRectanglesCoveringThemAll) {
    DamageRegion region;
    std::vector<PixelRect> added;
    // The largest possible right and bottom edges are 905 and 605, inside the 960 by 640 frame, so
    // clipping cannot cut a rectangle and each must be covered in full.
    for (int i = 0; i < 40; ++i) added.push_back({(i * 37) % 900, (i * 53) % 600, 6, 6});
    for (const PixelRect& r : added) region.add(r);
    region.fitTo(960, 640);
    ASSERT_FALSE(region.whole());
    EXPECT_LE(region.rects().size(), static_cast<std::size_t>(DamageRegion::kMaxRects));
    for (const PixelRect& r : added) {
        bool covered = false;
        // The intersection equals r only if a single kept rectangle contains all of it.
        for (const PixelRect& kept : region.rects()) covered |= kept.intersection(r) == r;
        EXPECT_TRUE(covered) << r.x << "," << r.y;
    }
}

// A stage followed the way a renderer follows it, without drawing.
class DamageTrackerTest : public ::testing::Test {
protected:
    // No spread function is given, so filters add nothing to the expected places until a test
    // subscribes with one.
    DamageTrackerTest() { m_id = stage->damage().subscribe(nullptr); }
    // Uses the current m_id, so a test may replace its subscription as long as it stores the new
    // id there.
    ~DamageTrackerTest() override { stage->damage().unsubscribe(m_id); }

    DamageRegion take() { return stage->damage().take(m_id, 200, 200); }

    // Drawn from its own origin, so the position passed in is also the top left corner on the
    // stage.
    static std::shared_ptr<Shape> square(double x, double y, double side) {
        auto s = make<Shape>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, side, side);
        s->graphics().endFill();
        s->setPosition(x, y);
        return s;
    }

    // Declared before the stage, which is constructed from it and must be destroyed first.
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 200, 200);
    int m_id = 0;
};

// One pixel of room for antialiasing on every side.
PixelRect padded(int x, int y, int w, int h) { return {x - 1, y - 1, w + 2, h + 2}; }

TEST_F(DamageTrackerTest, FirstFrameIsWholeThenOnlyOldAndNewPlacesOfWhatChanged) {
    auto a = stage->addChild(square(10, 10, 10));
    auto b = stage->addChild(square(100, 100, 10));
    EXPECT_TRUE(take().whole());
    EXPECT_TRUE(take().empty()); // at rest

    a->setX(40);
    a->setX(50); // changed twice, recorded once: from where it was drawn
    const DamageRegion moved = take();
    ASSERT_FALSE(moved.whole());
    // The rectangles are {9, 9, 12, 12} and {49, 9, 12, 12}; the stop at x = 40 was never drawn
    // and leaves no trace.
    EXPECT_EQ(moved.rects(), (std::vector<PixelRect>{padded(10, 10, 10, 10), padded(50, 10, 10, 10)}));

    b->setAlpha(b->alpha()); // the same value changes nothing
    EXPECT_TRUE(take().empty());

    stage->removeChild(*b);
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(100, 100, 10, 10)}));
    auto fresh = square(150, 20, 10); // built off the stage: free
    // The point lies inside the square, so the place expected after adding it is still 10 by 10.
    fresh->graphics().lineTo(5, 5);
    EXPECT_TRUE(take().empty());
    stage->addChild(fresh);
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(150, 20, 10, 10)}));
}

TEST_F(DamageTrackerTest, ContentChangesFiltersAndScrollRectanglesShapeTheDamage) {
    // A child moving inside a scrolled container damages only the window.
    auto view = stage->addChild(make<Sprite>());
    // The window covers 20..50 both ways, while the child is 100 wide: damage that ignored the
    // scroll rectangle would be far larger.
    view->setPosition(20, 20);
    view->setScrollRect(Rect(0, 0, 30, 30));
    auto inside = view->addChild(square(0, 0, 100));
    // Two bitmaps sharing pixels both show a change to them.
    auto pixels = std::make_shared<BitmapData>(8, 8);
    auto left = stage->addChild(make<Bitmap>(pixels));
    left->setPosition(100, 0);
    auto right = stage->addChild(make<Bitmap>(pixels));
    right->setPosition(100, 100);
    auto text = stage->addChild(make<TextField>());
    text->setPosition(10, 150);
    text->setWidth(50);
    text->setHeight(20);
    // Uses up the damage of the setup, so the next take shows the rotation alone.
    take();

    inside->setRotation(30);
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(20, 20, 30, 30)}));

    pixels->setPixel32(1, 1, 0xFFFF0000);
    auto shown = take().rects();
    // Only the number of rectangles is checked, one for each bitmap, not how much of each is
    // reported.
    EXPECT_EQ(shown.size(), 2u);

    text->setText("changed");
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(10, 150, 50, 20)}));
    text->setText("changed"); // the same text again
    EXPECT_TRUE(take().empty());
    TextFormat bold;
    bold.bold = true;
    text->setTextFormat(bold, 0, 3);
    // Clears the damage of the bold letters, so the next check sees only what setText causes.
    take();
    text->setText("changed"); // same letters, but back to the default format
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(10, 150, 50, 20)}));

    // The renderer's filter spread widens the place of a filtered object.
    stage->damage().unsubscribe(m_id);
    m_id = stage->damage().subscribe([](const FilterList&) { return FilterSpread{3, 4, 5, 6}; });
    take();
    // The function above ignores the filter it is handed, so the blur's own settings have no
    // effect on the expected numbers. The result spans 96..114 across and 96..116 down.
    right->setFilters({BlurFilter{}});
    right->setY(101);
    // Old place (99..109 both ways) inside the new: 100-3-1 .. 108+5+1 across, 101-4-1 .. 109+6+1 down.
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{{96, 96, 18, 20}}));
}

TEST_F(DamageTrackerTest, EveryRendererGetsAllTheDamageAndDeadObjectsAreHarmless) {
    // The fixture only looks after m_id, so this subscription is ended by hand at the end of the
    // test.
    const int second = stage->damage().subscribe(nullptr);
    auto a = stage->addChild(square(10, 10, 10));
    take();
    stage->damage().take(second, 200, 200);

    // Moving by 20 keeps the padded places apart, 9..21 and 29..41 down, so they are not merged
    // into one.
    a->setY(30);
    EXPECT_EQ(take().rects().size(), 2u);
    // The first renderer's take settled the change for the second too.
    EXPECT_EQ(stage->damage().take(second, 200, 200).rects().size(), 2u);

    auto doomed = square(60, 60, 10);
    stage->addChild(doomed);
    take();
    // The new place at x = 70 is never taken before the removal, so only the place last reported,
    // x = 60, needs redrawing.
    doomed->setX(70);
    stage->removeChild(*doomed);
    doomed.reset(); // destroyed while still listed as changed
    EXPECT_EQ(take().rects(), (std::vector<PixelRect>{padded(60, 60, 10, 10)}));
    stage->damage().unsubscribe(second);
}

} // namespace
