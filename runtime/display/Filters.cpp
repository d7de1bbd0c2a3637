/*
 * Works out which rectangle a filter's result covers, using geometry alone and no pixels.
 * std::visit picks the BoundsOf overload for the filter's type, and the list version passes each
 * result on as the next filter's source, so the growth adds up.
 */
#include "runtime/display/Filters.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// A box blur of `blur` pixels spreads about half of it to each side per
// pass; several passes spread further.
double blurSpread(double blur, int quality) {
    // Written as a negation so that NaN also counts as no blur.
    if (!(blur > 0)) return 0;
    // A blur of 5 at quality 2 gives 3 * 2 = 6 per side; a quality of 0 counts as 1.
    return std::ceil(blur / 2) * std::clamp(quality, 1, 15);
}

Rect blurred(const Rect& r, double blurX, double blurY, int quality) {
    return r.inflated(blurSpread(blurX, quality), blurSpread(blurY, quality));
}

Rect shifted(const Rect& r, double distance, double angleDegrees) {
    double rad = angleDegrees * M_PI / 180;
    return r.offset(std::cos(rad) * distance, std::sin(rad) * distance);
}

// Holds only a reference to the source, so it must not outlive the visit call.
struct BoundsOf {
    const Rect& src;
    Rect operator()(const ColorMatrixFilter&) const { return src; }
    Rect operator()(const BlurFilter& f) const { return blurred(src, f.blurX, f.blurY, f.quality); }
    Rect operator()(const GlowFilter& f) const {
        return f.inner ? src : blurred(src, f.blurX, f.blurY, f.quality);
    }
    Rect operator()(const DropShadowFilter& f) const {
        if (f.inner) return src;
        Rect shadow = blurred(shifted(src, f.distance, f.angle), f.blurX, f.blurY, f.quality);
        // With hideObject the source's own area is left out of the result.
        return f.hideObject ? shadow : src.unionWith(shadow);
    }
    Rect operator()(const BevelFilter& f) const {
        if (f.type == BevelType::Inner) return src;
        Rect a = blurred(shifted(src, f.distance, f.angle), f.blurX, f.blurY, f.quality);
        // The negated distance covers the opposite side of the bevel.
        Rect b = blurred(shifted(src, -f.distance, f.angle), f.blurX, f.blurY, f.quality);
        return src.unionWith(a).unionWith(b);
    }
};

} // namespace

Rect filterOutputBounds(const Filter& filter, const Rect& source) { return std::visit(BoundsOf{source}, filter); }

Rect filterOutputBounds(const FilterList& filters, const Rect& source) {
    Rect r = source;
    for (const Filter& f : filters) r = filterOutputBounds(f, r);
    return r;
}

} // namespace rt
