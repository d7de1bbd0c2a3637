/*
 * Stores pixels premultiplied and converts at the accessors, so blending and rendering work on the
 * stored words directly. Drawing operations clip to the buffer, write, and finish with
 * markChanged(), which raises the version and damages the viewers.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {

// Gives x * y / 255, rounded, without a division: 128 * 128 becomes 64. Meant for operands of
// 0..255.
std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Colour is lost at alpha 0, so that returns plain 0. Otherwise each channel is scaled back with
// rounding: 0x80400000 gives 0x80800000.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Adds the top pixel to the bottom one scaled by the top's missing alpha, on all four channels
// alike. 0x80800000 over white 0xFFFFFFFF gives 0xFFFF7F7F. Both inputs must be premultiplied.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    std::uint32_t inv = 255 - (top >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t c = ((top >> shift) & 0xFF) + mul255((bottom >> shift) & 0xFF, inv);
        out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    return out;
}

struct IntRect {
    int x0, y0, x1, y1; // half-open
};

// Floors both edges, so x 1.5 to 3.5 covers pixels 1 and 2. An area wholly outside ends up empty.
IntRect clip(const Rect& r, int width, int height) {
    auto lo = [](double v, int max) { return std::clamp(static_cast<int>(std::floor(v)), 0, max); };
    return {lo(r.x, width), lo(r.y, height), lo(r.right(), width), lo(r.bottom(), height)};
}

} // namespace

namespace {
// Called once for each side, from the initialiser list, so an oversized request throws before the
// pixels are allocated. 5000 x 5000 passes the side limit but fails on its 25000000 pixels.
int checkedSide(int side, int other) {
    side = std::max(0, side);
    other = std::max(0, other);
    if (side > BitmapData::kMaxSide || static_cast<long>(side) * other > BitmapData::kMaxPixels)
        throw std::invalid_argument("BitmapData: " + std::to_string(side) + " x " + std::to_string(other) +
                                    " is larger than a bitmap may be");
    return side;
}
} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : m_width(checkedSide(width, height)), m_height(checkedSide(height, width)), m_transparent(transparent),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, premultiplied(fillColor)) {}

// An opaque buffer ignores the given alpha and stores 0xFF. In a transparent one 0x80FF0000 is
// stored as 0x80800000.
std::uint32_t BitmapData::premultiplied(std::uint32_t argb) const {
    std::uint32_t a = m_transparent ? argb >> 24 : 0xFF;
    if (a == 255) return argb | 0xFF000000u;
    return (a << 24) | (mul255((argb >> 16) & 0xFF, a) << 16) | (mul255((argb >> 8) & 0xFF, a) << 8) |
           mul255(argb & 0xFF, a);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return unpremultiply(m_pixels[static_cast<std::size_t>(y) * m_width + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * m_width + x] = premultiplied(argb);
    markChanged();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    // Keeps the pixel's alpha, so a fully transparent pixel stays 0 whatever colour is set.
    std::uint32_t alpha = getPixel32(x, y) & 0xFF000000u;
    setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rect& area, std::uint32_t argb) {
    IntRect r = clip(area, m_width, m_height);
    std::uint32_t p = premultiplied(argb);
    for (int y = r.y0; y < r.y1; ++y)
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width + r.x0, r.x1 - r.x0, p);
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    IntRect s = clip(sourceRect, source.m_width, source.m_height);
    // Offset from a source pixel to its destination (the unclipped corners line up).
    int dx = static_cast<int>(std::floor(destPoint.x)) - static_cast<int>(std::floor(sourceRect.x));
    int dy = static_cast<int>(std::floor(destPoint.y)) - static_cast<int>(std::floor(sourceRect.y));
    // Copy through a temporary so source may be this buffer.
    std::vector<std::uint32_t> rowBuffer;
    for (int y = s.y0; y < s.y1; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height) continue;
        const std::uint32_t* src = source.m_pixels.data() + static_cast<std::size_t>(y) * source.m_width;
        rowBuffer.assign(src + s.x0, src + s.x1);
        for (int x = s.x0; x < s.x1; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= m_width) continue;
            std::uint32_t p = rowBuffer[x - s.x0];
            std::uint32_t& out = m_pixels[static_cast<std::size_t>(ty) * m_width + tx];
            out = mergeAlpha ? over(p, out) : p;
            // Replacing from a transparent source could otherwise bring a lower alpha into an
            // opaque buffer.
            if (!m_transparent) out |= 0xFF000000u;
        }
    }
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // Starts at 0 x 0 to skip a fill that the pixel copy would overwrite. The copy's version
    // starts again from 0.
    auto copy = std::make_shared<BitmapData>(0, 0, m_transparent);
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_pixels = m_pixels;
    return copy;
}

void BitmapData::markChanged() {
    ++m_version;
    for (DisplayObject* viewer : m_viewers) viewer->markDamaged();
}

void BitmapData::removeViewer(DisplayObject& viewer) {
    // Removes one entry only, so a viewer added twice needs two removals. An unknown viewer is
    // ignored.
    auto it = std::find(m_viewers.begin(), m_viewers.end(), &viewer);
    if (it != m_viewers.end()) m_viewers.erase(it);
}

void BitmapData::dispose() {
    // Has to come before the size is zeroed, while the viewers' bounds still cover the old area.
    // markChanged() at the end then raises the version for cached copies.
    for (DisplayObject* viewer : m_viewers) viewer->markDamaged(); // it shrinks to nothing
    m_width = m_height = 0;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    markChanged();
}

} // namespace rt
