#pragma once
// A drawing's paths and line styles as cairo sees them, one way for drawing
// and hit tests alike, so what is hit is what shows.
#include <cairo.h>

#include "runtime/display/Graphics.h"

namespace rt {

// Replaces the context's path with path, in the current user space.
void tracePath(cairo_t* cr, const Path& path);

// Sets how a stroke of style widens the traced path: caps, joins and width.
// Hairlines and unscaled lines are as wide in device pixels, whatever the
// matrix: for those the context's matrix becomes the identity (the path,
// traced already, stays where it is). True when it did so. Callers save and
// restore the context around it.
bool setStrokeGeometry(cairo_t* cr, const LineStyle& style);

} // namespace rt
