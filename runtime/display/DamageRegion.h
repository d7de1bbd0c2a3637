#pragma once
// The part of a frame that has to be drawn again: a few whole-pixel
// rectangles in device space, or the whole frame.
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    bool intersects(const PixelRect& r) const;
    PixelRect intersection(const PixelRect& r) const;
    // The smallest rectangle holding both (an empty operand is ignored).
    PixelRect united(const PixelRect& r) const;
    // The whole pixels r touches; nothing for an empty or non-finite r.
    static PixelRect covering(const Rect& r);
    bool operator==(const PixelRect&) const = default;
};

class DamageRegion {
public:
    // Rectangles kept before the closest pairs are merged.
    static constexpr int kMaxRects = 8;
    // Above this share of the frame the whole frame is drawn instead.
    static constexpr double kWholeShare = 0.5;

    // Overlapping rectangles merge at once, so the list stays short however
    // many objects changed.
    void add(const PixelRect& r);
    void addWhole() { m_whole = true; }
    void clear();

    // Clips to a frame of width x height and turns a region that covers most
    // of it into the whole frame.
    void fitTo(int width, int height);

    bool whole() const { return m_whole; }
    bool empty() const { return !m_whole && m_rects.empty(); }
    // Disjoint rectangles (meaningless when whole()).
    const std::vector<PixelRect>& rects() const { return m_rects; }
    long long area() const;

private:
    void mergeOverlaps(PixelRect r);

    std::vector<PixelRect> m_rects;
    bool m_whole = false;
};

} // namespace rt
