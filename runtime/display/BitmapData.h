#pragma once
// A pixel buffer. Pixels are premultiplied ARGB32 words in native byte
// order, rows of width*4 bytes: exactly cairo's CAIRO_FORMAT_ARGB32 image
// layout, so the renderer can wrap data() without copying.
//
// The pixel accessors speak unpremultiplied 0xAARRGGBB as game code expects;
// opaque (non-transparent) buffers keep every alpha at 0xFF.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;

class BitmapData {
public:
    // The largest buffer accepted: sides up to 8192, at most 16777216 pixels.
    static constexpr int kMaxSide = 8192;
    static constexpr long kMaxPixels = 16777216;

    // Sizes below 0 count as 0; larger than the limits above throws
    // std::invalid_argument. fillColor is unpremultiplied 0xAARRGGBB.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool transparent() const { return m_transparent; }
    Rect rect() const { return {0, 0, double(m_width), double(m_height)}; }

    // 0 outside the buffer.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Ignored outside the buffer.
    void setPixel32(int x, int y, std::uint32_t argb);
    void setPixel(int x, int y, std::uint32_t rgb);
    // Clipped to the buffer.
    void fillRect(const Rect& area, std::uint32_t argb);
    // Copies source's sourceRect to destPoint, clipped to both buffers.
    // Without mergeAlpha the pixels are replaced; with it they are drawn over.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, const Point& destPoint, bool mergeAlpha = false);
    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; the buffer is 0 x 0 afterwards.
    void dispose();

    // Raw premultiplied access for the renderer and loaders. Call
    // markChanged() after writing through these so caches refresh.
    std::uint32_t* data() { return m_pixels.data(); }
    const std::uint32_t* data() const { return m_pixels.data(); }
    int strideBytes() const { return m_width * 4; }
    void markChanged();
    // Grows on every change; renderers compare it to their cached copy.
    std::uint64_t version() const { return m_version; }

    // Objects that show these pixels (bitmaps, bitmap fills) and are told
    // when they change. Each add is undone by one remove before the viewer
    // goes; a copy made by clone() has no viewers.
    void addViewer(DisplayObject& viewer) { m_viewers.push_back(&viewer); }
    void removeViewer(DisplayObject& viewer);

private:
    std::uint32_t premultiplied(std::uint32_t argb) const;

    int m_width;
    int m_height;
    bool m_transparent;
    std::vector<std::uint32_t> m_pixels;
    std::uint64_t m_version = 0;
    std::vector<DisplayObject*> m_viewers;
};

} // namespace rt
