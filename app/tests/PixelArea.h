#pragma once
// Each pixel of a part of a drawn stage, as its red, green and blue: `area`
// in stage points, `scale` the picture's pixels a point.
#include <algorithm>
#include <cstdint>

#include "runtime/display/Geometry.h"
#include "runtime/render/Surface.h"

namespace bingo::test {

template <class Visit> // void(int x, int y, int r, int g, int b)
void eachPixelIn(const rt::Surface& picture, double scale, const rt::Rect& area, Visit&& visit) {
    picture.beginPixels();
    const int x0 = static_cast<int>(area.x * scale), x1 = static_cast<int>((area.x + area.width) * scale);
    const int y0 = static_cast<int>(area.y * scale), y1 = static_cast<int>((area.y + area.height) * scale);
    for (int y = std::max(0, y0); y < std::min(picture.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(picture.width(), x1); ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            visit(x, y, static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff));
        }
}

} // namespace bingo::test
