// Kept pictures and layouts across frames: a filtered object or a text
// field that did not change is neither filtered nor laid out again, and
// every frame still equals a whole repaint.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "runtime/render/tests/IncrementalRenderScenes.h"

namespace {

using namespace rt;
using namespace rendertest;

// A filtered object that did not change costs no run of its filters,
// whatever part of it a frame draws: a mover crosses it band by band, each
// frame damaging another part of it, and the filters ran once for the first
// frame and once more for the one change inside; every frame equals a whole
// repaint.
TEST(FilteredPictures, RunOncePerChangeWhateverPartAFrameDraws) {
    struct Case {
        const char* name;
        double width, height; // of the panel
        FilterList filters;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
    };
    const Case cases[] = {
        {"a glow on a panel taller than two bands", 70, 170, {GlowFilter{.color = 0x00AAFF, .blurX = 6, .blurY = 6, .quality = 2}}},
        {"a shadow then a blur on a tall panel", 90, 150,
         {DropShadowFilter{.distance = 4, .blurX = 5, .blurY = 5}, BlurFilter{.blurX = 2, .blurY = 3, .quality = 2}}},
        {"a glow on a faded panel, multiplied", 70, 160, {GlowFilter{.color = 0xFF4000, .blurX = 4, .blurY = 8}}, 0.7,
         BlendMode::Multiply},
        {"a glow on a small badge", 40, 30, {GlowFilter{.color = 0x20C040, .blurX = 5, .blurY = 5, .strength = 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop(true);
        auto stage = make<Stage>(loop, 200, 256); // four bands of 64 rows
        stage->addChild(box(200, 256, 0xE8F0F4));
        auto panel = stage->addChild(make<Sprite>());
        panel->addChild(box(c.width, c.height, 0xC09050, 1.5));
        auto inside = panel->addChild(label("12", false));
        inside->setPosition(6, 4);
        panel->setPosition(40.5, 30.25);
        panel->setFilters(c.filters);
        panel->setAlpha(c.alpha);
        panel->setBlendMode(c.blend);
        auto mover = stage->addChild(box(8, 8, 0x3060C0));
        mover->setPosition(30, 20);
        TwoWays ways(*stage);
        ASSERT_TRUE(ways.sameFrame());
        for (int f = 1; f <= 10; ++f) {
            // Down across the panel's edge and its glow, a band or so a frame.
            mover->setPosition(30 + (f % 3) * 9, 20 + (f * 22) % (static_cast<int>(c.height) + 20));
            if (f == 7) inside->setText("47"); // a change inside: filtered once more
            loop.advanceFrames(1);
            ASSERT_TRUE(ways.sameFrame()) << "frame " << f;
            EXPECT_EQ(ways.incremental.filterRuns(), f < 7 ? 1u : 2u) << "frame " << f;
        }
        EXPECT_LT(ways.repaintedArea, ways.wholeArea);
        // The whole repaint draws from scratch: its filters ran every frame.
        EXPECT_GE(ways.full.filterRuns(), 11u);
    }
}

// A filtered text zooming in is filtered once for each power of two of
// scale it passes (and at each exact power of two), not once per step of its
// zoom: its picture is made at the next power of two up and only scaled
// down into place. It is drawn under the same clip in every frame, so while
// a mover crosses it and it zooms, every frame equals a whole repaint.
TEST(FilteredPictures, AZoomingTextIsFilteredOncePerPowerOfTwoOfScale) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 240, 200);
    stage->addChild(box(240, 200, 0xE0E8F0));
    auto zoom = stage->addChild(make<Sprite>());
    auto text = zoom->addChild(label("READY", false));
    text->setX(-35);
    text->setY(-11);
    text->setFilters({GlowFilter{.color = 0xFFCC00, .blurX = 6, .blurY = 6, .strength = 2, .quality = 2}});
    zoom->setPosition(120.5, 90.25);
    auto mover = stage->addChild(box(10, 10, 0x3060C0));
    const double scales[] = {0.5, 0.6, 0.7, 0.7, 0.85, 1.0, 1.0, 1.15, 1.3, 1.3, 1.45, 1.6, 1.75, 1.75};
    zoom->setScaleX(scales[0]);
    zoom->setScaleY(scales[0]);
    TwoWays ways(*stage);
    ASSERT_TRUE(ways.sameFrame());
    for (std::size_t f = 1; f < std::size(scales); ++f) {
        zoom->setScaleX(scales[f]);
        zoom->setScaleY(scales[f]);
        zoom->setX(120.5 + static_cast<double>(f) * 0.3);
        mover->setPosition(static_cast<double>(f) * 15, 60 + static_cast<double>(f % 4) * 9);
        // A change of text, then of the colour it is drawn with, while it
        // zooms: filtered once more each.
        if (f == 9) text->setText("GO!");
        if (f == 12) {
            ColorTransform tint;
            tint.redOffset = 60;
            zoom->setColorTransform(tint);
        }
        loop.advanceFrames(1);
        ASSERT_TRUE(ways.sameFrame()) << "scale " << scales[f];
    }
    // At 0.5, up to 1 (one picture), at 1 itself in each of the two places
    // it stands there (filtered in device pixels), up to 2 (one more), and
    // once for each change.
    EXPECT_EQ(ways.incremental.filterRuns(), 7u);
    EXPECT_GE(ways.full.filterRuns(), std::size(scales));
}

// A kept picture (cacheAsBitmap) is copied only into the damaged rectangles
// it reaches, as it is the same under any of them; under a scroll
// rectangle, whose clip edge rounds under the clip it is drawn in, it is
// drawn under the same clip in every frame. Movers cross the pictures and
// one picture's content changes; every frame equals a whole repaint.
TEST(KeptPictures, AreCopiedWhereTheFrameChangedAndEqualAWholeRepaint) {
    struct Case {
        const char* name;
        bool scrolled;
    };
    for (const Case c : {Case{"on the stage", false}, Case{"under a scroll rectangle at a fraction of a pixel", true}}) {
        SCOPED_TRACE(c.name);
        Loop loop(true);
        auto stage = make<Stage>(loop, 220, 160);
        stage->addChild(box(220, 160, 0xF2EEE4));
        auto view = stage->addChild(make<Sprite>());
        if (c.scrolled) {
            view->setScrollRect(Rect(3.4, 2.6, 200.3, 140.7));
            view->setPosition(6.5, 5.25);
        }
        std::vector<std::shared_ptr<TextField>> texts;
        for (int i = 0; i < 6; ++i) {
            auto cell = view->addChild(make<Sprite>());
            auto face = cell->addChild(disc(18, 0xC04030 + static_cast<std::uint32_t>(i) * 0x1810));
            face->setPosition(20, 20);
            auto text = cell->addChild(label(std::to_string(i * 11), false));
            text->setPosition(4, 12);
            texts.push_back(text);
            cell->setRotation(i * 7.0);
            // Some cut by the scroll rectangle's edges.
            cell->setPosition(-8.5 + (i % 3) * 86.25, -6.75 + (i / 3) * 110.5);
            cell->setCacheAsBitmap(true);
        }
        auto mover = stage->addChild(box(9, 9, 0x2050C0));
        TwoWays ways(*stage);
        ASSERT_TRUE(ways.sameFrame());
        for (int f = 1; f <= 12; ++f) {
            mover->setPosition(f * 17.5, (f * 37) % 150);
            if (f == 5) texts[4]->setText("99");
            loop.advanceFrames(1);
            ASSERT_TRUE(ways.sameFrame()) << "frame " << f;
        }
        EXPECT_LT(ways.repaintedArea, ways.wholeArea);
    }
}

// A text field that did not change is not laid out again, however often it
// is drawn: fields of every kind the room shows (plain, centred and measured
// by its screen every frame, glowing, inside a holder kept as a picture)
// while a mover crosses them and one of them changes once. Pango counts
// every change of a layout in its serial; every frame equals a whole repaint.
TEST(TextFieldsDrawn, AreLaidOutOncePerChangeOverManyFrames) {
    Loop loop(true);
    auto stage = make<Stage>(loop, 200, 150);
    stage->addChild(box(200, 150, 0xF0ECE0));
    TextFormat centred = sansFormat(12, 0x202060);
    centred.align = TextAlign::Center;
    auto plain = stage->addChild(label("Ball 12", false));
    plain->setPosition(10, 10);
    auto measured = stage->addChild(label("Cards: 4", true));
    measured->setTextFormat(centred);
    measured->setPosition(100, 12);
    auto glowing = stage->addChild(label("BINGO", false));
    glowing->setPosition(20, 60);
    glowing->setFilters({GlowFilter{.color = 0xFFAA00, .blurX = 4, .blurY = 4, .strength = 2}});
    auto holder = stage->addChild(make<Sprite>());
    auto kept = holder->addChild(label("Prize 250", true));
    holder->setPosition(90.5, 100);
    holder->setCacheAsBitmap(true);
    double widest = 0;
    measured->addEventListener(Event::ENTER_FRAME, [&](Event&) { widest = std::max(widest, measured->textWidth()); });
    auto mover = stage->addChild(box(14, 14, 0x3070D0));
    const std::vector<std::shared_ptr<TextField>> fields{plain, measured, glowing, kept};
    const auto serials = [&] {
        std::vector<guint> out;
        for (const auto& f : fields) out.push_back(pango_layout_get_serial(f->layout()));
        return out;
    };
    TwoWays ways(*stage);
    ASSERT_TRUE(ways.sameFrame());
    std::vector<guint> before = serials();
    for (int f = 1; f <= 10; ++f) {
        mover->setPosition(f * 17 % 190, 8 + f * 13 % 130);
        if (f == 6) plain->setText("Ball 47"); // laid out once more, the others not
        loop.advanceFrames(1);
        ASSERT_TRUE(ways.sameFrame()) << "frame " << f;
        const std::vector<guint> now = serials();
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(now[i] != before[i], f == 6 && i == 0) << fields[i]->text() << ", frame " << f;
        before = now;
    }
    EXPECT_GT(widest, 0);
}

} // namespace
