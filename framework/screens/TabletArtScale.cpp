#include "framework/screens/TabletArtScale.h"

#include "framework/assets/DeviceProfile.h"
#include "framework/screens/BaseUIScreen.h"

namespace fw {

TabletArtScale tabletArtScale() {
    const DeviceProfile& device = DeviceProfile::current();
    if (!device.ipad || !device.retina) return {};
    return {2048.0 / 960.0, 1536.0 / 640.0};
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
    return true;
}

} // namespace fw
