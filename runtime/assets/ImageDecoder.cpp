#include "runtime/assets/ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include "runtime/display/BitmapData.h"

namespace rt {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isJpeg(const Bytes& bytes) { return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff; }

bool isPng(const Bytes& bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct PngReader {
    const Bytes& bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Copies a cairo ARGB32 surface, which already has the bitmap's layout
// except for the row stride.
std::shared_ptr<BitmapData> fromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    auto bitmap = std::make_shared<BitmapData>(w, h, !opaque, 0);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * stride);
        std::uint32_t* dst = bitmap->data() + std::size_t(y) * w;
        if (opaque) std::transform(row, row + w, dst, [](std::uint32_t p) { return p | 0xff000000u; });
        else std::copy(row, row + w, dst);
    }
    bitmap->markChanged();
    return bitmap;
}

DecodedImage decodePng(const Bytes& bytes, const std::string& name, int width, int height, int maxSide) {
    // Read the size from the header first so a huge picture is refused
    // before anything is allocated for it.
    if (bytes.size() < 24) return {nullptr, name + ": the PNG file is cut short"};
    std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide))
        return {nullptr, name + ": the PNG is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels; each side must be 1 to " + std::to_string(maxSide)};
    if (width && (int(w) != width || int(h) != height))
        return {nullptr, name + ": the PNG is " + std::to_string(w) + " x " + std::to_string(h) + ", not the declared " +
                             std::to_string(width) + " x " + std::to_string(height)};
    PngReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return {nullptr, name + ": the PNG does not decode: " + why};
    }
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 &&
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        // Grey or palette pictures come back in other formats: redraw them.
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        surface = argb;
    }
    auto bitmap = fromSurface(surface);
    cairo_surface_destroy(surface);
    return {bitmap, {}};
}

DecodedImage decodeSvg(const Bytes& bytes, const std::string& name, int width, int height, int maxSide) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        return {nullptr, name + ": the SVG does not parse: " + why};
    }
    if (width == 0) {
        double w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || !(w >= 1) || !(h >= 1)) {
            g_object_unref(handle);
            return {nullptr, name + ": the SVG has no size of its own; give the bitmap a width and height"};
        }
        width = int(std::ceil(w));
        height = int(std::ceil(h));
    }
    if (width > maxSide || height > maxSide) {
        g_object_unref(handle);
        return {nullptr, name + ": the SVG is larger than " + std::to_string(maxSide) + " pixels a side"};
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return {nullptr, name + ": the SVG does not draw: " + why};
    }
    auto bitmap = fromSurface(surface);
    cairo_surface_destroy(surface);
    return {bitmap, {}};
}

struct JpegSize {
    int width = 0;
    int height = 0;
    int maxSide = 0;
    bool tooLarge = false;
};

void jpegSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* size = static_cast<JpegSize*>(data);
    size->width = width;
    size->height = height;
    if (width < 1 || height < 1 || width > size->maxSide || height > size->maxSide) {
        // Decode to a single pixel instead of allocating the huge picture.
        size->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

DecodedImage decodeJpeg(const Bytes& bytes, const std::string& name, int width, int height, int maxSide) {
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("jpeg", &error);
    if (!loader) {
        std::string why = error ? error->message : "no JPEG decoder";
        if (error) g_error_free(error);
        return {nullptr, name + ": the JPEG cannot be decoded here: " + why};
    }
    JpegSize size{0, 0, maxSide, false};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(jpegSizePrepared), &size);
    bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
    bool closed = gdk_pixbuf_loader_close(loader, written ? &error : nullptr);
    if (!written || !closed) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        g_object_unref(loader);
        return {nullptr, name + ": the JPEG does not decode: " + why};
    }
    if (size.tooLarge) {
        g_object_unref(loader);
        return {nullptr, name + ": the JPEG is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                             " pixels; each side must be 1 to " + std::to_string(maxSide)};
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    int w = pixbuf ? gdk_pixbuf_get_width(pixbuf) : 0, h = pixbuf ? gdk_pixbuf_get_height(pixbuf) : 0;
    if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || gdk_pixbuf_get_n_channels(pixbuf) < 3) {
        g_object_unref(loader);
        return {nullptr, name + ": the JPEG decodes to an unexpected pixel layout"};
    }
    if (width && (w != width || h != height)) {
        g_object_unref(loader);
        return {nullptr, name + ": the JPEG is " + std::to_string(w) + " x " + std::to_string(h) + ", not the declared " +
                             std::to_string(width) + " x " + std::to_string(height)};
    }
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    // JPEG has no transparency: every pixel is opaque.
    auto bitmap = std::make_shared<BitmapData>(w, h, false, 0);
    for (int y = 0; y < h; ++y) {
        const guchar* row = pixels + std::size_t(y) * stride;
        std::uint32_t* dst = bitmap->data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const guchar* p = row + std::size_t(x) * channels;
            dst[x] = 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    bitmap->markChanged();
    g_object_unref(loader);
    return {bitmap, {}};
}

} // namespace

DecodedImage decodeImage(const Bytes& bytes, std::string_view sourceName, int width, int height, int maxSide) {
    std::string name(sourceName);
    if (isPng(bytes)) return decodePng(bytes, name, width, height, maxSide);
    if (isJpeg(bytes)) return decodeJpeg(bytes, name, width, height, maxSide);
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    if (head.find("<svg") != std::string_view::npos) return decodeSvg(bytes, name, width, height, maxSide);
    return {nullptr, name + ": neither a PNG nor an SVG nor a JPEG picture"};
}

} // namespace rt
