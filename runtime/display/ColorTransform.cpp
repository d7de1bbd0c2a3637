/*
 * Builds colour transforms from a plain colour, chains them and runs them on one packed colour.
 * Multipliers and offsets stay unrounded doubles throughout; rounding and clamping happen only
 * when channel() packs a result for apply() or color().
 */
#include "runtime/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
std::uint32_t channel(double v) {
    // NaN differs even from itself, so this catches it before lround, which has no defined result
    // for it.
    if (!(v == v)) return 0; // NaN from bad data
    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

ColorTransform ColorTransform::solid(std::uint32_t rgb) { return ColorTransform().solidKeepingAlpha(rgb); }

ColorTransform ColorTransform::solidKeepingAlpha(std::uint32_t rgb) const {
    ColorTransform ct = *this;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0;
    ct.redOffset = (rgb >> 16) & 0xFF;
    ct.greenOffset = (rgb >> 8) & 0xFF;
    ct.blueOffset = rgb & 0xFF;
    return ct;
}

// An amount of 0.25 towards 0xFF0000 gives multipliers of 0.75 and a red offset of 63.75; a green
// of 255 then becomes 191.25, packed as 191.
ColorTransform ColorTransform::tint(std::uint32_t rgb, double amount) {
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
    ct.redOffset = ((rgb >> 16) & 0xFF) * amount;
    ct.greenOffset = ((rgb >> 8) & 0xFF) * amount;
    ct.blueOffset = (rgb & 0xFF) * amount;
    return ct;
}

std::uint32_t ColorTransform::color() const {
    return (channel(redOffset) << 16) | (channel(greenOffset) << 8) | channel(blueOffset);
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform(); }

// Offsets are updated first because they need this transform's multipliers as they were. With
// multiplier 0.5 and offset 10 over an inner 2 and 20, the result is multiplier 1 and offset 20.
void ColorTransform::concat(const ColorTransform& inner) {
    // this(inner(c)) = m*(mi*c + oi) + o
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (channel(a * alphaMultiplier + alphaOffset) << 24) | (channel(r * redMultiplier + redOffset) << 16) |
           (channel(g * greenMultiplier + greenOffset) << 8) | channel(b * blueMultiplier + blueOffset);
}

} // namespace rt
