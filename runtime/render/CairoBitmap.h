#pragma once
// BitmapData seen by cairo, without copying (same ARGB32 layout).
#include <cairo.h>

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/render/Surface.h"

namespace rt {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// A cairo surface over the bitmap's pixels (nullptr for an empty bitmap).
// Cairo only reads through it unless the caller draws into it.
CairoSurfacePtr wrapBitmap(const BitmapData& bitmap);

// A copy of the bitmap with the colour transform applied to every pixel.
Surface transformedCopy(const BitmapData& bitmap, const ColorTransform& transform);

// The colour transform applied in place to the premultiplied pixels of an
// ARGB32 image surface (other surfaces are left alone).
void applyColorTransform(cairo_surface_t* image, const ColorTransform& transform);

} // namespace rt
