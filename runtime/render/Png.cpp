/*
 * Saves a surface as a PNG and loads one back through cairo, turning a failed cairo status into
 * false or nullopt, with the path and reason in error when it is not null.
 */
#include "runtime/render/Png.h"

namespace rt {

bool writePng(const Surface& surface, const std::string& path, std::string* error) {
    surface.beginPixels();
    const cairo_status_t status = cairo_surface_write_to_png(surface.cairo(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

std::optional<Surface> readPng(const std::string& path, std::string* error) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through an error surface, not null, so the status decides.
    const cairo_status_t status = cairo_surface_status(loaded);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot read " + path + ": " + cairo_status_to_string(status);
        cairo_surface_destroy(loaded);
        return std::nullopt;
    }
    // The Surface gets the loaded handle itself, so it is not destroyed here as it is after the
    // copy below.
    if (cairo_image_surface_get_format(loaded) == CAIRO_FORMAT_ARGB32) return Surface(loaded);
    // Opaque or grey PNGs come back in other formats: paint them onto ARGB32.
    Surface converted(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded));
    cairo_t* cr = cairo_create(converted.cairo());
    cairo_set_source_surface(cr, loaded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    return converted;
}

} // namespace rt
