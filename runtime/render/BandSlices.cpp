/*
 * Cuts the bands' areas down to one object's reach, then merges the pieces so that the object is
 * drawn fewer times.
 */
#include "runtime/render/BandSlices.h"

#include <algorithm>
#include <tuple>

namespace rt {

std::vector<PixelRect> slicesReached(const std::vector<PaintBand>& bands, const PixelRect& reach) {
    std::vector<PixelRect> slices;
    for (const PaintBand& band : bands) {
        if (band.bounds.intersection(reach).empty()) continue;
        for (const PixelRect& area : band.areas) {
            const PixelRect slice = area.intersection(reach);
            if (!slice.empty()) slices.push_back(slice);
        }
    }
    if (slices.size() < 2) return slices;
    PixelRect bounds = slices.front();
    long long covered = 0;
    for (const PixelRect& p : slices) {
        bounds = bounds.united(p);
        covered += p.area();
    }
    // Disjoint slices fill their box exactly when the areas match: 10x4 above 10x6 covers 100 of a
    // 10x10 box.
    if (covered == bounds.area()) return {bounds};
    // With x and width ahead of y, slices that can be stacked become neighbours, so comparing with
    // the last joined one is enough.
    std::sort(slices.begin(), slices.end(), [](const PixelRect& l, const PixelRect& r) {
        return std::tie(l.x, l.width, l.y) < std::tie(r.x, r.width, r.y);
    });
    std::vector<PixelRect> joined;
    for (const PixelRect& p : slices) {
        PixelRect* last = joined.empty() ? nullptr : &joined.back();
        if (last && last->x == p.x && last->width == p.width && last->y + last->height == p.y)
            last->height += p.height;
        else
            joined.push_back(p);
    }
    return joined;
}

}  // namespace rt
