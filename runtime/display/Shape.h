/*
 * Shows one Graphics as a display object: painted extent, bounds and hit tests are all answered by
 * the drawing itself.
 */
#pragma once
// A leaf object showing vector drawing.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
public:
    const char* className() const override { return "Shape"; }
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    std::optional<Rect> paintedExtent(const Matrix& toDevice) const override { return m_graphics.deviceExtent(toDevice); }
    std::optional<Rect> contentBounds(bool includeStrokes) const override { return m_graphics.bounds(includeStrokes); }
    bool hitTestContent(const Point& local) const override { return m_graphics.hitTest(local.x, local.y); }

private:
    // Names this shape as owner, so it hears of drawing changes; the constructor merely stores the
    // pointer.
    Graphics m_graphics{this};
};

} // namespace rt
