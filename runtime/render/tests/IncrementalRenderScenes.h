/*
 * Draws a stage through two renderers, compares the resulting surfaces and adds up how much the
 * incremental one repainted. Small builders supply the shapes, bitmaps, text and timeline that
 * scenes place on the stage. A test changes the stage, then calls sameFrame, so both renderers see
 * the same state; the running totals let it check afterwards that less than everything was drawn.
 */
#pragma once
// The scenes of the incremental-drawing tests: both ways of drawing one
// stage (incremental and forced whole) and the parts the scenes are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/RepaintCheck.h"

namespace rendertest {

using namespace rt;

// Both ways of drawing one stage.
struct TwoWays {
    // Only one renderer is forced whole; its frame is the standard the other is held to.
    explicit TwoWays(const Stage& stage) : full(stage), incremental(stage) { full.setFullRepaint(true); }

    // Renders both; a failure names the first differing pixel.
    ::testing::AssertionResult sameFrame() {
        const Surface& a = full.render();
        const Surface& b = incremental.render();
        if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "sizes differ";
        a.beginPixels();
        b.beginPixels();
        long differing = 0;
        std::string first;
        for (int y = 0; y < a.height(); ++y) {
            const std::uint32_t* ra = a.row(y);
            const std::uint32_t* rb = b.row(y);
            for (int x = 0; x < a.width(); ++x) {
                if (ra[x] == rb[x]) continue;
                // Counts every difference but describes only the first in row order, which keeps
                // the failure message short.
                if (differing++ == 0) {
                    char buf[96];
                    std::snprintf(buf, sizeof buf, "first at (%d, %d): whole %08x, incremental %08x", x, y, ra[x],
                                  rb[x]);
                    first = buf;
                }
            }
        }
        // Read after render, since the rectangles belong to the frame just drawn. Areas are summed
        // per rectangle, so an overlap would count twice.
        long long drawn = 0;
        for (const PixelRect& r : incremental.repainted()) drawn += r.area();
        repaintedArea += drawn;
        wholeArea += static_cast<long long>(a.width()) * a.height();
        if (differing == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differing << " pixels differ, " << first;
    }

    Renderer full;
    Renderer incremental;
    // Both totals grow with each call that gets past the size check, the first frame included. On
    // a 200 by 150 stage eleven calls bring wholeArea to 330000.
    long long repaintedArea = 0;
    long long wholeArea = 0;
};

inline TextFormat sansFormat(double size, std::uint32_t color) {
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = size;
    f.color = color;
    return f;
}

// The origin is the top left corner. A line of 0 means no outline; otherwise the stroke is centred
// on the edge, so a thickness of 2 reaches 1 beyond the given size.
inline std::shared_ptr<Shape> box(double w, double h, std::uint32_t fill, double line = 0) {
    auto s = make<Shape>();
    if (line > 0) s->graphics().lineStyle(line, 0x202020, 1, false, LineScaleMode::Normal, CapsStyle::Square,
                                          JointStyle::Miter, 4);
    s->graphics().beginFill(fill);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// The origin is the centre, unlike box, so setPosition places the middle and rotation turns the
// disc in place.
inline std::shared_ptr<Shape> disc(double r, std::uint32_t fill) {
    auto s = make<Shape>();
    s->graphics().beginGradientFill(GradientType::Radial, {fill, 0x000000}, {1, 0.6}, {0, 255},
                                    Matrix::translation(-r, -r));
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    return s;
}

inline std::shared_ptr<BitmapData> checker(int w, int h, std::uint32_t a, std::uint32_t b) {
    auto data = std::make_shared<BitmapData>(w, h, true, 0);
    // Integer division makes squares of 3 pixels: (0, 0) gives 0 and takes b, (4, 0) gives 1 and
    // takes a. The colours carry alpha in their top byte.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data->setPixel32(x, y, ((x / 3 + y / 3) % 2) ? a : b);
    return data;
}

// Border and background go on and off together; the background colour is set either way.
inline std::shared_ptr<TextField> label(const std::string& text, bool framed) {
    auto t = make<TextField>();
    t->setDefaultTextFormat(sansFormat(11, 0x103050));
    t->setText(text);
    t->setWidth(70);
    t->setHeight(22);
    t->setBorder(framed);
    t->setBackground(framed);
    t->setBackgroundColor(0xFFF3C0);
    return t;
}

// Two slots: a dot that slides and fades over six frames, then a square.
inline std::shared_ptr<const Timeline> blinkTimeline() {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = 10;
    for (int i = 0; i < 2; ++i) {
        TimelineSlot slot;
        // Frames count from 1 and the ranges do not overlap: the disc has 1 to 6, the square 7 to
        // 10.
        slot.firstFrame = i == 0 ? 1 : 7;
        slot.lastFrame = i == 0 ? 6 : 10;
        // Captures i by value because the function outlives the loop. Each call makes a new
        // object, so clips never share a child.
        slot.create = [i]() -> std::shared_ptr<DisplayObject> {
            if (i == 0) return disc(6, 0xE04040);
            return box(10, 10, 0x40A040);
        };
        // Both slots get the same six placements. The last, f = 5, is x 15, y 7.5, rotation 100
        // and alpha 0.4.
        for (int f = 0; f < 6; ++f) slot.frames.push_back({.x = f * 3.0, .y = f * 1.5, .rotation = f * 20.0,
                                                           .alpha = 1.0 - f * 0.12});
        timeline->slots.push_back(std::move(slot));
    }
    return timeline;
}

} // namespace rendertest
