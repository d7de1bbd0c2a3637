#include "CrawlCentre.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <variant>

#include "CrawlEdge.h"
#include "CrawlState.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace apptest::crawl {

const rt::Graphics* graphicsOf(const rt::DisplayObject& o) {
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) return &shape->graphics();
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o); sprite && !sprite->graphics().empty())
        return &sprite->graphics();
    return nullptr;
}

bool isShade(const rt::DisplayObject& o) {
    const rt::Graphics* g = graphicsOf(o);
    if (!g || g->empty()) return false;
    bool any = false;
    for (const auto& part : g->parts()) {
        if (!part.fill) continue;
        const auto* solid = std::get_if<rt::SolidFill>(&*part.fill);
        if (!solid) return false;
        const std::uint32_t c = solid->color;
        const bool dark = ((c >> 16) & 0xff) < 0x60 && ((c >> 8) & 0xff) < 0x60 && (c & 0xff) < 0x60;
        if (!dark || solid->alpha < 0.15 || solid->alpha > 0.9) return false;
        any = true;
    }
    return any;
}

namespace {

bool seen(const rt::DisplayObject& o) { return o.visible() && o.alpha() >= 0.02; }

// The shown child "panel" nearest the frame, breadth first.
const rt::DisplayObject* namedPanel(const rt::DisplayObject& frame) {
    std::deque<const rt::DisplayObject*> next{&frame};
    while (!next.empty()) {
        const rt::DisplayObject* o = next.front();
        next.pop_front();
        if (o != &frame && o->name() == "panel") return o;
        if (const auto* children = o->childList())
            for (const auto& child : *children)
                if (seen(*child)) next.push_back(child.get());
    }
    return nullptr;
}

} // namespace

std::optional<Panel> panelOf(const rt::Stage& stage, const rt::DisplayObject& frame) {
    if (const rt::DisplayObject* panel = namedPanel(frame)) return Panel{nameOf(*panel), panel->getBounds(&stage), true};
    // Art with no named panel: its largest drawing that is neither its shade
    // nor a backdrop of the whole stage (a panel may come close to its edges).
    const double w = stage.stageWidth(), h = stage.stageHeight();
    const auto backdrop = [w, h](const rt::Rect& b) { return b.x <= 1 && b.y <= 1 && b.x + b.width >= w - 1 && b.y + b.height >= h - 1; };
    std::optional<Panel> largest;
    std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
        if (!seen(o) || dynamic_cast<const rt::TextField*>(&o)) return;
        std::optional<rt::Rect> box;
        if (const rt::Graphics* g = graphicsOf(o); g && !isShade(o)) box = drawnOnStage(o, *g);
        else if (dynamic_cast<const rt::Bitmap*>(&o)) box = o.getBounds(&stage);
        if (box && !backdrop(*box) &&
            (!largest || box->width * box->height > largest->box.width * largest->box.height))
            largest = Panel{nameOf(o), *box, false};
        if (const auto* children = o.childList())
            for (const auto& child : *children) walk(*child);
    };
    walk(frame);
    return largest;
}

std::string offTheMiddle(const rt::Stage& stage, const rt::DisplayObject& frame) {
    const auto panel = panelOf(stage, frame);
    if (!panel || panel->box.width < 1 || panel->box.height < 1) return {};
    const double w = stage.stageWidth(), h = stage.stageHeight();
    // A panel's drop shadow lies on one side: a few pixels of art, more on a
    // stage drawn at twice the scale.
    const double slack = std::max(6.0, 6 * w / 960);
    const double across = panel->box.x + panel->box.width / 2 - w / 2;
    const double down = panel->box.y + panel->box.height / 2 - h / 2;
    std::string off;
    const auto px = [](double v) { return std::to_string(static_cast<int>(std::lround(std::abs(v)))); };
    if (std::abs(across) > slack) off = px(across) + " px " + (across < 0 ? "left" : "right");
    // Up or down only where the design centres it: the art that names its
    // panel is placed by it, both ways; other art keeps its own height (a
    // board with its tabs over it, a summary under the room's top bar).
    if (panel->named && std::abs(down) > slack) off += (off.empty() ? "" : " and ") + px(down) + " px " + (down < 0 ? "above" : "below");
    if (off.empty()) return {};
    return panel->name + " stands " + off + " of the stage's middle (" + px(panel->box.x) + "," + px(panel->box.y) + " to " +
           px(panel->box.x + panel->box.width) + "," + px(panel->box.y + panel->box.height) + ")";
}

} // namespace apptest::crawl
