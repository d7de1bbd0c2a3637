/*
 * Holds one cairo image surface from creation or adoption to destruction and hands out its pixels
 * as 32-bit words. pixel() and clear() flush for themselves, while row() does not, so its callers
 * put beginPixels() and endPixels() around their access.
 */
#include "runtime/render/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rt {

Surface::Surface(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))),
      m_width(std::max(1, width)),
      m_height(std::max(1, height)) {
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        // Out of memory or beyond cairo's limits: a 1 x 1 stand-in keeps
        // every caller's pixel access valid.
        cairo_surface_destroy(m_surface);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        // The size drops with the surface, so callers must loop to width() and height(), not to
        // the size they asked for.
        m_width = m_height = 1;
    }
}

Surface::Surface(cairo_surface_t* adopted)
    : m_surface(adopted),
      m_width(cairo_image_surface_get_width(adopted)),
      m_height(cairo_image_surface_get_height(adopted)) {}

Surface::~Surface() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

// The source gives up its surface but keeps its width and height, so afterwards it is fit only to
// be destroyed or assigned to.
Surface::Surface(Surface&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_width(other.m_width),
      m_height(other.m_height) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        if (m_surface) cairo_surface_destroy(m_surface);
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

void Surface::beginPixels() const { cairo_surface_flush(m_surface); }

void Surface::endPixels() { cairo_surface_mark_dirty(m_surface); }

int Surface::strideBytes() const { return cairo_image_surface_get_stride(m_surface); }

// The stride counts bytes, so the offset is added before the cast to words. y is not checked.
std::uint32_t* Surface::row(int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                            static_cast<std::ptrdiff_t>(y) * strideBytes());
}

const std::uint32_t* Surface::row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                                  static_cast<std::ptrdiff_t>(y) * strideBytes());
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    beginPixels();
    return row(y)[x];
}

void Surface::clear() {
    beginPixels();
    // Zero bytes are transparent in premultiplied ARGB32; stride times height takes in any row
    // padding too.
    std::memset(cairo_image_surface_get_data(m_surface), 0,
                static_cast<std::size_t>(strideBytes()) * static_cast<std::size_t>(m_height));
    endPixels();
}

} // namespace rt
