/*
 * Turns the bytes of one picture into a BitmapData of 32-bit ARGB pixels, or into an error text
 * that starts with the source name. decodeImage picks a decoder from the bytes themselves. PNG
 * goes through cairo and SVG through librsvg onto a cairo surface, and both end in fromSurface;
 * JPEG goes through libjpeg and writes its pixels straight into the bitmap. Sizes are checked
 * against maxSide before pixel memory is taken. checkImage makes the same choice of kind but stops
 * after parsing for an SVG.
 */
#include "runtime/assets/ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "runtime/display/BitmapData.h"

namespace rt {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isJpeg(const Bytes& bytes) { return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff; }

bool isPng(const Bytes& bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0;
}

// Reads four bytes, highest first: 00 00 01 2c gives 300. The caller must have checked that at + 4
// bytes exist.
std::uint32_t bigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The read position cairo carries between calls of readPng. It refers to the caller's bytes, which
// must outlive the decoding.
struct PngReader {
    const Bytes& bytes;
    std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // at never passes the size, so the subtraction cannot wrap. A request for more than is left
    // fails whole; nothing is copied and at stays put.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Copies a cairo ARGB32 surface, which already has the bitmap's layout
// except for the row stride.
std::shared_ptr<BitmapData> fromSurface(cairo_surface_t* surface) {
    // Drawing still pending in cairo must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    auto bitmap = std::make_shared<BitmapData>(w, h, !opaque, 0);
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes, so it is applied before the cast to pixels; the bitmap's rows
        // follow each other without padding and step by w pixels.
        auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * stride);
        std::uint32_t* dst = bitmap->data() + std::size_t(y) * w;
        // The top byte of an RGB24 pixel is undefined in cairo, so alpha is set to 255 here:
        // 0x00123456 becomes 0xff123456.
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
    // The 8 byte signature, a 4 byte chunk length and the 4 byte chunk type come before the width
    // at 16; the height ends at 24, hence the length check above.
    std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    // Compared as unsigned, so a side of 0x80000000 or more is refused here and the casts to int
    // below cannot turn negative.
    if (w == 0 || h == 0 || w > std::uint32_t(maxSide) || h > std::uint32_t(maxSide))
        return {nullptr, name + ": the PNG is " + std::to_string(w) + " x " + std::to_string(h) +
                             " pixels; each side must be 1 to " + std::to_string(maxSide)};
    if (width && (int(w) != width || int(h) != height))
        return {nullptr, name + ": the PNG is " + std::to_string(w) + " x " + std::to_string(h) + ", not the declared " +
                             std::to_string(width) + " x " + std::to_string(height)};
    PngReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // cairo hands back a surface object even on failure, with the fault in its status, so it is
    // destroyed on this path as well.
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
        // surface now owns the redrawn copy, the first one being released already, so the single
        // destroy below fits both cases.
        surface = argb;
    }
    auto bitmap = fromSurface(surface);
    cairo_surface_destroy(surface);
    return {bitmap, {}};
}

// The SVG parsed and its size settled (its own when none is asked for):
// null with the reason when it cannot be drawn at that size.
RsvgHandle* parseSvg(const Bytes& bytes, const std::string& name, int& width, int& height, int maxSide,
                     std::string& why) {
    // width and height are in and out: a width of 0 is replaced by the document's own size. On
    // success the caller owns the handle and must unref it; each failure path has released it
    // already.
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (!handle) {
        why = name + ": the SVG does not parse: " + (error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    if (width == 0) {
        double w = 0, h = 0;
        // Written as !(w >= 1) so that NaN is refused along with sizes below one pixel.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || !(w >= 1) || !(h >= 1)) {
            g_object_unref(handle);
            why = name + ": the SVG has no size of its own; give the bitmap a width and height";
            return nullptr;
        }
        // Rounded up so a fraction of a pixel is not cut off: 100.2 becomes 101.
        width = int(std::ceil(w));
        height = int(std::ceil(h));
    }
    if (width > maxSide || height > maxSide) {
        g_object_unref(handle);
        why = name + ": the SVG is larger than " + std::to_string(maxSide) + " pixels a side";
        return nullptr;
    }
    return handle;
}

DecodedImage decodeSvg(const Bytes& bytes, const std::string& name, int width, int height, int maxSide) {
    std::string unusable;
    // width and height are this function's own copies; after the call they hold the settled size
    // used for the surface and the viewport.
    RsvgHandle* handle = parseSvg(bytes, name, width, height, maxSide, unusable);
    if (!handle) return {nullptr, unusable};
    GError* error = nullptr;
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

// libjpeg reports a fatal fault by calling error_exit, which must not
// return: it jumps back into decodeJpeg with the library's message.
struct JpegError {
    // Must stay the first member: jpegFault gets a pointer to the manager and casts it to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is copied out before the jump, because the landing code destroys the decompressor
// before it reads the text.
void jpegFault(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void jpegWarning(j_common_ptr, int) {} // damaged but readable pictures still decode

// Kept apart from decodeJpeg so no object with a destructor lives across
// the setjmp.
bool readJpeg(const Bytes& bytes, int maxSide, std::shared_ptr<BitmapData>& out, std::string& why) {
    jpeg_decompress_struct info;
    JpegError error;
    // Fills in the default handlers, so the two replacements have to come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFault;
    error.manager.emit_message = jpegWarning;
    error.message[0] = 0;
    // Both pointers change after setjmp, and without volatile their values would be indeterminate
    // after a longjmp. The fault branch needs them to free what was allocated so far; deleting
    // null does nothing.
    BitmapData* volatile bitmap = nullptr;
    std::vector<unsigned char>* volatile row = nullptr;
    // Zero on the first pass, 1 when jpegFault jumps back. It has to be set before the first
    // libjpeg call that can fail.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete bitmap;
        delete row;
        why = error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const int w = static_cast<int>(info.image_width), h = static_cast<int>(info.image_height);
    if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
        // Refused before anything is allocated for it.
        jpeg_destroy_decompress(&info);
        why = "the JPEG is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; each side must be 1 to " +
              std::to_string(maxSide);
        return false;
    }
    // Set between reading the header, which fills in the defaults, and starting the decompression,
    // which acts on the choice.
    info.out_color_space = JCS_RGB; // grey and CMYK pictures come out as RGB too
    jpeg_start_decompress(&info);
    bitmap = new BitmapData(w, h, false, 0); // JPEG has no transparency
    // One row of packed RGB, three bytes a pixel: a picture 100 pixels wide needs 300 bytes.
    row = new std::vector<unsigned char>(std::size_t(info.output_width) * std::size_t(info.output_components));
    while (info.output_scanline < info.output_height) {
        // Taken before the read, since jpeg_read_scanlines moves output_scanline on.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW line = row->data();
        jpeg_read_scanlines(&info, &line, 1);
        std::uint32_t* dst = bitmap->data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row->data() + std::size_t(x) * 3;
            dst[x] = 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    delete row;
    bitmap->markChanged();
    // Ownership passes on only after the last libjpeg call; a fault up to and including the finish
    // is still cleaned up by the branch above.
    out.reset(bitmap);
    return true;
}

DecodedImage decodeJpeg(const Bytes& bytes, const std::string& name, int width, int height, int maxSide) {
    std::shared_ptr<BitmapData> bitmap;
    std::string why;
    if (!readJpeg(bytes, maxSide, bitmap, why)) {
        // A refusal for size already is a full sentence, told by its opening words; other reasons
        // are libjpeg's messages and get an introduction. Changing the wording in readJpeg means
        // changing it here.
        if (why.rfind("the JPEG is ", 0) == 0) return {nullptr, name + ": " + why};
        return {nullptr, name + ": the JPEG does not decode: " + why};
    }
    // A width of 0 means no size was declared. The comparison comes after decoding, so a mismatch
    // costs a full decode.
    if (width && (bitmap->width() != width || bitmap->height() != height))
        return {nullptr, name + ": the JPEG is " + std::to_string(bitmap->width()) + " x " +
                             std::to_string(bitmap->height()) + ", not the declared " + std::to_string(width) + " x " +
                             std::to_string(height)};
    return {bitmap, {}};
}

} // namespace

DecodedImage decodeImage(const Bytes& bytes, std::string_view sourceName, int width, int height, int maxSide) {
    std::string name(sourceName);
    if (isPng(bytes)) return decodePng(bytes, name, width, height, maxSide);
    if (isJpeg(bytes)) return decodeJpeg(bytes, name, width, height, maxSide);
    // An XML declaration or comments may stand before the root element, so the tag is searched for
    // in the first 4096 bytes. The signatures are tried first, so a PNG with "<svg" in its text is
    // still read as a PNG.
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    if (head.find("<svg") != std::string_view::npos) return decodeSvg(bytes, name, width, height, maxSide);
    return {nullptr, name + ": neither a PNG nor an SVG nor a JPEG picture"};
}

std::string checkImage(const Bytes& bytes, std::string_view sourceName, int width, int height, int maxSide) {
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    // Has to choose the kind just as decodeImage does, or the check and the later decode would
    // disagree.
    if (!isPng(bytes) && !isJpeg(bytes) && head.find("<svg") != std::string_view::npos) {
        std::string why;
        RsvgHandle* handle = parseSvg(bytes, std::string(sourceName), width, height, maxSide, why);
        if (handle) g_object_unref(handle);
        return why;
    }
    // The bitmap goes with the temporary result and just the error text is kept. Bytes of no known
    // kind get their message here too.
    return decodeImage(bytes, sourceName, width, height, maxSide).error;
}

} // namespace rt
