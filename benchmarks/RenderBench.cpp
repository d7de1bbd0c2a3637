// Render and display-list update figures for busy scenes of display objects
// with text at 960 x 640, by scene size: rt_render_bench [objects...]
// (default 500 2000 8000). Prints milliseconds per frame for each size and
// the peak resident memory; not a test. The update time should grow in
// proportion to the scene: the per-object figure stays about level.
// Then, by scene size, a whole repaint of the scene at rest, and of the same
// scene with every tile turning, against the same tiles drawn straight with
// cairo (the floor); and for the 500-object scene
// at rest, with one tile moving and with all moving, a whole repaint against
// drawing only what changed, and their ratio. Last, six filtered panels a
// marker crosses band by band, both ways, with the filter runs per frame.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/Filters.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"

#include <pango/pangocairo.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kObjectsPerTile = 5; // tile, back, label, clip and the clip's child
constexpr int kRenderFrames = 60;
// Frames of update measured for the smallest scene; larger scenes run fewer
// (never under 500, so the figures settle).
constexpr long kUpdateObjectFrames = 500L * 2000;

std::shared_ptr<rt::Timeline> badgeTimeline() {
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 12;
    for (int i = 0; i < 2; ++i) {
        rt::TimelineSlot slot;
        slot.name = i == 0 ? "on" : "off";
        slot.firstFrame = i == 0 ? 1 : 7;
        slot.lastFrame = i == 0 ? 6 : 12;
        const std::uint32_t color = i == 0 ? 0xFFC107 : 0x8BC34A;
        slot.create = [color] {
            auto s = rt::make<rt::Shape>();
            s->graphics().beginFill(color);
            s->graphics().drawCircle(0, 0, 8);
            s->graphics().endFill();
            return s;
        };
        for (int f = 0; f < 6; ++f) slot.frames.push_back({.x = 0, .y = f * 1.0, .alpha = 1.0 - f * 0.1});
        timeline->slots.push_back(std::move(slot));
    }
    return timeline;
}

// Tiles of a 10 x 10 grid; past 100 they stack in layers over the same
// stage, so every object stays on screen and is drawn.
// How much of the scene moves each frame: nothing, one tile, every tile
// (turning, its badge playing), or every tile turning with its badge still.
enum class Motion { Rest, One, All, Turning };

void buildScene(rt::Stage& stage, int tiles, Motion motion = Motion::All) {
    auto timeline = badgeTimeline();
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 12;
    format.color = 0x202020;
    for (int i = 0; i < tiles; ++i) {
        auto tile = rt::make<rt::Sprite>();
        tile->setPosition(10 + (i % 10) * 95 + (i / 100) % 5, 10 + ((i / 10) % 10) * 62 + (i / 100) % 5);
        auto back = rt::make<rt::Shape>();
        back->graphics().lineStyle(1, 0x333333);
        back->graphics().beginFill(0xE0E0E0 - static_cast<std::uint32_t>(i) * 0x010101);
        back->graphics().drawRoundRect(0, 0, 88, 56, 10);
        back->graphics().endFill();
        auto label = rt::make<rt::TextField>();
        label->setDefaultTextFormat(format);
        label->setText("Item " + std::to_string(i) + "\nready");
        label->setMultiline(true);
        label->setPosition(4, 4);
        label->setWidth(70);
        label->setHeight(48);
        auto clip = rt::make<rt::MovieClip>(timeline);
        clip->setPosition(72, 40);
        if (motion != Motion::All) clip->stop();
        tile->addChild(back);
        tile->addChild(label);
        tile->addChild(clip);
        // Some per-frame game logic: a gentle wobble.
        rt::Sprite* raw = tile.get();
        if (motion == Motion::All || motion == Motion::Turning || (motion == Motion::One && i == tiles / 2))
            tile->addEventListener(rt::Event::ENTER_FRAME, [raw](rt::Event&) {
            raw->setRotation(raw->rotation() > 2 ? -2 : raw->rotation() + 0.5);
        });
        stage.addChild(tile);
    }
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The floor: the same tiles drawn straight with cairo and pango, each text
// laid out once beforehand as a text field keeps its layout, no display
// list in between.
class DirectScene {
public:
    explicit DirectScene(int tiles) {
        rt::Surface scratch(1, 1);
        cairo_t* cr = cairo_create(scratch.cairo());
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
        pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
        for (int i = 0; i < tiles; ++i) {
            Tile t;
            t.x = 10 + (i % 10) * 95 + (i / 100) % 5;
            t.y = 10 + ((i / 10) % 10) * 62 + (i / 100) % 5;
            t.fill = 0xE0E0E0 - static_cast<std::uint32_t>(i) * 0x010101;
            t.layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(t.layout, font);
            pango_layout_set_width(t.layout, 66 * PANGO_SCALE);
            const std::string text = "Item " + std::to_string(i) + "\nready";
            pango_layout_set_text(t.layout, text.c_str(), -1);
            m_tiles.push_back(t);
        }
        pango_font_description_free(font);
        cairo_destroy(cr);
    }
    ~DirectScene() {
        for (Tile& t : m_tiles) g_object_unref(t.layout);
    }
    DirectScene(const DirectScene&) = delete;
    DirectScene& operator=(const DirectScene&) = delete;

    // Every tile turned by degrees about its corner, as a sprite turns.
    void draw(rt::Surface& target, double degrees = 0) const {
        cairo_t* cr = cairo_create(target.cairo());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Tile& t : m_tiles) {
            cairo_save(cr);
            cairo_translate(cr, t.x, t.y);
            if (degrees != 0) cairo_rotate(cr, degrees * M_PI / 180);
            roundRect(cr, 0, 0, 88, 56, 5);
            rgb(cr, t.fill);
            cairo_fill_preserve(cr);
            rgb(cr, 0x333333);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_rectangle(cr, 4, 4, 70, 48);
            cairo_clip(cr);
            cairo_move_to(cr, 6, 6);
            rgb(cr, 0x202020);
            pango_cairo_show_layout(cr, t.layout);
            cairo_restore(cr);
            cairo_arc(cr, 72, 40, 8, 0, 2 * M_PI);
            rgb(cr, 0xFFC107);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(target.cairo());
    }

private:
    struct Tile {
        double x = 0, y = 0;
        std::uint32_t fill = 0;
        PangoLayout* layout = nullptr;
    };
    static void rgb(cairo_t* cr, std::uint32_t c) {
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    }
    static void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    std::vector<Tile> m_tiles;
};

struct Floor {
    double wholeMs = 0;  // the renderer drawing the scene at rest whole
    double directMs = 0; // the same tiles straight with cairo
};

// Both drawn alternately, the same number of times, so a busy machine
// weighs on both alike. Turning: every tile turns a little each frame (all
// by the same angle), and the straight drawing turns its tiles as far.
Floor againstDirect(int wantedObjects, bool turning) {
    const int tiles = std::max(1, wantedObjects / kObjectsPerTile);
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop, 960, 640);
    buildScene(*stage, tiles, turning ? Motion::Turning : Motion::Rest);
    rt::Renderer renderer(*stage);
    renderer.setFullRepaint(true);
    DirectScene direct(tiles);
    rt::Surface target(960, 640);
    renderer.render();
    direct.draw(target);
    std::vector<double> whole, straight;
    for (int i = 0; i < kRenderFrames / 2; ++i) {
        loop.advanceFrames(1);
        const double degrees = stage->getChildAt(0)->rotation();
        auto start = Clock::now();
        renderer.render();
        whole.push_back(msSince(start));
        start = Clock::now();
        direct.draw(target, degrees);
        straight.push_back(msSince(start));
    }
    std::sort(whole.begin(), whole.end());
    std::sort(straight.begin(), straight.end());
    return {whole[whole.size() / 2], straight[straight.size() / 2]};
}

int countObjects(const rt::DisplayObjectContainer& c) {
    int n = 0;
    for (const auto& child : c.children()) {
        ++n;
        if (auto* inner = dynamic_cast<const rt::DisplayObjectContainer*>(child.get())) n += countObjects(*inner);
    }
    return n;
}

struct Figures {
    int objects = 0;
    double renderMean = 0;
    double renderMedian = 0;
    double renderWorst = 0;
    double updateMs = 0;
    int updateFrames = 0;
};

Figures measure(int wantedObjects) {
    rt::Loop loop(true);
    auto stageHolder = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stageHolder;
    buildScene(stage, std::max(1, wantedObjects / kObjectsPerTile));
    rt::Renderer renderer(stage);
    renderer.render(); // warm up font caches

    std::vector<double> renderMs;
    for (int i = 0; i < kRenderFrames; ++i) {
        loop.advanceFrames(1);
        const auto start = Clock::now();
        renderer.render();
        renderMs.push_back(msSince(start));
    }
    std::sort(renderMs.begin(), renderMs.end());
    double total = 0;
    for (double v : renderMs) total += v;

    Figures f;
    f.objects = countObjects(stage);
    f.updateFrames = static_cast<int>(std::max(500L, kUpdateObjectFrames / std::max(1, f.objects)));
    const auto updateStart = Clock::now();
    loop.advanceFrames(f.updateFrames);
    f.updateMs = msSince(updateStart) / f.updateFrames;
    f.renderMean = total / kRenderFrames;
    f.renderMedian = renderMs[renderMs.size() / 2];
    f.renderWorst = renderMs.back();
    return f;
}

struct Comparison {
    double fullMs = 0;
    double incrementalMs = 0;
    double repaintedShare = 0; // of the frame's pixels, on average
};

// One stage followed by two renderers, one forced to draw every frame whole.
Comparison compare(int wantedObjects, Motion motion) {
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop, 960, 640);
    buildScene(*stage, std::max(1, wantedObjects / kObjectsPerTile), motion);
    rt::Renderer full(*stage);
    full.setFullRepaint(true);
    rt::Renderer incremental(*stage);
    full.render();
    incremental.render();
    Comparison c;
    double share = 0;
    for (int i = 0; i < kRenderFrames; ++i) {
        loop.advanceFrames(1);
        auto start = Clock::now();
        full.render();
        c.fullMs += msSince(start);
        start = Clock::now();
        incremental.render();
        c.incrementalMs += msSince(start);
        long long drawn = 0;
        for (const rt::PixelRect& r : incremental.repainted()) drawn += r.area();
        share += static_cast<double>(drawn) / (960.0 * 640.0);
    }
    c.fullMs /= kRenderFrames;
    c.incrementalMs /= kRenderFrames;
    c.repaintedShare = share / kRenderFrames;
    return c;
}

// Glowing and shadowed panels taller than two bands, each with a label and
// a few shapes, and a small marker crossing them band by band: what a frame
// drawing only what changed pays for the panels, which do not change.
struct FilteredPanels {
    double fullMs = 0;
    double incrementalMs = 0;
    double fullRuns = 0;        // filter runs per frame
    double incrementalRuns = 0; // the same, for the frames after the first
};

FilteredPanels filteredPanels() {
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop, 960, 640);
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 14;
    format.color = 0x203040;
    for (int i = 0; i < 6; ++i) {
        auto panel = rt::make<rt::Sprite>();
        panel->setPosition(20 + i * 155, 60.5);
        auto back = rt::make<rt::Shape>();
        back->graphics().lineStyle(2, 0x604020);
        back->graphics().beginFill(0xF0D8A0);
        back->graphics().drawRoundRect(0, 0, 130, 300, 16);
        back->graphics().endFill();
        panel->addChild(back);
        for (int row = 0; row < 4; ++row) {
            auto dot = rt::make<rt::Shape>();
            dot->graphics().beginFill(0xC04030 + static_cast<std::uint32_t>(row) * 0x102010);
            dot->graphics().drawCircle(0, 0, 14);
            dot->graphics().endFill();
            dot->setPosition(65, 90 + row * 55);
            panel->addChild(dot);
        }
        auto label = rt::make<rt::TextField>();
        label->setDefaultTextFormat(format);
        label->setText("Panel " + std::to_string(i + 1));
        label->setPosition(10, 10);
        label->setWidth(110);
        label->setHeight(24);
        panel->addChild(label);
        if (i % 2 == 0)
            panel->setFilters({rt::GlowFilter{.color = 0xFFCC00, .blurX = 8, .blurY = 8, .strength = 2, .quality = 2}});
        else
            panel->setFilters({rt::DropShadowFilter{.distance = 5, .blurX = 6, .blurY = 6, .quality = 2}});
        stage->addChild(panel);
    }
    auto marker = rt::make<rt::Shape>();
    marker->graphics().beginFill(0x2050C0);
    marker->graphics().drawRect(0, 0, 12, 12);
    marker->graphics().endFill();
    stage->addChild(marker);
    int frame = 0;
    marker->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        ++frame;
        marker->setPosition(30 + (frame * 37) % 900, 50 + (frame * 23) % 330);
    });
    rt::Renderer full(*stage);
    full.setFullRepaint(true);
    rt::Renderer incremental(*stage);
    full.render();
    incremental.render();
    const std::uint64_t fullRunsBefore = full.filterRuns(), runsBefore = incremental.filterRuns();
    FilteredPanels out;
    for (int i = 0; i < kRenderFrames; ++i) {
        loop.advanceFrames(1);
        auto start = Clock::now();
        full.render();
        out.fullMs += msSince(start);
        start = Clock::now();
        incremental.render();
        out.incrementalMs += msSince(start);
    }
    out.fullMs /= kRenderFrames;
    out.incrementalMs /= kRenderFrames;
    out.fullRuns = static_cast<double>(full.filterRuns() - fullRunsBefore) / kRenderFrames;
    out.incrementalRuns = static_cast<double>(incremental.filterRuns() - runsBefore) / kRenderFrames;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 2000, 8000};

    std::printf("scene %d x %d; ms per frame\n", 960, 640);
    std::printf("%8s  %12s %12s %12s  %14s %16s\n", "objects", "render mean", "median", "worst", "update", "update/1k obj");
    for (int wanted : sizes) {
        if (wanted <= 0) continue;
        const Figures f = measure(wanted);
        std::printf("%8d  %12.2f %12.2f %12.2f  %14.4f %16.4f   (%d update frames)\n", f.objects, f.renderMean,
                    f.renderMedian, f.renderWorst, f.updateMs, f.updateMs * 1000.0 / f.objects, f.updateFrames);
    }

    for (const bool turning : {false, true}) {
        std::printf("\nwhole repaint of the scene %s against the same tiles drawn straight with cairo;"
                    " median ms per frame\n",
                    turning ? "with every tile turning" : "at rest");
        std::printf("%8s  %10s %10s %8s\n", "objects", "whole", "cairo", "ratio");
        for (int wanted : sizes) {
            if (wanted <= 0) continue;
            const Floor f = againstDirect(wanted, turning);
            std::printf("%8d  %10.3f %10.3f %8.3f\n", wanted, f.wholeMs, f.directMs,
                        f.directMs > 0 ? f.wholeMs / f.directMs : 0.0);
        }
    }

    std::printf("\nwhole repaint against drawing what changed, %d objects; ms per frame\n", 500);
    std::printf("%-12s  %10s %12s %8s %10s\n", "scene", "whole", "incremental", "ratio", "drawn");
    const std::pair<const char*, Motion> scenes[] = {
        {"at rest", Motion::Rest}, {"one moving", Motion::One}, {"all moving", Motion::All}};
    for (const auto& [name, motion] : scenes) {
        const Comparison c = compare(500, motion);
        std::printf("%-12s  %10.2f %12.3f %8.3f %9.1f%%\n", name, c.fullMs, c.incrementalMs,
                    c.fullMs > 0 ? c.incrementalMs / c.fullMs : 0.0, c.repaintedShare * 100);
    }

    const FilteredPanels panels = filteredPanels();
    std::printf("\nsix filtered panels, a marker crossing them, whole repaint against drawing what changed; ms per frame\n"
                "%10s %12s %8s %18s %24s\n", "whole", "incremental", "ratio", "filter runs whole",
                "filter runs incremental");
    std::printf("%10.3f %12.3f %8.3f %18.2f %24.2f\n", panels.fullMs, panels.incrementalMs,
                panels.fullMs > 0 ? panels.incrementalMs / panels.fullMs : 0.0, panels.fullRuns, panels.incrementalRuns);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
