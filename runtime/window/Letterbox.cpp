#include "runtime/window/Letterbox.h"

#include <algorithm>

namespace rt {

Letterbox Letterbox::fit(int stageWidth, int stageHeight, int windowWidth, int windowHeight) {
    Letterbox b;
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return b;
    b.scale = std::min(static_cast<double>(windowWidth) / stageWidth, static_cast<double>(windowHeight) / stageHeight);
    b.width = stageWidth * b.scale;
    b.height = stageHeight * b.scale;
    b.offsetX = (windowWidth - b.width) / 2.0;
    b.offsetY = (windowHeight - b.height) / 2.0;
    return b;
}

StagePoint Letterbox::toStage(double windowX, double windowY) const {
    return {(windowX - offsetX) / scale, (windowY - offsetY) / scale};
}

} // namespace rt
