// Random scenes drawn both ways: each of 120 seeds (and a few kept for what
// they once found) builds a tree of shapes,
// bitmaps, texts, masks and filters and changes it frame by frame; the
// incremental frame must equal the whole repaint word for word.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/render/tests/IncrementalRenderScenes.h"

namespace {

using namespace rt;
using namespace rendertest;

// ---- random scenes ---------------------------------------------------------

class RandomScene {
public:
    // One generator feeds each random choice, so a seed replays its scene only while the order of
    // draws stays the same; one draw more or less shifts all that follow.
    explicit RandomScene(unsigned seed) : m_rng(seed) {}

    // The background goes in first and so lies under the rest, but change() can pick it like any
    // other child.
    void build(Stage& stage) {
        stage.addChild(box(200, 150, 0xF4F4F4));
        for (int i = 0; i < 8; ++i) stage.addChild(object(0));
    }

    // One random change somewhere in the tree.
    void change(Stage& stage) {
        std::vector<std::shared_ptr<DisplayObject>> all;
        collect(stage, all);
        // Removals can empty the stage, and pick() needs at least one thing to choose from.
        if (all.empty()) {
            stage.addChild(object(0));
            return;
        }
        auto o = all[pick(all.size())];
        auto* parent = o->parent();
        // The 17 kinds are equally likely. One that does not suit the picked object does nothing,
        // so a logged change may have left the scene as it was.
        const std::size_t what = pick(17);
        m_log += std::string(" ") + std::to_string(what) + ":" + o->className();
        switch (what) {
        case 0: o->setPosition(o->x() + real(-20, 20), o->y() + real(-15, 15)); break;
        case 1: o->setRotation(o->rotation() + real(-40, 40)); break;
        case 2: o->setScaleX(real(0.5, 1.6)); break;
        case 3: o->setAlpha(real(0.2, 1)); break;
        case 4: o->setVisible(!o->visible()); break;
        case 5: {
            ColorTransform ct;
            ct.greenMultiplier = real(0.3, 1);
            ct.redOffset = real(-60, 60);
            o->setColorTransform(ct);
            break;
        }
        case 6: o->setFilters(pick(3) ? randomFilters() : FilterList{}); break;
        case 7:
            if (parent) {
                // The pool keeps the object and its subtree alive off the stage, so that case 8
                // can bring it back later.
                m_pool.push_back(o);
                parent->removeChild(*o);
            }
            break;
        case 8: {
            auto* c = dynamic_cast<DisplayObjectContainer*>(o.get());
            DisplayObjectContainer& into = c ? *c : stage;
            if (!m_pool.empty() && pick(2)) {
                auto back = m_pool.back();
                m_pool.pop_back();
                // A container is not put into something it contains, which would make a cycle; if
                // refused, it has already left the pool. The index may equal the number of
                // children, which means the end: with 3 children it is 0 to 3.
                if (!dynamic_cast<DisplayObjectContainer*>(back.get()) ||
                    !dynamic_cast<DisplayObjectContainer*>(back.get())->contains(into))
                    into.addChildAt(back, static_cast<int>(pick(static_cast<std::size_t>(into.numChildren()) + 1)));
            } else {
                into.addChild(object(2));
            }
            break;
        }
        case 9:
            if (parent && parent->numChildren() > 1)
                parent->setChildIndex(*o, static_cast<int>(pick(static_cast<std::size_t>(parent->numChildren()))));
            break;
        case 10:
            if (auto* s = dynamic_cast<Sprite*>(o.get()))
                s->setScrollRect(pick(2) ? std::optional<Rect>(Rect(real(-10, 10), real(-10, 10), real(30, 90),
                                                                     real(20, 70)))
                                         : std::nullopt);
            break;
        case 11:
            if (parent && all.size() > 2) {
                auto m = all[pick(all.size())];
                o->setMask(m == o || pick(3) == 0 ? nullptr : m);
            }
            break;
        case 12:
            if (auto* t = dynamic_cast<TextField*>(o.get()))
                t->setText(pick(2) ? "score " + std::to_string(pick(999)) : "");
            break;
        case 13:
            if (auto* s = dynamic_cast<Shape*>(o.get())) {
                s->graphics().lineStyle(real(0, 4), 0x000000, 1, false,
                                        pick(2) ? LineScaleMode::Normal : LineScaleMode::None);
                s->graphics().lineTo(real(-30, 30), real(-30, 30));
            }
            break;
        case 14:
            // Changes the shared pixels, not a property of the Bitmap. Adding at most 199 stays
            // within the blue byte, 0xFF00FF00 to 0xFF00FFC7, so alpha and green are untouched.
            if (auto* b = dynamic_cast<Bitmap*>(o.get()); b && b->bitmapData())
                b->bitmapData()->fillRect(Rect(real(0, 20), real(0, 20), 5, 5), 0xFF00FF00 + pick(200));
            break;
        case 16: o->setCacheAsBitmap(!o->cacheAsBitmap()); break;
        // Replaces the whole matrix at once. The ranges keep it invertible and unmirrored: the
        // determinant is at least 0.6 * 0.6 - 0.4 * 0.4 = 0.2.
        case 15: o->setMatrix(Matrix(real(0.6, 1.3), real(-0.4, 0.4), real(-0.4, 0.4), real(0.6, 1.3),
                                     real(0, 180), real(0, 130)));
            break;
        }
    }

    // Masks may point anywhere, an ancestor too: a cycle of owners that
    // would outlive the scene.
    void dropMasks(Stage& stage) {
        std::vector<std::shared_ptr<DisplayObject>> all;
        collect(stage, all);
        // Pooled objects have left the stage, so the walk from the stage misses them and their
        // children, though they can still hold masks.
        for (const auto& held : m_pool) {
            all.push_back(held);
            if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(held.get())) collect(*c, all);
        }
        for (const auto& o : all) o->setMask(nullptr);
    }

    // What the changes since the last call did, for failure messages.
    std::string takeLog() { return std::exchange(m_log, {}); }

private:
    // The distribution includes both ends, hence n - 1: pick(3) gives 0, 1 or 2. n must not be 0,
    // as n - 1 would wrap to the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    // The top byte stays clear, so an alpha can be ORed in, as for the checker bitmap.
    std::uint32_t colour() { return static_cast<std::uint32_t>(pick(0xFFFFFF)); }

    FilterList randomFilters() {
        switch (pick(4)) {
        case 0: return {BlurFilter{.blurX = real(1, 8), .blurY = real(1, 8), .quality = static_cast<int>(pick(3)) + 1}};
        case 1: return {GlowFilter{.color = colour(), .blurX = real(2, 8), .blurY = real(2, 8), .inner = pick(2) == 0}};
        case 2: return {DropShadowFilter{.distance = real(0, 8), .angle = real(0, 360), .blurX = 4, .blurY = 4}};
        default: return {BevelFilter{}};
        }
    }

    // Sprites, the sixth choice, are offered only at depths 0 and 1, which ends the recursion: a
    // sprite on the stage may hold sprites, but those hold only the other five kinds.
    std::shared_ptr<DisplayObject> object(int depth) {
        std::shared_ptr<DisplayObject> o;
        switch (pick(depth < 2 ? 6 : 5)) {
        case 0: o = box(real(10, 60), real(10, 40), colour(), pick(2) ? real(1, 3) : 0); break;
        case 1: o = disc(real(5, 25), colour()); break;
        case 2: {
            const int w = static_cast<int>(real(8, 40)), h = static_cast<int>(real(8, 40));
            const auto snapping = pick(2) ? PixelSnapping::Auto : PixelSnapping::Never;
            o = make<Bitmap>(checker(w, h, 0xFF000000 | colour(), 0x80000000 | colour()), snapping, pick(2) == 0);
            break;
        }
        case 3: o = label("item " + std::to_string(pick(100)), pick(2) == 0); break;
        case 4: {
            auto clip = make<MovieClip>(blinkTimeline());
            clip->gotoAndPlay(static_cast<int>(pick(10)) + 1);
            o = clip;
            break;
        }
        default: {
            auto s = make<Sprite>();
            s->graphics().beginFill(colour(), 0.5);
            s->graphics().drawRoundRect(0, 0, real(20, 60), real(20, 50), 8);
            s->graphics().endFill();
            if (pick(3) == 0) s->setCacheAsBitmap(true);
            const int n = 1 + static_cast<int>(pick(3));
            for (int i = 0; i < n; ++i) s->addChild(object(depth + 1));
            o = s;
        }
        }
        // The same range serves nested objects, in their parent's coordinates, so a child can lie
        // well outside the shape its sprite draws.
        o->setPosition(real(-10, 180), real(-10, 130));
        if (pick(3) == 0) o->setRotation(real(-90, 90));
        if (pick(4) == 0) o->setAlpha(real(0.3, 1));
        if (pick(6) == 0) o->setFilters(randomFilters());
        return o;
    }

    // Appends descendants depth first, each parent before its children. c itself is left out, so
    // the stage is never picked for a change.
    static void collect(const DisplayObjectContainer& c, std::vector<std::shared_ptr<DisplayObject>>& out) {
        for (const auto& child : c.children()) {
            out.push_back(child);
            if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) collect(*inner, out);
        }
    }

    std::mt19937 m_rng;
    std::vector<std::shared_ptr<DisplayObject>> m_pool;
    std::string m_log;
};

// Each seed gets its own loop, stage and scene, and the untouched scene must match before anything
// changes. Frames then take 2, 3, 1, 2, 3, 1 and so on changes, 50 over the 25 frames. A failed
// ASSERT ends the whole test, so later seeds are not tried.
TEST(RandomScenes, IncrementalFramesEqualWholeRepaints) {
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; seed <= 120; ++seed) seeds.push_back(seed);
    seeds.push_back(828); // a mask comes to hold an object it masks
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Loop loop(true);
        auto stage = make<Stage>(loop, 200, 150);
        RandomScene scene(seed);
        scene.build(*stage);
        TwoWays ways(*stage);
        ASSERT_TRUE(ways.sameFrame());
        for (int f = 1; f <= 25; ++f) {
            const int changes = 1 + f % 3;
            for (int i = 0; i < changes; ++i) scene.change(*stage);
            loop.advanceFrames(1);
            ASSERT_TRUE(ways.sameFrame()) << "frame " << f << ", changes" << scene.takeLog();
            // The message above is built only on failure, so after a match the log is emptied
            // here; a failure then lists just the changes of its own frame.
            scene.takeLog();
        }
        scene.dropMasks(*stage);
    }
}

} // namespace
