#include "framework/screens/TabletArtScale.h"

#include <cmath>
#include <variant>

#include "framework/assets/DeviceProfile.h"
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
    return true;
}

void stretchPhoneShadesOnTablet(rt::DisplayObject& content) {
    const TabletArtScale scale = tabletArtScale();
    if (scale.x == 1 || content.scaleX() != scale.x || content.scaleY() != scale.y) return;
    stretchShadesBelow(content, scale, 1);
}

void widenPhoneShades(rt::DisplayObject& content) {
    if (!DeviceProfile::current().iphone5) return;
    constexpr double kWidePhoneWidth = 1136;
    const TabletArtScale onWidePhone{1, 1, content.x(), content.y()};
    stretchShadesBelow(content, onWidePhone, 1, kWidePhoneWidth, kPhoneHeight);
}

} // namespace fw
