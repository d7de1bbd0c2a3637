#pragma once
// Draws a Graphics command list with cairo in the context's current space.
#include <cairo.h>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Graphics.h"

namespace rt {

// Colours (and gradient stops) go through `transform`; bitmap fills too.
void paintGraphics(cairo_t* cr, const Graphics& graphics, const ColorTransform& transform);

} // namespace rt
