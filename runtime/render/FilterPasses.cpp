/*
 * Blurs, recolours, shadows and bevels a premultiplied ARGB surface in place. Shadows and bevels
 * first copy the alpha channel into a separate plane and blur that, then rewrite each pixel from
 * shifted samples of the plane and the pixel's old value. The copy matters because the rewrite
 * overwrites the surface as it goes. Each margin function uses the same radius and offset helpers
 * as its pass, so a change to one must be matched in the other.
 */
#include "runtime/render/FilterPasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/render/Pixel.h"

namespace rt {

namespace {

// Caps both the passes run and the margin computed for them, so the two agree for large qualities.
constexpr int kMaxQuality = 15;

// One box pass over n samples `step` bytes apart; samples beyond the ends
// are zero.
void blurLine(std::uint8_t* base, int n, std::ptrdiff_t step, int radius, std::vector<int>& line) {
    // The samples are copied out first because the results overwrite them while the window still
    // needs the old values.
    line.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = base[i * step];
    const int window = 2 * radius + 1;
    int sum = 0;
    // The window around sample 0 reaches from -radius to radius, but only the part from 0 on
    // exists; the n - 1 limit covers lines shorter than the radius.
    for (int j = 0; j <= std::min(radius, n - 1); ++j) sum += line[static_cast<std::size_t>(j)];
    for (int i = 0; i < n; ++i) {
        // Adding half the window rounds to nearest. The divisor stays the full window even at the
        // ends, so edges fade: 0, 255, 0 with radius 1 becomes 85, 85, 85.
        base[i * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
        // Slides the window to i + 1 by one addition and one subtraction, so the cost does not
        // grow with the radius.
        if (int add = i + radius + 1; add < n) sum += line[static_cast<std::size_t>(add)];
        if (int drop = i - radius; drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
    }
}

// Blurs interleaved 8-bit channels (4 for ARGB words, 1 for a plane).
void blurBytes(std::uint8_t* data, int width, int height, std::ptrdiff_t rowStride, int channels, int radiusX,
               int radiusY, int quality) {
    quality = std::min(quality, kMaxQuality);
    std::vector<int> line;
    for (int q = 0; q < quality; ++q) {
        // The box is separable: rows, then columns, give the same square average as a
        // two-dimensional window, apart from rounding. A zero radius skips its direction.
        if (radiusX > 0)
            for (int y = 0; y < height; ++y)
                for (int c = 0; c < channels; ++c) blurLine(data + y * rowStride + c, width, channels, radiusX, line);
        if (radiusY > 0)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c)
                    blurLine(data + static_cast<std::ptrdiff_t>(x) * channels + c, height, rowStride, radiusY, line);
    }
}

// One byte per pixel with no row padding, which is why blur passes the width as the row stride.
struct Plane {
    int width;
    int height;
    std::vector<std::uint8_t> values;
    // Shifted lookups may fall off the surface, and the caller chooses what lies there.
    std::uint8_t at(int x, int y, std::uint8_t outside) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return outside;
        return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    void blur(double blurX, double blurY, int quality) {
        if (quality <= 0) return;
        blurBytes(values.data(), width, height, width, 1, blurRadius(blurX), blurRadius(blurY), quality);
    }
};

// Inverted, the plane holds what surrounds the shape, so blurring it spreads inward across the
// edge, as inner shadows need.
Plane alphaPlane(const Surface& s, bool inverted) {
    Plane p{s.width(), s.height(), {}};
    p.values.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    s.beginPixels();
    for (int y = 0; y < p.height; ++y) {
        const std::uint32_t* row = s.row(y);
        for (int x = 0; x < p.width; ++x) {
            auto a = static_cast<std::uint8_t>(pixel::alpha(row[x]));
            p.values[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)] =
                inverted ? static_cast<std::uint8_t>(255 - a) : a;
        }
    }
    return p;
}

struct Offset {
    int dx;
    int dy;
};

// Whole pixels only, with y growing downwards: distance 4 at 45 degrees gives 2.83 each way,
// rounded to (3, 3).
Offset offsetOf(double distance, double angleDegrees) {
    const double rad = angleDegrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(distance * std::cos(rad))),
            static_cast<int>(std::lround(distance * std::sin(rad)))};
}

std::uint32_t strengthened(int v, double strength) {
    return pixel::clampByte(static_cast<double>(v) * std::max(0.0, strength));
}

// Alpha is clamped to 0..1, so it can only lower the value: 200 at alpha 0.5 gives 100.
std::uint32_t coverage(std::uint32_t v, double alpha) {
    return pixel::clampByte(static_cast<double>(v) * std::clamp(alpha, 0.0, 1.0));
}

// src with the effect laid on it inside its own shape (alpha stays src's).
std::uint32_t atop(std::uint32_t effect, std::uint32_t src) {
    std::uint32_t sa = pixel::alpha(src);
    std::uint32_t inv = 255 - pixel::alpha(effect);
    using namespace pixel;
    // The min keeps each channel at or below alpha, as premultiplied pixels require, when the two
    // rounded products add up to slightly more.
    return pack(sa, std::min(sa, mul255(red(effect), sa) + mul255(red(src), inv)),
                std::min(sa, mul255(green(effect), sa) + mul255(green(src), inv)),
                std::min(sa, mul255(blue(effect), sa) + mul255(blue(src), inv)));
}

// Replaces every pixel of the surface with fn(x, y, pixel).
template <typename Fn>
void rewritePixels(Surface& surface, Fn fn) {
    // fn gets the old value of its own pixel only; neighbours read from the surface could already
    // be rewritten.
    surface.beginPixels();
    for (int y = 0; y < surface.height(); ++y) {
        std::uint32_t* row = surface.row(y);
        for (int x = 0; x < surface.width(); ++x) row[x] = fn(x, y, row[x]);
    }
    surface.endPixels();
}

} // namespace

int blurRadius(double blur) {
    if (!(blur >= 2.0)) return 0; // also rejects NaN
    // The fraction is dropped and the amount capped at 255: 4 gives radius 2 (a box of 5), 3.9
    // gives 1, and nothing exceeds 127.
    return static_cast<int>(std::min(blur, 255.0) / 2.0);
}

PassMargin blurMargin(double blurX, double blurY, int quality) {
    // Every pass spreads the content by one more radius, so blur 4 at quality 3 needs 6 pixels a
    // side.
    const int q = std::clamp(quality, 0, kMaxQuality);
    const int mx = blurRadius(blurX) * q;
    const int my = blurRadius(blurY) * q;
    return {mx, my, mx, my};
}

void applyBlur(Surface& surface, double blurX, double blurY, int quality) {
    const int rx = blurRadius(blurX);
    const int ry = blurRadius(blurY);
    if (quality <= 0 || (rx == 0 && ry == 0)) return;
    surface.beginPixels();
    blurBytes(reinterpret_cast<std::uint8_t*>(surface.row(0)), surface.width(), surface.height(),
              surface.strideBytes(), 4, rx, ry, quality);
    surface.endPixels();
}

void applyColorMatrix(Surface& surface, const std::array<double, 20>& m) {
    rewritePixels(surface, [&](int, int, std::uint32_t p) {
        using namespace pixel;
        const double a = alpha(p);
        double r = 0, g = 0, b = 0;
        // Premultiplied colour is divided by alpha first: red 64 at alpha 128 becomes 127.5. Fully
        // transparent pixels have no colour to recover and stay at 0, which also avoids dividing
        // by zero.
        if (a > 0) {
            r = red(p) * 255.0 / a;
            g = green(p) * 255.0 / a;
            b = blue(p) * 255.0 / a;
        }
        const std::uint32_t na = clampByte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
        const std::uint32_t nr = clampByte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
        const std::uint32_t ng = clampByte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
        const std::uint32_t nb = clampByte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
        // Colours are multiplied by the new alpha, not the old one, so the result is validly
        // premultiplied even when the matrix changes alpha.
        return pack(na, mul255(nr, na), mul255(ng, na), mul255(nb, na));
    });
}

PassMargin shadowMargin(const ShadowPass& pass) {
    PassMargin m = blurMargin(pass.blurX, pass.blurY, pass.quality);
    if (pass.inner) return m; // everything stays inside the shape
    const Offset o = offsetOf(pass.distance, pass.angleDegrees);
    // The shadow moves one way, so only the side it moves towards grows: an offset of (3, 3) adds
    // 3 to the right and bottom.
    m.left += std::max(0, -o.dx);
    m.right += std::max(0, o.dx);
    m.top += std::max(0, -o.dy);
    m.bottom += std::max(0, o.dy);
    return m;
}

void applyShadow(Surface& surface, const ShadowPass& pass) {
    Plane plane = alphaPlane(surface, pass.inner);
    plane.blur(pass.blurX, pass.blurY, pass.quality);
    const Offset o = offsetOf(pass.distance, pass.angleDegrees);
    // Beyond the surface there is no shape, which reads as 255 in the inverted plane and 0 in the
    // plain one.
    const std::uint8_t outside = pass.inner ? 255 : 0;

    rewritePixels(surface, [&](int x, int y, std::uint32_t src) {
        using namespace pixel;
        // Sampling at minus the offset moves the shadow by plus the offset.
        const std::uint32_t v = strengthened(plane.at(x - o.dx, y - o.dy, outside), pass.strength);
        const std::uint32_t effect = coloured(pass.color, coverage(v, pass.alpha));
        // An inner effect is limited by the object's alpha in both cases; atop keeps the object's
        // colours beneath it, the other drops them.
        if (pass.inner) return (pass.knockout || pass.hideObject) ? scaled(effect, alpha(src)) : atop(effect, src);
        // Tested before hideObject, so with both set the shape is still cut out of the shadow.
        if (pass.knockout) return scaled(effect, 255 - alpha(src));
        return pass.hideObject ? effect : over(src, effect);
    });
}

PassMargin bevelMargin(const BevelFilter& pass) {
    PassMargin m = blurMargin(pass.blurX, pass.blurY, pass.quality);
    if (pass.type == BevelType::Inner) return m;
    const Offset o = offsetOf(pass.distance, pass.angle);
    // The bevel samples the plane on both sides of each pixel, so it can reach out by the offset
    // in either direction, unlike a shadow.
    const int ox = std::abs(o.dx);
    const int oy = std::abs(o.dy);
    return {m.left + ox, m.top + oy, m.right + ox, m.bottom + oy};
}

void applyBevel(Surface& surface, const BevelFilter& pass) {
    Plane plane = alphaPlane(surface, false);
    plane.blur(pass.blurX, pass.blurY, pass.quality);
    const Offset o = offsetOf(pass.distance, pass.angle);

    rewritePixels(surface, [&](int x, int y, std::uint32_t src) {
        using namespace pixel;
        // Positive where the shape lies along the light's direction and
        // not against it: the lit slope.
        const int diff = int(plane.at(x + o.dx, y + o.dy, 0)) - int(plane.at(x - o.dx, y - o.dy, 0));
        // At most one of lit and dark is above zero: samples of 200 and 50 differ by 150 and light
        // the pixel, while the reverse gives -150 and shades it.
        const std::uint32_t lit = diff > 0 ? strengthened(diff, pass.strength) : 0;
        const std::uint32_t dark = diff < 0 ? strengthened(-diff, pass.strength) : 0;
        const std::uint32_t effect = lit > 0 ? coloured(pass.highlightColor, coverage(lit, pass.highlightAlpha))
                                             : coloured(pass.shadowColor, coverage(dark, pass.shadowAlpha));
        if (pass.type == BevelType::Inner) return pass.knockout ? scaled(effect, alpha(src)) : atop(effect, src);
        if (pass.type == BevelType::Outer) {
            // Weighting by the inverse of the object's alpha keeps an outer bevel off opaque
            // pixels and lets it fade in across soft edges.
            const std::uint32_t outside = scaled(effect, 255 - alpha(src));
            return pass.knockout ? outside : over(outside, src);
        }
        return pass.knockout ? effect : over(effect, src);
    });
}

} // namespace rt
