#pragma once
// An owned cairo image surface in premultiplied ARGB32 (native endian, one
// 32-bit word per pixel). The common currency of the renderer and the filter
// passes.
#include <cairo.h>

#include <cstdint>

namespace rt {

class Surface {
public:
    // A transparent surface; sizes below 1 are raised to 1 so cairo always
    // has something to draw on.
    Surface(int width, int height);
    // Takes ownership of an image surface made elsewhere (e.g. from a PNG).
    explicit Surface(cairo_surface_t* adopted);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_surface_t* cairo() const { return m_surface; }

    // Direct pixel access. Call beginPixels() before reading what cairo drew
    // and endPixels() after writing, so cairo's caches stay right.
    void beginPixels() const;
    void endPixels();
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    int strideBytes() const;
    std::uint32_t pixel(int x, int y) const; // flushes; 0 outside the surface

    void clear();

private:
    cairo_surface_t* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace rt
