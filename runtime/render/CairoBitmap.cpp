/*
 * Lets cairo read a BitmapData's pixels in place, and recolours premultiplied pixels either
 * directly in an image surface or in a copy that leaves the bitmap untouched.
 */
#include "runtime/render/CairoBitmap.h"

#include <cstring>

#include "runtime/render/Pixel.h"

namespace rt {

CairoSurfacePtr wrapBitmap(const BitmapData& bitmap) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return nullptr;
    // Cairo takes a non-const pointer and keeps using this memory, so the bitmap's pixels must
    // outlive the surface.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    return CairoSurfacePtr(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                               bitmap.height(), bitmap.strideBytes()));
}

namespace {

// The transform works on plain colours, so alpha is divided out first and the new alpha multiplied
// in afterwards. With alpha 128, a stored red of 64 becomes (64 * 255 + 64) / 128 = 128.
std::uint32_t transformPremultiplied(std::uint32_t p, const ColorTransform& t) {
    using namespace pixel;
    const std::uint32_t a = alpha(p);
    std::uint32_t argb = 0;
    // A fully transparent pixel has no colour to recover and enters the transform as 0, which also
    // avoids dividing by zero.
    if (a > 0) {
        argb = pack(a, std::min(255u, (red(p) * 255 + a / 2) / a), std::min(255u, (green(p) * 255 + a / 2) / a),
                    std::min(255u, (blue(p) * 255 + a / 2) / a));
    }
    const std::uint32_t out = t.apply(argb);
    const std::uint32_t na = alpha(out);
    return pack(na, mul255(red(out), na), mul255(green(out), na), mul255(blue(out), na));
}

} // namespace

void applyColorTransform(cairo_surface_t* image, const ColorTransform& transform) {
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return;
    // Cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards so
    // that it notices the change.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) row[x] = transformPremultiplied(row[x], transform);
    }
    cairo_surface_mark_dirty(image);
}

Surface transformedCopy(const BitmapData& bitmap, const ColorTransform& transform) {
    Surface copy(bitmap.width(), bitmap.height());
    copy.beginPixels();
    // Copied row by row, as the surface's rows may be spaced differently from the bitmap's.
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(copy.row(y), bitmap.data() + static_cast<std::ptrdiff_t>(y) * bitmap.width(),
                    static_cast<std::size_t>(bitmap.strideBytes()));
    copy.endPixels();
    applyColorTransform(copy.cairo(), transform);
    return copy;
}

} // namespace rt
