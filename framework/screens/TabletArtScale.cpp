#include "framework/screens/TabletArtScale.h"

#include <cmath>
#include <functional>
#include <variant>

#include "framework/assets/DeviceProfile.h"
#include "framework/display/GPUTools.h"
#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace fw {

namespace {

constexpr double kTabletWidth = 2048, kTabletHeight = 1536;
constexpr double kPhoneWidth = 960, kPhoneHeight = 640;

const rt::Graphics* tabletDrawingOf(const rt::DisplayObject& o) {
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) return &shape->graphics();
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o)) return &sprite->graphics();
    return nullptr;
}

// A dark, see-through fill and nothing else: what dims the screens behind.
bool tabletDrawsShade(const rt::DisplayObject& o) {
    const rt::Graphics* g = tabletDrawingOf(o);
    if (!g || g->empty()) return false;
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o); box && box->numChildren() > 0)
        return false;
    bool any = false;
    for (const auto& part : g->parts()) {
        if (!part.fill) continue;
        const auto* solid = std::get_if<rt::SolidFill>(&*part.fill);
        if (!solid) return false;
        const std::uint32_t c = solid->color;
        const bool dark = ((c >> 16) & 0xff) < 0x60 && ((c >> 8) & 0xff) < 0x60 && (c & 0xff) < 0x60;
        if (!dark || solid->alpha <= 0 || solid->alpha >= 1) return false;
        any = true;
    }
    return any;
}

// Stretches a shade that covers the phones' stage over a larger stage (the
// tablet's, the wide phone's), with room to spare should the popup be moved
// afterwards.
void stretchShade(rt::DisplayObject& shade, const TabletArtScale& scale, double stageWidth, double stageHeight) {
    const rt::Rect b = shade.getBounds(shade.parent());
    if (b.width < 0.9 * kPhoneWidth || b.height < 0.9 * kPhoneHeight) return;
    const double width = stageWidth / scale.x, height = stageHeight / scale.y;
    const rt::Rect want(-scale.xOffset / scale.x - width, -scale.yOffset / scale.y - height, 3 * width, 3 * height);
    const double fx = want.width / b.width, fy = want.height / b.height;
    shade.setX(want.x - (b.x - shade.x()) * fx);
    shade.setY(want.y - (b.y - shade.y()) * fy);
    shade.setScaleX(shade.scaleX() * fx);
    shade.setScaleY(shade.scaleY() * fy);
}

void stretchShadesBelow(rt::DisplayObject& o, const TabletArtScale& scale, int depth, double stageWidth = kTabletWidth,
                        double stageHeight = kTabletHeight) {
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(&o);
    if (!box) return;
    for (int i = 0; i < box->numChildren(); ++i) {
        rt::DisplayObject& child = *box->getChildAt(i);
        if (tabletDrawsShade(child)) stretchShade(child, scale, stageWidth, stageHeight);
        else if (depth > 0 && child.x() == 0 && child.y() == 0)
            stretchShadesBelow(child, scale, depth - 1, stageWidth, stageHeight);
    }
}


// The picture a screen draws over the whole phones' stage behind the rest
// (the lobby's backdrop): the first child, followed down through first
// children that hold it, as long as each lies untransformed in its parent.
rt::DisplayObject* tabletBackdropOf(rt::DisplayObject& content) {
    rt::DisplayObject* at = &content;
    for (int depth = 0; depth < 4; ++depth) {
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(at);
        if (!box || box->numChildren() == 0) return nullptr;
        rt::DisplayObject& first = *box->getChildAt(0);
        if (!first.visible() || first.alpha() < 1) return nullptr;
        if (depth > 0 && !(at->matrix() == rt::Matrix{})) return nullptr;
        const rt::Rect b = first.getBounds(box);
        if (b.width < 0.9 * kPhoneWidth || b.height < 0.9 * kPhoneHeight) return nullptr;
        const auto* inner = dynamic_cast<const rt::DisplayObjectContainer*>(&first);
        if (!inner || inner->numChildren() == 0) return tabletDrawsShade(first) ? nullptr : &first;
        at = &first;
    }
    return nullptr;
}

// A picture of the screen's backdrop, named `name`, beneath it, stretched over
// `place` (which is given the backdrop's own bounds), so the bands beside the
// phones' stage show the backdrop.
void fillBandsWithBackdrop(rt::DisplayObject& content, const char* name,
                           const std::function<rt::Rect(const rt::Rect& backdrop)>& place) {
    rt::DisplayObject* backdrop = tabletBackdropOf(content);
    if (!backdrop || !backdrop->parent()) return;
    rt::DisplayObjectContainer& parent = *backdrop->parent();
    auto copy = GPUTools::flattenDisplayObject(*backdrop);
    if (!copy) return;
    copy->setName(name);
    parent.addChildAt(copy, parent.getChildIndex(*backdrop));
    const rt::Rect want = backdrop->getBounds(&parent);
    const rt::Rect b = copy->getBounds(&parent);
    if (b.isEmpty() || want.isEmpty()) {
        parent.removeChild(*copy);
        return;
    }
    const rt::Rect to = place(want);
    const double fx = to.width / b.width, fy = to.height / b.height;
    copy->setScaleX(copy->scaleX() * fx);
    copy->setScaleY(copy->scaleY() * fy);
    copy->setX(to.x - (b.x - copy->x()) * fx);
    copy->setY(to.y - (b.y - copy->y()) * fy);
}

// The tablet's bands above and below the phones' stage: as wide as the
// backdrop, and as high as the tablet's whole height in the content's space,
// with a little to spare.
void fillTabletBands(rt::DisplayObject& content, const TabletArtScale& scale) {
    fillBandsWithBackdrop(content, "tabletBands", [&](const rt::Rect& want) {
        return rt::Rect{want.x, -scale.yOffset / scale.y - 4, want.width, kTabletHeight / scale.y + 8};
    });
}

// The wide phone's bands at the sides of the phones' stage: stretched to the
// wide phone's whole width.
void fillWidePhoneBands(rt::DisplayObject& content) {
    fillBandsWithBackdrop(content, "widePhoneBands", [&](const rt::Rect& want) {
        return rt::Rect{-content.x() - 4, want.y, 1136 + 8, want.height};
    });
}

} // namespace

TabletArtScale tabletArtScale() {
    const DeviceProfile& device = DeviceProfile::current();
    if (!device.ipad || !device.retina) return {};
    const double s = kTabletWidth / kPhoneWidth;
    return {s, s, 0, std::trunc((kTabletHeight - s * kPhoneHeight) / 2)};
}

bool fitPhoneArtToTablet(rt::DisplayObject& content) {
    const TabletArtScale scale = tabletArtScale();
    if (scale.x == 1 && scale.y == 1) return false;
    const double width = content.width();
    constexpr double margin = BaseUIScreen::DIF;
    const bool phoneArt = width < 960 + margin || (width > 1136 - margin && width < 1136 + margin);
    if (!phoneArt) return false;
    content.setScaleX(scale.x);
    content.setScaleY(scale.y);
    content.setX(content.x() + scale.xOffset);
    content.setY(content.y() + scale.yOffset);
    stretchShadesBelow(content, scale, 1);
    fillTabletBands(content, scale);
    return true;
}

void stretchPhoneShadesOnTablet(rt::DisplayObject& content) {
    const TabletArtScale scale = tabletArtScale();
    if (scale.x == 1 || content.scaleX() != scale.x || content.scaleY() != scale.y) return;
    stretchShadesBelow(content, scale, 1);
}

double widePhoneOffset() { return DeviceProfile::current().iphone5 ? (1136 - 960) / 2 : 0; }

void widenPhoneShades(rt::DisplayObject& content) {
    if (!DeviceProfile::current().iphone5) return;
    constexpr double kWidePhoneWidth = 1136;
    const TabletArtScale onWidePhone{1, 1, content.x(), content.y()};
    stretchShadesBelow(content, onWidePhone, 1, kWidePhoneWidth, kPhoneHeight);
}

void fillPhoneBandsOnWidePhone(rt::DisplayObject& content) {
    if (DeviceProfile::current().iphone5) fillWidePhoneBands(content);
}

} // namespace fw
